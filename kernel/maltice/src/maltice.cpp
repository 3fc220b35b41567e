/*
 * Hands out one function-static factory, built on the first call and alive until exit.
 */
#include "maltice.h"

#include "view_factory.h"

CViewFactory* GetFactory() {
    static CViewFactory factory;
    return &factory;
}
