#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trend_search.h"

namespace {

// The list of one pass over natal points given as (code, longitude).
std::string ListOf(const std::vector<CNatalPoint>& natal, const CTransitPass& pass,
                   TieRule rule = TieRule::PlusSideFirst) {
    return TrendList(FindTrendEvents(natal, {pass}, rule));
}

} // namespace

TEST(TrendSearch, DailyMotionTakesTheShortWayAcrossZero) {
    const struct {
        double p1, p2;
        bool retrograde;
        double motion;
    } cases[] = {
        {10, 11, false, 1},    {359.5, 0.5, false, 1}, {0.5, 359.5, true, -1},
        {10.5, 9.5, true, -1}, {355, 8, false, 13},    {10, 10, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(MakePass(1000, c.p1, c.p2, c.retrograde).motionDeg, c.motion)
            << c.p1 << " to " << c.p2;
}

TEST(TrendSearch, CrossingsAndTheirTimes) {
    const struct {
        const char* what;
        double p1, p2;
        bool retrograde;
        double natal;
        const char* list;
    } cases[] = {
        {"halfway", 10, 11, false, 10.5, "#12:0010000001000#"},
        {"exact at the window start", 10, 11, false, 10, "#00:0010000001000#"},
        {"exact 24 hours later belongs to the next day", 10, 11, false, 11, "#"},
        {"behind a direct planet", 10, 11, false, 9.9, "#"},
        {"0 Aries crossed forwards", 359.5, 0.5, false, 0, "#12:0010000001000#"},
        {"0 Aries crossed forwards, target before it", 359.5, 0.5, false, 359.75, "#06:0010000001000#"},
        // Was dropped: the target across 0 degrees was timed 8623 hours away.
        {"0 Aries crossed backwards", 0.5, 359.5, true, 359.75, "#18:0010000001000#"},
        {"retrograde, between P2 and P1", 20, 19, true, 19.5, "#12:0010000001000#"},
        {"retrograde, just ahead of P1", 20, 19, true, 20.5, "#"},
        {"stationary on the target", 30, 30, false, 30, "#"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListOf({{1000, c.natal}}, MakePass(1000, c.p1, c.p2, c.retrograde)), c.list) << c.what;
}

TEST(TrendSearch, TheMoonIsTimedFromItsForwardMotion) {
    // 355 to 8 degrees: 13 degrees a day, never 347 backwards; 6 degrees before the target is 11:04.
    EXPECT_EQ(ListOf({{1003, 1}}, MakePass(1001, 355, 8, false), TieRule::OrderFound), "#11:0410010001003#");
}

TEST(TrendSearch, AspectSides) {
    const CTransitPass pass = MakePass(1004, 100, 101, false);
    const struct {
        double natal;
        const char* list;
    } cases[] = {
        {40.5, "#12:0010040601000#"},  // sextile, natal + 60
        {160.5, "#12:0010040601000#"}, // sextile, natal − 60
        {340.5, "#12:0010041201000#"}, // trine, natal + 120 across 360
        {190.5, "#12:0010040901000#"}, // square, natal − 90
        {280.5, "#12:0010041801000#"}, // opposition, natal + 180 across 360
        {100.2, "#04:4810040001000#"}, // conjunction
        {130.5, "#"},                  // 30 degrees is no aspect
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListOf({{1000, c.natal}}, pass), c.list) << c.natal;
}

TEST(TrendSearch, EventsAreOrderedByTimeAndTiesByTheRule) {
    // All reach 100.5 at 12:00 except the first natal point, found first but later in the day.
    const std::vector<CNatalPoint> natal = {
        {1009, 100.9}, // conjunction at 21:36
        {1000, 100.5}, // conjunction: the first found at 12:00
        {1002, 160.5}, // sextile on the minus side, found before
        {1003, 40.5},  // sextile on the plus side
        {1004, 190.5}, // square on the minus side
    };
    const CTransitPass pass = MakePass(1005, 100, 101, false);
    EXPECT_EQ(ListOf(natal, pass, TieRule::PlusSideFirst), "#12:0010050001000#12:0010050601003#"
                                                           "12:0010050601002#12:0010050901004#"
                                                           "21:3610050001009#");
    EXPECT_EQ(ListOf(natal, pass, TieRule::OrderFound), "#12:0010050001000#12:0010050601002#"
                                                        "12:0010050601003#12:0010050901004#"
                                                        "21:3610050001009#");
}

TEST(TrendSearch, ListRecordsAreSeventeenCharacters) {
    EXPECT_EQ(TrendList({}), "#");
    EXPECT_EQ(TrendList({{7, 42, 1004, 90, 1012}, {23, 5, 1009, 0, 1000}}), "#07:421004090"
                                                                            "1012#23:051009000"
                                                                            "1000#");
}
