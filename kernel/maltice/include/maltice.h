#pragma once

#include "kernel_api.h"

class CViewFactory;

extern "C" {

// The library's one logical view factory; the caller must not delete it.
KERNEL_API CViewFactory* GetFactory();
}
