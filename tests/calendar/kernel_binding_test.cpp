/*
 * Integration tests of the kernel binding against the kernel itself, for Ann registered in Aarhus.
 * The fixture registers her with code "UK" before each test and deletes the kernel user after it,
 * and each test owns a TempAppointmentsDb. The tests cover where stored appointments fall among
 * the day's half-hour slots and that day trend keys and texts follow the raw GetShortTrend answer.
 * They also check that hour trends, questions, answers and sign texts are filled, that codes other
 * than UK and DK leave the kernel's language as it was, that the chart follows the registered
 * birth data, and that the answers are empty without a user.
 */
#include <gtest/gtest.h>

#include "danish_clock.h"
#include "kernel_binding.h"
#include "kernel_text.h"
#include "temp_appointments_db.h"

namespace {

// Fields in CreateUser's order: names, town, date 6.8.1941, time 04:16:00, longitude, latitude,
// zone and summer. Zone -1.00 is one hour east, as DanishClock returns it.
const TKernelPerson Ann{"Ann", "Lee", "Aarhus", 6, 8, 1941, 4, 16, 0, -10.13, 56.09, -1.00, 0};

// A day with several day trends and one without any, for Ann.
constexpr int BusyDay = 20, BusyMonth = 1, Year = 2004;
// QuietDay shares BusyMonth and Year: 6 January 2004, a day without day trends for Ann.
constexpr int QuietDay = 6;

// The kernel's natal points and house cusps.
std::vector<double> KernelChart() {
    // Twelve points, codes 1000 to 1011, then twelve cusps, so two charts compare equal only if
    // every value matches.
    std::vector<double> chart;
    for (int point = 1000; point <= 1011; ++point)
        chart.push_back(GetPlanetPos(point));
    for (int house = 1; house <= 12; ++house)
        chart.push_back(GetHousePos(house));
    return chart;
}

class KernelBindingTest : public ::testing::Test {
protected:
    // Every test starts with Ann in English, at zone -1.00 and no summer time.
    void SetUp() override { RegisterPerson(Ann, "UK", -1.00, 0); }
    void TearDown() override { DeleteKernelUser(); }

    // Only the date is set. Every other field of the state keeps its default, so a fetch fills it
    // from nothing.
    static TCalendarState StateOn(int day) {
        TCalendarState state;
        state.CalendarDay = day;
        state.CalendarMonth = BusyMonth;
        state.CalendarYear = Year;
        return state;
    }

    TempAppointmentsDb db;
};

TEST_F(KernelBindingTest, AppointmentsLandInTheirHalfHourAndTheLaterOfARowWins) {
    // The stored times place the appointments in rows 7 and 8: 12:30 has row 8 to itself, while
    // 12:00 and 12:15 both fall in row 7.
    StoreAppointment(0, 0, BusyDay, BusyMonth, Year, 12, 30, "It's late", "Doctor's visit");
    StoreAppointment(0, 0, BusyDay, BusyMonth, Year, 12, 0, "first", "Noon");
    StoreAppointment(0, 0, BusyDay, BusyMonth, Year, 12, 15, "second", "Quarter");
    StoreAppointment(0, 0, BusyDay, BusyMonth, Year, 18, 0, "evening", "Late");
    const TDaySlots slots = LoadDaySlots(0, BusyDay, BusyMonth, Year);
    EXPECT_EQ(slots[8].Subject, "Doctor's visit");
    EXPECT_EQ(slots[8].Body, "It's late");
    // Of 12:00 and 12:15 in row 7, the later stored row wins, and the slot keeps its minute 15.
    EXPECT_EQ(slots[7].Subject, "Quarter");
    EXPECT_EQ(slots[7].Minute, 15);
    int taken = 0;
    for (const TDaySlot& slot : slots)
        taken += slot.AppointmentId != 0;
    // Rows end with 17:30, so the 18:00 appointment takes no slot and only two slots have an id.
    EXPECT_EQ(taken, 2) << "18:00 has no row";

    // Removing by the slot's id empties that slot on the next load.
    RemoveAppointment(0, slots[8].AppointmentId, BusyDay, BusyMonth, Year);
    EXPECT_EQ(LoadDaySlots(0, BusyDay, BusyMonth, Year)[8].AppointmentId, 0);
}

TEST_F(KernelBindingTest, DayTrendsFollowTheKernelsListAndAQuietDayEmptiesTheKeys) {
    TCalendarState state = StateOn(BusyDay);
    fetchDayTrends(state, DanishClock);
    const std::string raw = KernelText::Of([](char** out) { GetShortTrend(BusyDay, BusyMonth, Year, 0, 0, 0, out); });
    // The answer is a "#" and then 17 characters per event: five of time, eleven of key and a
    // separator. Three events make 52 characters, and (52 - 1) / 17 = 3.
    const std::size_t count = (raw.size() - 1) / 17;
    ASSERT_GE(count, 3u) << raw;
    ASSERT_EQ(state.DayTrendKeys.size(), count);
    ASSERT_EQ(state.DayTrendTexts.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        // Event i's key starts after its mark and its five time characters: at 1 + 17i + 5.
        EXPECT_EQ(state.DayTrendKeys[i], raw.substr(1 + 17 * i + 5, 11));
        // Each text starts with the event's time and a space, and a colon follows later in the
        // text.
        EXPECT_EQ(state.DayTrendTexts[i].substr(0, 6), raw.substr(1 + 17 * i, 5) + " ");
        EXPECT_NE(state.DayTrendTexts[i].find(':', 6), std::string::npos) << state.DayTrendTexts[i];
    }

    // Fetching the quiet day into the same state must clear the busy day's keys and leave NoTrends
    // as the only text.
    state.CalendarDay = QuietDay;
    fetchDayTrends(state, DanishClock);
    EXPECT_TRUE(state.DayTrendKeys.empty()) << "the previous day's keys used to stay";
    EXPECT_EQ(state.DayTrendTexts, std::vector<std::string>{NoTrends});
}

TEST_F(KernelBindingTest, ADaysWholeSequenceOfTexts) {
    TCalendarState state = StateOn(BusyDay);
    fetchHourTrends(state, TCalendarNames::Of(TCalendarLanguage::English), DanishClock);
    ASSERT_FALSE(state.HourTrendTexts.empty());
    // On a day with Moon trends the first text starts with "The Moon " and holds a "+". A day
    // without them gives NoTrends.
    if (state.HourTrendTexts.front() != NoTrends) {
        EXPECT_EQ(state.HourTrendTexts.front().rfind("The Moon ", 0), 0u) << state.HourTrendTexts.front();
        EXPECT_NE(state.HourTrendTexts.front().find('+'), std::string::npos);
    }
    fetchDayTrends(state, DanishClock);
    int transit = 0, angle = 0, natal = 0;
    // The first day trend's key gives the transit, angle and natal point that the question, answer
    // and graph calls below use.
    ASSERT_TRUE(ParseTrendKey(state.DayTrendKeys.at(0), transit, angle, natal));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FALSE(TrendQuestion(transit, natal, angle, n).empty());
        EXPECT_FALSE(TrendAnswer(transit, natal, angle, n).empty());
    }
    // Sign and house texts carry a title and a text split by "@". Code 1012 has no sign text.
    EXPECT_NE(PlanetSignText(1000).find('@'), std::string::npos);
    EXPECT_NE(PlanetHouseText(1000).find('@'), std::string::npos);
    EXPECT_EQ(PlanetSignText(1012), "");
    const std::string graph = TrendGraph(1000, natal, angle, BusyDay, BusyMonth, Year, 12, 0);
    // A graph answer is either the lone "#" or exactly 16 characters.
    EXPECT_TRUE(graph == "#" || graph.size() == 16) << graph;
}

TEST_F(KernelBindingTest, AnotherCodeThanEnglishOrDanishKeepsTheKernelsLanguage) {
    TCalendarState state = StateOn(BusyDay);
    fetchDayTrends(state, DanishClock);
    const std::vector<std::string> english = state.DayTrendTexts;
    // DK switches the kernel's texts to Danish, so they must differ from the English ones.
    RegisterPerson(Ann, "DK", -1.00, 0);
    fetchDayTrends(state, DanishClock);
    const std::vector<std::string> danish = state.DayTrendTexts;
    EXPECT_NE(danish, english);
    // DE is neither UK nor DK, so the Danish texts must stay.
    RegisterPerson(Ann, "DE", -1.00, 0);
    fetchDayTrends(state, DanishClock);
    EXPECT_EQ(state.DayTrendTexts, danish) << "another code used to switch the kernel to English";
    RegisterPerson(Ann, "UK", -1.00, 0);
    fetchDayTrends(state, DanishClock);
    EXPECT_EQ(state.DayTrendTexts, english);
}

TEST_F(KernelBindingTest, TheKernelsChartIsTheRegisteredPersons) {
    const std::vector<double> registered = KernelChart();
    ASSERT_NE(registered.front(), -1);

    // Recreating the user straight through CreateUser with Ann's fields must give the very chart
    // that RegisterPerson gave.
    DeleteUser();
    CreateUser(Ann.FirstName.c_str(), Ann.LastName.c_str(), Ann.Town.c_str(), Ann.Day, Ann.Month, Ann.Year, Ann.Hour,
               Ann.Minute, Ann.Second, Ann.Longitude, Ann.Latitude, Ann.Zone, Ann.Summer);
    EXPECT_EQ(KernelChart(), registered);

    TKernelPerson later = Ann;
    later.Hour = 16;
    // Only the birth hour changes, from 4 to 16, and the chart must follow it.
    RegisterPerson(later, "UK", -1.00, 0);
    EXPECT_NE(KernelChart(), registered) << "the chart follows the registered birth time";
}

// Plain TEST without the fixture, so no one is registered once DeleteKernelUser has run.
TEST(KernelBinding, WithoutAUserTheAnswersAreEmpty) {
    DeleteKernelUser();
    TCalendarState state;
    state.CalendarDay = 1;
    state.CalendarMonth = 1;
    state.CalendarYear = 2004;
    fetchDayTrends(state, DanishClock);
    EXPECT_EQ(state.DayTrendTexts, std::vector<std::string>{NoTrends});
    EXPECT_EQ(TrendText(1000, 1001, 0), "");
}

} // namespace
