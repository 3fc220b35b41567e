/*
 * Checks THourglass, a scope guard that sets the screen cursor to crHourGlass and on destruction
 * restores the cursor it found, also during unwinding and when nested. The last test routes
 * reading and setting through InstallScreenCursorHook to record each switch.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "cursor.h"

namespace {

TEST(Hourglass, RestoresThePreviousCursorWhenAnExceptionPassesThrough) {
    SetScreenCursor(crHandPoint);
    try {
        THourglass hourglass;
        EXPECT_EQ(ScreenCursor(), crHourGlass);
        EXPECT_EQ(hourglass.Previous(), crHandPoint);
        throw std::runtime_error("computation failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ScreenCursor(), crHandPoint);
    // Reset so later tests start from the default cursor.
    SetScreenCursor(crDefault);
}

TEST(Hourglass, NestedScopesUnwindToTheOuterCursor) {
    SetScreenCursor(crDefault);
    {
        THourglass outer;
        {
            THourglass inner;
            // The inner guard's previous cursor is the outer hourglass, so leaving it keeps the
            // hourglass.
            EXPECT_EQ(inner.Previous(), crHourGlass);
        }
        EXPECT_EQ(ScreenCursor(), crHourGlass);
    }
    EXPECT_EQ(ScreenCursor(), crDefault);
}

TEST(Hourglass, GoesThroughTheInstalledHook) {
    TCursor shown = crArrow;
    std::vector<TCursor> switches;
    InstallScreenCursorHook([&] { return shown; },
                            [&](TCursor c) {
                                shown = c;
                                switches.push_back(c);
                            });
    { THourglass hourglass; }
    InstallScreenCursorHook(nullptr, nullptr);
    EXPECT_EQ(switches, (std::vector<TCursor>{crHourGlass, crArrow}));
}

} // namespace
