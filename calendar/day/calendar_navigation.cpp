/*
 * Handles the calendar tab's day-trend stepping and its date picker. NavDayTrends moves through
 * the trends of the shown day by 1-based index and, at either end, hands over to MoveToTrendDay.
 * MoveToTrendDay asks the kernel day by day for the nearest day that has trends, and it stays
 * within the years 2000 to 2399. A picker close-up outside those years is refused and the picker
 * is reset to the shown date. Otherwise the month and year grids are marked stale as needed, the
 * active page is reshown, and the shown date is recorded. Fetching the interpretation view always
 * rebinds its day-step callback to NavDayTrends.
 */
#include "calendar_tab.h"

#include <algorithm>
#include <optional>

#include <QDate>

#include "calendar_view.h"
#include "cursor.h"
#include "date_picker.h"
#include "date_time.h"
#include "kernel_records.h"
#include "local_trends.h"
#include "main_window_link.h"
#include "message_box.h"
#include "week_chart.h"

namespace {

// The years the kernel's ephemeris files cover for the calendar.
const QDate FirstCalendarDay(2000, 1, 1);
const QDate LastCalendarDay(2399, 12, 31);

// Only the date part is kept; the picker's time of day is dropped.
QDate CalendarDateOf(TDateTime value) {
    const TDateParts parts = DecodeDate(value);
    return {parts.Year, parts.Month, parts.Day};
}

// The calendar's years end here, whether stepped through or picked.
void ShowCalendarPeriodEnd(TCalendarLanguage language, bool after) {
    MessageBox({mtWarning, mbOK, InLanguage(language, "Calendar Period...", "Kalenderperiode..."),
                after ? InLanguage(language, "The Calendar is not allowed for date after December 31, 2399",
                                   "Kalenderen vises ikke efter den 31. december 2399")
                      : InLanguage(language, "The Calendar is not allowed for date below January 1, 2000",
                                   "Kalenderen vises ikke før den 1. januar 2000")});
}

// Only these four transit codes get a week chart; any other code makes ShowWeekChartOf return
// without drawing.
bool HasWeekChart(int transit) {
    return transit == 1000 || transit == 1002 || transit == 1003 || transit == 1004;
}

} // namespace

// Every fetch rebinds the view's step callback to this tab, so the view's day stepping drives
// NavDayTrends; a null view is returned as is.
TCalendarView* TCalendarTab::InterpretationView() {
    auto* view = main_.InterpretationView();
    if (view)
        view->OnStepDays = [this](bool forward) { NavDayTrends(nullptr, forward); };
    return view;
}

// The destructor calls this so that the view keeps no callback into a tab that no longer exists.
void TCalendarTab::ReleaseInterpretationView() {
    if (auto* view = main_.InterpretationView())
        view->OnStepDays = nullptr;
}

void TCalendarTab::fetchDayTrends() {
    // The picker is decoded first so that the fetch uses the date the picker shows.
    DecodePicker();
    ::fetchDayTrends(State, HereNowClock());
}

// A day without more trends hands on to the next or previous day with trends.
void TCalendarTab::NavDayTrends(TObject*, bool Forward) {
    if (!State.KernelUserReady)
        return;
    DecodePicker();
    // The date may have moved on a page that does not show the day trends.
    if (!DayTrendsCurrent(State)) {
        ::fetchDayTrends(State, HereNowClock());
        State.CurrentTrendIndex = 0;
    }
    // CurrentTrendIndex is 1-based. Forward with n = 3 and 3 trends gives next = 4, which is past
    // the count, so the next day with trends is sought. Backward with n of 0 or 1 seeks the
    // previous day.
    const int count = int(State.DayTrendKeys.size());
    const int n = State.CurrentTrendIndex;
    if (Forward) {
        const int next = std::max(n, 1) + 1;
        if (next <= count)
            RichView2Jump(nullptr, next);
        else
            MoveToTrendDay(true);
    } else if (n >= 2) {
        RichView2Jump(nullptr, n - 1);
    } else {
        MoveToTrendDay(false);
    }
}

void TCalendarTab::MoveToTrendDay(bool forward) {
    const TDateTime date = DateTimePicker1->Date();
    std::optional<QDate> found;
    {
        // The hourglass lives only for the scan, so it is gone before any warning box.
        THourglass hourglass;
        const TLocalClock clock = HereNowClock();
        const int step = forward ? 1 : -1;
        // Each step asks the kernel for a whole day's trends, so a long stretch without trends
        // costs one kernel call per day until the range ends.
        for (QDate day = CalendarDateOf(date).addDays(step); forward ? day <= LastCalendarDay : day >= FirstCalendarDay;
             day = day.addDays(step)) {
            if (!ParseTrendRecords(LocalTrend(TTrendKind::Day, clock, day.day(), day.month(), day.year())).empty()) {
                found = day;
                break;
            }
        }
    }
    if (!found) {
        ShowCalendarPeriodEnd(Language(), forward);
        // A backward search that finds nothing leaves the index at 1, the first trend of the day
        // still shown.
        if (!forward)
            State.CurrentTrendIndex = 1;
        return;
    }
    // SetPickerDay keeps the picker's time of day, and the close-up then reshows the active page
    // for the found day.
    SetPickerDay(found->year(), found->month(), found->day());
    DateTimePicker1CloseUp(DateTimePicker1);
    // The Month and Year pages keep the day trends they do not show.
    DecodePicker();
    if (!DayTrendsCurrent(State))
        ::fetchDayTrends(State, HereNowClock());
    // The found day always opens at its first trend.
    State.CurrentTrendIndex = 1;
    RichView2Jump(nullptr, 1);
}

// Reacts only when the picker's day differs from the shown one, so repeated close-up and change
// events for the same day do nothing.
void TCalendarTab::FollowPicker() {
    const TDateParts shown = DecodeDate(DateTimePicker1->Date());
    if (shown.Year != State.ShownYear || shown.Month != State.ShownMonth || shown.Day != State.ShownDay)
        DateTimePicker1CloseUp(DateTimePicker1);
}

void TCalendarTab::DateTimePicker1CloseUp(TObject*) {
    // The kernel would answer for any year; the pages show only those that stepping reaches.
    if (const QDate picked = CalendarDateOf(DateTimePicker1->Date());
        picked < FirstCalendarDay || picked > LastCalendarDay) {
        ShowCalendarPeriodEnd(Language(), picked > LastCalendarDay);
        // A refused date puts the picker back on the shown day and changes no other state.
        SetPickerDay(State.ShownYear, State.ShownMonth, State.ShownDay);
        return;
    }
    DecodePicker();
    // The same month of another year is another month grid.
    if (State.CalendarMonth != State.ShownMonth || State.CalendarYear != State.ShownYear)
        State.MonthGridStale = true;
    if (State.CalendarYear != State.ShownYear)
        State.YearGridStale = true;
    // The year and month pages reload only when stale, while any other view reshows the Day page
    // in full.
    if (State.CalendarView == "year") {
        if (State.YearGridStale)
            TabSheet7Show();
    } else if (State.CalendarView == "month") {
        if (State.MonthGridStale)
            TabSheet6Show();
    } else {
        ShowDayPage();
    }
    // The shown date is updated last, so the stale checks above compare the new date with the one
    // shown before.
    State.ShownDay = State.CalendarDay;
    State.ShownMonth = State.CalendarMonth;
    State.ShownYear = State.CalendarYear;
}

// Index is 1-based into both DayTrendTexts and DayTrendKeys. A key that fails to parse, or a
// transit without a week chart, draws nothing.
void TCalendarTab::ShowWeekChartOf(int Index) {
    int transit = 0, angle = 0, natal = 0;
    if (Index < 1 || Index > int(State.DayTrendTexts.size()) ||
        !ParseTrendKey(State.DayTrendKeys[std::size_t(Index - 1)], transit, angle, natal) || !HasWeekChart(transit))
        return;
    const std::string& entry = State.DayTrendTexts[std::size_t(Index - 1)];
    // The two-digit numbers at positions 0 and 3 of the entry go to TrendGraph along with the
    // shown trend day.
    const std::string graph = TrendGraph(transit, natal, angle, State.DayTrendsDay, State.DayTrendsMonth,
                                         State.DayTrendsYear, TwoDigitsAt(entry, 0), TwoDigitsAt(entry, 3));
    // A graph of "#" means there is nothing to chart.
    if (graph != "#")
        drawWeekChart(graph);
}

void TCalendarTab::drawWeekChart(const std::string& GraphText) {
    TCalendarView* view = InterpretationView();
    if (!view)
        return;
    // If there is no view, or WeekChartOf yields nothing, the view is left as it is.
    if (const auto week = WeekChartOf(GraphText, QDate(State.DayTrendsYear, State.DayTrendsMonth, State.DayTrendsDay)))
        view->ShowWeekChart(*week);
}
