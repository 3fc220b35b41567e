/*
 * Unit tests of the text formats read from kernel answers and of the calendar's names.
 * Appointments are split at "##" marks and placed in half-hour rows, and trend events are 17
 * characters with an 11-digit key. Times are read two digits at a time, titled texts are split at
 * "@", and names come in Danish for DK and in English for every other code.
 */
#include <gtest/gtest.h>

#include "calendar_names.h"
#include "kernel_records.h"

namespace {

TEST(ParseAppointments, SplitsAtWholeMarksSoThatEmptyFieldsKeepTheirPlace) {
    struct Case {
        const char* answer;
        std::vector<int> ids;
        std::vector<std::string> subjects, bodies;
    };
    // An answer is a space and then, for each appointment, "##"-separated id, subject, time as
    // hhmmss and body. "####" holds an empty field, and it must stay in its place.
    const Case cases[] = {
        {" ", {}, {}, {}},
        {" ##7##Doctor's visit##123000##It's late", {7}, {"Doctor's visit"}, {"It's late"}},
        // An empty subject used to shift the time into the subject and lose the body.
        {" ##3####093000##Body##4##Two##100000##", {3, 4}, {"", "Two"}, {"Body", ""}},
        // The last appointment lacks its text: it is left out.
        {" ##1##A##090000##a##2##B##093000", {1}, {"A"}, {"a"}},
    };
    for (const Case& c : cases) {
        // The size is asserted first so that the index loop below never reads past the expected
        // lists.
        const auto parsed = ParseAppointments(c.answer);
        ASSERT_EQ(parsed.size(), c.ids.size()) << c.answer;
        for (std::size_t i = 0; i < parsed.size(); ++i) {
            EXPECT_EQ(parsed[i].Id, c.ids[i]) << c.answer;
            EXPECT_EQ(parsed[i].Subject, c.subjects[i]) << c.answer;
            EXPECT_EQ(parsed[i].Body, c.bodies[i]) << c.answer;
        }
    }
    // "173015" gives hour 17, minute 30 and second 15.
    const auto one = ParseAppointments(" ##9##S##173015##T");
    EXPECT_EQ(one.at(0).Hour, 17);
    EXPECT_EQ(one.at(0).Minute, 30);
    EXPECT_EQ(one.at(0).Second, 15);
}

TEST(DaySlotRow, HalfHoursFromNineToHalfPastFive) {
    struct Case {
        int hour, minute, row;
    };
    // Row 1 is 09:00 and each half hour adds one, up to row 18 at 17:30. In these cases only
    // minute 30 takes the later half, so 12:15 and 12:45 both give row 7. 18:00 and 08:30 give 0,
    // which means no row.
    for (const Case c : {Case{9, 0, 1}, {9, 30, 2}, {12, 30, 8}, {12, 15, 7}, {12, 45, 7}, {17, 30, 18},
                         {18, 0, 0}, {8, 30, 0}})
        EXPECT_EQ(DaySlotRow(c.hour, c.minute), c.row) << c.hour << ":" << c.minute;
    EXPECT_EQ(DaySlotTime(1), "09:00");
    EXPECT_EQ(DaySlotTime(8), "12:30");
    EXPECT_EQ(DaySlotTime(18), "17:30");
}

TEST(ParseTrendRecords, SeventeenCharactersPerEvent) {
    EXPECT_TRUE(ParseTrendRecords("#").empty());
    EXPECT_TRUE(ParseTrendRecords("##").empty());
    EXPECT_TRUE(ParseTrendRecords("").empty());
    // "05:12" is the time and "10000601003" the key: transit 1000, angle 060 and natal 1003.
    const auto records = ParseTrendRecords("#05:1210000601003#23:5910040001012#");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Time, "05:12");
    EXPECT_EQ(records[0].Transit, 1000);
    EXPECT_EQ(records[0].Angle, 60);
    EXPECT_EQ(records[0].Natal, 1003);
    EXPECT_EQ(records[0].Key(), "10000601003");
    EXPECT_EQ(records[1].Key(), "10040001012");
    int transit = 0, angle = 0, natal = 0;
    EXPECT_TRUE(ParseTrendKey("10041801009", transit, angle, natal));
    EXPECT_EQ(angle, 180);
    // A key needs all eleven digits, so the seven-digit "1004180" is rejected.
    EXPECT_FALSE(ParseTrendKey("1004180", transit, angle, natal));
}

TEST(TwoDigitsAt, TheHoursAndMinutesOfATimeText) {
    struct Case {
        const char* text;
        std::size_t position;
        int number;
    };
    // Anything but two digits at the position gives 0: "9:30" at 3 has only "0" before the end,
    // "-1:30" starts with a sign, and "" is empty.
    for (const Case c : {Case{"09:30 Sun", 0, 9}, {"09:30 Sun", 3, 30}, {"17:05", 3, 5}, {"9:30", 3, 0},
                         {"-1:30", 0, 0}, {"", 0, 0}})
        EXPECT_EQ(TwoDigitsAt(c.text, c.position), c.number) << c.text << " at " << c.position;
}

TEST(SplitTitledText, AtTheFirstAtSignTrimmed) {
    // The split is at the first "@" only, and both parts are trimmed, so a later "@" stays in the
    // text.
    const TTitledText t = SplitTitledText(" Sun in Leo @ Warm @ bright ");
    EXPECT_EQ(t.Title, "Sun in Leo");
    EXPECT_EQ(t.Text, "Warm @ bright");
    EXPECT_EQ(SplitTitledText("").Title, "");
    // Key words are the text before the first colon, and "" when there is no colon.
    EXPECT_EQ(KeyWords("Drive, will: the text"), "Drive, will");
    EXPECT_EQ(KeyWords("no colon"), "");
}

TEST(CalendarNames, DanishForDkAndEnglishForEveryOtherCode) {
    EXPECT_EQ(TCalendarNames::Of(CalendarLanguageOf("DK")).PointName(1001), "Måne");
    // Every code other than DK, even an empty one, gives the English names.
    for (const char* code : {"UK", "DE", ""}) {
        const TCalendarNames names = TCalendarNames::Of(CalendarLanguageOf(code));
        EXPECT_EQ(names.PointName(1001), "Moon") << code;
        EXPECT_EQ(names.AspectName(90), "Square") << code;
        EXPECT_EQ(names.PointMeaning(1012), "Life Path") << code;
    }
    EXPECT_EQ(TCalendarNames::Of(TCalendarLanguage::Danish).AspectName(120), "Trigon");
    // A default-built TCalendarNames gives "" for code 1014.
    EXPECT_EQ(TCalendarNames{}.PointName(1014), "");
    // Code 1011 has no glyph and gives "".
    EXPECT_EQ(PointGlyph(1000), "\u00B8");
    EXPECT_EQ(PointGlyph(1012), "|");
    EXPECT_EQ(PointGlyph(1011), "");
}

} // namespace
