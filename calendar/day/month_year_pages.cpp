// The calendar tab's Month and Year pages, their layout and the trend views' scroll pictures.
#include "calendar_tab.h"

#include <algorithm>

#include <QTimer>
#include <QWidget>

#include "astro_utils.h"
#include "bitmap.h"
#include "buttons.h"
#include "calendar_grids.h"
#include "calendar_layout.h"
#include "calendar_view.h"
#include "containers.h"
#include "cursor.h"
#include "date_picker.h"
#include "date_time.h"
#include "file_lookup.h"
#include "flex_grid.h"
#include "graphic_controls.h"
#include "grid_records.h"
#include "grids.h"
#include "image_list.h"
#include "kiv_setup.h"
#include "language.h"
#include "local_trends.h"
#include "main_selection.h"
#include "main_window_link.h"
#include "menus.h"
#include "rich_view.h"
#include "screen.h"
#include "text_controls.h"

namespace {

// The month grid has a header row plus 31 day rows and 15 columns: date, count, then point columns
// from FirstPointCol to 14. The year grid has a header row plus 12 month rows.
constexpr int MonthRows = 32, MonthCols = 15;
constexpr int YearRows = 13, YearCols = 13;
constexpr int FirstPointCol = 2;
// Side in pixels of each scroll picture; the edge panel holding them is two pixels wider.
constexpr int ScrollPictureSize = 16;
constexpr const char* SymbolFont = "KIV Sans Serif";
constexpr const char* MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The path of a picture of the program folder's Buttons folder; empty when there is none.
std::string ButtonPicture(const std::string& programFolder, const std::string& file) {
    return ExistingFile(programFolder, "Buttons/" + file);
}

// Cells of the grid's rows that keep the glyphs and marks readable in the page's height.
int RowHeightFor(int pageHeight, int rows) {
    // Example: a 400-pixel page over 32 rows gives 396 / 32 = 12, and a 1000-pixel page gives 31.
    // Every result is clamped into 12..48.
    return std::clamp((pageHeight - 4) / rows, 12, 48);
}

// The largest font size in points whose glyphs fit a row of rowHeight pixels.
int PointsFitting(int rowHeight) {
    // Converts pixels to points at 96 per inch after three pixels of margin: a 20-pixel row gives
    // 17 * 72 / 96 = 12 points. The result is never below 1.
    return std::max(1, (rowHeight - 3) * 72 / 96);
}

struct PopupAspect {
    int image;
    const char* word;
};
// The image indexes follow ImageList3's load order (tri, sq, cir). So 60 and 120 degrees get the
// triangle, 0 the circle, and every other angle the square with "challenges".
PopupAspect PopupAspectOf(int angle) {
    if (angle == 0)
        return {2, "conjoins"};
    if (angle == 60 || angle == 120)
        return {0, "positive"};
    return {1, "challenges"};
}

} // namespace

// Builds both grids, routes their mouse, click and resize events to this tab, and creates the
// month popup with its three 12-pixel pictures.
void TCalendarTab::BuildMonthAndYearPages(TComponent* owner) {
    MSHFlexGrid1 = Place<TFlexGrid>(owner, TabSheet6, "MSHFlexGrid1");
    MSHFlexGrid1->SetAlign(alClient);
    MSHFlexGrid1->SetRowCount(MonthRows);
    MSHFlexGrid1->SetColCount(MonthCols);
    // One fixed header row holds the point glyphs. There is no fixed column, so the date and count
    // cells stay clickable.
    MSHFlexGrid1->SetFixedRows(1);
    MSHFlexGrid1->SetFixedCols(0);
    MSHFlexGrid1->SetBackColor(CalendarPaper);
    MSHFlexGrid1->OnMouseMove = [this](TObject* sender, TShiftState shift, int x, int y) {
        MSHFlexGrid1MouseMove(sender, shift, x, y);
    };
    MSHFlexGrid1->OnClick = [this](TObject* sender) { MSHFlexGrid1Click(sender); };

    yearStrGrid = Place<TStringGrid>(owner, TabSheet7, "yearStrGrid");
    yearStrGrid->SetAlign(alLeft);
    yearStrGrid->SetWidth(52);
    yearStrGrid->SetColCount(1);
    yearStrGrid->SetRowCount(YearRows);
    // Only names: no cell to choose.
    yearStrGrid->SetFixedCols(1);
    yearStrGrid->SetFixedRows(1);
    yearStrGrid->SetColWidths(0, 50);
    yearStrGrid->SetFixedColor(CalendarPaper);
    MSHFlexGrid2 = Place<TFlexGrid>(owner, TabSheet7, "MSHFlexGrid2");
    MSHFlexGrid2->SetAlign(alClient);
    MSHFlexGrid2->SetRowCount(YearRows);
    MSHFlexGrid2->SetColCount(YearCols);
    MSHFlexGrid2->SetFixedRows(1);
    MSHFlexGrid2->SetFixedCols(0);
    MSHFlexGrid2->SetBackColor(CalendarPaper);
    MSHFlexGrid2->OnMouseMove = [this](TObject* sender, TShiftState shift, int x, int y) {
        MSHFlexGrid2MouseMove(sender, shift, x, y);
    };
    MSHFlexGrid2->OnClick = [this](TObject* sender) { MSHFlexGrid2Click(sender); };
    // A page's grids get their size once the page shows: their widths and fonts follow it.
    for (TFlexGrid* grid : {MSHFlexGrid1, MSHFlexGrid2})
        grid->OnResize = [this](TObject*) { InitCalendar(); };
    CalendarPanel->OnResize = [this](TObject*) { PlacePanel25(); };

    // The list goes after the menu that shows its pictures: created first.
    ImageList3 = new TImageList(owner);
    ImageList3->SetSize(12, 12);
    // A missing file still adds an empty bitmap, so indexes 0, 1 and 2 used by PopupAspectOf keep
    // their places.
    for (const char* file : {"tri.bmp", "sq.bmp", "cir.bmp"}) {
        TBitmap picture;
        if (const std::string path = ButtonPicture(main_.ProgramFolderPath(), file); !path.empty())
            picture.LoadFromFile(path);
        ImageList3->Add(picture);
    }
    PopupMenu2 = new TPopupMenu(owner);
    PopupMenu2->SetName("PopupMenu2");
    // With AutoPopup off, the menu opens only through the explicit Popup at the cursor in
    // checkMonthInf.
    PopupMenu2->SetAutoPopup(false);
    PopupMenu2->SetImages(ImageList3);
}

void TCalendarTab::AddScrollPictures(TComponent* owner, TWinControl* sheet, TRichView* view, const char* upName,
                                     const char* downName, TImage*& up, TImage*& down) {
    // A borderless panel docked at the sheet's right edge holds the up picture at top 2 and the
    // down picture at 4 + 16 = 20.
    auto* edge = new TPanel(owner);
    edge->SetParent(sheet);
    edge->SetAlign(alRight);
    edge->SetWidth(ScrollPictureSize + 2);
    edge->SetBevelOuter(bvNone);
    edge->SetColor(CalendarPaper);
    const auto picture = [&](const char* name, const char* file, int top, int direction) {
        auto* image = new TImage(owner);
        image->SetName(name);
        image->SetParent(edge);
        image->SetBounds(1, top, ScrollPictureSize, ScrollPictureSize);
        image->SetCursor(crHandPoint);
        if (const std::string path = ButtonPicture(main_.ProgramFolderPath(), file); !path.empty())
            image->Picture().LoadFromFile(path);
        // Pressing starts a scroll worker for this view: the up picture passes 0, the down picture
        // 1.
        image->OnMouseDown = [this, view, direction](TObject*, TMouseButton, TShiftState, int, int) {
            StartScroll(view, direction);
        };
        // Both the release and the pointer's leaving end the scroll.
        image->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { StopScroll(); };
        image->OnMouseLeave = [this](TObject*) { StopScroll(); };
        return image;
    };
    up = picture(upName, "scroll_up.bmp", 2, 0);
    down = picture(downName, "scroll_down.bmp", 4 + ScrollPictureSize, 1);
}

void TCalendarTab::StartScroll(TRichView* view, int Direction) {
    // The reset comes first: the old worker's destructor stops it and waits, so two workers never
    // scroll at once.
    ScrollWorker.reset();
    ScrollWorker = std::make_unique<ScrollTrends>(view, Direction);
    ScrollWorker->Resume();
}

void TCalendarTab::StopScroll() {
    // Stopped, not only asked to end: a step it has already handed over must not move the view.
    if (ScrollWorker)
        ScrollWorker->Stop();
}

// The picker at the panel's right edge and the hint panel right of the page tabs: after the
// panel's own layout, since the window's resize comes before it.
void TCalendarTab::PlacePanel25() {
    // The picker is right-aligned with a 12-pixel margin, one pixel from the top, at its own size.
    DateTimePicker1->SetBounds(CalendarPanel->Width() - DateTimePicker1->Width() - 12, 1, DateTimePicker1->Width(),
                               DateTimePicker1->Height());
    const auto* wheel = dynamic_cast<const TCalendarWindowLink*>(&window_);
    // In a calendar window the page tabs' width bounds the hint panel; otherwise the whole panel
    // width does. The hint panel starts at x 270 and its width never goes negative, e.g. a width
    // of 250 gives 0.
    const int width = wheel ? wheel->PagesWidth() : CalendarPanel->Width();
    Panel25->SetBounds(270, 0, std::max(0, width - 270), 24);
    // Bringing the picker to the front last keeps it above the hint panel where they overlap.
    Panel25->BringToFront();
    DateTimePicker1->BringToFront();
}

// Writes the fixed texts of all three grids and scales fonts, row heights and column widths to the
// current page sizes. It runs on every grid resize and before a stale page reloads, and ends by
// placing the picker and hint panel.
void TCalendarTab::InitCalendar() {
    yearStrGrid->SetCells(0, 0, std::to_string(State.CalendarYear));
    for (int month = 1; month <= 12; ++month)
        yearStrGrid->SetCells(0, month, MonthNames[month - 1]);
    for (int row = 1; row < DaySlotCount; ++row)
        DayStringGrid->SetCells(0, row, DaySlotTime(row));

    // Screens narrower than 801 pixels get the smaller label and picker fonts.
    const bool narrowScreen = Screen->Width() < 801;
    TFont labelFont = Label1->Font();
    labelFont.SetSize(narrowScreen ? 7 : 9);
    Label1->SetFont(labelFont);
    TFont pickerFont = DateTimePicker1->Font();
    pickerFont.SetSize(narrowScreen ? 7 : 8);
    DateTimePicker1->SetFont(pickerFont);

    // Each day row's date and count cells get a white background, set one cell at a time through
    // the grid's current row and column.
    for (int row = 1; row < MonthRows; ++row)
        for (int col = 0; col <= 1; ++col) {
            MSHFlexGrid1->SetRow(row);
            MSHFlexGrid1->SetCol(col);
            MSHFlexGrid1->SetCellBackColor(clWhite);
        }
    for (int col = FirstPointCol; col < MonthCols; ++col) {
        const std::string glyph = PointGlyph(MonthColumnPoint(col));
        // The year grid shows the same point glyphs, with its columns shifted by YearColumnOffset
        // from the month grid's.
        for (auto [grid, gridCol] : {std::pair{MSHFlexGrid1, col}, std::pair{MSHFlexGrid2, col - YearColumnOffset}}) {
            grid->SetRow(0);
            grid->SetCol(gridCol);
            grid->SetCellAlignment(caCenterCenter);
            grid->SetCellFontName(SymbolFont);
            grid->SetText(glyph);
        }
    }

    const int monthRowHeight = RowHeightFor(TabSheet6->Height(), MonthRows);
    const int yearRowHeight = RowHeightFor(TabSheet7->Height(), YearRows);
    MSHFlexGrid1->SetDefaultRowHeight(monthRowHeight);
    MSHFlexGrid2->SetDefaultRowHeight(yearRowHeight);
    yearStrGrid->SetDefaultRowHeight(yearRowHeight);

    // Narrow grids would get no font and no columns: keep a point and a pixel. Low rows would cut
    // the glyphs: no larger than the row holds.
    const int monthWidth = MSHFlexGrid1->Width(), yearWidth = MSHFlexGrid2->Width();
    TFont monthFixed = MSHFlexGrid1->FontFixed();
    // Example: a 500-pixel month grid gives (15000 - 3300) / 1000 = 11 points. That is then capped
    // by 14 and by the row: 12-pixel rows allow PointsFitting(12) = 6, so 6 points.
    monthFixed.SetSize(std::clamp((monthWidth * 30 - 3300) / 1000, 1, std::min(14, PointsFitting(monthRowHeight))));
    MSHFlexGrid1->SetFontFixed(monthFixed);
    TFont yearFixed = MSHFlexGrid2->FontFixed();
    // The year grid subtracts nothing for date columns: a 400-pixel grid gives 12 points before
    // the same caps.
    yearFixed.SetSize(std::clamp(yearWidth * 30 / 1000, 1, std::min(14, PointsFitting(yearRowHeight))));
    MSHFlexGrid2->SetFontFixed(yearFixed);

    for (auto [col, text] : {std::pair{0, "Date"}, std::pair{1, InLanguage(Language(), "Event", "Aftale")}}) {
        MSHFlexGrid1->SetRow(0);
        MSHFlexGrid1->SetCol(col);
        MSHFlexGrid1->SetCellFontName("Verdana");
        MSHFlexGrid1->SetCellFontWidth(5);
        MSHFlexGrid1->SetCellFontSize(10);
        MSHFlexGrid1->SetCellFontBold(true);
        MSHFlexGrid1->SetText(text);
    }

    // Column widths are in twips; onePixel is the narrowest a computed column may get.
    constexpr int onePixel = TFlexGrid::TwipsPerPixel;
    MSHFlexGrid1->SetColWidth(0, 700);
    MSHFlexGrid1->SetColWidth(1, 950);
    for (int col = FirstPointCol; col < MonthCols; ++col)
        MSHFlexGrid1->SetColWidth(col, std::max(onePixel, (monthWidth * 11 - 1210) / 10));
    for (int col = 0; col < YearCols; ++col)
        MSHFlexGrid2->SetColWidth(col, std::max(onePixel, yearWidth * 11 / 10));

    // Only the month's real days get a DD/MM date, e.g. 05/03. Rows past the last day keep what
    // they had.
    for (int day = 1; day <= DaysInMonth(State.CalendarMonth, State.CalendarYear); ++day) {
        MSHFlexGrid1->SetRow(day);
        MSHFlexGrid1->SetCol(0);
        MSHFlexGrid1->SetCellAlignment(caLeftCenter);
        MSHFlexGrid1->SetText(TwoDigitText(day) + "/" + TwoDigitText(State.CalendarMonth));
    }
    PlacePanel25();
}

// The month page reloads its trend pictures only when the grid is stale, but restarts the
// appointment count worker each time it shows with a registered person.
void TCalendarTab::TabSheet6Show() {
    THourglass hourglass;
    EnterPage("month");
    monthHoverCell_ = {-1, -1};
    // Without a registered person the grid stays empty and stale.
    if (!State.KernelUserReady)
        return;
    // Cells and keys are cleared before the redraw, so hover and click lookups see only the new
    // month's records.
    if (State.MonthGridStale) {
        MSHFlexGrid1->Clear();
        State.MonthTrendKeys.clear();
        InitCalendar();
        LoadMonthGridImages();
    }
    // ShownMonth records the month the grid now holds, before the stale flag is cleared.
    State.ShownMonth = State.CalendarMonth;
    State.MonthGridStale = false;
    initMonthAppointments();
}

void TCalendarTab::LoadMonthGridImages() {
    DecodePicker();
    State.MonthTrendText = LocalMonthTrend(HereNowClock(), State.CalendarMonth, State.CalendarYear);
    // The drawing fills MonthTrendKeys, which hover and click later search by row and natal point.
    DrawMonthRecords(*MSHFlexGrid1, main_.ProgramFolderPath(), ParseGridRecords("#" + State.MonthTrendText), State.MonthTrendKeys);
}

void TCalendarTab::initMonthAppointments() {
    DecodePicker();
    // The reset stops and joins the previous count worker before a new one takes the grid.
    MonthWorker.reset();
    MonthWorker = std::make_unique<MonthAppoint>(main_.KernelUser(), State.CalendarMonth, State.CalendarYear,
                                                 &State.ListBox2, MSHFlexGrid1);
    MonthWorker->Resume();
    MonthWorker->Terminate();
}

// Unlike the month page, the year page starts no appointment worker and does nothing unless its
// grid is stale.
void TCalendarTab::TabSheet7Show() {
    THourglass hourglass;
    EnterPage("year");
    yearHoverCell_ = {-1, -1};
    if (!State.KernelUserReady)
        return;
    if (State.YearGridStale) {
        MSHFlexGrid2->Clear();
        State.ListBox1.clear();
        InitCalendar();
        LoadYearGridImages();
    }
    State.YearGridStale = false;
    State.ShownYear = State.CalendarYear;
}

// Turns the enabled transit aspects and planets into "#"-terminated lists and starts a year worker
// that fills MSHFlexGrid2 and ListBox1. For example, aspect indexes 0 and 4 give "0#90#", and
// planets 6 and 7 give "1005#1006#".
void TCalendarTab::LoadYearGridImages() {
    THourglass hourglass;
    const TKivSetup& settings = main_.Settings();
    constexpr int angles[] = {0, 30, 45, 60, 90, 120, 135, 150, 180};
    std::string aspects, planets;
    for (int i = 0; i < int(std::size(angles)); ++i)
        if (settings.GetUseTransitAspect(i))
            aspects += std::to_string(angles[i]) + "#";
    // Jupiter (6) to Pluto (10).
    for (int planet = 6; planet <= 10; ++planet)
        if (settings.GetUseTransitPlanet(planet))
            planets += std::to_string(999 + planet) + "#";
    YearWorker.reset();
    YearWorker = std::make_unique<LoadYearImages>(MSHFlexGrid2, main_.ProgramFolderPath(), aspects, planets, &State.ListBox1,
                                                  State.CalendarYear, HereNowClock());
    YearWorker->Resume();
}

// Hover work runs once per cell: it clears the popup items and hint, then on a point column shows
// the key words of the cell's last record, or on the header row the point's name and meaning.
void TCalendarTab::MSHFlexGrid1MouseMove(TObject* Sender, TShiftState, int, int) {
    const int row = MSHFlexGrid1->MouseRow(), col = MSHFlexGrid1->MouseCol();
    if (std::pair{row, col} == monthHoverCell_)
        return;
    monthHoverCell_ = {row, col};
    PopupMenu2->Items()->Clear();
    Label1->SetCaption("");
    // The date and count columns get the hand cursor, since a click there opens that day.
    if (col == 0 || col == 1)
        MSHFlexGrid1->SetCursor(crHandPoint);
    if (col >= FirstPointCol && col < MonthCols) {
        const int natal = MonthColumnPoint(col);
        if (const std::vector<TGridRecord> records = GridRecordsAt(State.MonthTrendKeys, row, natal);
            !records.empty()) {
            const TGridRecord& record = records.back();
            // This runs after the popup items were cleared above, so any menu it opens holds only
            // this cell's trends.
            checkMonthInf(Sender, row, natal);
            State.MonthHoverText = TrendText(record.Transit, record.Natal, record.Angle);
            Label1->SetCaption(KeyWords(State.MonthHoverText));
        }
        MSHFlexGrid1->SetCursor(crDefault);
        if (row == 0)
            Label1->SetCaption(Names.PointName(natal) + " - " + Names.PointMeaning(natal));
    }
    PlacePanel25();
}

bool TCalendarTab::checkMonthInf(TObject*, int Day, int NatalCode) {
    // The current keys and day move to the Previous fields before new ones are read. An item
    // clicked after a later hover that found no trends, which empties PopupTrendKeys, then still
    // resolves through the list its menu was built from.
    State.PreviousPopupTrendKeys = State.PopupTrendKeys;
    State.PreviousPopupDay = State.PopupDay;
    State.PopupDay = Day;
    State.PopupTrendKeys =
        NatalTrendKeys(LocalTrend(TTrendKind::Day, HereNowClock(), Day, State.CalendarMonth, State.CalendarYear),
                       NatalCode);
    // With fewer than two keys no menu opens; the hint caption set by the hover carries the single
    // trend.
    if (State.PopupTrendKeys.size() >= 2) {
        for (std::size_t i = 0; i < State.PopupTrendKeys.size(); ++i)
            AddPopupItem(State.PopupTrendKeys[i], int(i));
        const TPoint at = Screen->CursorPos();
        PopupMenu2->Popup(at.X, at.Y);
    }
    return false;
}

void TCalendarTab::AddPopupItem(const std::string& key, int index) {
    int transit = 0, angle = 0, natal = 0;
    ParseTrendKey(key, transit, angle, natal);
    const PopupAspect aspect = PopupAspectOf(angle);
    auto* item = new TMenuItem(PopupMenu2);
    item->SetCaption(Names.PointName(transit) + " " + aspect.word + " " + Names.PointName(natal));
    item->SetImageIndex(aspect.image);
    // The tag holds the item's index into the key list, which MyPopupHandler reads back.
    item->SetTag(index);
    item->OnClick = [this](TObject* sender) { MyPopupHandler(sender); };
    PopupMenu2->Items()->Add(item);
}

// Codes 1012 and 1013 stand for the ascendant and the midheaven. Codes below 1011 select planet
// natal - 1000, e.g. 1003 selects 3. The code 1011 and codes above 1013 change nothing.
void TCalendarTab::ShowNatalPoint(int natal) {
    if (natal == 1012 || natal == 1013) {
        // The speed bar's first button, when the main window has it.
        main_.SetSpeedBarCaption(natal == 1012 ? "Ascendant" : "MC");
    } else if (natal < 1011) {
        main_.Selection().SelectPlanet(TPlanet(natal - 1000));
    }
}

// Keeps the picker's year and month, replaces the day and brings the Day page forward.
void TCalendarTab::MoveToDay(int day) {
    const TDateParts parts = DecodeDate(DateTimePicker1->Date());
    SetPickerDay(parts.Year, parts.Month, day);
    ShowDayPage();
}

// A click in the date or count column opens that day. On a point column, each of the cell's trends
// goes to the interpretation window, and the day of the last one opens.
void TCalendarTab::MSHFlexGrid1Click(TObject*) {
    PopupMenu2->Items()->Clear();
    const int row = MSHFlexGrid1->MouseRow(), col = MSHFlexGrid1->MouseCol();
    if (row < 1)
        return;
    if (col == 0 || col == 1) {
        if (MSHFlexGrid1->Text().empty())
            return;
        MSHFlexGrid1->SetCol(0);
        DecodePicker();
        // The day comes from the date text's first two characters, e.g. "07/03" gives 7.
        MoveToDay(std::atoi(MSHFlexGrid1->Text().substr(0, 2).c_str()));
        return;
    }
    const int natal = MonthColumnPoint(col);
    int day = 0;
    for (const TGridRecord& record : GridRecordsAt(State.MonthTrendKeys, row, natal)) {
        ShowNatalPoint(record.Natal);
        // A closed interpretation window is no reason not to open the day.
        if (auto* view = InterpretationView())
            ShowTrend(*view, record.Transit, record.Angle, record.Natal,
                      Names.TrendTitle(record.Transit, record.Angle, record.Natal), State.MonthHoverText, true,
                      false);
        // Period gives the record's day; with no records day stays 0 and nothing opens.
        day = record.Period;
    }
    if (day == 0)
        return;
    MoveToDay(day);
    // The view's date is set after MoveToDay, so it gets the picker's new day.
    if (auto* view = InterpretationView())
        view->SetDate(DateTimePicker1->Date());
}

void TCalendarTab::MyPopupHandler(TObject* Sender) {
    // The tag indexes the current popup keys, or the previous ones when a hover since has emptied
    // them. An out-of-range index or an unparsable key returns before anything changes.
    const int index = static_cast<TMenuItem*>(Sender)->Tag();
    const bool current = !State.PopupTrendKeys.empty();
    const std::vector<std::string>& keys = current ? State.PopupTrendKeys : State.PreviousPopupTrendKeys;
    const int day = current ? State.PopupDay : State.PreviousPopupDay;
    int transit = 0, angle = 0, natal = 0;
    if (index < 0 || index >= int(keys.size()) || !ParseTrendKey(keys[std::size_t(index)], transit, angle, natal))
        return;
    ShowNatalPoint(natal);
    State.MonthHoverText = TrendText(transit, natal, angle);
    if (auto* view = InterpretationView())
        ShowTrend(*view, transit, angle, natal,
                  Names.PointName(transit) + " " + PopupAspectOf(angle).word + " " + Names.PointName(natal),
                  State.MonthHoverText, true, false);
    MoveToDay(day);
    if (auto* view = InterpretationView())
        view->SetDate(DateTimePicker1->Date());
    // The chosen item is still running its click: the items go once it has returned.
    QTimer::singleShot(0, CalendarPanel->Widget(), [this] { PopupMenu2->Items()->Clear(); });
    MSHFlexGrid1->SetEnabled(true);
}

// Works like the month hover, but over ListBox1 with columns mapped through YearColumnOffset, and
// without a popup.
void TCalendarTab::MSHFlexGrid2MouseMove(TObject*, TShiftState, int, int) {
    const int row = MSHFlexGrid2->MouseRow(), col = MSHFlexGrid2->MouseCol();
    if (std::pair{row, col} == yearHoverCell_)
        return;
    yearHoverCell_ = {row, col};
    Label1->SetCaption("");
    const int natal = MonthColumnPoint(col + YearColumnOffset);
    if (const std::vector<TGridRecord> records = GridRecordsAt(State.ListBox1, row, natal); !records.empty()) {
        const TGridRecord& record = records.back();
        State.YearHoverText = TrendText(record.Transit, record.Natal, record.Angle);
        Label1->SetCaption(KeyWords(State.YearHoverText));
    }
    // A header cell whose column maps to point code 0 gets no caption.
    if (row == 0 && natal)
        Label1->SetCaption(Names.PointName(natal) + " - " + Names.PointMeaning(natal));
    PlacePanel25();
}

// Shows every trend of the clicked month cell, keeps the year title and text pending for the Day
// page, then opens the Day page.
void TCalendarTab::MSHFlexGrid2Click(TObject*) {
    const int row = MSHFlexGrid2->MouseRow(), col = MSHFlexGrid2->MouseCol();
    if (row < 1)
        return;
    const int natal = MonthColumnPoint(col + YearColumnOffset);
    bool shown = false;
    for (const TGridRecord& record : GridRecordsAt(State.ListBox1, row, natal)) {
        ShowNatalPoint(record.Natal);
        const std::string title = Names.TrendTitle(record.Transit, record.Angle, record.Natal);
        // With several records in the cell, the last one's title, prefixed with the year, is the
        // one kept.
        State.PendingYearTitle = std::to_string(State.CalendarYear) + " " + title;
        State.YearHoverText = TrendText(record.Transit, record.Natal, record.Angle);
        if (auto* view = InterpretationView())
            ShowTrend(*view, record.Transit, record.Angle, record.Natal, title, State.YearHoverText, true, true);
        shown = true;
    }
    // A month without a trend there has no text to show.
    if (!shown)
        return;
    // The pending flag is set only after at least one trend was shown, together with the title and
    // text above.
    State.YearTextPending = true;
    ShowDayPage();
    if (auto* view = InterpretationView())
        view->SetDate(DateTimePicker1->Date());
}
