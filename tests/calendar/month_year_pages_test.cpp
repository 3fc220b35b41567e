/*
 * Drives the calendar's Month and Year pages of an opened wheel window through what a user sees:
 * rows per day, mark pictures compared byte for byte with the files under Buttons, appointment
 * counts, hover text and popup menus, clicks that open the Day page, grid sizing, picker
 * placement, held scroll pictures and closing with workers running. Helpers at the top select a
 * grid cell to read its text or picture, and send mouse events to a cell's centre. The fixture's
 * ShowMonth and ShowYear set the picker date, mark the page stale and call its show handler. Month
 * pictures are drawn inside that handler, while counts and the whole year fill arrive later
 * through calls queued to the main thread. Tests therefore wait on the workers' Finished flags,
 * and BeforeNextQueuedCall lets a test act in the gap before such a call runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <utility>

#include <QMenu>
#include <QTest>

#include "bitmap.h"
#include "calendar_fixture.h"
#include "calendar_grids.h"
#include "date_time.h"
#include "exceptions.h"
#include "flex_grid.h"
#include "grid_records.h"
#include "kiv_data.h"
#include "kiv_table.h"
#include "temp_dir.h"

namespace {

// Moves the grid's current cell to (row, col) before reading, so each call leaves that cell
// selected; row 0 is the header row and column 0 the date column.
std::string CellText(TFlexGrid& grid, int row, int col) {
    grid.SetRow(row);
    grid.SetCol(col);
    return grid.Text();
}

// Selects the cell the same way as CellText; a cell without a picture gives nullptr, which
// ExpectMarks compares against.
std::shared_ptr<TGraphic> CellPicture(TFlexGrid& grid, int row, int col) {
    grid.SetRow(row);
    grid.SetCol(col);
    return grid.CellPicture();
}

// The bytes of a picture, to compare a cell's mark with a file.
std::string PictureBytes(const std::shared_ptr<TGraphic>& picture) {
    // Only a TBitmap is turned into bytes here; any other graphic, or a null picture, gives an
    // empty string.
    auto* bitmap = dynamic_cast<TBitmap*>(picture.get());
    return bitmap ? bitmap->SaveToBytes() : std::string();
}
std::string FileBytes(const std::string& file) {
    TBitmap bitmap;
    // Loads the mark from the installed Buttons folder and writes it back out through TBitmap, so
    // both sides of a comparison are encoded the same way.
    bitmap.LoadFromFile(std::string(SELVARIN_DIST_DIR) + "/Buttons/" + file);
    return bitmap.SaveToBytes();
}

// Each cell of the trend columns (from firstCol) holds the expected mark file's picture, or none.
using TMarks = std::map<std::pair<int, int>, std::string>;
// Row 0 is skipped as the header. Every other cell from firstCol rightwards must hold exactly the
// expected picture, and a cell missing from the map must hold none, so a stray mark fails too. The
// row,col pair is streamed to name the failing cell.
void ExpectMarks(TFlexGrid& grid, int firstCol, const TMarks& expected) {
    for (int row = 1; row < grid.RowCount(); ++row)
        for (int col = firstCol; col < grid.ColCount(); ++col) {
            const auto found = expected.find({row, col});
            const std::shared_ptr<TGraphic> picture = CellPicture(grid, row, col);
            if (found == expected.end())
                EXPECT_EQ(picture, nullptr) << row << "," << col;
            else
                EXPECT_EQ(PictureBytes(picture), FileBytes(found->second)) << row << "," << col;
        }
}

TPoint CellCentre(TFlexGrid& grid, int row, int col) {
    // CellRect takes the column first, then the row; the centre uses integer halves, e.g. Left 10
    // and Right 25 give X 17.
    const TRect r = grid.CellRect(col, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

void Hover(TFlexGrid& grid, int row, int col) {
    const TPoint at = CellCentre(grid, row, col);
    // Only a move: the grid's hover handling runs, but no button is pressed.
    grid.MouseMove({}, at.X, at.Y);
}

// Moves to the cell first so the grid's hover state already points at it, then presses the left
// button and calls OnClick directly, as a real click would follow the press.
void ClickCell(TFlexGrid& grid, int row, int col) {
    const TPoint at = CellCentre(grid, row, col);
    grid.MouseMove({}, at.X, at.Y);
    grid.MouseDown(mbLeft, {}, at.X, at.Y);
    grid.OnClick(&grid);
}

// Runs action when the next call a worker handed to the main thread is delivered, just before it
// runs: what the user does while a step or a fill waits for its turn.
class BeforeNextQueuedCall : public QObject {
public:
    // The filter is installed on the application object, so it sees events sent to every object;
    // only meta-call events aimed at the application itself trigger the action.
    explicit BeforeNextQueuedCall(std::function<void()> action) : action_(std::move(action)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    // Removing the filter bounds the time in which the action can run to this object's scope; if
    // no such call came, the action never runs.
    ~BeforeNextQueuedCall() override { QCoreApplication::instance()->removeEventFilter(this); }
    // True once the action has run, since running it empties action_.
    bool Ran() const { return !action_; }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        // std::exchange empties action_ before the call, so the action runs only once even if it
        // processes events that bring further meta calls. Returning false lets the queued call go
        // on to run after the action.
        if (action_ && target == QCoreApplication::instance() && event->type() == QEvent::MetaCall)
            std::exchange(action_, nullptr)();
        return false;
    }

private:
    std::function<void()> action_;
};

// A drawn month cell whose natal point has two or more trends on its day.
bool FindCellWithTwoTrends(TCalendarTab& c, int& row, int& col) {
    // Keys that ParseGridKey rejects are passed over. The first parsed key whose natal point has
    // at least two trends on its day wins, and its day and natal point become the row and the grid
    // column.
    for (const std::string& key : c.State.MonthTrendKeys) {
        TGridRecord r;
        if (!ParseGridKey(key, r))
            continue;
        const auto trends =
            NatalTrendKeys(DanishDayList(r.Period, c.State.CalendarMonth, c.State.CalendarYear), r.Natal);
        if (trends.size() >= 2) {
            row = r.Period;
            col = MonthGridColumn(r.Natal);
            return true;
        }
    }
    return false;
}

class MonthYearPagesTest : public CalendarFixture {
protected:
    // Setting the picker date alone is not relied on to redraw: the stale flag plus the show
    // handler rebuild the Month grid for that date's month.
    static void ShowMonth(TCalendarTab& c, int month, int year, int day = 1) {
        c.DateTimePicker1->SetDate(EncodeDate(year, month, day));
        c.State.MonthGridStale = true;
        c.PageControl2->SetActivePage(c.TabSheet6);
        c.TabSheet6Show();
    }
    static void ShowYear(TCalendarTab& c, int year) {
        // The day 10 March stays in the picker: later checks expect a year click to leave the
        // picker on that date.
        c.DateTimePicker1->SetDate(EncodeDate(year, 3, 10));
        c.State.YearGridStale = true;
        c.PageControl2->SetActivePage(c.TabSheet7);
        c.TabSheet7Show();
    }
    // Both need the worker to exist, so a page that never started one reads as not done.
    static bool CountsWritten(TCalendarTab& c) { return c.MonthWorker && c.MonthWorker->Finished(); }
    static bool YearFilled(TCalendarTab& c) { return c.YearWorker && c.YearWorker->Finished(); }
    // An ASSERT inside this helper only returns from the helper itself, not from the calling test.
    static void WaitForCounts(TCalendarTab& c) { ASSERT_TRUE(QTest::qWaitFor([&] { return CountsWritten(c); })); }
    static void WaitForYear(TCalendarTab& c) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return YearFilled(c); }));
        // Processes pending events after the worker finishes, so anything it queued for the main
        // thread is delivered before the caller reads the grid.
        QApplication::processEvents();
    }
    // Shows the first month of 2024 that has a cell whose natal point has two or more trends on
    // its day, and finds that cell.
    static bool ShowMonthWithTwoTrendCell(TCalendarTab& c, int& row, int& col) {
        // Stops at the first month with such a cell and leaves it shown; when none of the twelve
        // has one, December is left shown and false comes back.
        for (int month = 1; month <= 12; ++month) {
            ShowMonth(c, month, 2024);
            if (FindCellWithTwoTrends(c, row, col))
                return true;
        }
        return false;
    }
};

// Each case shows a month and checks the date column: February 2024 ends on row 29, February 2023
// on row 28, December 2023 on row 31, and every row after the last day up to 31 stays blank.
TEST_F(MonthYearPagesTest, TheMonthHasARowPerDay) {
    TCalendarTab& c = Calendar(*OpenWheel());
    struct Case {
        int month, year;
        const char* last;
        int lastRow;
    };
    for (const Case m : {Case{2, 2024, "29/02", 29}, {2, 2023, "28/02", 28}, {12, 2023, "31/12", 31}}) {
        ShowMonth(c, m.month, m.year);
        EXPECT_EQ(CellText(*c.MSHFlexGrid1, 1, 0), std::string("01/") + (m.month == 2 ? "02" : "12"));
        EXPECT_EQ(CellText(*c.MSHFlexGrid1, m.lastRow, 0), m.last);
        for (int row = m.lastRow + 1; row <= 31; ++row)
            EXPECT_EQ(CellText(*c.MSHFlexGrid1, row, 0), "") << m.last << " row " << row;
    }
    // The header checks run after the loop, on the grids as left by December 2023: Month column 2
    // is headed by point 1012 and column 4 by point 1000, while the Year grid has point 1012 in
    // column 0, two places left of its Month column.
    EXPECT_EQ(CellText(*c.MSHFlexGrid1, 0, 0), "Date");
    EXPECT_EQ(CellText(*c.MSHFlexGrid1, 0, 1), "Event");
    EXPECT_EQ(CellText(*c.MSHFlexGrid1, 0, 2), PointGlyph(1012));
    EXPECT_EQ(CellText(*c.MSHFlexGrid1, 0, 4), PointGlyph(1000));
    EXPECT_EQ(CellText(*c.MSHFlexGrid2, 0, 0), PointGlyph(1012));
    // Read as Cells(col, row): row 0 holds the year and row 12 the twelfth month.
    EXPECT_EQ(c.yearStrGrid->Cells(0, 0), "2023");
    EXPECT_EQ(c.yearStrGrid->Cells(0, 12), "Dec");
}

// Was: the month trend tested each day at 00:00 of the birth zone: for a person born in Kolkata
// (6:30 east) seen from Copenhagen the grid marked 17/01/2027 with a trend that the Day page lists
// on 16/01, and 17/01's Day page said "No daily trends to display".
TEST_F(MonthYearPagesTest, EachMarkIsOnTheDayWhoseDayPageListsItAndInThatDaysMonth) {
    // The viewing place and the stored person are set before OpenWheel, so the wheel opens with
    // them.
    settings.Place = "Denmark, Copenhagen";
    hub->KIV_Horoscope_1->SetFirstName("Ira");
    CurPersonFirstName = "Ira", CurPersonLastName = "Sen", CurPersonTown = "Kolkata";
    CurPersonDay = 1, CurPersonMonth = 3, CurPersonYear = 1943, CurPersonHour = 6, CurPersonMinute = 0;
    CurPersonLongitude = -88.22, CurPersonLatitude = 22.34, CurPersonZone = -6.30, CurPersonSummer = 0;
    TCalendarTab& c = Calendar(*OpenWheel());
    // January and July 2027 are checked, a winter and a summer month.
    for (const int month : {1, 7}) {
        ShowMonth(c, month, 2027);
        // Multisets, so a trend listed twice on one day must be marked twice.
        std::map<int, std::multiset<std::string>> marked, listed;
        // The stored text lacks the leading separator the literal record strings carry, so # is
        // prepended. substr(2) drops the two-digit day from a key, e.g. 0310050901012 becomes
        // 10050901012, leaving transit, angle and natal to compare with the Day page's keys.
        for (const TGridRecord& r : ParseGridRecords("#" + c.State.MonthTrendText))
            marked[r.Period].insert(r.Key().substr(2));
        for (int day = 1; day <= DaysInMonth(month, 2027); ++day) {
            c.DateTimePicker1->SetDate(EncodeDate(2027, month, day));
            c.PageControl2->SetActivePage(c.TabSheet3);
            c.TabSheet3Show();
            for (const std::string& key : c.State.DayTrendKeys)
                listed[day].insert(key);
            EXPECT_EQ(marked[day], listed[day]) << day << "/" << month;
        }
        // Showing the Year page inside the loop moves the picker to 10 March; the next month's
        // ShowMonth sets it again.
        ShowYear(c, 2027);
        WaitForYear(c);
        // Only year keys of the month under test count; each must appear, with its day stripped,
        // on at least one Day page of that month.
        for (const std::string& key : c.State.ListBox1) {
            TGridRecord r;
            ASSERT_TRUE(ParseGridKey(key, r));
            if (r.Period != month)
                continue;
            bool onADay = false;
            for (const auto& [day, keys] : listed)
                onADay = onADay || keys.count(key.substr(2)) > 0;
            EXPECT_TRUE(onADay) << key << ": no Day page of the month lists it";
        }
    }
}

// The Here-and-Now place's summer time in force in July 2027 holds no number: the month's 31 days
// tell it once, and count it as none.
TEST_F(MonthYearPagesTest, APeriodInForceThatCannotBeReadIsToldOnceForTheWholeMonth) {
    // setSummer edits the stored Copenhagen summer period found by its primary key and gives back
    // the value it replaced, or an empty string when that row is not found.
    TKivTable& periods = collection.SUMMER();
    const auto setSummer = [&](const std::string& value) {
        TIndexScope primary(periods, "");
        if (!periods.FindKey({collection.SummerId("Europe/Copenhagen"), 20270328, 200}))
            return std::string();
        const std::string before = periods.FieldByName("TimeDiff").AsString();
        periods.Edit();
        periods.FieldByName("TimeDiff").SetAsString(value);
        periods.Post();
        return before;
    };
    const std::string kept = setSummer("9999999999");
    // An empty result means the row was not found and nothing could be put back, so the test stops
    // here.
    ASSERT_FALSE(kept.empty());
    // The destructor puts the old value back on every exit, including an ASSERT returning early,
    // so later tests see the table unchanged.
    struct Restore {
        std::function<void()> back;
        ~Restore() { back(); }
    } restore{[&] { setSummer(kept); }};
    // Collects the message boxes the code raises; shown holds their texts in order.
    ScriptedBoxes boxes;
    TWheelWin* wheel = OpenWheel();
    TCalendarTab& c = Calendar(*wheel);
    ShowMonth(c, 7, 2027);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "The stored Summer time of Europe/Copenhagen in force at that moment cannot be read; it counts as none.");
    // The stored trend text equals the one LocalMonthTrend gives with fixed offsets that carry no
    // summer part, which is what the message's "counts as none" promises.
    EXPECT_EQ(c.State.MonthTrendText, LocalMonthTrend([](int, int) { return TClockOffsets{-1.00, 0}; }, 7, 2027));

    // Was: each registration and each Here-and-Now display told it again.
    wheel->Close();
    // Lets the close finish before a new wheel opens and reads the period again.
    QApplication::processEvents();
    ShowMonth(Calendar(*OpenWheel()), 7, 2027);
    hub->ShowHereAndNow(false, QDateTime(QDate(2027, 7, 16), QTime(12, 0)));
    EXPECT_EQ(boxes.shown.size(), 1u) << "told once a run";
}

TEST_F(MonthYearPagesTest, TheMonthMarksAreTheKernelsEventsOfEachDanishDay) {
    TCalendarTab& c = Calendar(*OpenWheel());
    // A summer month, whose days run from 00:00 of summer time.
    ShowMonth(c, 7, 2024);
    // DanishKernelMonth gives the expected records in the order the grid fills them; the page must
    // keep one key per record.
    const std::vector<TGridRecord> records = DanishKernelMonth(7, 2024);
    ASSERT_FALSE(records.empty());
    ASSERT_EQ(c.State.MonthTrendKeys.size(), records.size());
    TMarks expected;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TGridRecord& r = records[i];
        const std::pair cell{r.Period, MonthGridColumn(r.Natal)};
        // A record that repeats the previous one's day and natal point falls in the same cell: its
        // key is -1 and it draws nothing, so the first record of a run decides the cell's mark.
        const bool sameAsBefore = i > 0 && records[i - 1].Period == r.Period && records[i - 1].Natal == r.Natal;
        EXPECT_EQ(c.State.MonthTrendKeys[i], sameAsBefore ? "-1" : r.Key()) << i;
        if (!sameAsBefore)
            expected[cell] = MonthMarkFile(r.Angle);
    }
    // Trend columns start at 2, after the date and event columns.
    ExpectMarks(*c.MSHFlexGrid1, 2, expected);
}

TEST_F(MonthYearPagesTest, RecordsOfOneCellDrawOnceAndAMissingPictureEndsTheFill) {
    TCalendarTab& c = Calendar(*OpenWheel());
    TFlexGrid& grid = *c.MSHFlexGrid1;
    grid.Clear();
    std::vector<std::string> keys;
    // A key joins the two-digit day, transit, three-digit angle and natal point: day 3, 1005, 90,
    // 1012 gives 0310050901012. The second record shares day 3 and natal 1012, so it gets -1; day
    // 4 at angle 60 is a new cell.
    DrawMonthRecords(grid, Dist, ParseGridRecords("#3#1005#90#1012#3#1006#0#1012#4#1006#60#1012#"), keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"0310050901012", "-1", "0410060601012"}));
    // Natal 1012 maps to column 2; the day-3 cell shows the first record's picture at angle 90,
    // not the second's.
    EXPECT_EQ(PictureBytes(CellPicture(grid, 3, 2)), FileBytes("sq.bmp"));
    EXPECT_EQ(PictureBytes(CellPicture(grid, 4, 2)), FileBytes("tri.bmp"));

    // A Buttons folder holding only cir.bmp: the day-5 record at angle 0 can draw, the day-6
    // record at angle 120 needs another file.
    TempDir folder;
    std::filesystem::create_directories(folder.path() / "Buttons");
    std::filesystem::copy_file(std::filesystem::path(Dist) / "Buttons/cir.bmp", folder.path() / "Buttons/cir.bmp");
    grid.Clear();
    EXPECT_THROW(DrawMonthRecords(grid, folder.path().string(),
                                  ParseGridRecords("#5#1004#0#1000#6#1004#120#1000#7#1004#0#1000#"), keys),
                 EFOpenError);
    // The failed record and the one after it both keep -1: the fill stopped at the failure, and
    // keys still has one entry per record.
    EXPECT_EQ(keys, (std::vector<std::string>{"0510040001000", "-1", "-1"}));
    EXPECT_EQ(PictureBytes(CellPicture(grid, 5, 4)), FileBytes("cir.bmp"));
    // Day 7 comes after the failure and gets no picture.
    EXPECT_EQ(CellPicture(grid, 7, 4), nullptr);
}

TEST_F(MonthYearPagesTest, TheYearMarksAreTheKernelsEventsOfEachDanishDayAndComeAfterTheHandler) {
    TCalendarTab& c = Calendar(*OpenWheel());
    ShowYear(c, 2024);
    // The handler only queues the fill, so nothing is listed when it returns.
    EXPECT_TRUE(c.State.ListBox1.empty()) << "the fill runs once the handler has returned";
    WaitForYear(c);
    const std::vector<TGridRecord> records = DanishKernelYear(2024);
    ASSERT_FALSE(records.empty());
    std::vector<std::string> keys;
    // Every record is drawn: a later one of the same cell shows.
    TMarks expected;
    // Each record is copied because month 0 is moved to row 1 before its key and cell are formed.
    // The year column is the month column less 2, e.g. natal 1000 is column 4 on the Month page
    // and 2 here. Map assignment lets a later record of a cell replace an earlier one, as the page
    // draws them all.
    for (TGridRecord r : records) {
        if (r.Period == 0)
            r.Period = 1;
        keys.push_back(r.Key());
        expected[{r.Period, MonthGridColumn(r.Natal) - 2}] = YearMarkFile(r.Angle);
    }
    ExpectMarks(*c.MSHFlexGrid2, 0, expected);
    EXPECT_EQ(c.State.ListBox1, keys);

    // A replaced fill that was still waiting draws nothing: the keys come once.
    c.State.YearGridStale = true;
    c.TabSheet7Show();
    c.State.YearGridStale = true;
    c.TabSheet7Show();
    WaitForYear(c);
    EXPECT_EQ(c.State.ListBox1, keys);

    TFlexGrid& grid = *c.MSHFlexGrid2;
    grid.Clear();
    std::vector<std::string> fixtureKeys;
    // Two equal records in month 0: both get keys with month 1, where the Month page would give
    // the repeat -1.
    DrawYearRecords(grid, Dist, ParseGridRecords("#0#1009#0#1000#0#1009#0#1000#"), fixtureKeys);
    EXPECT_EQ(PictureBytes(CellPicture(grid, 1, 2)), FileBytes("dim1.bmp")) << "month 0 is January";
    EXPECT_EQ(fixtureKeys, (std::vector<std::string>{"0110090001000", "0110090001000"})) << "none skipped";
}

TEST_F(MonthYearPagesTest, TheCountsFollowTheAppointmentsAfterThePictures) {
    // Every message box raised below is answered with yes.
    ScriptedBoxes boxes(mrYes);
    TCalendarTab& c = Calendar(*OpenWheel());
    // Two appointments on 3 February 2024 and one on 17 February, stored before the month is
    // shown.
    StoreAppointment(KernelUserId, 0, 3, 2, 2024, 10, 0, "a", "First");
    StoreAppointment(KernelUserId, 0, 3, 2, 2024, 11, 30, "b", "Second");
    StoreAppointment(KernelUserId, 0, 17, 2, 2024, 9, 0, "c", "Third");
    ShowMonth(c, 2, 2024);
    EXPECT_FALSE(c.State.MonthTrendKeys.empty());
    // Right after the handler the marks exist but the event column is still blank; the counts
    // arrive from MonthWorker.
    EXPECT_EQ(CellText(*c.MSHFlexGrid1, 3, 1), "") << "the pictures come first";
    WaitForCounts(c);
    EXPECT_EQ(CellText(*c.MSHFlexGrid1, 3, 1), "2 event(s)");
    EXPECT_EQ(CellText(*c.MSHFlexGrid1, 17, 1), "1 event(s)");
    // A day with no appointment stays blank rather than reading 0.
    EXPECT_EQ(CellText(*c.MSHFlexGrid1, 4, 1), "");

    c.DateTimePicker1->SetDate(EncodeDate(2024, 2, 17));
    c.PageControl2->SetActivePage(c.TabSheet3);
    c.TabSheet3Show();
    // Selects the first appointment row of 17 February and presses the button; the emptied cell
    // shows the appointment went.
    c.DayStringGrid->SetRow(1);
    c.BitBtn3Click(nullptr);
    ASSERT_EQ(c.DayStringGrid->Cells(1, 1), "");
    c.PageControl2->SetActivePage(c.TabSheet6);
    // Returning to the Month page must recount, so 17 February loses its count.
    c.TabSheet6Show();
    WaitForCounts(c);
    // The day's last appointment went: its count used to stay.
    EXPECT_EQ(CellText(*c.MSHFlexGrid1, 17, 1), "");
    EXPECT_EQ(CellText(*c.MSHFlexGrid1, 3, 1), "2 event(s)");
}

TEST_F(MonthYearPagesTest, WithoutARegisteredPersonTheGridsStayEmpty) {
    // No person is opened, so there is nothing to compute trends for.
    OpenPerson("");
    TCalendarTab& c = Calendar(*OpenWheel());
    ShowMonth(c, 2, 2024);
    ShowYear(c, 2024);
    // Gives any queued fill a chance to run before the checks.
    QTest::qWait(50);
    EXPECT_TRUE(c.State.MonthTrendKeys.empty());
    EXPECT_TRUE(c.State.ListBox1.empty());
    EXPECT_EQ(c.MonthWorker, nullptr);
    EXPECT_EQ(c.YearWorker, nullptr);
}

TEST_F(MonthYearPagesTest, HoverShowsTheKeyWordsAndPopsUpTheDaysTrends) {
    InstallInterpWindow();
    TCalendarTab& c = Calendar(*OpenWheel());
    int row = 0, col = 0;
    ASSERT_TRUE(ShowMonthWithTwoTrendCell(c, row, col));
    // The grid column is turned back into its natal point to list that day's trends for it.
    const int natal = MonthColumnPoint(col);
    const std::vector<std::string> trends =
        NatalTrendKeys(DanishDayList(row, c.State.CalendarMonth, c.State.CalendarYear), natal);

    Hover(*c.MSHFlexGrid1, row, col);
    // Hovering the cell fills PopupMenu2 with one item per trend of that natal point on that day.
    ASSERT_EQ(c.PopupMenu2->Items()->Count(), int(trends.size()));
    EXPECT_FALSE(c.Label1->Caption().empty());
    EXPECT_EQ(c.Label1->Caption(), KeyWords(c.State.MonthHoverText));
    for (int i = 0; i < int(trends.size()); ++i) {
        int transit = 0, angle = 0, n = 0;
        ParseTrendKey(trends[std::size_t(i)], transit, angle, n);
        // Angle 0 reads conjoins with image 2, angles 60 and 120 read positive with image 0, and
        // any other angle reads challenges with image 1.
        const char* word = angle == 0 ? "conjoins" : angle == 60 || angle == 120 ? "positive" : "challenges";
        const int image = angle == 0 ? 2 : angle == 60 || angle == 120 ? 0 : 1;
        EXPECT_EQ(c.PopupMenu2->Items()->Items(i)->Caption(),
                  c.Names.PointName(transit) + " " + word + " " + c.Names.PointName(natal));
        EXPECT_EQ(c.PopupMenu2->Items()->Items(i)->ImageIndex(), image);
    }
    // Moving within the cell used to pop the menu up again on every move.
    const std::string label = c.Label1->Caption();
    // Items are cleared so that a second popup would show as a non-zero count.
    c.PopupMenu2->Items()->Clear();
    const TPoint at = CellCentre(*c.MSHFlexGrid1, row, col);
    c.MSHFlexGrid1->MouseMove({}, at.X + 1, at.Y);
    EXPECT_EQ(c.PopupMenu2->Items()->Count(), 0);
    EXPECT_EQ(c.Label1->Caption(), label);

    // Hovering the header of column 2 shows the ascendant's caption instead.
    Hover(*c.MSHFlexGrid1, 0, 2);
    EXPECT_EQ(c.Label1->Caption(), "Ascendant - Life Path");
    // Back on the cell the menu is built again, then hidden so the click below acts on its items.
    Hover(*c.MSHFlexGrid1, row, col);
    c.PopupMenu2->Menu()->hide();

    hub->OpenInterpWindow();
    auto* interp = dynamic_cast<TInterpWin*>(hub->FInterpWin.Form());
    ASSERT_NE(interp, nullptr);
    const int month = c.State.CalendarMonth;
    // Choosing the second trend fills the interpretation window and opens the Day page for the
    // cell's day in the same month.
    c.PopupMenu2->Items()->Items(1)->Click();
    int transit = 0, angle = 0, n = 0;
    ParseTrendKey(trends[1], transit, angle, n);
    EXPECT_EQ(interp->calstitle->Text().find(c.Names.PointName(transit) + " "), 0u);
    EXPECT_NE(interp->Memo->Text().find(" \nA1. " + TrendAnswer(transit, natal, angle, 1)), std::string::npos);
    EXPECT_EQ(c.PageControl2->ActivePage(), c.TabSheet3);
    EXPECT_EQ(c.State.CalendarDay, row);
    EXPECT_EQ(c.State.CalendarMonth, month);
    // The menu is empty once the queued events after the choice have run.
    QApplication::processEvents();
    EXPECT_EQ(c.PopupMenu2->Items()->Count(), 0);
}

TEST_F(MonthYearPagesTest, HoverOverEitherGridWorksOnlyWhenTheCellChanges) {
    TCalendarTab& c = Calendar(*OpenWheel());
    struct Case {
        const char* page;
        TFlexGrid* grid;
        const std::vector<std::string>* keys;
        const std::string* hoverText;
        int ascendantCol;
    };
    // The Month grid has two columns before its trend columns and the Year grid none; ascendantCol
    // is where point 1012 sits in each.
    const Case cases[] = {{"month", c.MSHFlexGrid1, &c.State.MonthTrendKeys, &c.State.MonthHoverText, 2},
                          {"year", c.MSHFlexGrid2, &c.State.ListBox1, &c.State.YearHoverText, 0}};
    for (const Case& s : cases) {
        if (s.grid == c.MSHFlexGrid1) {
            ShowMonth(c, 2, 2024);
        } else {
            ShowYear(c, 2024);
            WaitForYear(c);
        }
        TGridRecord drawn;
        // The first key that parses names a drawn cell; keys that do not parse are passed over.
        const auto found = std::find_if(s.keys->begin(), s.keys->end(),
                                        [&](const std::string& key) { return ParseGridKey(key, drawn); });
        ASSERT_NE(found, s.keys->end()) << s.page;
        // For the Month grid -2 + 2 leaves the month column; for the Year grid the column moves
        // two places left.
        const int col = MonthGridColumn(drawn.Natal) - 2 + s.ascendantCol;
        // The last trend of the cell decides.
        const TGridRecord last = GridRecordsAt(*s.keys, drawn.Period, drawn.Natal).back();
        const std::string text = TrendText(last.Transit, last.Natal, last.Angle);
        const auto hover = [&](int row, int column, int dx = 0) {
            const TPoint at = CellCentre(*s.grid, row, column);
            s.grid->MouseMove({}, at.X + dx, at.Y);
            // Hiding the popup after each move keeps it from standing over the grid at the next
            // move.
            c.PopupMenu2->Menu()->hide();
        };

        hover(drawn.Period, col);
        EXPECT_EQ(*s.hoverText, text) << s.page;
        EXPECT_EQ(c.Label1->Caption(), KeyWords(text)) << s.page;
        // Moving within the cell does the hover's work again no more.
        c.Label1->SetCaption("as it was");
        hover(drawn.Period, col, 1);
        EXPECT_EQ(c.Label1->Caption(), "as it was") << s.page;
        // Leaving to the header and coming back is a change of cell, so the caption is written
        // again.
        hover(0, s.ascendantCol);
        EXPECT_EQ(c.Label1->Caption(), "Ascendant - Life Path") << s.page;
        hover(drawn.Period, col);
        EXPECT_EQ(c.Label1->Caption(), KeyWords(text)) << s.page;
    }
}

TEST_F(MonthYearPagesTest, NarrowGridsKeepAPointOfFontAndAPixelPerColumn) {
    TCalendarTab& c = Calendar(*OpenWheel());
    struct Case {
        int width;
        int monthPoints, monthPixels, yearPoints, yearPixels;
    };
    // Each case gives a width and the expected font points and column pixels of both grids. At
    // width 5 all of them floor at 1; at 120 the Month grid still floors while the Year grid gets
    // 3 points and 9 pixels.
    for (const Case s : {Case{5, 1, 1, 1, 1}, {120, 1, 1, 3, 9}, {200, 2, 7, 6, 15}}) {
        for (TFlexGrid* grid : {c.MSHFlexGrid1, c.MSHFlexGrid2}) {
            // alNone keeps the layout from resizing the grid, so the asserted width holds while
            // InitCalendar measures it.
            grid->SetAlign(alNone);
            grid->SetWidth(s.width);
            ASSERT_EQ(grid->Width(), s.width);
        }
        c.InitCalendar();
        EXPECT_EQ(c.MSHFlexGrid1->FontFixed().Size(), s.monthPoints) << s.width;
        EXPECT_EQ(c.MSHFlexGrid2->FontFixed().Size(), s.yearPoints) << s.width;
        // Columns 2 and 14 of the Month grid and 0 and 12 of the Year grid must all get the case's
        // width.
        for (int col : {2, 14})
            EXPECT_EQ(c.MSHFlexGrid1->ColWidths(col), s.monthPixels) << s.width << " month column " << col;
        for (int col : {0, 12})
            EXPECT_EQ(c.MSHFlexGrid2->ColWidths(col), s.yearPixels) << s.width << " year column " << col;
    }
}

// Before, the picker was placed for the panel's old width: after maximising it stood in the
// middle of the page, after Tile over the Month and Year tabs, until the page changed.
TEST_F(MonthYearPagesTest, AfterEveryResizeThePickerSitsAtThePanelsRightEdge) {
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    // The calendar tab is shown first so its panel is laid out and has a width.
    w->PageControl1->SetActivePage(w->TabSheet2);
    w->TabSheet2Show(w);
    ShowDay(c, 20);
    // Layout settles only after pending events, so each check processes them first. The picker's
    // right edge must stand 12 pixels inside the panel, and Panel25 must reach the page control's
    // right edge.
    const auto atRightEdge = [&](const char* step) {
        QApplication::processEvents();
        EXPECT_GT(c.CalendarPanel->Width(), 0) << step;
        EXPECT_EQ(c.DateTimePicker1->Left() + c.DateTimePicker1->Width() + 12, c.CalendarPanel->Width()) << step;
        EXPECT_EQ(c.Panel25->Left() + c.Panel25->Width(), w->PageControl1->Width()) << step;
    };
    atRightEdge("opened");
    const int opened = c.CalendarPanel->Width();
    w->SetWindowState(wsMaximized);
    atRightEdge("maximised");
    // Maximising must widen the panel, or the checks could pass on unchanged sizes.
    EXPECT_GT(c.CalendarPanel->Width(), opened);
    w->SetWindowState(wsNormal);
    // Tile is called from the normal state; the last step maximises again after tiling.
    hub->Tile();
    atRightEdge("tiled");
    w->SetWindowState(wsMaximized);
    atRightEdge("tiled, then maximised");
}

TEST_F(MonthYearPagesTest, TheAscendantHeaderInDanish) {
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    w->SetBounds(0, 0, 760, 720);
    // Switches the language and refreshes the wheel's page so the captions are rebuilt in Danish.
    hub->KIV_Language->SetCountry("DK");
    w->updatePage();
    w->TabSheet1Show(w);
    ShowMonth(c, 2, 2024);
    Hover(*c.MSHFlexGrid1, 0, 2);
    EXPECT_EQ(c.Label1->Caption(), "Ascendant - Livsbane");
    EXPECT_EQ(CellText(*c.MSHFlexGrid1, 0, 1), "Aftale");
    w->PageControl1->SetActivePage(w->TabSheet2);
    Grab(*w, "Month_DK");
    ShowYear(c, 2024);
    WaitForYear(c);
    Grab(*w, "Year_DK");
    // Sets the language back for later tests; the checks above are EXPECTs, so a failed check
    // still reaches this line.
    hub->KIV_Language->SetCountry("UK");
}

TEST_F(MonthYearPagesTest, ClicksOpenTheDayAndFillTheInterpretation) {
    InstallInterpWindow();
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    w->SetBounds(0, 0, 760, 720);
    ShowMonth(c, 2, 2024);
    w->PageControl1->SetActivePage(w->TabSheet2);
    Grab(*w, "Month_UK");

    // Column 0 is the date column: clicking day 12 opens the Day page on 12 February.
    ClickCell(*c.MSHFlexGrid1, 12, 0);
    EXPECT_EQ(c.PageControl2->ActivePage(), c.TabSheet3);
    EXPECT_EQ(c.State.CalendarDay, 12);
    EXPECT_EQ(c.State.CalendarMonth, 2);

    TGridRecord drawn;
    for (const std::string& key : c.State.MonthTrendKeys)
        if (ParseGridKey(key, drawn))
            break;
    // Stops unless a key was parsed into drawn.
    ASSERT_NE(drawn.Natal, 0);
    const std::string title =
        c.Names.PointName(drawn.Transit) + " " + c.Names.AspectName(drawn.Angle) + " " + c.Names.PointName(drawn.Natal);
    int popupRow = 0, popupCol = 0;
    // This moves the page to another month; each action below shows its own month before acting.
    ASSERT_TRUE(ShowMonthWithTwoTrendCell(c, popupRow, popupCol));
    const int popupMonth = c.State.CalendarMonth;
    // Each fills the interpretation window; with it closed, the day opens all the same (they used
    // to crash). The month click comes last: its text is checked below.
    struct Action {
        const char* name;
        std::function<void()> run;
        int month, day;
    };
    // Each action must leave the picker on its own date: the popup choice on the two-trend cell's
    // day, the year click on 10 March, which ShowYear sets and a year click keeps, and the month
    // click on the drawn mark's day.
    const Action actions[] = {
        {"popup choice",
         [&] {
             ShowMonth(c, popupMonth, 2024, 1);
             Hover(*c.MSHFlexGrid1, popupRow, popupCol);
             c.PopupMenu2->Menu()->hide();
             ASSERT_GE(c.PopupMenu2->Items()->Count(), 2);
             c.PopupMenu2->Items()->Items(1)->Click();
         },
         popupMonth, popupRow},
        {"year click",
         [&] {
             ShowYear(c, 2024);
             WaitForYear(c);
             TGridRecord yearly;
             ASSERT_TRUE(ParseGridKey(c.State.ListBox1.at(0), yearly));
             ClickCell(*c.MSHFlexGrid2, yearly.Period, MonthGridColumn(yearly.Natal) - 2);
         },
         3, 10},
        {"month click",
         [&] {
             ShowMonth(c, 2, 2024, 1);
             Hover(*c.MSHFlexGrid1, drawn.Period, MonthGridColumn(drawn.Natal));
             c.PopupMenu2->Menu()->hide();
             ClickCell(*c.MSHFlexGrid1, drawn.Period, MonthGridColumn(drawn.Natal));
         },
         2, drawn.Period},
    };
    // The actions run first with the interpretation window closed, then with it open.
    for (bool open : {false, true}) {
        if (open)
            hub->OpenInterpWindow();
        for (const Action& action : actions) {
            action.run();
            EXPECT_EQ(c.PageControl2->ActivePage(), c.TabSheet3) << action.name << " " << open;
            EXPECT_EQ(c.DateTimePicker1->Date(), EncodeDate(2024, action.month, action.day)) << action.name << " " << open;
        }
    }
    auto* interp = dynamic_cast<TInterpWin*>(hub->FInterpWin.Form());
    ASSERT_NE(interp, nullptr);
    EXPECT_EQ(interp->calstitle->Text(), title);
    EXPECT_NE(interp->Memo->Text().find(" \nQ1. "), std::string::npos);
    EXPECT_NE(interp->Memo->Text().find(" \nA1. "), std::string::npos);
    // A natal point below 1011 is also pushed onto the selection as its number less 1000, e.g.
    // 1003 gives 3.
    if (drawn.Natal < 1011)
        EXPECT_EQ(selection.planets.back(), drawn.Natal - 1000);

    // An ascendant trend names the point on the main window's speed bar.
    auto* speedButton = dynamic_cast<TControl*>(hub->FindComponent("SpeedButton1"));
    // The click writes its point name onto the main window's SpeedButton1; one is made when the
    // hub has none.
    if (!speedButton) {
        speedButton = new TSpeedButton(hub);
        speedButton->SetName("SpeedButton1");
    }
    TGridRecord ascendant;
    for (const std::string& key : c.State.MonthTrendKeys)
        if (ParseGridKey(key, ascendant) && ascendant.Natal == 1012)
            break;
    // The month must hold an ascendant mark; the loop breaks on the first one.
    ASSERT_EQ(ascendant.Natal, 1012);
    ShowMonth(c, 2, 2024, 1);
    Hover(*c.MSHFlexGrid1, ascendant.Period, 2);
    c.PopupMenu2->Menu()->hide();
    ClickCell(*c.MSHFlexGrid1, ascendant.Period, 2);
    EXPECT_EQ(speedButton->Caption(), "Ascendant");

    ShowYear(c, 2024);
    WaitForYear(c);
    Grab(*w, "Year_UK");
    TGridRecord yearly;
    ASSERT_TRUE(ParseGridKey(c.State.ListBox1.at(0), yearly));
    // A year click must keep the picker date while filling RichView2 with the hover text and the
    // pending title with the year.
    const TDateTime before = c.DateTimePicker1->Date();
    // Month 0 is drawn on row 1.
    const int row = yearly.Period == 0 ? 1 : yearly.Period;
    ClickCell(*c.MSHFlexGrid2, row, MonthGridColumn(yearly.Natal) - 2);
    EXPECT_EQ(c.DateTimePicker1->Date(), before);
    EXPECT_EQ(c.PageControl2->ActivePage(), c.TabSheet3);
    EXPECT_EQ(c.State.YearHoverText.empty(), false);
    EXPECT_NE(Shown(c.RichView2).find(c.State.YearHoverText.substr(0, 20)), std::string::npos);
    EXPECT_EQ(c.State.PendingYearTitle.find("2024 "), 0u);
}

// 120 paragraphs make the view taller than its area; Format lays it out and the events processed
// after it let the scroll range settle before VScrollMax is read.
void FillLongText(TRichView& view) {
    view.Clear();
    for (int i = 0; i < 120; ++i)
        view.AddParagraph("Line " + std::to_string(i), 7);
    view.Format();
    QApplication::processEvents();
}

TEST_F(MonthYearPagesTest, AHeldScrollPictureScrollsBySixUntilReleasedOrLeft) {
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    w->PageControl1->SetActivePage(w->TabSheet2);
    struct Case {
        TImage* picture;
        TRichView* view;
        bool down;
    };
    // Image23 and Image25 scroll down, Image22 and Image24 up, over RichView2 and RichView1.
    const Case cases[] = {{c.Image23, c.RichView2, true},
                          {c.Image22, c.RichView2, false},
                          {c.Image25, c.RichView1, true},
                          {c.Image24, c.RichView1, false}};
    const std::pair<const char*, std::function<void(TImage&)>> ends[] = {
        {"release", [](TImage& picture) { picture.OnMouseUp(&picture, mbLeft, {}, 1, 1); }},
        {"leave", [](TImage& picture) { picture.OnMouseLeave(&picture); }}};
    for (const Case& s : cases)
        for (const auto& [way, end] : ends) {
            const std::string name = s.picture->Name() + " " + way;
            // The view's tab is made active so the view has a size to scroll in.
            c.PageControl3->SetActivePage(s.view == c.RichView1 ? c.TabSheet4 : c.TabSheet5);
            FillLongText(*s.view);
            ASSERT_GT(s.view->VScrollMax(), 60);
            // Upward runs start from the maximum rounded down to a multiple of 6, e.g. 100 gives
            // 96, so every step of 6 lands on a multiple down to 0.
            const int start = s.down ? 0 : s.view->VScrollMax() - s.view->VScrollMax() % 6;
            s.view->SetVScrollPos(start);
            s.picture->OnMouseDown(s.picture, mbLeft, {}, 1, 1);
            // Pressed twice: one worker scrolls, and one release stops it.
            s.picture->OnMouseDown(s.picture, mbLeft, {}, 1, 1);
            // Waits for at least two steps of movement from the start.
            ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(s.view->VScrollPos() - start) >= 12; })) << name;
            // Ended while the next step waits for its turn: that step used to move the view once more.
            int stopped = -1;
            {
                // Records the position just before the next queued step would run, then releases
                // or leaves the picture.
                BeforeNextQueuedCall ending([&] {
                    stopped = s.view->VScrollPos();
                    end(*s.picture);
                });
                ASSERT_TRUE(QTest::qWaitFor([&] { return ending.Ran(); })) << name;
                QApplication::processEvents();
            }
            // The stop falls on a whole number of steps from the start.
            EXPECT_EQ(std::abs(stopped - start) % 6, 0) << name;
            EXPECT_EQ(s.view->VScrollPos(), stopped) << name;
            // Long enough for further steps to show if a worker were still running.
            QTest::qWait(120);
            EXPECT_EQ(s.view->VScrollPos(), stopped) << name;
        }
}

TEST_F(MonthYearPagesTest, AScrollStepIsSixUnitsWithinTheView) {
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    w->PageControl1->SetActivePage(w->TabSheet2);
    TRichView& view = *c.RichView2;
    FillLongText(view);
    const int max = view.VScrollMax();
    ASSERT_GT(max, 20);
    struct Case {
        int from, direction, to;
    };
    // Down moves 6 and clamps at the maximum (max-3 goes to max, max stays); up moves 6 and clamps
    // at 0 (9 goes to 3, 3 to 0, 0 stays).
    for (const Case s : {Case{0, 1, 6}, {max - 3, 1, max}, {max, 1, max}, {9, 0, 3}, {3, 0, 0}, {0, 0, 0}}) {
        view.SetVScrollPos(s.from);
        ScrollStep(view, s.direction);
        EXPECT_EQ(view.VScrollPos(), s.to) << s.from << " " << s.direction;
    }
}

TEST_F(MonthYearPagesTest, ClosingTheWindowWithWorkGoingTouchesNothingOfIt) {
    TWheelWin* w = OpenWheel();
    TCalendarTab& c = Calendar(*w);
    // The year fill is queued and a press on Image23 starts a scroll worker, so work is pending
    // when the window goes.
    ShowYear(c, 2024);
    c.Image23->OnMouseDown(c.Image23, mbLeft, {}, 1, 1);
    ASSERT_TRUE(c.State.ListBox1.empty()) << "the year fill is still to come";
    // The calendar is still there while its controls go: whether it held a worker by then.
    int controlsGone = 0;
    bool workerLeft = false;
    // When the grid or the view is destroyed the calendar still exists; any worker pointer still
    // set at that moment is recorded.
    for (const TControl* control : std::initializer_list<const TControl*>{c.MSHFlexGrid2, c.RichView2})
        QObject::connect(control->Widget(), &QObject::destroyed, [&] {
            ++controlsGone;
            workerLeft = workerLeft || c.ScrollWorker || c.YearWorker || c.MonthWorker;
        });
    {
        // Closed while a worker's call waits for its turn.
        BeforeNextQueuedCall close([w] { delete w; });
        // Deletes the wheel from inside the filter, just before a worker's queued call is
        // delivered, then waits until that has happened.
        ASSERT_TRUE(QTest::qWaitFor([&] { return close.Ran(); }));
    }
    // Time for any leftover queued call to run after the window has gone.
    QTest::qWait(250);
    EXPECT_EQ(hub->FWheelWin.Form(), nullptr);
    EXPECT_EQ(controlsGone, 2);
    EXPECT_FALSE(workerLeft);

    // A grid that went before its fill ran: the fill does not run.
    std::vector<std::string> orphanKeys;
    // A grid with no owner, so only the test deletes it.
    auto* grid = new TFlexGrid(nullptr);
    LoadYearImages worker(grid, Dist, "", "", &orphanKeys, 2024, DanishClock);
    worker.Resume();
    // The grid goes right after the worker starts; its fill must then write no keys.
    delete grid;
    QTest::qWait(100);
    EXPECT_TRUE(orphanKeys.empty());
}

} // namespace
