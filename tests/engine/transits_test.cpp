/*
 * Tests the transit search. ScanOrb and ScanIngresses are first fed hand-made series of arc-minute
 * positions. Whole horoscopes, made active with coTransits over a three-year period, are then
 * compared with a reference computed here from the Swiss Ephemeris' daily 0h UT positions; at
 * least 97% of transits must start and end within a day. Further tests cover the listing order,
 * the aspect, planet and trend switches, house stories, a period outside the planetary table and
 * transit curves. FirstOrbDay and LastOrbDay take no argument and are read right after each
 * ScanOrb call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "astro_utils.h"
#include "birth_charts.h"
#include "horoscope.h"
#include "planetary_table.h"
#include "transit_scan.h"

namespace {

// Encodes each position as two little-endian bytes: 21598 (0x545E) becomes 0x5E, 0x54.
std::vector<std::uint8_t> Series(const std::vector<int>& arcMin) {
    std::vector<std::uint8_t> bytes;
    for (int v : arcMin) {
        bytes.push_back(std::uint8_t(v & 0xFF));
        bytes.push_back(std::uint8_t(v >> 8 & 0xFF));
    }
    return bytes;
}

// Orb bytes are |distance − aspect| div 4, capped at 255. A day is in orb when that value is at
// most orb div 4.
TEST(TransitScan, OrbBytesAndInOrbDays) {
    struct Case {
        const char* what;
        std::vector<int> positions;
        int target, orb, aspect;
        std::vector<int> bytes;
        int first, last;
    };
    // For the first case, 5 against 21598 is 21593 apart, which folds to 7, and 7 div 4 gives byte
    // 1. In the fourth, 12 div 4 is 3, which is at most 15 div 4, so day 2 is in orb, while 16
    // gives 4 and is not.
    const Case cases[] = {
        {"distance folded through 0", {5, 21598, 21590}, 21598, 40, 0, {1, 0, 2}, 0, 2},
        {"deviation from the aspect", {7300, 7200, 6700}, 0, 400, 7200, {25, 0, 125}, 0, 1},
        {"byte at most 255", {10800, 0}, 0, 0, 0, {255, 0}, 1, 1},
        {"orb compared in units of 4′", {0, 11, 12, 16}, 0, 15, 0, {0, 2, 3, 4}, 0, 2},
        {"nothing in orb", {5000, 5100}, 0, 60, 0, {255, 255}, -1, -1},
    };
    for (const Case& c : cases) {
        const auto positions = Series(c.positions);
        // The buffer is pre-filled with 99 so that the expected bytes prove every day was written.
        std::vector<std::uint8_t> orbBytes(c.positions.size(), 99);
        const bool found =
            ScanOrb(positions, orbBytes, c.target, c.orb, c.aspect, 0, int(c.positions.size()));
        EXPECT_EQ(found, c.first != -1) << c.what;
        EXPECT_EQ(std::vector<int>(orbBytes.begin(), orbBytes.end()), c.bytes) << c.what;
        EXPECT_EQ(FirstOrbDay(), c.first) << c.what;
        EXPECT_EQ(LastOrbDay(), c.last) << c.what;
    }
    // Start skips the first positions.
    const auto positions = Series({0, 9000, 9001});
    std::vector<std::uint8_t> orbBytes(2);
    // Days are counted from Start: 9000 and 9001 become days 0 and 1, and the buffer needs only
    // Count bytes.
    EXPECT_TRUE(ScanOrb(positions, orbBytes, 9000, 60, 0, 1, 2));
    EXPECT_EQ(FirstOrbDay(), 0);
    EXPECT_EQ(LastOrbDay(), 1);
}

// A story whose cusps lie every 30° from cuspStart on.
THouseStory StoryWithCusps(int cuspStart) {
    // The story holds 13 little-endian 16-bit cusps, the 13th repeating the first, followed by
    // 3-byte records from HouseStoryCuspBytes on.
    THouseStory story{};
    for (int k = 0; k < 13; ++k) {
        // 1800 arc-minutes is 30°. For cuspStart 1200 the cusps are 1200, 3000, …, 21000, then
        // 1200 again.
        const int cusp = (cuspStart + 1800 * (k % 12)) % 21600;
        story[2 * k] = std::uint8_t(cusp & 0xFF);
        story[2 * k + 1] = std::uint8_t(cusp >> 8);
    }
    return story;
}

// Decodes records as (day, house) pairs, a 16-bit little-endian day followed by the house byte.
// House 0 is the end mark and stops decoding.
std::vector<std::pair<int, int>> Records(const THouseStory& story) {
    std::vector<std::pair<int, int>> records;
    for (std::size_t at = HouseStoryCuspBytes; at + 3 <= story.size(); at += 3) {
        records.emplace_back(story[at] | story[at + 1] << 8, story[at + 2]);
        if (story[at + 2] == 0)
            break;
    }
    return records;
}

TEST(TransitScan, HouseStories) {
    // Cusp 1 at 20°: houses run 20°..50°, 50°..80°, ..., 350°..20° (house 12 passes 0°).
    THouseStory story = StoryWithCusps(1200);
    const auto forward = Series({21100, 21599, 100, 1500, 3100, 3000, 2900});
    // A record is written only when the house changes. Position 3000, on cusp 2, is recorded as
    // house 1, and the end mark falls on day 6, the last day scanned.
    ASSERT_TRUE(ScanIngresses(forward, story, 0, 7));
    EXPECT_EQ(Records(story), (std::vector<std::pair<int, int>>{{0, 12}, {3, 1}, {4, 2}, {5, 1}, {6, 0}}));

    // Start skips positions; one day gives the house and the end mark on day 0.
    story = StoryWithCusps(1200);
    // Start 4 and one day give position 3100 in house 2 as day 0, and the end mark on that same
    // day.
    ASSERT_TRUE(ScanIngresses(forward, story, 4, 1));
    EXPECT_EQ(Records(story), (std::vector<std::pair<int, int>>{{0, 2}, {0, 0}}));

    // A planet swinging across a cusp more often than the story holds: the end mark still fits.
    std::vector<int> swinging;
    // Alternating 1190 and 1210 crosses cusp 1 (1200) every day, so there are far more changes
    // than records.
    for (int d = 0; d < 60; ++d)
        swinging.push_back(d % 2 ? 1190 : 1210);
    story = StoryWithCusps(1200);
    // A marker on the story's last byte detects any write past the records.
    story.back() = 0xAB;
    ASSERT_TRUE(ScanIngresses(Series(swinging), story, 0, 60));
    const auto records = Records(story);
    // The record count stays at MaxHouseStoryRecords with the end mark on day 59, the last day
    // scanned.
    ASSERT_EQ(records.size(), std::size_t(MaxHouseStoryRecords));
    EXPECT_EQ(records.back(), std::make_pair(59, 0));
    EXPECT_EQ(story.back(), 0xAB) << "written past the 24 records";

    // A position in no house (all cusps equal) stops without an end mark.
    THouseStory flat{};
    EXPECT_FALSE(ScanIngresses(Series({100}), flat, 0, 1));
    EXPECT_EQ(flat[HouseStoryCuspBytes + 2], 0);
}

struct Period {
    int from, to;
};
// Periods[n] belongs to SampleCharts[n]; each spans three years, some near 1750 and 2100.
const Period Periods[] = {{2020, 2023}, {1990, 1993}, {2050, 2053}, {2005, 2008}, {2097, 2100}, {1750, 1753}};

double FirstDayJD(int year) {
    // The Julian day of 1 January of the year, which the tests use as a period's first day.
    return JulianDayFromParts(year, 1, true, 1.0);
}

// An active horoscope of sample chart n with its transits computed over its period.
std::unique_ptr<THoroscope> TransitChart(int n) {
    // Birth data, period and options are set before SetActive, so the transits are computed with
    // them.
    auto h = std::make_unique<THoroscope>(nullptr);
    SetBirthData(*h, SampleCharts[n]);
    h->SetFromYear(Periods[n].from);
    h->SetToYear(Periods[n].to);
    h->SetCalcOptions(coTransits);
    h->SetActive(true);
    return h;
}

using TransitKey = std::tuple<int, int, int>; // planet 1..5, step, target
using DaySpan = std::pair<int, int>;          // start day, end day within the period

// Transits from the ephemeris' daily 0h UT positions rounded to arc-minutes, by the same in-orb
// rule: |distance − aspect| div 4 ≤ orb div 4, in orb over more than two days.
std::map<TransitKey, DaySpan> ReferenceTransits(const THoroscope& h) {
    const double first = FirstDayJD(h.FromYear());
    // The count includes the first day of ToYear: 2020..2023 gives 1097 days.
    const int days = int(FirstDayJD(h.ToYear()) - first + 1);
    // Orbs in degrees for table bodies 6..10; listed planets are numbered 1..5 (table body − 5).
    const int orbDeg[5] = {10, 7, 4, 3, 3};
    std::map<TransitKey, DaySpan> transits;
    for (int planet = 6; planet <= 10; ++planet) {
        std::vector<int> daily(static_cast<std::size_t>(days));
        for (int d = 0; d < days; ++d)
            daily[std::size_t(d)] =
                int(std::lround(swe_reference::At(first + d, planet).longitudeDeg * 60)) % 21600;
        const int orb = orbDeg[planet - 6] * 60;
        for (int k = 0; k < SwitchableAspectCount; ++k) {
            std::vector<int> targets;
            for (int j = 1; j <= 12; ++j)
                targets.push_back(j);
            // Targets 1..12 are searched with every switchable aspect; targets 101..110 only with
            // aspect 0.
            if (k == 0)
                for (int j = 101; j <= 110; ++j)
                    targets.push_back(j);
            for (int target : targets) {
                // Turns the target from radians into arc-minutes: π radians is 10800.
                const int t = int(h.GetTransitTargetRad(target) * 10800 / Pi);
                int firstIn = -1, lastIn = -1;
                for (int d = 0; d < days; ++d) {
                    int dist = std::abs(daily[std::size_t(d)] - t);
                    if (dist > 10800)
                        dist = 21600 - dist;
                    // With a 10° orb (600), a deviation of 603 gives 150, which is in orb, and 604
                    // gives 151, which is out.
                    if (std::abs(dist - SwitchableAspectAngle[k] * 60) / 4 <= orb / 4) {
                        if (firstIn < 0)
                            firstIn = d;
                        lastIn = d;
                    }
                }
                // A transit needs at least three days in orb. Only the first and last such days
                // count, gaps between them included, and the end is taken one day before the last
                // in-orb day, which is the form compared with the listed end.
                if (firstIn >= 0 && lastIn > firstIn + 1)
                    transits[{planet - 5, SwitchableAspectStep[k], target}] = {firstIn, lastIn - 1};
            }
        }
    }
    return transits;
}

std::map<TransitKey, DaySpan> ListedTransits(const THoroscope& h) {
    const double first = FirstDayJD(h.FromYear());
    std::map<TransitKey, DaySpan> transits;
    int planet, step, target, start, end;
    // GetTransit numbers entries from 1 and returns false past the last; start and end are
    // YYYYMMDD dates, turned into day offsets from the period's first day.
    for (int i = 1; h.GetTransit(i, planet, step, target, start, end); ++i)
        transits[{planet, step, target}] = {int(JulianDayFromYMD(start, true) - first),
                                            int(JulianDayFromYMD(end, true) - first)};
    return transits;
}

TEST(Transits, AgreeWithTheEphemerisDailyPositions) {
    int agreeing = 0, total = 0;
    for (int n = 0; n < int(std::size(Periods)); ++n) {
        const auto h = TransitChart(n);
        const auto reference = ReferenceTransits(*h);
        const auto listed = ListedTransits(*h);
        // Each chart must list more than 20 transits.
        EXPECT_GT(listed.size(), 20u) << SampleCharts[n].name;
        // The union of both maps, so transits missing from either side count as disagreements.
        std::map<TransitKey, bool> keys;
        for (const auto& [key, span] : reference)
            keys[key] = true;
        for (const auto& [key, span] : listed)
            keys[key] = true;
        for (const auto& [key, unused] : keys) {
            ++total;
            const auto r = reference.find(key);
            const auto l = listed.find(key);
            // Agreement needs both sides to have the transit, with start and end each within one
            // day.
            if (r != reference.end() && l != listed.end() &&
                std::abs(r->second.first - l->second.first) <= 1 &&
                std::abs(r->second.second - l->second.second) <= 1) {
                ++agreeing;
                continue;
            }
            const auto [planet, step, target] = key;
            std::cout << SampleCharts[n].name << ": planet " << planet << " step " << step << " target "
                      << target << ": ephemeris "
                      << (r == reference.end()
                              ? "none"
                              : std::to_string(r->second.first) + ".." + std::to_string(r->second.second))
                      << ", listed "
                      << (l == listed.end()
                              ? "none"
                              : std::to_string(l->second.first) + ".." + std::to_string(l->second.second))
                      << "\n";
        }
    }
    const double percent = 100.0 * agreeing / total;
    std::cout << agreeing << " of " << total << " transits (" << percent
              << "%) start and end within one day\n";
    RecordProperty("agreement_percent", std::to_string(percent));
    // The threshold covers all charts together, not each chart.
    EXPECT_GE(percent, 97.0);
}

TEST(Transits, EntriesAndSwitches) {
    const auto h = TransitChart(0);
    int planet, step, target, start, end;
    int previous = 0;
    // Entries must come out strictly increasing in the order key, which also rules out duplicates.
    for (int i = 1; h->GetTransit(i, planet, step, target, start, end); ++i) {
        EXPECT_GT(end, start) << "in orb on three days at least, entry " << i;
        EXPECT_GE(start, 20200101);
        EXPECT_LE(end, 20230101);
        // By planet, then aspect switch and natal point, then the cusps.
        const int aspectSwitch =
            int(std::find(std::begin(SwitchableAspectStep), std::end(SwitchableAspectStep), step) -
                std::begin(SwitchableAspectStep));
        // Cusp targets (above 100) get group 9 and sort after every aspect switch. For example,
        // planet 2, switch 1 and target 5 give 201005, while cusp 103 of the same planet gives
        // 209103.
        const int order = planet * 100000 + (target > 100 ? 9 : aspectSwitch) * 1000 + target;
        EXPECT_GT(order, previous) << "entry " << i;
        previous = order;
    }
    // Index 0 lists nothing.
    EXPECT_FALSE(h->GetTransit(0, planet, step, target, start, end));

    const auto cuspTransits = [](const THoroscope& chart) {
        int count = 0, planet, step, target, start, end;
        for (int i = 1; chart.GetTransit(i, planet, step, target, start, end); ++i)
            count += target > 100;
        return count;
    };
    EXPECT_GT(cuspTransits(*h), 0);
    // Turning off switch 0 leaves other transits but removes every cusp transit.
    h->SetUseAspect(0, false);
    EXPECT_GT(h->TransitCount(), 0);
    EXPECT_EQ(cuspTransits(*h), 0) << "cusps are searched by conjunction only";

    // Table body 8 is listed as planet 3.
    h->SetUsePlanet(8, false);
    for (int i = 1; h->GetTransit(i, planet, step, target, start, end); ++i)
        EXPECT_NE(planet, 3);

    // Without coTransits nothing is listed.
    h->SetCalcOptions(0);
    EXPECT_EQ(h->TransitCount(), 0);
}

TEST(Transits, HouseStoriesFollowTheTrendSwitches) {
    const auto h = TransitChart(0);
    h->SetUseTrend(1, false); // Saturn's story off
    THouseStory jupiter, saturn;
    // Table bodies 6 and 7; here trend 1 turns off body 7's story and, further down, trend 2 turns
    // off body 6's.
    h->GetTxHouseStory(6, jupiter);
    h->GetTxHouseStory(7, saturn);
    // A story that is turned off is all zero bytes.
    EXPECT_EQ(saturn, THouseStory{});
    // The story's cusp part equals the horoscope's cusp code.
    EXPECT_EQ(std::string(jupiter.begin(), jupiter.begin() + HouseStoryCuspBytes), h->CuspCode());
    const auto records = Records(jupiter);
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records.front().first, 0);
    // 1 January 2020 to 1 January 2023 is 1097 days: the end mark is on day 1096.
    EXPECT_EQ(records.back(), std::make_pair(1096, 0));
    // The end mark is left out; every other record must follow a later day and a different house.
    for (std::size_t i = 1; i + 1 < records.size(); ++i) {
        EXPECT_GT(records[i].first, records[i - 1].first);
        EXPECT_NE(records[i].second, records[i - 1].second);
    }

    // Jupiter's house on the period's first day, from the ephemeris.
    const double jupiterStart = swe_reference::At(FirstDayJD(2020), 6).longitudeDeg;
    // The first record's house must be the one the ephemeris longitude on the first day falls in.
    EXPECT_EQ(records.front().second, h->GetHouseOfPos(DecimalToDegMin(jupiterStart)));

    h->SetUseTrend(1, true);
    h->SetUseTrend(2, false);
    h->GetTxHouseStory(6, jupiter);
    h->GetTxHouseStory(7, saturn);
    EXPECT_EQ(jupiter, THouseStory{});
    EXPECT_EQ(Records(saturn).back(), std::make_pair(1096, 0));
}

TEST(Transits, PeriodOutsideTheTableListsNothing) {
    auto h = TransitChart(0);
    THouseStory before;
    h->GetTxHouseStory(6, before);
    // The first days of 1500 need a block before the table's first.
    h->SetToYear(1501);
    h->SetFromYear(1500);
    EXPECT_EQ(h->TransitCount(), 0);
    THouseStory after;
    h->GetTxHouseStory(6, after);
    // The house story keeps its earlier contents rather than being cleared.
    EXPECT_EQ(after, before);
}

TEST(Transits, CurveOfATransit) {
    // Prefilled with -7 to show which values a call writes.
    std::vector<double> values(1024, -7);
    const auto h = TransitChart(0);
    // A count of 1024 or 0 is rejected without touching the values.
    EXPECT_FALSE(h->GetTransitCurve(1, 1024, values));
    EXPECT_FALSE(h->GetTransitCurve(1, 0, values));
    EXPECT_EQ(values[0], -7) << "untouched";
    // An entry past the last is rejected, yet the requested 100 values are zeroed and the rest is
    // left.
    EXPECT_FALSE(h->GetTransitCurve(h->TransitCount() + 1, 100, values));
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[99], 0);
    EXPECT_EQ(values[100], -7);

    // A curve with one value per day peaks near exactness and is 0 before the first in-orb day.
    int planet, step, target, start, end;
    ASSERT_TRUE(h->GetTransit(1, planet, step, target, start, end));
    std::vector<double> daily(1023);
    ASSERT_TRUE(h->GetTransitCurve(1, 1023, daily));
    const int firstDay = int(JulianDayFromYMD(start, true) - FirstDayJD(2020));
    // 1097 days spread over 1023 values gives about 1.072 days per value.
    const double scale = 1097.0 / 1023;
    // Values before this index lie before the transit's first in-orb day and must be 0.
    const int firstValue = int(firstDay / scale);
    for (int n = 0; n < firstValue; ++n)
        EXPECT_EQ(daily[std::size_t(n)], 0) << n;
    EXPECT_GT(*std::max_element(daily.begin(), daily.end()), 0.9);
}

TEST(Transits, CurveOfATransitLastingToThePeriodsEnd) {
    // The value for the period's last day used the orb byte one past the days scanned.
    bool found = false;
    for (int n = 0; n < int(std::size(Periods)) && !found; ++n) {
        const auto h = TransitChart(n);
        const double first = FirstDayJD(Periods[n].from);
        const int days = int(FirstDayJD(Periods[n].to) - first + 1);
        // The end reported for a transit still in orb on the last day, one day before that day, as
        // in ReferenceTransits.
        const int lastEnd = YMDFromJulianDay(1500, first + days - 2);
        int planet, step, target, start, end;
        for (int i = 1; h->GetTransit(i, planet, step, target, start, end); ++i) {
            if (end != lastEnd)
                continue;
            found = true;
            // At most 1023 values; a 1097-day period gets 1023.
            std::vector<double> values(std::size_t(std::min(days, 1023)));
            ASSERT_TRUE(h->GetTransitCurve(i, std::uint16_t(values.size()), values));
            // The listed planet's orb in arc-minutes: 600, 420, 240, 180 or 180.
            const double orb = 60.0 * (planet == 1 ? 10 : planet == 2 ? 7 : planet == 3 ? 4 : 3);
            // In orb on the last day: a deviation of at most the orb.
            EXPECT_GE(values.back(), 1 - (orb / 4 - 5) * 4 / orb - 1e-9)
                << SampleCharts[n].name << " entry " << i;
            EXPECT_LE(values.back(), 1 + 20 / orb) << SampleCharts[n].name << " entry " << i;
        }
    }
    EXPECT_TRUE(found) << "no transit lasts to the end of a period";
}

} // namespace
