/*
 * Tests ComposeCalendarReport, which turns the trends and appointments of a period into parallel
 * lists of titles and texts, and ReportPersonLine, which builds the person's heading line.
 * TableSource answers from fixed maps keyed by day of the month and records each text it is asked
 * for. The tests can therefore check which texts were fetched, because a fetched text is its own
 * request. Paired zips Titles and Texts into pairs, so a row can be compared whole.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "calendar_report_content.h"
#include "person_line.h"

namespace {

// Answers from fixed tables; remembers which texts were fetched.
class TableSource : public TReportSource {
public:
    // Lookups use operator[], so a day with no entry yields an empty list.
    std::map<int, std::vector<TTrendRecord>> dayTrends, hourTrends;  // by day of the month
    std::map<int, std::vector<TDayAppointment>> appointments;
    std::vector<std::string> fetched;

    std::vector<TTrendRecord> DayTrends(const TKernelDate& d, const TKernelTime&) override { return dayTrends[d.Day]; }
    std::vector<TTrendRecord> HourTrends(const TKernelDate& d) override { return hourTrends[d.Day]; }
    // The expected texts show the Key of {"10:15", 1000, 120, 1001} as 10001201001, the three
    // numbers run together.
    std::string TrendText(const TTrendRecord& r) override { return Fetch("trend " + r.Key()); }
    std::string Question(const TTrendRecord& r, int n) override { return Fetch("question " + std::to_string(n)); }
    std::string Answer(const TTrendRecord& r, int n) override { return Fetch("answer " + std::to_string(n)); }
    std::string HourText(const TTrendRecord& r) override { return Fetch("before+after " + r.Key()); }
    std::vector<TDayAppointment> Appointments(int, const TKernelDate& d) override { return appointments[d.Day]; }

private:
    std::string Fetch(std::string text) {
        fetched.push_back(text);
        return text;
    }
};

// The arguments follow the order of the fields in TCalendarReportOptions, so each bool switches
// one kind of row.
TCalendarReportOptions Only(bool terminology, bool intro, bool questions, bool hourly, bool keywords, bool body) {
    return {terminology, intro, questions, hourly, keywords, body};
}

// 2 to 4 March 2004: the Sun trines the natal Moon on the 2nd, with one Moon hour trend; the
// 3rd has nothing; the 4th has one appointment.
class ReportContentTest : public ::testing::Test {
protected:
    ReportContentTest() {
        source.dayTrends[2] = {{"10:15", 1000, 120, 1001}};
        source.hourTrends[2] = {{"14:30", 1001, 90, 1004}};
        source.appointments[4] = {{7, "Dentist", 9, 30, 0, "Bring the card"}};
    }
    TCalendarReportRows Compose(const TCalendarReportOptions& options, TCalendarLanguage language =
                                                                           TCalendarLanguage::English) {
        // The period runs from the first day to the last day of the test data, both included.
        const TCalendarReportPeriod period{EncodeDate(2004, 3, 2), EncodeDate(2004, 3, 4), {}, 1};
        return ComposeCalendarReport(source, options, period, language, DateTimeFormats{});
    }
    TableSource source;
};

using Rows = std::vector<std::pair<std::string, std::string>>;
// Flags lists of unequal length, then pairs only as far as the shorter list reaches.
Rows Paired(const TCalendarReportRows& rows) {
    EXPECT_EQ(rows.Titles.size(), rows.Texts.size());
    Rows paired;
    for (std::size_t i = 0; i < rows.Titles.size() && i < rows.Texts.size(); ++i)
        paired.emplace_back(rows.Titles[i], rows.Texts[i]);
    return paired;
}

// In the hourly case the source returns "before+after 10010901004", and the first + becomes a line
// break and "- ": "before\r- after 10010901004". Terminology alone yields no rows.
TEST_F(ReportContentTest, EachOptionGivesItsRowsWithTheDateLineFirst) {
    const struct {
        const char* what;
        TCalendarReportOptions options;
        Rows rows;
    } cases[] = {
        {"terminology and intro text: the date heads the title, the text starts a line lower",
         Only(true, true, false, false, false, false),
         {{"02/03/2004\rTransiting Sun positive your Moon\r", "\r10:15 trend 10001201001\r"}}},
        // Before, the text had no title of its own and the titles slid against the texts.
        {"intro text alone: an empty title, the date at the start of the text",
         Only(false, true, false, false, false, false), {{"", "02/03/2004\r10:15 trend 10001201001\r"}}},
        {"questions: three rows of question and answer under the trend",
         Only(true, true, true, false, false, false),
         {{"02/03/2004\rTransiting Sun positive your Moon\r", "\r10:15 trend 10001201001"},
          {"", "Q1. question 1\rA1. answer 1"},
          {"", "Q2. question 2\rA2. answer 2"},
          {"", "Q3. question 3\rA3. answer 3\r"}}},
        {"questions without the intro text still carry the date",
         Only(true, false, true, false, false, false),
         {{"", "02/03/2004\rQ1. question 1\rA1. answer 1"},
          {"", "Q2. question 2\rA2. answer 2"},
          {"", "Q3. question 3\rA3. answer 3\r"}}},
        {"hourly influences: the first + breaks the text",
         Only(true, false, false, true, false, false),
         {{"02/03/2004\rThe Moon makes a hard aspect to your Mars\r", "\r14:30 before\r- after 10010901004\r"}}},
        {"hourly influences without terminology", Only(false, false, false, true, false, false),
         {{"", "02/03/2004\r14:30 before\r- after 10010901004\r"}}},
        // Before, appointments alone printed without any date.
        {"appointment text alone: time, line break, body, under the date",
         Only(false, false, false, false, false, true), {{"", "04/03/2004\r09:30\rBring the card\r"}}},
        {"appointment keywords and text", Only(false, false, false, false, true, true),
         {{"", "04/03/2004\r09:30\rDentist\rBring the card\r"}}},
        {"nothing chosen", Only(true, false, false, false, false, false), {}},
    };
    for (const auto& c : cases) {
        // Clears the requests recorded by the previous case, so the lists do not grow across
        // cases.
        source.fetched.clear();
        EXPECT_EQ(Paired(Compose(c.options)), c.rows) << c.what;
    }
}

TEST_F(ReportContentTest, EveryDayWithRowsStartsWithItsOwnDate) {
    source.appointments[2] = {{8, "Lunch", 12, 0, 0, "With Eva"}};
    // Day 2 now has a day trend, an hour trend and an appointment; day 4 keeps its own
    // appointment, which makes four rows.
    const Rows rows = Paired(Compose(Only(true, true, false, true, false, true)));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].first.substr(0, 11), "02/03/2004\r");
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_EQ(rows[i].first.find("/2004"), std::string::npos) << "a second date line on the same day, row " << i;
    EXPECT_EQ(rows[2].second, "12:00\rWith Eva\r");
    EXPECT_EQ(rows[3].second, "04/03/2004\r09:30\rBring the card\r");
}

TEST_F(ReportContentTest, TrendTextsAreFetchedOnlyWithTheIntroText) {
    // Questions without the intro text fetch questions and answers only; no "trend ..." text is
    // requested.
    Compose(Only(true, false, true, false, false, false));
    EXPECT_EQ(source.fetched, (std::vector<std::string>{"question 1", "answer 1", "question 2", "answer 2",
                                                        "question 3", "answer 3"}));
}

TEST_F(ReportContentTest, DanishWords) {
    const Rows rows = Paired(Compose(Only(true, true, false, true, false, false), TCalendarLanguage::Danish));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].first, "02/03/2004\rTransit Sol positiv din Måne\r");
    // The second row is day 2's hour trend, so its title carries no date.
    EXPECT_EQ(rows[1].first, "Måne danner et hårdt aspekt til din Mars\r");
}

TEST(ReportPersonLine, WordsDigitsAndPlace) {
    const struct {
        double date, time;
        const char* place;
        TCalendarLanguage language;
        const char* line;
    } cases[] = {
        {1941.0810, 0.05, "Aarhus", TCalendarLanguage::English,
         "Calendar Report for Ann Lee born August 10, 1941 at 00:05 in Aarhus, Denmark."},
        {1941.0810, 14.05, "Aarhus", TCalendarLanguage::English,
         "Calendar Report for Ann Lee born August 10, 1941 at 14:05 in Aarhus, Denmark."},
        {1941.0806, 4.16, "Aarhus", TCalendarLanguage::English,
         "Calendar Report for Ann Lee born August 06, 1941 at 4:16 in Aarhus, Denmark."},
        // A truncated binary product of 1.13 gives 1:12.
        {2003.0929, 1.13, "Aarhus", TCalendarLanguage::Danish,
         "Kalenderrapport for Ann Lee født September 29, 2003 kl. 1:13 i Aarhus, Denmark."},
        {1941.0810, 0.30, "", TCalendarLanguage::English,
         "Calendar Report for Ann Lee born August 10, 1941 at 00:30 in Odense."},
        {1966.0201, 12.0, "", TCalendarLanguage::Danish,
         "Kalenderrapport for Ann Lee født Februar 01, 1966 kl. 12:00 i Odense."},
    };
    for (const auto& c : cases) {
        const TReportPerson person{"Ann", "Lee", c.date, c.time, c.place, "Denmark"};
        EXPECT_EQ(ReportPersonLine(person, "Odense", c.language), c.line);
    }
}

} // namespace
