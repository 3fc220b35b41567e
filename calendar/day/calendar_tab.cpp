/*
 * Builds the calendar tab's controls in code and runs its pages. The Day, Month and Year pages sit
 * on one page control; the Day page holds an hourly appointment grid and the hour and day trend
 * views. On the Day page, appointments are added, edited and deleted through the modal appointment
 * form and the kernel, and trends are listed with their interpretations shown on demand. State is
 * shared by every handler. It holds the picker's date decoded into its Calendar fields, the date
 * last shown, the stale flags of the month and year grids, the trend lists and the day's slots.
 * The kernel user is registered lazily through RegisterOnce before appointments or reports are
 * read. HereNowClock then answers from the registered clock, and falls back to the main window's
 * offsets before that.
 */
#include "calendar_tab.h"


#include <QDate>
#include <QDateTime>
#include <QTimer>

#include "add_app_calendar.h"
#include "astro_utils.h"
#include "buttons.h"
#include "calendar_layout.h"
#include "calendar_view.h"
#include "containers.h"
#include "date_picker.h"
#include "date_time.h"
#include "file_lookup.h"
#include "forms.h"
#include "grids.h"
#include "here_and_now_place.h"
#include "here_now_clock.h"
#include "horoscope.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "main_selection.h"
#include "main_window_link.h"
#include "menus.h"
#include "message_box.h"
#include "person_line.h"
#include "print_calendar.h"
#include "report_layout.h"
#include "report_source.h"
#include "rich_view.h"
#include "text_controls.h"

namespace {

// One header row plus 18 time slots; slot rows 1 to 18 line up with DaySlots by index.
constexpr int DayRows = 19;
constexpr TColor GridTextColor = 0x4F0000;   // RGB(0,0,79)

// The text styles of both trend views; in the day view style 5 is the trend's link.
void AddTextStyles(TRVStyle& style, bool linkStyle) {
    // Every style is 10 points. A style's position in the list is the number that the AddParagraph
    // and AddText calls below refer to, for example 2 for hour titles, 5 for trend links and 7 for
    // body text.
    const auto text = [](const char* font, TColor color, TFontStyles styles) {
        TTextStyle s;
        s.FontName = font;
        s.Size = 10;
        s.Color = color;
        s.Style = styles;
        return s;
    };
    style.TextStyles = {
        text("Arial", clBlack, 0),
        text("Arial", clBlue, fsBold),
        text("Verdana", clNavy, fsBold | fsUnderline),
        text("Arial", clMaroon, fsItalic),
        text("Arial", clPurple, fsBold | fsUnderline),
        text("Arial", clGreen, fsUnderline),
        text("Verdana", clMaroon, fsBold),
        text("Verdana", clBlack, 0),
        text("Verdana", clMaroon, fsBold | fsItalic),
    };
    // Only the day view's style set gets the jump, so trend names are clickable there but not in
    // the hour view.
    style.TextStyles[5].Jump = linkStyle;
    style.ParaStyles = {TParaStyle{paLeft}, TParaStyle{paCenter}};
    style.Color = CalendarPaper;
}

TTabSheet* AddSheet(TComponent* owner, TPageControl* pages, const char* name, const char* caption) {
    auto* sheet = new TTabSheet(owner);
    sheet->SetName(name);
    sheet->SetPageControl(pages);
    sheet->SetCaption(caption);
    return sheet;
}

} // namespace

// When the file is not found, the button is left untouched and false tells the caller to keep the
// text caption.
bool LoadButtonGlyph(TBitBtn& button, const std::string& programFolder, const std::string& file) {
    const std::string path = ExistingFile(programFolder, file);
    if (path.empty())
        return false;
    TBitmap glyph;
    glyph.LoadFromFile(path);
    button.SetGlyph(glyph);
    return true;
}

TCalendarTab::TCalendarTab(TForm& window, TWinControl& tab, TMainWindowLink& main) : window_(window), main_(main) {
    // The calendar's controls belong to its panel, so that they go with the calendar.
    CalendarPanel = new TPanel(&window);
    CalendarPanel->SetName("CalendarPanel");
    CalendarPanel->SetParent(&tab);
    CalendarPanel->SetAlign(alClient);
    CalendarPanel->SetBevelOuter(bvNone);
    CalendarPanel->SetColor(CalendarPaper);
    // Every child control is owned by the panel, so deleting the panel in the destructor frees all
    // of them.
    TComponent* owner = CalendarPanel;

    ButtonBar = Place<TPanel>(owner, CalendarPanel, "ButtonBar");
    ButtonBar->SetAlign(alBottom);
    ButtonBar->SetHeight(40);
    BitBtn1 = Place<TBitBtn>(owner, ButtonBar, "BitBtn1");
    BitBtn1->SetCaption("Add");
    BitBtn1->SetBounds(6, 6, 80, 28);
    BitBtn1->OnClick = [this](TObject* sender) { BitBtn1Click(sender); };
    BitBtn2 = Place<TBitBtn>(owner, ButtonBar, "BitBtn2");
    BitBtn2->SetCaption("Edit");
    BitBtn2->SetBounds(90, 6, 80, 28);
    BitBtn2->OnClick = [this](TObject* sender) { BitBtn2Click(sender); };
    BitBtn3 = Place<TBitBtn>(owner, ButtonBar, "BitBtn3");
    BitBtn3->SetCaption("Delete");
    BitBtn3->SetBounds(174, 6, 80, 28);
    BitBtn3->OnClick = [this](TObject* sender) { BitBtn3Click(sender); };

    PageControl2 = Place<TPageControl>(owner, CalendarPanel, "PageControl2");
    PageControl2->SetAlign(alClient);
    TabSheet3 = AddSheet(owner, PageControl2, "TabSheet3", "Day");
    TabSheet6 = AddSheet(owner, PageControl2, "TabSheet6", "Month");
    TabSheet7 = AddSheet(owner, PageControl2, "TabSheet7", "Year");
    // Any page other than Day and Month is treated as the Year page.
    PageControl2->OnChange = [this](TObject*) {
        if (PageControl2->ActivePage() == TabSheet3)
            TabSheet3Show();
        else if (PageControl2->ActivePage() == TabSheet6)
            TabSheet6Show();
        else
            TabSheet7Show();
    };
    // The hint and the date picker sit on the page tabs' row, right of the tabs.
    Panel25 = Place<TPanel>(owner, CalendarPanel, "Panel25");
    Panel25->SetBevelOuter(bvNone);
    Panel25->SetColor(CalendarPaper);
    Label1 = Place<TLabel>(owner, Panel25, "Label1");
    Label1->SetBounds(4, 4, 400, 18);
    DateTimePicker1 = Place<TDateTimePicker>(owner, CalendarPanel, "DateTimePicker1");
    DateTimePicker1->SetBounds(0, 1, 130, 22);
    // Close-up and typed changes both go through FollowPicker, which reacts only when the day
    // changes.
    DateTimePicker1->OnCloseUp = [this](TObject*) { FollowPicker(); };
    // A typed date is shown as soon as the box shows it, whatever key ends the typing; once the
    // key is handled, so that a refusal can put the box back.
    DateTimePicker1->OnChange = [this](TObject*) {
        QTimer::singleShot(0, DateTimePicker1->Widget(), [this] { FollowPicker(); });
    };

    DayStringGrid = Place<TStringGrid>(owner, TabSheet3, "DayStringGrid");
    DayStringGrid->SetAlign(alLeft);
    // The width is the two visible columns plus a 4-pixel margin.
    DayStringGrid->SetWidth(51 + 111 + 4);
    DayStringGrid->SetColCount(3);
    DayStringGrid->SetRowCount(DayRows);
    DayStringGrid->SetFixedRows(1);
    DayStringGrid->SetFixedCols(0);
    DayStringGrid->SetColWidths(0, 51);
    DayStringGrid->SetColWidths(1, 111);
    // The body's column is never displayed.
    DayStringGrid->SetColWidths(2, 0);
    DayStringGrid->SetRowSelect(true);
    DayStringGrid->SetFixedColor(CalendarPaper);
    TFont gridFont = DayStringGrid->Font();
    gridFont.Name = "Verdana";
    gridFont.SetSize(8);
    gridFont.Style = fsBold;
    gridFont.Color = GridTextColor;
    DayStringGrid->SetFont(gridFont);
    // AddAppointment later reads the slot's hour and minute back from these column-0 cells.
    for (int row = 1; row < DayRows; ++row)
        DayStringGrid->SetCells(0, row, DaySlotTime(row));
    DayStringGrid->OnDblClick = [this](TObject* sender) { DayStringGridDblClick(sender); };
    DayStringGrid->OnKeyDown = [this](TObject* sender, TKeyCode& key, TShiftState shift) {
        DayStringGridKeyDown(sender, key, shift);
    };

    PopupMenu1 = new TPopupMenu(owner);
    PopupMenu1->SetName("PopupMenu1");
    // Each menu item calls the same member handler as its button, through the member-function
    // pointer it is given.
    const auto item = [&](const char* name, const char* caption, auto handler) {
        auto* menuItem = new TMenuItem(owner);
        menuItem->SetName(name);
        menuItem->SetCaption(caption);
        menuItem->OnClick = [this, handler](TObject* sender) { (this->*handler)(sender); };
        PopupMenu1->Items()->Add(menuItem);
        return menuItem;
    };
    event1 = item("event1", "Add Event", &TCalendarTab::BitBtn1Click);
    event2 = item("event2", "Edit Event", &TCalendarTab::BitBtn2Click);
    event3 = item("event3", "Delete Event", &TCalendarTab::BitBtn3Click);
    // The items are enabled or disabled just before the menu opens, to match the selected row.
    PopupMenu1->OnPopup = [this](TObject*) { DayStringGridContextPopup(); };
    DayStringGrid->SetPopupMenu(PopupMenu1);

    PageControl3 = Place<TPageControl>(owner, TabSheet3, "PageControl3");
    PageControl3->SetAlign(alClient);
    TabSheet4 = AddSheet(owner, PageControl3, "TabSheet4", "Hour");
    TabSheet5 = AddSheet(owner, PageControl3, "TabSheet5", "Day");
    // The page icons are set only when the window supplies them.
    if (auto* wheelWindow = dynamic_cast<TCalendarWindowLink*>(&window))
        PageControl3->SetImages(wheelWindow->CalendarTabImages());
    RVStyle1 = new TRVStyle(owner);
    AddTextStyles(*RVStyle1, false);
    RVStyle2 = new TRVStyle(owner);
    AddTextStyles(*RVStyle2, true);
    RichView1 = Place<TRichView>(owner, TabSheet4, "RichView1");
    RichView1->SetAlign(alClient);
    RichView1->SetStyle(RVStyle1);
    RichView2 = Place<TRichView>(owner, TabSheet5, "RichView2");
    RichView2->SetAlign(alClient);
    RichView2->SetStyle(RVStyle2);
    // Jump ids start at 1, the same 1-based numbering that RichView2Jump checks against
    // DayTrendKeys.
    RichView2->SetFirstJumpNo(1);
    RichView2->OnJump = [this](TObject* sender, int id) { RichView2Jump(sender, id); };
    AddScrollPictures(owner, TabSheet4, RichView1, "Image24", "Image25", Image24, Image25);
    AddScrollPictures(owner, TabSheet5, RichView2, "Image22", "Image23", Image22, Image23);
    BuildMonthAndYearPages(owner);
    PageControl3->OnChange = [this](TObject*) {
        if (PageControl3->ActivePage() == TabSheet4)
            TabSheet4Show();
        else
            TabSheet5Show();
    };

    // Only the menu items are localised here; the page and button captions are set in
    // WheelTabShown.
    if (Language() == TCalendarLanguage::Danish) {
        event1->SetCaption("&Tilføj aftale");
        event2->SetCaption("&Rediger aftale");
        event3->SetCaption("&Slet aftale");
    }

    // The calendar's start.
    State = {};
    const QDate today = main_.ClockMoment().date();
    // The picker starts on the main window's clock date.
    DateTimePicker1->SetDate(EncodeDate(today.year(), today.month(), today.day()));
    PageControl3->SetActivePage(TabSheet5);
    PageControl2->SetActivePage(TabSheet3);
    // The layout is initialised before the first day's appointments and trends are shown.
    InitCalendar();
    getDayAppointments();
    TabSheet3Show();
}

TCalendarTab::~TCalendarTab() {
    // The workers are stopped and the view callback is released before the panel and its controls
    // are deleted.
    EndCalendar();
    ReleaseInterpretationView();
    delete CalendarPanel;
}

TCalendarLanguage TCalendarTab::Language() const {
    return CalendarLanguageOf(main_.Language().GetCountry().str());
}

void TCalendarTab::ResizeCM() {
    InitCalendar();
}

void TCalendarTab::EndCalendar() {
    // Before the controls go: no worker may touch them afterwards.
    ScrollWorker.reset();
    YearWorker.reset();
    MonthWorker.reset();
    // With the flag cleared, the next RegisterOnce registers the user again.
    State.KernelUserReady = false;
}

void TCalendarTab::WheelTabShown() {
    const TCalendarLanguage language = Language();
    Names = TCalendarNames::Of(language);
    TabSheet3->SetCaption(InLanguage(language, "Day", "Dag"));
    TabSheet6->SetCaption(InLanguage(language, "Month", "Måned"));
    TabSheet7->SetCaption(InLanguage(language, "Year", "År"));
    TabSheet4->SetCaption(InLanguage(language, "Hour", "Time"));
    TabSheet5->SetCaption(InLanguage(language, "Day", "Dag"));
    // TabSheet4 and TabSheet5 take their picture indexes from the country's picture set.
    const TWheelTabPictures pictures = WheelTabPicturesFor(main_.Language().GetCountry().str());
    TabSheet4->SetImageIndex(pictures.Hour);
    TabSheet5->SetImageIndex(pictures.Day);
    BitBtn1->SetCaption(InLanguage(language, "Add", "Tilføj"));
    BitBtn2->SetCaption(InLanguage(language, "Edit", "Rediger"));
    BitBtn3->SetCaption(InLanguage(language, "Delete", "Slet"));
    const char* suffix = InLanguage(language, "_UK.bmp", "_DK.bmp");
    // For example, Danish builds "Buttons/add_bt_DK.bmp". When a picture is found, the caption is
    // cleared; when it is missing, the word stays.
    for (auto [button, name] : {std::pair{BitBtn1, "add_bt"}, {BitBtn2, "edit_bt"}, {BitBtn3, "del_bt"}}) {
        // The picture carries the button's word.
        if (LoadButtonGlyph(*button, main_.ProgramFolderPath(), std::string("Buttons/") + name + suffix))
            button->SetCaption("");
    }
}

void TCalendarTab::updatePage() {
    if (auto* interpretation = main_.InterpretationView())
        interpretation->ShowExtra(0);
    // Names first: the pages reloaded below use them.
    Names = TCalendarNames::Of(Language());
    // Registration is repeated only when a user is already registered; otherwise it waits for
    // RegisterOnce.
    if (State.KernelUserReady)
        Register();
    // Both grids are marked stale, so the next Month or Year showing reloads them.
    State.MonthGridStale = true;
    State.YearGridStale = true;
    getDayAppointments();
    if (State.CalendarView == "month") {
        PageControl2->SetActivePage(TabSheet6);
        TabSheet6Show();
    } else if (State.CalendarView == "year") {
        PageControl2->SetActivePage(TabSheet7);
        TabSheet7Show();
    } else {
        ShowDayPage();
    }
}

void TCalendarTab::DecodePicker() {
    // Only the Calendar fields change; the Shown fields keep the date last displayed.
    const TDateParts date = DecodeDate(DateTimePicker1->Date());
    const TTimeParts time = DecodeTime(DateTimePicker1->Date());
    State.CalendarYear = date.Year;
    State.CalendarMonth = date.Month;
    State.CalendarDay = date.Day;
    State.CalendarHour = time.Hour;
    State.CalendarMinute = time.Minute;
    State.CalendarSecond = time.Second;
}

void TCalendarTab::SetPickerDay(int year, int month, int day) {
    const TDateTime date = DateTimePicker1->Date();
    // Subtracting DateOf keeps the time of day, so a picker at 14:30 moves to the new day still at
    // 14:30.
    DateTimePicker1->SetDate(EncodeDate(year, month, day) + (date - DateOf(date)));
}

void TCalendarTab::Register() {
    if (!DataCollection)
        throw EInvalidOperation("The tables are not open");
    clock_ = std::make_shared<THereNowClock>(
        [&main = main_, place = FindHereAndNowPlace(*DataCollection, main_.Settings().Place)](int date, int time) {
            return main.HereAndNowOffsets(place, date, time);
        });
    const TClockOffsets hereNow = main_.HereNowOffsets();
    RegisterPerson(main_.CalendarPerson(), main_.Language().GetCountry().str(), hereNow.Zone, hereNow.Summer);
}

TLocalClock TCalendarTab::HereNowClock() const {
    // Before the first registration the kernel has no user to answer for.
    return [clock = clock_, &main = main_](int date, int time) {
        return clock ? clock->At(date, time) : main.HereNowOffsets();
    };
}

void TCalendarTab::RegisterOnce() {
    // Registers only on the first call after construction or after EndCalendar.
    if (!State.KernelUserReady) {
        Register();
        State.KernelUserReady = true;
    }
}

void TCalendarTab::printAppointmentText() {
    const THoroscope& h = *main_.Horoscope();
    const TReportPerson person{h.FirstName().str(), h.LastName().str(), h.BirthDate(), h.BirthTime(),
                               h.PlaceName().str(), h.StateName().str()};
    PrintCalParams.UserNo = main_.KernelUser();
    PrintCalParams.PersonLine = ReportPersonLine(person, main_.StartupPlace(), Language());
    PrintCalParams.FooterName = main_.StartupPersonNames();
    PrintCalParams.ReportTitle = ReportTitle(person, Language());
    // The user is registered before the report source queries the kernel.
    RegisterOnce();
    TKernelReportSource source(HereNowClock());
    std::unique_ptr<TprntCal> dialog(TForm::NewForm<TprntCal>(
        nullptr, main_.Language().GetCountry().str(), ReportLayoutFile(GetUserDataFolder()), main_.ProgramFolderPath(), source));
    dialog->ShowModal();
}

void TCalendarTab::getDayAppointments() {
    // Columns 1 and 2 and DaySlots are emptied first, so a person without a first name leaves a
    // blank grid.
    for (int row = 1; row < DayRows; ++row) {
        DayStringGrid->SetCells(1, row, "");
        DayStringGrid->SetCells(2, row, "");
    }
    State.DaySlots = {};
    DecodePicker();
    // The day being loaded becomes the shown date even when no kernel call follows.
    State.ShownDay = State.CalendarDay;
    State.ShownMonth = State.CalendarMonth;
    State.ShownYear = State.CalendarYear;
    const TCalendarLanguage language = Language();
    DayStringGrid->SetCells(0, 0, "Time");
    DayStringGrid->SetCells(1, 0, InLanguage(language, "Event", "Aftale"));
    // Without a first name there is no registration and no kernel call.
    if (main_.Horoscope()->FirstName().str().empty())
        return;
    RegisterOnce();
    State.DaySlots = LoadDaySlots(main_.KernelUser(), State.CalendarDay, State.CalendarMonth, State.CalendarYear);
    for (int row = 1; row < DayRows; ++row) {
        // DaySlots is indexed by grid row, and its entry 0 is never read here.
        DayStringGrid->SetCells(1, row, State.DaySlots[std::size_t(row)].Subject);
        DayStringGrid->SetCells(2, row, State.DaySlots[std::size_t(row)].Body);
    }
}

void TCalendarTab::fetchHourTrends() {
    DecodePicker();
    ::fetchHourTrends(State, Names, HereNowClock());
}

void TCalendarTab::getHourTrends() {
    RichView1->Clear();
    // A first entry equal to NoTrends stands for an empty list.
    if (State.HourTrendTexts.empty() || State.HourTrendTexts.front() == NoTrends) {
        RichView1->AddParagraph(" ", 2);
        RichView1->AddParagraph(InLanguage(Language(), "No hourly trends to display.", "Ingen indflydelser itime."), 2);
    } else {
        for (const std::string& line : State.HourTrendTexts) {
            RichView1->AddParagraph(" ", 7);
            RichView1->AddLineBreak(7);
            // Each line is split at its first ':' and the first '+' after it. "A:B+C" gives A in
            // style 2, B in style 7 and C in style 8. A line without a colon shows whole in style
            // 2, followed by two empty paragraphs.
            const std::size_t colon = line.find(':');
            const std::size_t plus = line.find('+', colon);
            RichView1->AddParagraph(line.substr(0, colon), 2);
            RichView1->AddParagraph(colon == std::string::npos ? "" : line.substr(colon + 1, plus - colon - 1), 7);
            RichView1->AddParagraph(plus == std::string::npos ? "" : line.substr(plus + 1), 8);
        }
    }
    RichView1->Format();
}

void TCalendarTab::getDayTrends() {
    RichView2->Clear();
    // The year page's hover text replaces the trend list once; TabSheet5Show then clears the flag.
    if (State.YearTextPending) {
        RichView2->AddParagraph(" ", 7);
        RichView2->AddLineBreak(7);
        RichView2->AddParagraph(State.YearHoverText, 7);
    } else if (State.DayTrendTexts.empty() || State.DayTrendTexts.front() == NoTrends) {
        RichView2->AddParagraph(" ", 7);
        RichView2->AddParagraph(InLanguage(Language(), "No daily trends to display.", "Ingen indflydelser idag"), 7);
    } else {
        // Clearing the pending year title lets RichView2Jump act on the links added below.
        State.PendingYearTitle.clear();
        for (const std::string& entry : State.DayTrendTexts) {
            RichView2->AddParagraph(" ", 7);
            RichView2->AddLineBreak(7);
            // The first five characters are shown plain. From the seventh character on, the part
            // before ':' becomes the link (style 5) and the rest, colon included, is body text
            // (style 7).
            const std::string text = entry.size() > 6 ? entry.substr(6) : std::string();
            const std::size_t colon = text.find(':');
            RichView2->AddParagraph(entry.substr(0, 5), 7);
            RichView2->AddText(" " + text.substr(0, colon), 5);
            RichView2->AddText(colon == std::string::npos ? "" : text.substr(colon), 7);
        }
    }
    RichView2->Format();
}

void TCalendarTab::RichView2Jump(TObject*, int Index) {
    // A pending year title with any non-space character blocks trend jumps.
    if (!State.PendingYearTitle.empty() && State.PendingYearTitle.find_first_not_of(' ') != std::string::npos)
        return;
    if (Index < 1 || Index > int(State.DayTrendKeys.size()))
        return;
    // The index is stored before the view check, so stepping still moves on even without an
    // interpretation view.
    State.CurrentTrendIndex = Index;
    auto* view = InterpretationView();
    if (!view)
        return;
    int transit = 0, angle = 0, natal = 0;
    if (!ParseTrendKey(State.DayTrendKeys[std::size_t(Index - 1)], transit, angle, natal))
        return;
    // Only natal codes below 1011 select a planet, numbered natal minus 1000.
    if (natal < 1011)
        main_.Selection().SelectPlanet(TPlanet(natal - 1000));
    ShowTrend(*view, transit, angle, natal, Names.TrendTitle(transit, angle, natal), TrendText(transit, natal, angle),
              false, false);
    view->SetDate(DateTimePicker1->Date());
    Label1->SetCaption("");
    ShowWeekChartOf(Index);
}

// natalGlyphFirst swaps the order of the two glyphs. The memo is the trend text followed by three
// question and answer pairs, with a blank line before each answer when spacedAnswers is set.
void TCalendarTab::ShowTrend(TCalendarView& view, int transit, int angle, int natal, const std::string& title,
                             const std::string& trendText, bool spacedAnswers, bool natalGlyphFirst) {
    if (auto* interpretation = main_.InterpretationView())
        interpretation->ShowExtra(1);
    view.SetCalendarChecked(true);
    const TTitledText sign = SplitTitledText(PlanetSignText(natal));
    const TTitledText house = SplitTitledText(PlanetHouseText(natal));
    view.SetHouseTexts(sign.Title + " " + house.Title, sign.Text + " " + house.Text);
    view.SetTitles(Names.PointMeaning(natal), title);
    if (natalGlyphFirst)
        view.SetRelationGlyphs(PointGlyph(natal), PointGlyph(transit));
    else
        view.SetRelationGlyphs(PointGlyph(transit), PointGlyph(natal));
    view.SetKeyWordText(KeyWords(trendText));
    std::string memo = trendText;
    for (int n = 1; n <= 3; ++n) {
        memo += "\n \nQ" + std::to_string(n) + ". " + TrendQuestion(transit, natal, angle, n);
        memo += std::string(spacedAnswers ? "\n \n" : "\n") + "A" + std::to_string(n) + ". " +
                TrendAnswer(transit, natal, angle, n);
    }
    view.SetMemoText(memo);
}

void TCalendarTab::FillAddParams(const char* english, const char* danish) {
    // The caption also sets the form's mode: the two add captions add, and any other caption
    // edits.
    AddAppParams.Caption = InLanguage(Language(), english, danish);
    AddAppParams.ProgramFolder = main_.ProgramFolderPath();
    AddAppParams.Date = DateTimePicker1->Date();
    AddAppParams.UserNo = main_.KernelUser();
}

// The form reads and writes the global AddAppParams. Saved and Gone both mean that the day's grid
// must be reloaded.
bool TCalendarTab::RunAppointmentForm() {
    std::unique_ptr<TaddApp> form(TForm::NewForm<TaddApp>(nullptr, main_.Language()));
    form->ShowModal();
    return AddAppParams.Saved || AddAppParams.Gone;
}

void TCalendarTab::AddAppointment() {
    FillAddParams("Add Appointment...", "Tilføj aftale...");
    const int row = DayStringGrid->Row();
    AddAppParams.Subject.clear();
    AddAppParams.Body.clear();
    AddAppParams.AppointmentId = 0;
    // The hour and minute come from the row's time cell, so the form opens on the slot that was
    // clicked.
    const std::string time = DayStringGrid->Cells(0, row);
    AddAppParams.Hour = TwoDigitsAt(time, 0);
    AddAppParams.Minute = TwoDigitsAt(time, 3);
    // An occupied slot is refused before the form opens.
    if (!DayStringGrid->Cells(1, row).empty()) {
        const TCalendarLanguage language = Language();
        MessageBox({mtError, mbOK, InLanguage(language, "Duplicity", "Gentagelse"),
                    InLanguage(language, "Appointment already exists at selected time.",
                               "En aftale eksisterer allerede for valgte tid.")});
        return;
    }
    if (RunAppointmentForm())
        getDayAppointments();
}

void TCalendarTab::BitBtn1Click(TObject*) {
    AddAppointment();
}

void TCalendarTab::EditAppointment(bool fromButton) {
    FillAddParams("Edit Appointment...", "Rediger aftale...");
    const int row = DayStringGrid->Row();
    // The grid shows the day page's appointments: the subject and body come from the slot.
    const TDaySlot& slot = State.DaySlots[std::size_t(row)];
    AddAppParams.Subject = slot.Subject;
    AddAppParams.Body = slot.Body;
    // An empty subject means the slot holds no appointment, so adding one is offered instead.
    if (AddAppParams.Subject.empty()) {
        const TCalendarLanguage language = Language();
        const TModalResult answer =
            MessageBox({mtConfirmation, mbYesNo, InLanguage(language, "Edit", "Rediger"),
                        InLanguage(language, "No Appointment selected. Do you want to add new?",
                                   "Aftale ikke valgt. Vil du tilføje ny?")});
        if (answer == mrYes)
            AddAppointment();
        return;
    }
    AddAppParams.AppointmentId = slot.AppointmentId;
    AddAppParams.Hour = slot.Hour;
    AddAppParams.Minute = slot.Minute;
    if (RunAppointmentForm()) {
        getDayAppointments();
        // Only an edit started from the button or the menu marks the month grid stale; a
        // double-click edit does not.
        if (fromButton)
            State.MonthGridStale = true;
    }
}

void TCalendarTab::BitBtn2Click(TObject*) {
    EditAppointment(true);
}

void TCalendarTab::DayStringGridDblClick(TObject*) {
    EditAppointment(false);
}

void TCalendarTab::BitBtn3Click(TObject*) {
    const TCalendarLanguage language = Language();
    const int row = DayStringGrid->Row();
    const int id = State.DaySlots[std::size_t(row)].AppointmentId;
    // An id of 0 marks an empty slot.
    if (id == 0) {
        MessageBox({mtConfirmation, mbOK, InLanguage(language, "Delete", "Slet"),
                    InLanguage(language, "Select the appointment to delete.", "Vælg den aftale, som du vil slette.")});
        return;
    }
    if (MessageBox({mtConfirmation, mbYesNo, InLanguage(language, "Delete", "Slet"),
                    InLanguage(language, "Are you sure?", "Er du sikker?")}) != mrYes)
        return;
    // The cell is cleared before the kernel call; whether it succeeds or fails, the grid is
    // reloaded afterwards.
    DayStringGrid->SetCells(1, row, "");
    try {
        RemoveAppointment(main_.KernelUser(), id, State.CalendarDay, State.CalendarMonth, State.CalendarYear);
    } catch (...) {
        // The appointment may still be stored: the grid shows what is, then the error.
        getDayAppointments();
        throw;
    }
    State.DaySlots[std::size_t(row)].AppointmentId = 0;
    getDayAppointments();
}

void TCalendarTab::DayStringGridContextPopup() {
    // A free slot allows only Add, and a taken slot allows only Edit and Delete.
    const bool taken = !DayStringGrid->Cells(1, DayStringGrid->Row()).empty();
    event1->SetEnabled(!taken);
    event2->SetEnabled(taken);
    event3->SetEnabled(taken);
}

void TCalendarTab::DayStringGridKeyDown(TObject*, TKeyCode& Key, TShiftState) {
    // Delete removes the selected appointment, and the key code after F1 edits it.
    if (Key == vk::Delete)
        BitBtn3Click(DayStringGrid);
    else if (Key == vk::F1 + 1)
        BitBtn2Click(DayStringGrid);
}

void TCalendarTab::EnterPage(const char* view) {
    // The appointment buttons are enabled only for the day view, and the picker is decoded for the
    // page being entered.
    State.CalendarTab = 2;
    State.CalendarView = view;
    // The appointment buttons act on the Day page's grid only.
    for (TBitBtn* button : {BitBtn1, BitBtn2, BitBtn3})
        button->SetEnabled(State.CalendarView == "day");
    Label1->SetCaption("");
    DecodePicker();
}

void TCalendarTab::TabSheet3Show() {
    EnterPage("day");
    // The inner page is switched to day trends before the appointments and the trends are loaded.
    PageControl3->SetActivePage(TabSheet5);
    getDayAppointments();
    State.ShownDay = State.CalendarDay;
    TabSheet5Show();
}

void TCalendarTab::TabSheet4Show() {
    if (State.KernelUserReady)
        fetchHourTrends();
    getHourTrends();
}

void TCalendarTab::TabSheet5Show() {
    // Trends are fetched only for a registered user and only when no year text is waiting to be
    // shown.
    if (State.KernelUserReady && !State.YearTextPending)
        fetchDayTrends();
    getDayTrends();
    // The index goes back to 0, so that no trend is chosen on a freshly shown day.
    State.CurrentTrendIndex = 0;
    State.YearTextPending = false;
}

void TCalendarTab::ShowDayPage() {
    PageControl2->SetActivePage(TabSheet3);
    TabSheet3Show();
}

void TCalendarTab::AddEvent() {
    // The Day page is shown first, so the handler acts on the Day grid's selected row and the
    // picker's day.
    ShowDayPage();
    BitBtn1Click(nullptr);
}

void TCalendarTab::EditEvent() {
    ShowDayPage();
    BitBtn2Click(nullptr);
}

void TCalendarTab::DeleteEvent() {
    ShowDayPage();
    BitBtn3Click(nullptr);
}

void InstallCalendar() {
    // Each calendar pane the main window asks for is a new TCalendarTab.
    SetCalendarPaneFactory([](TForm& window, TWinControl& tab, TMainWindowLink& main) {
        return std::unique_ptr<TCalendarPane>(new TCalendarTab(window, tab, main));
    });
}
