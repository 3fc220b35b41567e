// The day and hourly searches of a kernel user against a Swiss Ephemeris scan: the exact aspect
// times found minute by minute from the bodies' longitudes within each search window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "current_user.h"
#include "temp_appointments_db.h"
#include "trend_test_support.h"
#include "user.h"

namespace {

class KernelUserTrends : public testing::Test {
protected:
    void TearDown() override { DeleteCurrentUser(); }

    TempAppointmentsDb db;
};

struct Record {
    int minute; // after the window start
    int transit, angle, natal;
};

// The records of a list "#hh:mmTTTTAAANNNN#...", checking their shape and order.
std::vector<Record> ParseList(const std::string& list) {
    std::vector<Record> records;
    EXPECT_EQ(list.substr(0, 1), "#");
    for (std::size_t at = 1; at < list.size(); at += 17) {
        const std::string record = list.substr(at, 17);
        int h = 0, m = 0, transit = 0, angle = 0, natal = 0;
        EXPECT_EQ(record.size(), 17u) << list;
        EXPECT_EQ(record.back(), '#') << record;
        EXPECT_EQ(std::sscanf(record.c_str(), "%2d:%2d%4d%3d%4d", &h, &m, &transit, &angle, &natal), 5)
            << record;
        EXPECT_TRUE(h >= 0 && h <= 23 && m >= 0 && m <= 59) << record;
        records.push_back({60 * h + m, transit, angle, natal});
        if (records.size() > 1)
            EXPECT_LE(records[records.size() - 2].minute, records.back().minute) << list;
    }
    return records;
}

// The exact times at which one body reaches a target within a search window (from one hour
// before its start to one hour after its end): an hourly scan refined minute by minute.
class BodyScan {
public:
    BodyScan(double jdStart, int body) : jdStart_(jdStart), body_(body) {
        for (int hour = -1; hour <= 25; ++hour)
            hourly_.push_back(LongitudeAt(hour * 60));
    }

    // Minutes after the window start.
    std::vector<int> ExactMinutes(double target) const {
        std::vector<int> minutes;
        for (std::size_t i = 1; i < hourly_.size(); ++i) {
            const double before = Folded(hourly_[i - 1] - target);
            const double after = Folded(hourly_[i] - target);
            // A change of sign near 0, not the jump 180 degrees away.
            if ((before < 0) == (after < 0) || std::fabs(before - after) > 90)
                continue;
            const int from = (static_cast<int>(i) - 2) * 60;
            double previous = before;
            for (int minute = from + 1; minute <= from + 60; ++minute) {
                const double now = Folded(LongitudeAt(minute) - target);
                if ((previous < 0) != (now < 0)) {
                    minutes.push_back(minute);
                    break;
                }
                previous = now;
            }
        }
        return minutes;
    }

private:
    double LongitudeAt(int minute) const { return Longitude(jdStart_ + minute / 1440.0, body_); }

    double jdStart_;
    int body_;
    std::vector<double> hourly_;
};

struct Agreement {
    int largestDeviation = 0; // minutes from a listed event to the nearest exact time
    int events = 0;
    int missed = 0; // exact times inside the window, away from its ends, that no event lists
};

// Compares one window's list of the transits with the exact times of the scan.
void CompareWithScan(const CUser& user, const CDate& date, const CTimeOfDay& start, const std::string& list,
                     const std::vector<int>& transits, std::map<int, Agreement>& agreement) {
    const double jdStart = user.TransitChart(date, start).JulianDayUt();
    const std::vector<Record> records = ParseList(list);
    for (int transit : transits) {
        const BodyScan scan(jdStart, transit - 1000);
        Agreement& a = agreement[transit];
        for (const Record& r : records) {
            if (r.transit != transit)
                continue;
            const double natal = user.GetPlanetPos(r.natal);
            int best = 24 * 60;
            for (double target : {natal + r.angle, natal - r.angle})
                for (int exact : scan.ExactMinutes(target))
                    best = std::min(best, std::abs(exact - r.minute));
            a.largestDeviation = std::max(a.largestDeviation, best);
            ++a.events;
        }
        for (int natalCode : {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1012, 1013}) {
            const double natal = user.GetPlanetPos(natalCode);
            for (int angle : {0, 60, 90, 120, 180}) {
                for (double target : {natal + angle, natal - angle}) {
                    for (int exact : scan.ExactMinutes(target)) {
                        if (exact < 60 || exact > 23 * 60)
                            continue;
                        const bool listed = std::any_of(records.begin(), records.end(), [&](const Record& r) {
                            return r.transit == transit && r.natal == natalCode && r.angle == angle &&
                                   std::abs(r.minute - exact) <= 60;
                        });
                        if (!listed)
                            ++a.missed;
                    }
                    if (angle == 0 || angle == 180)
                        break;
                }
            }
        }
    }
}

struct Natal {
    int day, month, year, hour, minute;
    double longitude, latitude, zone, summer;
    // The 30 days searched and the zone of the place where the user is then.
    int fromDay, fromMonth, fromYear;
    double currentZone, currentSummer;
};

const Natal Charts[] = {
    {6, 8, 1941, 4, 16, -10.13, 56.09, -1.00, 1.00, 1, 3, 2024, -1.00, 0},
    {4, 7, 1976, 9, 45, 74.00, 40.43, 5.00, 1.00, 15, 6, 2025, 5.00, 1.00},
    {26, 1, 1988, 12, 0, -151.13, -33.52, -10.00, 1.00, 10, 12, 2030, -10.00, 1.00},
    // From the birth day on, where even the slowest bodies meet their natal places.
    {15, 8, 1947, 0, 0, -77.13, 28.39, -5.30, 0, 14, 8, 1947, -5.30, 0},
    {11, 2, 1990, 16, 15, -18.25, -33.55, -2.00, 0, 1, 9, 1999, 0, 0},
    {17, 6, 1944, 14, 0, 21.56, 64.09, 1.00, 1.00, 5, 1, 1980, 3.30, 1.00},
    {1, 1, 2000, 0, 30, 0.10, 51.30, 0, 1.00, 20, 9, 2051, 0, 1.00},
    {7, 12, 1941, 7, 55, 157.51, 21.18, 10.30, 0, 1, 11, 1962, 10.00, 0},
    {31, 12, 1899, 23, 59, -13.24, 52.31, -1.00, 0, 15, 7, 1910, -1.00, 1.00},
    {1, 3, 2010, 6, 45, -85.19, 27.42, -5.45, 0, 25, 12, 2099, -5.45, 0},
};

} // namespace

TEST_F(KernelUserTrends, WindowStart) {
    const struct {
        double birthZone, currentZone, currentSummer;
        int hour, minute, answer;
    } cases[] = {
        {-1.00, -1.00, 0, 0, 0, 1}, // current zone of the birth, no summer time
        {0, 3.30, 1.00, 2, 30, 1},  // 3.30 is three and a half hours, not 3:29
        {0, 0, 1.00, 23, 0, -1},    // summer time moves the start into the previous day
        {5.00, -1.00, 1.00, 17, 0, -1}, {-5.45, -5.30, 0, 0, 15, 1}, {3.00, 0, 0, 21, 0, -1},
    };
    for (const auto& c : cases) {
        CreateCurrentUser("Ann", "Lee", "Here", 1, 1, 2000, 12, 0, 0, 0, 51.30, c.birthZone, 0);
        CUser& user = *CurrentUser();
        user.SetCurrentTimeZone(c.currentZone, c.currentSummer);
        CTimeOfDay start(13, 45, 10);
        EXPECT_EQ(user.ToCurrentZone(start), c.answer) << c.currentZone << " " << c.birthZone;
        EXPECT_TRUE(start.Equals(CTimeOfDay(c.hour, c.minute, 0)))
            << c.currentZone << " " << c.birthZone << ": " << start.GetHour() << ":" << start.GetMinute();
    }
}

TEST_F(KernelUserTrends, WindowStartsAtZoneZeroUntilTheCurrentZoneIsSet) {
    CreateCurrentUser("Ann", "Lee", "Here", 1, 1, 2000, 12, 0, 0, 0, 51.30, 2.00, 0);
    CTimeOfDay start;
    EXPECT_EQ(CurrentUser()->ToCurrentZone(start), -1);
    EXPECT_TRUE(start.Equals(CTimeOfDay(22, 0, 0)));
}

TEST_F(KernelUserTrends, InvalidDatesRaiseFromTheTransitChart) {
    CreateCurrentUser("Ann", "Lee", "Here", 1, 1, 2000, 12, 0, 0, 0, 51.30, 0, 0);
    const CUser& user = *CurrentUser();
    EXPECT_THROW(user.GetShortTrend(CDate(1, 13, 2024), CTimeOfDay()), CRequire);
    EXPECT_THROW(user.GetHourTrend(CDate(31, 4, 2024), CTimeOfDay()), CRequire);
}

TEST_F(KernelUserTrends, EventTimesAgreeWithTheEphemeris) {
    const std::vector<int> dayTransits = {1000, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009};
    std::map<int, Agreement> agreement;
    for (const Natal& n : Charts) {
        CreateCurrentUser("Ann", "Lee", "Here", n.day, n.month, n.year, n.hour, n.minute, 0, n.longitude,
                          n.latitude, n.zone, n.summer);
        CUser& user = *CurrentUser();
        user.SetCurrentTimeZone(n.currentZone, n.currentSummer);
        CDate date(n.fromDay, n.fromMonth, n.fromYear);
        for (int i = 0; i < 30; ++i, date.NextDay()) {
            CTimeOfDay start;
            CDate windowDate = date;
            if (user.ToCurrentZone(start) < 0)
                windowDate.PreviousDay();
            CompareWithScan(user, windowDate, start, user.GetShortTrend(windowDate, start), dayTransits,
                            agreement);
            CompareWithScan(user, windowDate, start, user.GetHourTrend(windowDate, start), {1001}, agreement);
        }
    }
    for (const auto& [transit, a] : agreement) {
        std::printf("transit %d: %d events, largest deviation %d min, %d exact times not listed\n", transit,
                    a.events, a.largestDeviation, a.missed);
        EXPECT_GT(a.events, 0) << transit;
    }
    EXPECT_LE(agreement[1000].largestDeviation, 2) << "the Sun";
    EXPECT_LE(agreement[1001].largestDeviation, 10) << "the Moon";
    // Neither is ever stationary: every exact time of the window is listed.
    EXPECT_EQ(agreement[1000].missed, 0);
    EXPECT_EQ(agreement[1001].missed, 0);
}
