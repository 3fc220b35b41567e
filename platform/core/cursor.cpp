/*
 * Routes the screen cursor through an installed pair of get and set functions, or through a stored
 * plain value when no pair is installed.
 */
#include "cursor.h"

namespace {

struct CursorHook {
    std::function<TCursor()> get;
    std::function<void(TCursor)> set;
    TCursor plain = crDefault;
};

CursorHook& Hook() {
    static CursorHook hook;
    return hook;
}

} // namespace

TCursor ScreenCursor() {
    const CursorHook& h = Hook();
    return h.get ? h.get() : h.plain;
}

void SetScreenCursor(TCursor cursor) {
    CursorHook& h = Hook();
    if (h.set)
        h.set(cursor);
    else
        h.plain = cursor;
}

void InstallScreenCursorHook(std::function<TCursor()> get, std::function<void(TCursor)> set) {
    CursorHook& h = Hook();
    // Both functions are needed. One missing clears both, so reads and writes never mix a hook
    // with the plain value. The plain value is kept and is used again after the hooks are removed.
    if (get && set) {
        h.get = std::move(get);
        h.set = std::move(set);
    } else {
        h.get = nullptr;
        h.set = nullptr;
    }
}
