// The influence window of a fast transit, from the ephemeris and over a made-up sky.

#include <gtest/gtest.h>

#include "current_user.h"
#include "expect_raise.h"
#include "influence_window.h"
#include "temp_appointments_db.h"
#include "trend_test_support.h"
#include "user.h"

namespace {

class KernelInfluenceWindow : public testing::Test {
protected:
    // A chart frame of zone 0, so that the clock times below are universal time.
    void SetUp() override { CreateCurrentUser("Ann", "Lee", "Here", 1, 1, 2000, 12, 0, 0, 0, 51.30, 0, 0); }
    void TearDown() override { DeleteCurrentUser(); }

    TempAppointmentsDb db;
};

} // namespace

TEST_F(KernelInfluenceWindow, StartAndEndDates) {
    const struct {
        const char* what;
        int transit, day, month, year, hour, minute;
        const char* dates;
    } cases[] = {
        {"the Sun, two days each way", 1000, 15, 5, 2025, 12, 0, "1305202517052025"},
        {"across the year's end", 1000, 31, 12, 2025, 12, 0, "2912202502012026"},
        {"across the year's end", 1000, 1, 1, 2026, 0, 30, "3012202503012026"},
        // Both stopped a day early: 0 Aries was taken for the far edge of the band.
        {"the Sun just past 0 Aries", 1000, 20, 3, 2025, 12, 0, "1803202522032025"},
        {"the Sun just before 0 Aries", 1000, 19, 3, 2025, 12, 0, "1703202521032025"},
        // Turns retrograde at 9.59 degrees: followed back until it is below 7.59 on 21 March; on
        // 10 March it is 0.36 degrees inside the band and moves 0.68 a day.
        {"Mercury at its station", 1002, 15, 3, 2025, 12, 0, "0903202521032025"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrentUser()->GetGraph(c.transit, CDate(c.day, c.month, c.year),
                                          CTimeOfDay(c.hour, c.minute, 0)),
                  c.dates)
            << c.what;
}

TEST_F(KernelInfluenceWindow, OtherTransitsAndInvalidDates) {
    for (int transit : {1001, 1005, 1009, 1011, 999})
        EXPECT_EQ(CurrentUser()->GetGraph(transit, CDate(30, 2, 2025), CTimeOfDay()), "#") << transit;
    EXPECT_TRUE(Raises<CRequire>([] { CurrentUser()->GetGraph(1000, CDate(30, 2, 2025), CTimeOfDay()); },
                                 "Invalide day"));
    EXPECT_TRUE(Raises<CRequire>([] { CurrentUser()->GetGraph(1003, CDate(1, 13, 2025), CTimeOfDay()); },
                                 "Invalid month"));
}

TEST(InfluenceWindow, WalksEndAfter400Days) {
    // Was endless: a transit that never leaves its band.
    const CChartSource standingSun = [](const CDate&, const CTimeOfDay&) {
        return FakeChart({{1000, 120, 0.5}});
    };
    EXPECT_EQ(InfluenceWindow(1000, CDate(1, 1, 2025), CTimeOfDay(), standingSun), "2811202305022026");
}
