#pragma once

// What a kernel library shows to other modules: its designed exports, and the exception
// classes, whose type information must be one type in every library that throws or catches them.
#define KERNEL_API __attribute__((visibility("default")))
