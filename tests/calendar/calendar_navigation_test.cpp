/*
 * Tests the calendar's week chart and its day-trend navigation on Ann's chart. WeekChartOf is
 * checked on its own: a period of two ddmmyyyy dates and a selected day give seven points, Sunday
 * first. Most tests open the wheel window and the interpretation window and then drive the
 * calendar. They step through the trends with NavDayTrends, the navigator buttons and the picker,
 * and check the shown trend's index, the interpretation window's title and date, the grids that
 * get rebuilt, and the refusals at the calendar's years 2000 and 2399. Other tests check that the
 * week chart's layout fits the window in English and Danish, and that captions follow the start-up
 * person.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

#include "calendar_fixture.h"
#include "chart.h"
#include "date_time.h"
#include "kernel_binding.h"
#include "kernel_records.h"
#include "week_chart.h"

namespace {

// One case for WeekChartOf: the period string, the selected day, the Sunday that starts the
// expected week, and the seven expected values.
struct WeekCase {
    const char* what;
    const char* period;
    QDate selected;
    QDate sunday;
    std::array<double, 7> values;
};

// The expected values rise linearly from 0 at the period's first day to 10 on the selected day,
// then fall to 0 at its last day. In the first case, 20 January is 2 of the 3 days from the 18th
// to the 21st, so it gets 6.67, and 22 January is half-way from the 21st to the 23rd, so it gets
// 5. Days outside the period get 0.
TEST(WeekChart, EachDayOfTheWeekHasTheStrengthOfItsOwnDate) {
    const WeekCase cases[] = {
        {"three days before, two after", "1801200423012004", QDate(2004, 1, 21), QDate(2004, 1, 18),
         {0, 3.33, 6.67, 10, 5, 0, 0}},
        {"across a month end", "2812200302012004", QDate(2003, 12, 31), QDate(2003, 12, 28),
         {0, 3.33, 6.67, 10, 5, 0, 0}},
        {"the selected day first", "2101200423012004", QDate(2004, 1, 21), QDate(2004, 1, 18),
         {0, 0, 0, 10, 5, 0, 0}},
        {"the selected day last", "1901200421012004", QDate(2004, 1, 21), QDate(2004, 1, 18),
         {0, 0, 5, 10, 0, 0, 0}},
        {"a one-day period", "2101200421012004", QDate(2004, 1, 21), QDate(2004, 1, 18), {0, 0, 0, 10, 0, 0, 0}},
        {"a Sunday is the week's first day", "1701200420012004", QDate(2004, 1, 18), QDate(2004, 1, 18),
         {10, 5, 0, 0, 0, 0, 0}},
        // 18 February shares its day of the month with 18 January and must not lend it its value.
        {"a period longer than a month", "0112200320022004", QDate(2004, 1, 21), QDate(2004, 1, 18),
         {480.0 / 51, 490.0 / 51, 500.0 / 51, 10, 290.0 / 30, 280.0 / 30, 270.0 / 30}},
        {"the selected day before the period", "2201200424012004", QDate(2004, 1, 21), QDate(2004, 1, 18),
         {0, 0, 0, 0, 6.67, 3.33, 0}},
    };
    // Each case compares all seven points, Sunday to Saturday, by date and by value within 0.01.
    for (const WeekCase& c : cases) {
        const auto week = WeekChartOf(c.period, c.selected);
        ASSERT_TRUE(week) << c.what;
        for (int i = 0; i < 7; ++i) {
            const QDate day = c.sunday.addDays(i);
            const TWeekChartPoint& point = (*week)[std::size_t(i)];
            EXPECT_EQ(QDate(point.Year, point.Month, point.Day), day) << c.what << " " << i;
            EXPECT_NEAR(point.Value, c.values[std::size_t(i)], 0.01) << c.what << " " << i;
        }
    }
}

// Strings rejected: a bare "#", an empty string, a trailing "#", day 32, day 00, a letter O where
// a digit belongs, and an end date before the start date.
TEST(WeekChart, AnythingButTwoDatesDrawsNothing) {
    for (const char* period : {"#", "", "1801200423012004#", "3201200423012004", "1801200400012004", "18O1200423012004",
                               "2301200418012004"})
        EXPECT_FALSE(WeekChartOf(period, QDate(2004, 1, 21))) << period;
}

// Adds the interpretation window to the fixture. Every test starts with the wheel window, its
// calendar tab and the interpretation window open.
class CalendarNavigationTest : public CalendarFixture {
protected:
    // The interpretation window is opened after the wheel window. A null cast stops the test
    // before any member is used.
    void SetUp() override {
        CalendarFixture::SetUp();
        InstallInterpWindow();
        w = OpenWheel();
        c = &Calendar(*w);
        hub->OpenInterpWindow();
        interp = dynamic_cast<TInterpWin*>(hub->FInterpWin.Form());
        ASSERT_NE(interp, nullptr);
    }

    // DecodeDate splits the picker's date, which is then turned into a QDate so it can be compared
    // with test dates.
    static QDate PickerDate(const TCalendarTab& c) {
        const TDateParts d = DecodeDate(c.DateTimePicker1->Date());
        return {d.Year, d.Month, d.Day};
    }
    // True when the parsed trend records for that day are not empty. The same source decides which
    // days stepping stops at.
    static bool HasTrends(QDate day) {
        return !ParseTrendRecords(DanishDayList(day.day(), day.month(), day.year())).empty();
    }
    // The interpretation window shows day trend index of the calendar's lists.
    void ExpectShown(int index, const std::string& where) {
        // The trend index is 1-based, so the key of trend 1 is DayTrendKeys[0].
        EXPECT_EQ(c->State.CurrentTrendIndex, index) << where;
        int transit = 0, angle = 0, natal = 0;
        // The window's title is built from the key's three parts: transit point, aspect, natal
        // point.
        ASSERT_TRUE(ParseTrendKey(c->State.DayTrendKeys.at(std::size_t(index - 1)), transit, angle, natal)) << where;
        EXPECT_EQ(interp->calstitle->Text(), c->Names.PointName(transit) + " " + c->Names.AspectName(angle) + " " +
                                                 c->Names.PointName(natal))
            << where;
        const QDate date = PickerDate(*c);
        EXPECT_EQ(QDate(c->State.DayTrendsYear, c->State.DayTrendsMonth, c->State.DayTrendsDay), date) << where;
        // Was: "dd-MM-yyyy", while a click on the week chart wrote the short date format.
        EXPECT_EQ(interp->topDate->Caption(), "Date : " + date.toString("dd/MM/yyyy").toStdString()) << where;
    }

    // Shows the first day of January 2004 with a Sun trend for Ann; answers that trend's index.
    std::optional<int> ShowFirstSunTrendDay() {
        // Tries the days of January in order and stops at the first trend whose key starts with
        // "1000". That day stays shown for the caller. Answers nullopt when no day in the month
        // has such a trend.
        for (int day = 1; day <= 31; ++day) {
            ShowDay(*c, day);
            for (std::size_t i = 0; i < c->State.DayTrendKeys.size(); ++i)
                if (c->State.DayTrendKeys[i].rfind("1000", 0) == 0)
                    return int(i) + 1;
        }
        return std::nullopt;
    }

    TWheelWin* w = nullptr;
    TCalendarTab* c = nullptr;
    TInterpWin* interp = nullptr;
};

// A control's rectangle in the coordinates of the window's client area.
QRect RectInWindow(const TControl& control, const TInterpWin& window) {
    // Maps the control's top-left corner into the window widget's coordinates and keeps the
    // control's size.
    return {control.Widget()->mapTo(window.Widget(), QPoint(0, 0)), control.Widget()->size()};
}

// 20 January has three trends. Stepping forward past the third moves to the first trend of the
// next day that has any, skipping days without trends. Stepping back from that day's first trend
// returns to the 20th at its first trend, not its last.
TEST_F(CalendarNavigationTest, StepsWithinAndAcrossDays) {
    ShowDay(*c, 20);
    ASSERT_EQ(c->State.DayTrendKeys.size(), 3u);
    c->NavDayTrends(nullptr, true);
    ExpectShown(2, "from index 0 the first step shows the second trend");
    c->NavDayTrends(nullptr, true);
    ExpectShown(3, "then the third");

    c->NavDayTrends(nullptr, true);
    const QDate next = PickerDate(*c);
    ASSERT_GT(next, QDate(2004, 1, 20));
    // Every day between the 20th and the day reached must have no trends; otherwise stepping
    // skipped a day it should have stopped at.
    for (QDate day(2004, 1, 21); day < next; day = day.addDays(1))
        EXPECT_FALSE(HasTrends(day)) << day.toString().toStdString() << " was passed over";
    ExpectShown(1, "the next day with trends, its first");
    EXPECT_EQ(c->State.ShownDay, next.day());
    EXPECT_EQ(c->PageControl2->ActivePage(), c->TabSheet3);

    c->NavDayTrends(nullptr, false);
    EXPECT_EQ(PickerDate(*c), QDate(2004, 1, 20));
    ExpectShown(1, "back on the day before, its first trend");
    c->NavDayTrends(nullptr, true);
    ExpectShown(2, "forward again");
    c->NavDayTrends(nullptr, false);
    ExpectShown(1, "and back within the day");
}

// Goes through the TCalendarPane interface the wheel window gives out, not through the calendar
// tab, with the date set but the Day page not shown.
TEST_F(CalendarNavigationTest, TheMainWindowsFetchAndStepReachTheCalendarThroughTheWheelWindow) {
    c->DateTimePicker1->SetDate(EncodeDate(2004, 1, 20));
    TCalendarPane& pane = *w->Calendar();
    pane.fetchDayTrends();
    pane.NavDayTrends(nullptr, true);
    ExpectShown(2, "the calendar button's step");
}

// RichView2Jump opens trend 1 in the interpretation window and puts it in calendar mode. Only then
// do its Next and Previous buttons step the calendar.
TEST_F(CalendarNavigationTest, TheNavigatorsButtonsStepTheDayTrendsInCalendarMode) {
    ShowDay(*c, 20);
    c->RichView2Jump(nullptr, 1);
    ASSERT_TRUE(interp->m_calendar->Checked());
    interp->SpeedButton_Nvg_Next->Click();
    ExpectShown(2, "Next");
    interp->SpeedButton_Nvg_Previous->Click();
    ExpectShown(1, "Previous");

    // Another calendar must not be stepped through one that is gone.
    w->Close();
    QApplication::processEvents();
    ASSERT_TRUE(hub->FInterpWin);
    EXPECT_FALSE(interp->OnStepDays);
}

// Each case starts on a limit day with the index at the edge of its list: the first trend on 1
// January 2000 when stepping back, the last trend on 31 December 2399 when stepping forward. So
// the step would leave the calendar's years. Exactly one warning is expected, in the current
// language, with the date and the index unchanged.
TEST_F(CalendarNavigationTest, TheCalendarsYearsEndTheSearchWithAMessageInEitherLanguage) {
    struct Case {
        const char* country;
        bool forward;
        QDate start;
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {"UK", false, QDate(2000, 1, 1), "Calendar Period...",
         "The Calendar is not allowed for date below January 1, 2000"},
        {"DK", false, QDate(2000, 1, 1), "Kalenderperiode...", "Kalenderen vises ikke før den 1. januar 2000"},
        {"UK", true, QDate(2399, 12, 31), "Calendar Period...",
         "The Calendar is not allowed for date after December 31, 2399"},
        {"DK", true, QDate(2399, 12, 31), "Kalenderperiode...", "Kalenderen vises ikke efter den 31. december 2399"},
    };
    for (const Case& k : cases) {
        ScriptedBoxes boxes;
        hub->KIV_Language->SetCountry(k.country);
        c->DateTimePicker1->SetDate(EncodeDate(k.start.year(), k.start.month(), k.start.day()));
        c->TabSheet3Show();
        const int count = int(c->State.DayTrendKeys.size());
        c->State.CurrentTrendIndex = k.forward ? count : 1;
        c->NavDayTrends(nullptr, k.forward);
        ASSERT_EQ(boxes.shown.size(), 1u) << k.text;
        EXPECT_EQ(boxes.shown[0].type, mtWarning);
        EXPECT_EQ(boxes.shown[0].caption, k.caption);
        EXPECT_EQ(boxes.shown[0].text, k.text);
        EXPECT_EQ(PickerDate(*c), k.start) << "the date stays";
        EXPECT_EQ(c->State.CurrentTrendIndex, k.forward ? count : 1) << k.text;
    }
    // The country is reset so later tests in the same process run in English.
    hub->KIV_Language->SetCountry("UK");
}

// The picker took any year, and the pages showed the kernel's answers for 1900 and 2500.
TEST_F(CalendarNavigationTest, ThePickerRefusesTheDatesThatSteppingNeverReaches) {
    struct Case {
        const char* country;
        QDate picked;
        const char* text; // empty: taken
    };
    const Case cases[] = {
        {"UK", QDate(1999, 12, 31), "The Calendar is not allowed for date below January 1, 2000"},
        {"DK", QDate(1900, 6, 1), "Kalenderen vises ikke før den 1. januar 2000"},
        {"UK", QDate(2400, 1, 1), "The Calendar is not allowed for date after December 31, 2399"},
        {"DK", QDate(2500, 3, 4), "Kalenderen vises ikke efter den 31. december 2399"},
        {"UK", QDate(2000, 1, 1), ""},
        {"UK", QDate(2399, 12, 31), ""},
    };
    // The day is set to 20 January before the boxes are recorded, so only the boxes from picking
    // the date are counted. The two limit dates themselves must be taken without a box.
    for (const Case& k : cases) {
        hub->KIV_Language->SetCountry(k.country);
        ShowDay(*c, 20);
        ScriptedBoxes boxes;
        c->DateTimePicker1->SetDate(EncodeDate(k.picked.year(), k.picked.month(), k.picked.day()));
        c->DateTimePicker1CloseUp(c->DateTimePicker1);
        const std::string where = k.picked.toString("yyyy-MM-dd").toStdString();
        // An empty text marks a date that must be accepted.
        if (*k.text == 0) {
            EXPECT_TRUE(boxes.shown.empty()) << where;
            EXPECT_EQ(c->State.ShownYear, k.picked.year()) << where;
            continue;
        }
        ASSERT_EQ(boxes.shown.size(), 1u) << where;
        EXPECT_EQ(boxes.shown[0].type, mtWarning);
        EXPECT_EQ(boxes.shown[0].caption, std::string(k.country) == "DK" ? "Kalenderperiode..." : "Calendar Period...");
        EXPECT_EQ(boxes.shown[0].text, k.text);
        EXPECT_EQ(PickerDate(*c), QDate(2004, 1, 20)) << where << ": the date shown before comes back";
        EXPECT_EQ(c->State.CalendarYear, 2004) << where;
    }
    hub->KIV_Language->SetCountry("UK");
}

// After the Day page, the Month page is built once. MonthTrendText is then set to a sentinel to
// detect a later rebuild.
TEST_F(CalendarNavigationTest, AfterADateChangeOnTheMonthPageTheNavigatorStepsTheNewDay) {
    ShowDay(*c, 20);
    c->NavDayTrends(nullptr, true);
    ExpectShown(2, "on the Day page");
    c->PageControl2->SetActivePage(c->TabSheet6);
    c->TabSheet6Show();
    ASSERT_FALSE(c->State.MonthGridStale);
    c->State.MonthTrendText = "built before";

    // A day of the same month keeps the month's grid.
    QDate day(2004, 1, 21);
    // Looks for a day after the 21st with at least two trends, so that the next step to index 2
    // stays within that day. The assert checks that the search stayed in January.
    while (ParseTrendRecords(DanishDayList(day.day(), day.month(), day.year())).size() < 2)
        day = day.addDays(1);
    ASSERT_EQ(day.month(), 1);
    c->DateTimePicker1->SetDate(EncodeDate(2004, 1, day.day()));
    c->DateTimePicker1CloseUp(c->DateTimePicker1);
    EXPECT_EQ(c->PageControl2->ActivePage(), c->TabSheet6) << "the Month page stays";
    EXPECT_EQ(c->State.MonthTrendText, "built before") << "not rebuilt";
    EXPECT_EQ(c->State.ShownDay, day.day());

    c->NavDayTrends(nullptr, true);
    ExpectShown(2, "the new day's second trend");

    // A date in February changes the month, so the sentinel must be replaced.
    c->DateTimePicker1->SetDate(EncodeDate(2004, 2, 3));
    c->DateTimePicker1CloseUp(c->DateTimePicker1);
    EXPECT_NE(c->State.MonthTrendText, "built before") << "another month is rebuilt";
    EXPECT_EQ(c->State.ShownMonth, 2);
}

// On the Year page, a date in the same year leaves ListBox1's sentinel and the page in place and
// only marks the month grid stale. A date in another year rebuilds the year grid at once.
TEST_F(CalendarNavigationTest, OnTheYearPageOnlyAnotherYearRebuildsTheGrid) {
    c->DateTimePicker1->SetDate(EncodeDate(2004, 3, 10));
    c->PageControl2->SetActivePage(c->TabSheet7);
    c->TabSheet7Show();
    ASSERT_FALSE(c->State.YearGridStale);
    // The worker is dropped before the sentinel is written, so only a rebuild started by a date
    // change can replace ListBox1.
    c->YearWorker.reset();
    c->State.ListBox1 = {"built before"};

    c->DateTimePicker1->SetDate(EncodeDate(2004, 5, 2));
    c->DateTimePicker1CloseUp(c->DateTimePicker1);
    EXPECT_EQ(c->State.ListBox1, std::vector<std::string>{"built before"});
    EXPECT_TRUE(c->State.MonthGridStale) << "the month grid waits for its page";
    EXPECT_EQ(c->PageControl2->ActivePage(), c->TabSheet7);

    c->DateTimePicker1->SetDate(EncodeDate(2005, 5, 2));
    c->DateTimePicker1CloseUp(c->DateTimePicker1);
    EXPECT_NE(c->State.ListBox1, std::vector<std::string>{"built before"});
    EXPECT_EQ(c->State.ShownYear, 2005);
    EXPECT_FALSE(c->State.YearGridStale);
}

// Typing the day's two digits into the day section must show 6 January as soon as the box holds
// it, without waiting for Return or loss of focus.
TEST_F(CalendarNavigationTest, ATypedDateReloadsTheDayPageOnce) {
    ShowDay(*c, 20);
    c->State.MonthGridStale = false;
    auto* edit = static_cast<QDateEdit*>(c->DateTimePicker1->Widget());
    w->PageControl1->SetActivePage(w->TabSheet2);
    w->Show();
    c->DateTimePicker1->SetFocus();
    edit->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(edit, "06");
    QApplication::processEvents();
    EXPECT_EQ(c->State.ShownDay, 6) << "shown as soon as the box shows it";
    EXPECT_EQ(c->State.DayTrendTexts, std::vector<std::string>{NoTrends}) << "6 January has no trends";
    EXPECT_NE(Shown(c->RichView2).find("No daily trends to display."), std::string::npos);
    EXPECT_FALSE(c->State.MonthGridStale) << "the same month";

    // The sentinel index 2 stays only if neither Return nor moving the focus to the grid reloads
    // the day.
    c->State.CurrentTrendIndex = 2;
    QTest::keyClick(edit, Qt::Key_Return);
    c->DayStringGrid->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(c->State.CurrentTrendIndex, 2) << "Return and leaving the picker reload nothing more";
}

// Was: a day typed after a click and left with Tab kept the old day's content, and the first
// digits typed after the click were lost.
TEST_F(CalendarNavigationTest, ADateTypedAfterAClickIsShownAsSoonAsTheBoxShowsIt) {
    ShowDay(*c, 20);
    auto* edit = static_cast<QDateEdit*>(c->DateTimePicker1->Widget());
    auto* text = edit->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    w->PageControl1->SetActivePage(w->TabSheet2);
    w->Show();
    QApplication::processEvents();
    // Scans x from the left until the cursor position at that point is past the part's first
    // character. Clicking one pixel further lands inside the part. For "20" at offset 0, this
    // gives the first x whose cursor position is 1.
    const auto clickOn = [&](const char* part) {
        // "20/01/2004": the day's digits first, the year's last.
        const QString shown = text->text();
        const int at = shown.indexOf(part);
        ASSERT_GE(at, 0) << shown.toStdString();
        // Between the part's first two characters, as a user clicks into it.
        int x = 0;
        while (x < text->width() && text->cursorPositionAt(QPoint(x, text->height() / 2)) <= at)
            ++x;
        // The click is sent to the line edit inside the date box, where the user's mouse lands.
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x + 1, text->height() / 2));
    };
    clickOn("20");
    QTest::keyClicks(text, "06");
    QTest::keyClick(text, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(PickerDate(*c).toString(Qt::ISODate).toStdString(), "2004-01-06") << text->text().toStdString();
    EXPECT_EQ(c->State.ShownDay, 6);
    EXPECT_EQ(c->State.DayTrendTexts, std::vector<std::string>{NoTrends}) << "6 January has no trends";
    EXPECT_NE(Shown(c->RichView2).find("No daily trends to display."), std::string::npos);

    // A box takes the focus from the date, as a shown one does: the end of the date's editing
    // brought the refusal a second time.
    std::vector<TMessageBoxRequest> shown;
    // The script moves the focus the way a real box does. The focus loss ends the date's editing,
    // which must not show the refusal again.
    InstallMessageBoxScript([&](const TMessageBoxRequest& request) {
        shown.push_back(request);
        c->DayStringGrid->SetFocus();
        return mrOk;
    });
    clickOn("2004");
    // Typing 1999 into the year falls before 1 January 2000, so it must be refused once and 6
    // January, shown before, must come back.
    QTest::keyClicks(text, "1999");
    QApplication::processEvents();
    InstallMessageBoxScript(nullptr);
    EXPECT_FALSE(text->hasFocus()) << "the box took the focus";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "The Calendar is not allowed for date below January 1, 2000");
    EXPECT_EQ(PickerDate(*c).toString(Qt::ISODate).toStdString(), "2004-01-06")
        << "refused: the date shown before comes back";
    EXPECT_EQ(c->State.ShownYear, 2004);
}

// The expected week is built independently: the trend's key gives the points and the aspect, and
// TrendGraph turns them, with the shown day and two fields of the trend's text, into a period
// string for WeekChartOf.
TEST_F(CalendarNavigationTest, AFastPlanetsTrendDrawsTheWeekOfItsInfluence) {
    const std::optional<int> index = ShowFirstSunTrendDay();
    ASSERT_TRUE(index) << "January 2004 has a Sun trend";
    int transit = 0, angle = 0, natal = 0;
    ParseTrendKey(c->State.DayTrendKeys[std::size_t(*index - 1)], transit, angle, natal);
    const std::string& entry = c->State.DayTrendTexts[std::size_t(*index - 1)];
    const std::string graph = TrendGraph(transit, natal, angle, c->State.CalendarDay, 1, 2004, TwoDigitsAt(entry, 0),
                                         TwoDigitsAt(entry, 3));
    const auto week = WeekChartOf(graph, QDate(2004, 1, c->State.CalendarDay));
    ASSERT_TRUE(week) << graph;

    c->RichView2Jump(nullptr, *index);
    EXPECT_TRUE(interp->weeklyChart->Visible());
    ASSERT_EQ(interp->Series1->Count(), 7);
    for (int i = 0; i < 7; ++i) {
        // Each bar has the value of the expected point and is labelled with that day's day of the
        // month.
        EXPECT_DOUBLE_EQ(interp->Series1->Value(i), (*week)[std::size_t(i)].Value) << i;
        EXPECT_EQ(interp->Series1->Label(i), std::to_string((*week)[std::size_t(i)].Day)) << i;
    }
    // QDate's dayOfWeek runs from 1 for Monday to 7 for Sunday, so % 7 gives the Sunday-first
    // index. For 20 January 2004, a Tuesday, it is 2. The selected day's bar holds the peak value
    // 10.
    EXPECT_EQ(interp->Series1->Value(int(QDate(2004, 1, c->State.CalendarDay).dayOfWeek() % 7)), 10);

    // A slow planet's trend hides the chart.
    for (std::size_t i = 0; i < c->State.DayTrendKeys.size(); ++i)
        if (c->State.DayTrendKeys[i].rfind("1005", 0) == 0 || c->State.DayTrendKeys[i].rfind("1006", 0) == 0) {
            c->RichView2Jump(nullptr, int(i) + 1);
            EXPECT_FALSE(interp->weeklyChart->Visible());
        }

    // With the interpretation window closed, opening a trend, drawing the chart and stepping must
    // still work on the calendar alone.
    interp->Close();
    QApplication::processEvents();
    ASSERT_FALSE(hub->FInterpWin);
    c->RichView2Jump(nullptr, *index);
    c->drawWeekChart(graph);
    c->NavDayTrends(nullptr, true);
    EXPECT_GE(c->State.CurrentTrendIndex, 1) << "the steps go on without the window";
}

TEST_F(CalendarNavigationTest, TheWeekChartPageFitsTheWindowInBothLanguages) {
    struct Case {
        const char* country;
        int width, height;
        const char* grab;
    };
    for (const Case& k : {Case{"UK", 760, 600, "WeekChart_UK"}, Case{"DK", 760, 600, "WeekChart_DK"},
                          Case{"UK", 1280, 800, "WeekChart_Wide_UK"}, Case{"DK", 1280, 800, "WeekChart_Wide_DK"}}) {
        SCOPED_TRACE(std::string(k.country) + " " + std::to_string(k.width) + "x" + std::to_string(k.height));
        hub->KIV_Language->SetCountry(k.country);
        w->updatePage();
        // The interpretation window is reopened after the language change so that it is built in
        // that language.
        interp->Close();
        QApplication::processEvents();
        hub->OpenInterpWindow();
        interp = dynamic_cast<TInterpWin*>(hub->FInterpWin.Form());
        ASSERT_NE(interp, nullptr);
        const std::optional<int> index = ShowFirstSunTrendDay();
        ASSERT_TRUE(index);
        c->RichView2Jump(nullptr, *index);
        interp->SetBounds(0, 0, k.width, k.height);
        QApplication::processEvents();
        ASSERT_TRUE(interp->weeklyChart->Visible());

        // The chart, the memo, the date and both navigator buttons must lie inside the client
        // area. The memo must not overlap the chart, the date must not overlap the month title,
        // and the buttons must not overlap the date.
        const QRect client(0, 0, interp->ClientWidth(), interp->ClientHeight());
        const QRect chart = RectInWindow(*interp->weeklyChart, *interp);
        EXPECT_TRUE(client.contains(chart)) << "the chart shows all seven days";
        ASSERT_TRUE(interp->Memo->Visible());
        const QRect memo = RectInWindow(*interp->Memo, *interp);
        EXPECT_TRUE(client.contains(memo));
        EXPECT_FALSE(memo.intersects(chart));

        const QRect date = RectInWindow(*interp->topDate, *interp);
        EXPECT_TRUE(client.contains(date));
        // The date's label must be at least as wide as its size hint; otherwise its text is
        // clipped.
        EXPECT_GE(date.width(), interp->topDate->Widget()->sizeHint().width()) << "the whole date shows";
        EXPECT_FALSE(date.intersects(RectInWindow(*interp->calmtitle, *interp)));
        for (const TControl* button : {interp->SpeedButton_Nvg_Previous, interp->SpeedButton_Nvg_Next}) {
            const QRect place = RectInWindow(*button, *interp);
            EXPECT_TRUE(client.contains(place));
            EXPECT_FALSE(place.intersects(date)) << button->Name();
        }

        const QImage memoPicture = interp->Memo->Widget()->grab().toImage();
        // Samples a pixel 8 pixels in from the memo's bottom-left corner. Lightness above 200 of
        // 255 counts as a light background.
        const QColor background = memoPicture.pixelColor(8, memoPicture.height() - 8);
        EXPECT_GT(background.lightness(), 200) << "black text on a light memo";
        Grab(*interp, k.grab);
    }
    // The country is reset and the wheel page redrawn, so later tests see English.
    hub->KIV_Language->SetCountry("UK");
    w->updatePage();
}

// SetNewCaption captions both windows after the start-up person. After the interpretation window
// is closed, it must still caption the wheel window alone.
TEST_F(CalendarNavigationTest, TheNewCaptionIsTheStartupPersonsOnBothWindows) {
    settings.SetStartPersonF("Eva");
    settings.SetStartPersonL("Holm");
    w->SetNewCaption();
    EXPECT_EQ(w->Caption(), "Eva Holm");
    EXPECT_EQ(interp->Caption(), "Eva Holm");

    interp->Close();
    QApplication::processEvents();
    settings.SetStartPersonF("Ida");
    w->SetNewCaption();
    EXPECT_EQ(w->Caption(), "Ida Holm");
}

} // namespace
