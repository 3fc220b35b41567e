/*
 * Builds and runs the interpretation child window. CreateControls places every control and wires
 * the events, and FormCreate then fills them from the main window's settings, horoscope and
 * language. The TInterpretation component fills the title boxes, book buttons, key-word label and
 * memo itself. It reports each selection through OnSelection, and Interpretation1Selection then
 * shows the matching notebook page and marks the point on the main wheel. The Select* methods let
 * other windows choose an entry. ShownTransit holds the transit whose curve is on the page, so
 * that resizes and period changes redraw it. ShowExtra switches a calendar mode, which swaps the
 * header, navigator and meters for the calendar's title edits, date line and house texts, filled
 * through the Set* methods.
 */
#include "interpretation_window.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "astro_utils.h"
#include "beep.h"
#include "buttons.h"
#include "chart.h"
#include "common_dialogs.h"
#include "containers.h"
#include "form_building.h"
#include "horoscope.h"
#include "interpretation.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "layout_controls.h"
#include "list_controls.h"
#include "main_window.h"
#include "menus.h"
#include "radio_button.h"
#include "radio_group.h"
#include "text_controls.h"
#include "transit_meters.h"
#include "wheel.h"
#include "window_slot.h"

namespace {

constexpr const char* SymbolFontName = "KIV Sans Serif";
constexpr int NavigatorButtonWidth = 30;
constexpr int NavigatorButtonHeight = 20;
constexpr int BookColumnWidth = 124;
// The most samples a transit curve gives; a wider meter stretches them.
constexpr int MaxCurveSamples = 1023;
constexpr TColor PaleYellow = 255 + 255 * 256 + 236 * 65536;

// The order must match the order in which CreateControls adds the notebook pages, since these
// values are used as page indexes.
enum TPageIndex { pgAspect, pgTransit, pgSymbol, pgRelation, pgEmpty };

// Font() hands out a font value, so it is changed and set back as a whole.
void SetFontColor(TControl* control, TColor color) {
    TFont font = control->Font();
    font.Color = color;
    control->SetFont(font);
}

// Each glyph label is a 40 by 40 box at top 8, in the symbol font at size 20. It starts empty;
// ShowGlyph gives it text and colour.
TLabel* PlaceGlyphLabel(TComponent* owner, TWinControl* page, const char* name, int left) {
    auto* label = PlaceControl<TLabel>(owner, page, name, 0, {left, 8, left + 40, 48});
    TFont font = label->Font();
    font.Name = SymbolFontName;
    font.SetSize(20);
    label->SetFont(font);
    return label;
}

// Selects on the wheel the natal point or angle that transit k of the chart aims at.
void SelectTransitTarget(TWheel& wheel, const THoroscope& h, int k) {
    // Only the target is used. When GetTransit fails, the wheel is left as it is.
    int planet = 0, step = 0, target = 0, start = 0, end = 0;
    if (!h.GetTransit(k, planet, step, target, start, end))
        return;
    // Targets up to 12 are selected as planets. Higher targets are axes counted from 100 in steps
    // of 3: 100 gives axis 1, 103 gives 2 and 109 gives 4.
    if (target <= 12)
        wheel.Select(true, htPlanet, target);
    else
        wheel.Select(true, htAxis, (target - 100) / 3 + 1);
}

std::string HouseNumber(int house) {
    return std::to_string(house);
}

} // namespace

// The deviation in arc minutes is turned into degrees, taken as a share of the step's reference
// orb, truncated and subtracted from 100. For example, 90' against an orb of 6° gives 1.5 / 6 =
// 25, so 75 percent. An exact aspect gives 100, and a deviation past the orb gives a negative
// number.
int AspectClosenessPercent(int step, double deviationArcMin) {
    return 100 - int(std::trunc(100 * (deviationArcMin / 60) / ReferenceOrb(step)));
}

TInterpWin::TInterpWin(TForm_KIV_Main& main) : TForm(&main), main_(main) {
    // The controls must exist before FormCreate, which reads and sets them.
    CreateControls();
    FormCreate();
}

TInterpWin::~TInterpWin() {
    // Everything that the pages' meters and the interpretation point at goes first.
    BeginDestruction();
    DestroyComponents();
    // The main window's slot is cleared only when it is empty or still holds this form, so a newer
    // interpretation window keeps its slot.
    if (!main_.FInterpWin || main_.FInterpWin.Form() == this)
        main_.FInterpWin.Set(nullptr);
}

TSpeedButton* TInterpWin::PlaceNavigatorButton(const char* name, int index, const char* caption) {
    // Buttons sit side by side, index times 30 pixels. Index 3 spans 90 to 120, the right edge of
    // the four-button navigator.
    const int left = index * NavigatorButtonWidth;
    auto* button = PlaceControl<TSpeedButton>(this, Navigator, name, 0,
                                              {left, 0, left + NavigatorButtonWidth, NavigatorButtonHeight}, caption);
    return button;
}

void TInterpWin::CreateControls() {
    SetName("InterpWin");
    // No caption token: the caption names the chart, also after the language changes.
    SetCaption("Interpretation");
    SetHelpContext(HelpNumber);
    SetFormStyle(fsMDIChild);
    // The first call sets the outer size to the design size. The second adds the frame that this
    // leaves: outer = 2 × design − client. For example, a design width of 560 with a client width
    // of 544 gives an outer width of 576, so the client area is exactly DesignWidth by
    // DesignHeight.
    SetBounds(0, 0, DesignWidth, DesignHeight);
    SetBounds(0, 0, 2 * DesignWidth - ClientWidth(), 2 * DesignHeight - ClientHeight());

    PanelHdr = PlaceControl<TPanel>(this, this, "PanelHdr", 0, {0, 0, DesignWidth, 26});
    PanelHdr->SetBevelOuter(bvNone);
    RadioButton3 = PlaceControl<TsfRadio>(this, PanelHdr, "RadioButton3", 702, {4, 3, 150, 23}, "Birth Analysis");
    RadioButton4 = PlaceControl<TsfRadio>(this, PanelHdr, "RadioButton4", 703, {158, 3, DesignWidth, 23},
                                          "Dynamic Analysis (1999-2002)");
    // The calendar pair shares the header with the two analysis buttons. FormCreate hides it, and
    // ShowExtra decides which pair is visible.
    m_calendar = PlaceControl<TRadioButton>(this, PanelHdr, "m_calendar", 0, {4, 3, 104, 23}, "Calendar");
    m_VT = PlaceControl<TRadioButton>(this, PanelHdr, "m_VT", 0, {110, 3, 230, 23}, "VT Window");

    Label1 = PlaceControl<TLabel>(this, this, "Label1", 367, {4, 32, 76, 48}, "&Main Title: ");
    Label2 = PlaceControl<TLabel>(this, this, "Label2", 366, {4, 59, 76, 75}, "S&ub Title: ");
    ComboBox1 = PlaceControl<TComboBox>(this, this, "ComboBox1", 0, {80, 28, 431, 51});
    ComboBox2 = PlaceControl<TComboBox>(this, this, "ComboBox2", 0, {80, 55, 556, 78});
    for (TComboBox* box : {ComboBox1, ComboBox2}) {
        box->SetStyle(csDropDownList);
        box->SetDropDownCount(16);
    }
    Label1->SetFocusControl(ComboBox1);
    Label2->SetFocusControl(ComboBox2);
    // The calendar's title edits lie exactly over the two combo boxes; ShowExtra shows only one of
    // each pair.
    calmtitle = PlaceControl<TEdit>(this, this, "calmtitle", 0, {80, 28, 431, 51});
    calstitle = PlaceControl<TEdit>(this, this, "calstitle", 0, {80, 55, 556, 78});

    Navigator = PlaceControl<TPanel>(this, this, "Navigator", 0, {434, 28, 434 + 4 * NavigatorButtonWidth, 48});
    Navigator->SetBevelOuter(bvNone);
    SpeedButton_Nvg_First = PlaceNavigatorButton("SpeedButton_Nvg_First", 0, "|\u25c0");
    SpeedButton_Nvg_Previous = PlaceNavigatorButton("SpeedButton_Nvg_Previous", 1, "\u25c0");
    SpeedButton_Nvg_Next = PlaceNavigatorButton("SpeedButton_Nvg_Next", 2, "\u25b6");
    SpeedButton_Nvg_Last = PlaceNavigatorButton("SpeedButton_Nvg_Last", 3, "\u25b6|");
    // The date line starts over the navigator. In calendar mode LayoutControls moves it to the
    // navigator's right.
    topDate = PlaceControl<TLabel>(this, this, "topDate", 0, {434, 28, 556, 48}, "Date");
    TFont bold = topDate->Font();
    bold.Style |= fsBold;
    topDate->SetFont(bold);

    Label3 = PlaceControl<TLabel>(this, this, "Label3", 365, {4, 86, 76, 102}, "&Key Word: ");
    PanelKW = PlaceControl<TPanel>(this, this, "PanelKW", 0, {80, 81, 556, 106});
    PanelKW->SetBevelOuter(bvLowered);
    Label5 = PlaceControl<TLabel>(this, PanelKW, "Label5", 0, {4, 3, 472, 19});
    Label5->SetAutoSize(false);

    Notebook = PlaceControl<TNotebook>(this, this, "Notebook", 0, {0, 112, DesignWidth, 202});
    // Pages are added in TPageIndex order.
    for (const char* page : {"Aspect", "Transit", "Symbol", "Relation", "Empty"})
        Notebook->Pages().Add(page);
    TWinControl* aspectPage = Notebook->Page(pgAspect);
    Label10 = PlaceGlyphLabel(this, aspectPage, "Label10", BookColumnWidth + 8);
    Label12 = PlaceGlyphLabel(this, aspectPage, "Label12", BookColumnWidth + 48);
    Label11 = PlaceGlyphLabel(this, aspectPage, "Label11", BookColumnWidth + 88);
    Label8 = PlaceGlyphLabel(this, Notebook->Page(pgSymbol), "Label8", BookColumnWidth + 8);
    Label4 = PlaceGlyphLabel(this, Notebook->Page(pgRelation), "Label4", BookColumnWidth + 8);
    Label9 = PlaceGlyphLabel(this, Notebook->Page(pgRelation), "Label9", BookColumnWidth + 48);

    ExtRadioGroup1 = PlaceControl<TsfRadioGroup>(this, this, "ExtRadioGroup1", 0, {4, 106, BookColumnWidth, 200});

    Memo = PlaceControl<TMemo>(this, this, "Memo", 0, {4, 206, 556, 350});
    Memo->SetReadOnly(true);
    Memo->SetWordWrap(true);
    Memo->SetScrollBars(ssVertical);

    houseText = PlaceControl<TEdit>(this, this, "houseText", 0, {4, 206, 534, 227});
    houseText->SetReadOnly(true);
    showHText = PlaceControl<TBitBtn>(this, this, "showHText", 0, {534, 206, 556, 227}, "...");
    hdisplay = PlaceControl<TMemo>(this, this, "hdisplay", 0, {4, 226, 556, 316});
    hdisplay->SetReadOnly(true);
    hdisplay->SetWordWrap(true);
    hdisplay->SetColor(PaleYellow);
    TFont navyBold = hdisplay->Font();
    navyBold.Color = clNavy;
    navyBold.Style |= fsBold;
    hdisplay->SetFont(navyBold);

    // The week chart covers the notebook area to the right of the book column. Its left axis runs
    // from 0 to 10. It stays hidden until ShowWeekChart.
    weeklyChart = PlaceControl<TChart>(this, this, "weeklyChart", 0, {BookColumnWidth, 112, 556, 202});
    weeklyChart->SetLeftAxisRange(0, 10);
    Series1 = new TAreaSeries(this);
    Series1->SetName("Series1");
    Series1->SetParentChart(weeklyChart);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    Skrifttype1 = new TMenuItem(this);
    Skrifttype1->SetName("Skrifttype1");
    Skrifttype1->SetTag(262);
    Skrifttype1->SetCaption("Font...");
    Baggrundsfarve1 = new TMenuItem(this);
    Baggrundsfarve1->SetName("Baggrundsfarve1");
    Baggrundsfarve1->SetTag(263);
    Baggrundsfarve1->SetCaption("Background Color...");
    for (TMenuItem* item : {Skrifttype1, Baggrundsfarve1}) {
        DrawWithMainWindow(*item);
        PopupMenu1->Items()->Add(item);
    }

    // The component writes its texts into the controls handed to it here. This window only fills
    // the notebook pages and the wheel, from OnSelection.
    Interpretation1 = new TInterpretation(this);
    Interpretation1->SetName("Interpretation1");
    Interpretation1->HardCopy = true;
    Interpretation1->SetMainTitleBox(ComboBox1);
    Interpretation1->SetSubTitleBox(ComboBox2);
    Interpretation1->SetBookButtons(ExtRadioGroup1);
    Interpretation1->SetAttitudeLabel(Label5);
    Interpretation1->SetInterpMemo(Memo);
    Interpretation1->SetBirthButton(RadioButton3);
    Interpretation1->SetPeriodButton(RadioButton4);
    Interpretation1->OnSelection = [this](TObject* sender, TSelectType type, int ref) {
        Interpretation1Selection(sender, type, ref);
    };

    TransitMeter1 = PlaceControl<TTransitMeter>(this, Notebook->Page(pgTransit), "TransitMeter1", 0,
                                                {BookColumnWidth + 4, 4, 556, 84});
    // These are design years only; SetPeriod replaces them with the chart's period.
    TransitMeter1->SetFromYear(1999);
    TransitMeter1->SetToYear(2002);
    TransitMeter1->OnUserHit = [this](TObject* sender, int date) { TransitMeter1UserHit(sender, date); };
    AspectMeter1 = PlaceControl<TAspectMeter>(this, aspectPage, "AspectMeter1", 0,
                                              {BookColumnWidth + 140, 8, BookColumnWidth + 157, 61});
    // A right click on either meter opens the colour dialog through MeterMouseDown.
    for (TControl* meter : std::initializer_list<TControl*>{TransitMeter1, AspectMeter1})
        meter->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            MeterMouseDown(s, b, sh, x, y);
        };

    // First and Last have no calendar branch; ShowExtra hides them in calendar mode.
    SpeedButton_Nvg_First->OnClick = [this](TObject*) {
        Interpretation1->First();
        ShowNavigatorPosition();
    };
    SpeedButton_Nvg_Last->OnClick = [this](TObject*) {
        Interpretation1->Last();
        ShowNavigatorPosition();
    };
    SpeedButton_Nvg_Previous->OnClick = [this](TObject*) {
        // In calendar mode Previous and Next only hand the step to OnStepDays (false back, true
        // forward). Without a handler they do nothing, and the navigator state is left alone.
        if (m_calendar->Checked()) {
            if (OnStepDays)
                OnStepDays(false);
            return;
        }
        Interpretation1->Previous();
        ShowNavigatorPosition();
    };
    SpeedButton_Nvg_Next->OnClick = [this](TObject*) {
        if (m_calendar->Checked()) {
            if (OnStepDays)
                OnStepDays(true);
            return;
        }
        Interpretation1->Next();
        ShowNavigatorPosition();
    };
    // The component rebuilds its table for the analysis clicked, which then opens like a new
    // window's. A switch it makes itself, while busy, belongs to a selection that shows its own page.
    for (TsfRadio* button : {RadioButton3, RadioButton4})
        button->OnClick = [this, rebuild = button->OnClick](TObject* sender) {
            // rebuild is the handler the component installed through SetBirthButton and
            // SetPeriodButton, captured when this loop runs. The loop must therefore stay after
            // those calls, since an empty std::function throws when called.
            rebuild(sender);
            if (!Interpretation1->Busy())
                ShowTableStart();
        };
    Memo->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        MemoMouseDown(s, b, sh, x, y);
    };
    Memo->OnKeyDown = [this](TObject* s, TKeyCode& key, TShiftState shift) { MemoKeyDown(s, key, shift); };
    Skrifttype1->OnClick = [this](TObject* s) { Skrifttype1Click(s); };
    Baggrundsfarve1->OnClick = [this](TObject* s) { Baggrundsfarve1Click(s); };
    showHText->OnClick = [this](TObject* s) { showHTextClick(s); };
    showHText->OnExit = [this](TObject* s) { showHTextExit(s); };
    hdisplay->OnExit = [this](TObject* s) { hdisplayExit(s); };
    m_VT->OnClick = [this](TObject* s) { m_VTClick(s); };
    weeklyChart->OnClickSeries = [this](TChart*, TAreaSeries*, int index, TMouseButton, TShiftState, int, int) {
        // Only the index of the clicked point is passed on, to pick the stored day.
        weeklyChartClickSeries(index);
    };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    // caFree frees the form on close, so the destructor runs then.
    OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
}

void TInterpWin::FormCreate() {
    TKivSetup& settings = main_.Settings();
    const std::string code = main_.KIV_Language->GetCountry().str();
    // Only the UK and DK country codes change these captions; any other code keeps the design
    // captions.
    if (code == "UK" || code == "DK") {
        const bool english = code == "UK";
        m_VT->SetCaption(english ? "Horoscope" : "Horoskop");
        m_calendar->SetCaption(english ? "Calendar" : "Kalender");
        topDate->SetCaption(english ? "Date" : "Dato");
    }
    // The window starts outside calendar mode, with every calendar control hidden.
    calendarMode_ = false;
    for (TControl* hidden : std::initializer_list<TControl*>{m_calendar, m_VT, topDate, calmtitle, calstitle,
                                                             houseText, showHText, hdisplay, weeklyChart})
        hidden->SetVisible(false);
    TransitMeter1->SetForeColor(settings.GraphColor);
    AspectMeter1->SetForeColor(settings.GraphColor);

    Interpretation1->DebugMode = settings.Database;
    Interpretation1->SetHoroscope(main_.KIV_Horoscope_1);
    Interpretation1->FHoroscope2 = main_.KIV_Horoscope_2;
    Interpretation1->SetLanguage(main_.KIV_Language);
    // The book events are bound only when a data collection exists.
    if (DataCollection)
        BindBookEvents(*Interpretation1, *DataCollection);

    for (TLabel* label : {Label10, Label11, Label12, Label8})
        label->SetCaption("");
    AspectMeter1->SetProgress(0);
    // ShowNonTransitPage also clears ShownTransit, so the SetPeriod call below draws no curve.
    ShowNonTransitPage(pgEmpty);
    SetPeriod();

    // A stored placement is restored only when it is valid and the main window is not loading, and
    // the result is stored back.
    if (!main_.Loading && settings.Windows.Interpretation.Valid)
        settings.Windows.Interpretation = RestoreFormPlacement(*this, settings.Windows.Interpretation);
    // The stored background, white unless the user chose another.
    Memo->SetColor(settings.InterpBackgroundColor);
    settings.InterpFont = ExchangeControlFont(*Memo, settings.InterpFont);

    const THoroscope* h = main_.KIV_Horoscope_1;
    // Birth analysis is chosen only for an active first horoscope; otherwise the component keeps
    // its type.
    if (h && h->Active())
        Interpretation1->SetInterptype(itBirthAnalysis);

    main_.KIV_Language->TranslateForm(*this);
    // The translation gives the button its bare title.
    CaptionPeriodButton();
    // The navigator's width is taken once, after translation, and LayoutControls sizes the main
    // title with it.
    navigatorWidth_ = Navigator->Width();
    // ArrangeHeader sets the tops that LayoutControls reads, so it comes first.
    ArrangeHeader();
    LayoutControls();

    SetFontColor(ComboBox1, clRed);
    SetFontColor(calmtitle, clRed);
    SetFontColor(ComboBox2, clGreen);
    SetFontColor(calstitle, clGreen);
    SetFontColor(Label5, clNavy);
    RadioButton4->SetEnabled(true);

    // The start-up person names the window only while start-up opens it on their chart; later
    // the window shows the chart it is opened for.
    if (main_.Loading && main_.StartsWithStartupPerson())
        SetCaption(settings.Startup.PersonF + " " + settings.Startup.PersonL);
    else
        SetCaption(main_.ChildCaption());
    ShowNavigatorPosition();
}

void TInterpWin::SetHoroscope(THoroscope* horoscope) {
    // The same horoscope returns early: the table is not rebuilt and the shown entry stays.
    if (Interpretation1->Horoscope() == horoscope)
        return;
    Interpretation1->SetHoroscope(horoscope);
    ShowBirthAnalysis();
}

void TInterpWin::ShowBirthAnalysis() {
    const THoroscope* h = Interpretation1->Horoscope();
    // A missing or inactive horoscope gives itNone.
    Interpretation1->SetInterptype(h && h->Active() ? itBirthAnalysis : itNone);
    ShowTableStart();
}

void TInterpWin::Rebuild() {
    // The component is given the type it already has, so it builds its table again for the current
    // analysis.
    Interpretation1->SetInterptype(Interpretation1->Interptype());
    CaptionPeriodButton();
    ShowTableStart();
}

void TInterpWin::ShowTableStart() {
    // The rebuilt table shows its first entry: no picture yet, and no curve of an entry gone.
    ShowNonTransitPage(pgEmpty);
    ShowNavigatorPosition();
}

void TInterpWin::CaptionPeriodButton() {
    // Without a horoscope the caption stays as it is.
    if (const THoroscope* h = Interpretation1->Horoscope())
        RadioButton4->SetCaption(DynamicAnalysisCaption(*main_.KIV_Language, PeriodSpan(*h)));
}

TWheel* TInterpWin::ComputedWheel() const {
    // As gives nullptr when the wheel slot holds no wheel-window link. A wheel whose horoscope is
    // missing or inactive also counts as none, so selections then leave the wheel alone.
    auto* link = main_.FWheelWin.As<TWheelWindowLink>();
    TWheel* wheel = link ? link->MainWheel() : nullptr;
    return wheel && wheel->Horoscope() && wheel->Horoscope()->Active() ? wheel : nullptr;
}

bool TInterpWin::IsColourMode() const {
    // Glyphs are coloured only while a wheel is shown and not in black and white; otherwise they
    // are drawn in clBtnShadow grey.
    auto* link = main_.FWheelWin.As<TWheelWindowLink>();
    const TWheel* wheel = link ? link->MainWheel() : nullptr;
    return wheel && !wheel->BW();
}

TColor TInterpWin::GlyphColor(TColor colour) const {
    return IsColourMode() ? colour : clBtnShadow;
}

TColor TInterpWin::SignColor(int sign) const {
    auto* link = main_.FWheelWin.As<TWheelWindowLink>();
    const TWheel* wheel = link ? link->MainWheel() : nullptr;
    // Sign colours come from the wheel itself, with the same grey fallback.
    return wheel && !wheel->BW() ? wheel->GetSignColor(sign) : clBtnShadow;
}

void TInterpWin::ShowGlyph(TLabel* label, const std::string& text, TColor colour) {
    SetFontColor(label, colour);
    label->SetCaption(text);
}

void TInterpWin::ShowAspectPage(int k) {
    int a = 0, b = 0, step = 0;
    double deviation = 0;
    const THoroscope* h = Interpretation1->Horoscope();
    // When the aspect cannot be read, the glyphs are emptied and the gauge set to 0, but the
    // aspect page is still shown.
    if (h && h->GetAspect(k, a, b, step, deviation)) {
        ShowGlyph(Label10, GlyphText(TLanguageTexts::GetPointGlyph(a)), GlyphColor(clBlue));
        ShowGlyph(Label11, GlyphText(TLanguageTexts::GetPointGlyph(b)), GlyphColor(clBlue));
        ShowGlyph(Label12, GlyphText(TLanguageTexts::GetAspectGlyph(step)), GlyphColor(clNavy));
        AspectMeter1->SetProgress(AspectClosenessPercent(step, deviation));
    } else {
        for (TLabel* label : {Label10, Label11, Label12})
            label->SetCaption("");
        AspectMeter1->SetProgress(0);
    }
    ShowNonTransitPage(pgAspect);
}

void TInterpWin::ShowTransitCurve(int k) {
    THoroscope* h = Interpretation1->Horoscope();
    // The width is capped by the meter's column limit, and the sample count also by
    // MaxCurveSamples. Where more columns than samples are shown, neighbouring columns share a
    // sample through x * samples / columns. For example, with 1500 columns column 1499 reads
    // sample 1022, the last one.
    const int columns = std::min(TransitMeter1->AreaWidth(), TTransitMeter::MaxColumns);
    const int samples = std::min(columns, MaxCurveSamples);
    // max guards against a negative width; a width below one column then leads to the empty page.
    std::vector<double> values(std::size_t(std::max(samples, 0)));
    if (!h || k < 0 || columns < 1 || !h->GetTransitCurve(k, std::uint16_t(samples), values)) {
        // The empty page is set directly rather than through ShowNonTransitPage, so ShownTransit
        // is kept and a later resize or period change tries the curve again.
        Notebook->SetPageIndex(pgEmpty);
        return;
    }
    // With the meter switched off, the values are taken without a redraw for each column;
    // switching it on again shows them.
    TransitMeter1->SetActive(false);
    for (int x = 0; x < columns; ++x)
        TransitMeter1->SetValue(x, values[std::size_t(x * samples / columns)]);
    TransitMeter1->SetActive(true);
    Notebook->SetPageIndex(pgTransit);
}

void TInterpWin::ShowNonTransitPage(int page) {
    // Every other page forgets the transit, so later resizes and period changes draw no curve over
    // it.
    ShownTransit = -1;
    Notebook->SetPageIndex(page);
}

void TInterpWin::ShowSymbolPage(TSelectType type, int n) {
    switch (type) {
    case stPlanet:
        // Planet and sign numbers are 1-based, while the glyph tables start at 0. A house or cusp
        // is shown as its number.
        ShowGlyph(Label8, GlyphText(TLanguageTexts::GetPlanetGlyph(n - 1)), GlyphColor(clBlue));
        break;
    case stSign:
        ShowGlyph(Label8, GlyphText(TLanguageTexts::GetSignGlyph(n - 1)), SignColor(n));
        break;
    default:
        ShowGlyph(Label8, HouseNumber(n), GlyphColor(clGreen));
        break;
    }
    ShowNonTransitPage(pgSymbol);
}

void TInterpWin::ShowRelationPage(TSelectType type, int a, int b) {
    switch (type) {
    case stPlanetInHouse:
        ShowGlyph(Label4, GlyphText(TLanguageTexts::GetPlanetGlyph(a - 1)), GlyphColor(clBlue));
        ShowGlyph(Label9, HouseNumber(b), GlyphColor(clGreen));
        break;
    case stPlanetInSign:
        ShowGlyph(Label4, GlyphText(TLanguageTexts::GetPlanetGlyph(a - 1)), GlyphColor(clBlue));
        ShowGlyph(Label9, GlyphText(TLanguageTexts::GetSignGlyph(b - 1)), SignColor(b));
        break;
    default: {
        // Cusps 1, 4, 7 and 10 are the angles and are drawn blue like planets; the other cusps are
        // green like houses.
        const bool angle = a == 1 || a == 4 || a == 7 || a == 10;
        ShowGlyph(Label4, TLanguageTexts::GetCuspLabel(a), GlyphColor(angle ? clBlue : clGreen));
        ShowGlyph(Label9, GlyphText(TLanguageTexts::GetSignGlyph(b - 1)), SignColor(b));
        break;
    }
    }
    ShowNonTransitPage(pgRelation);
}

void TInterpWin::ShowNavigatorPosition() {
    // In calendar mode Previous and Next step the calendar's days.
    const bool before = calendarMode_ || Interpretation1->HasEntryBefore();
    const bool after = calendarMode_ || Interpretation1->HasEntryAfter();
    SpeedButton_Nvg_First->SetEnabled(before);
    SpeedButton_Nvg_Previous->SetEnabled(before);
    SpeedButton_Nvg_Next->SetEnabled(after);
    SpeedButton_Nvg_Last->SetEnabled(after);
}

void TInterpWin::ShowSelectedEntry(bool found) {
    // Without an entry the entry shown stays, and the page that belongs to it.
    if (!found)
        return;
    // The page follows the entry that the component now shows, not the requested one.
    const TEntryPoint point = Interpretation1->EntryPoint(Interpretation1->ShownEntry());
    ShowSelectionPage(point.Type, point.Ref);
    ShowNavigatorPosition();
}

void TInterpWin::SelectAspect(int k) {
    ShowSelectedEntry(Interpretation1->SelectAspect(k));
}

void TInterpWin::SelectTransit(int k) {
    // A negative point means not found: the computer beeps and the shown entry stays. A positive
    // point also marks its target on the wheel, read from the first horoscope; zero shows the
    // entry without touching the wheel.
    const int point = Interpretation1->SelectTransit(k);
    // A choice of the speed bar's transit list that finds nothing says so, as a house period does.
    if (point < 0)
        Beep();
    ShowSelectedEntry(point >= 0);
    if (TWheel* wheel = ComputedWheel(); point > 0 && wheel)
        SelectTransitTarget(*wheel, *main_.KIV_Horoscope_1, k);
}

void TInterpWin::ShowPointEntry(bool found, TSelectType type, int n) {
    if (!found)
        return;
    ShowSymbolPage(type, n);
    ShowNavigatorPosition();
}

void TInterpWin::SelectPlanet(int p) {
    ShowPointEntry(Interpretation1->SelectPlanet(p), stPlanet, p);
}

void TInterpWin::SelectSign(int s) {
    ShowPointEntry(Interpretation1->SelectSign(s), stSign, s);
}

void TInterpWin::SelectHouse(int h) {
    ShowPointEntry(Interpretation1->SelectHouse(h), stHouse, h);
}

void TInterpWin::SelectCusp(int c) {
    // The cusp is selected as a house, but its page is shown as a cusp: a green number.
    ShowPointEntry(Interpretation1->SelectHouse(c), stCusp, c);
}

void TInterpWin::SelectPlanetInHouse(int p, int h) {
    ShowSelectedEntry(Interpretation1->SelectPlanetInHouse(p, h));
}

void TInterpWin::SelectPlanetInSign(int p, int s) {
    ShowSelectedEntry(Interpretation1->SelectPlanetInSign(p, s));
}

void TInterpWin::SelectCuspInSign(int c, int s) {
    ShowSelectedEntry(Interpretation1->SelectCuspInSign(c, s));
}

void TInterpWin::SelectPeriod(int FromDate, int Kind, int House) {
    ShowSelectedEntry(Interpretation1->SelectPeriod(FromDate, Kind, House));
}

void TInterpWin::SetPeriod() {
    const THoroscope* h = Interpretation1->Horoscope();
    if (!h)
        return;
    // The meter's switch is saved and restored, so a meter that was switched off stays off.
    const bool active = TransitMeter1->Active();
    TransitMeter1->SetActive(false);
    // The chart's period, which refuses the years that the settings may hold beyond its table.
    // Each write may move the other year; after the later year the earlier one is free to fit.
    TransitMeter1->SetToYear(h->ToYear());
    TransitMeter1->SetFromYear(h->FromYear());
    TransitMeter1->SetActive(active);
    // The period moved the columns' dates, so the shown curve is sampled again.
    if (ShownTransit >= 0)
        ShowTransitCurve(ShownTransit);
}

void TInterpWin::ShowSelectionPage(TSelectType SelType, int Ref) {
    // Ref packs two numbers as a × 256 + b. For example, planet 3 in house 7 is 775, which gives a
    // = 3 and b = 7. Single points use only b, while transits and aspects use the whole Ref as
    // their index.
    const int a = Ref / 256;
    const int b = Ref % 256;
    switch (SelType) {
    case stTransit:
        // The transit is recorded before drawing and stays recorded even when its curve cannot be
        // read.
        ShownTransit = Ref;
        ShowTransitCurve(Ref);
        break;
    case stAspect:
        ShowAspectPage(Ref);
        break;
    case stPlanetInSign:
    case stPlanetInHouse:
    case stCuspInSign:
        ShowRelationPage(SelType, a, b);
        break;
    case stPlanet:
    case stSign:
    case stHouse:
    case stCusp:
        ShowSymbolPage(SelType, b);
        break;
    default:
        ShowNonTransitPage(pgEmpty);
        break;
    }
}

void TInterpWin::Interpretation1Selection(TObject*, TSelectType SelType, int Ref) {
    ShowSelectionPage(SelType, Ref);
    ShowNavigatorPosition();
    // The page is always updated, while the wheel is updated only when a computed wheel is shown.
    TWheel* wheel = ComputedWheel();
    if (!wheel)
        return;
    const int a = Ref / 256;
    const int b = Ref % 256;
    switch (SelType) {
    case stTransit:
        SelectTransitTarget(*wheel, *wheel->Horoscope(), Ref);
        break;
    case stAspect:
        wheel->Select(true, htAspect, Ref);
        break;
    case stPlanetInSign:
        // The sign or house is marked first, with true, and the planet follows with false.
        wheel->Select(true, htSign, b);
        wheel->Select(false, htPlanet, a);
        break;
    case stPlanetInHouse:
        wheel->Select(true, htHouse, b);
        wheel->Select(false, htPlanet, a);
        break;
    case stPlanet:
    case stSign:
    case stHouse:
    case stCusp: {
        const TWheelHitType hit = SelType == stPlanet ? htPlanet
                                  : SelType == stSign ? htSign
                                  : SelType == stHouse ? htHouse
                                                       : htCusp;
        wheel->Select(true, hit, b);
        break;
    }
    case stCuspInSign:
        wheel->Select(true, htSign, b);
        // Angle cusps map to axes by a / 3 + 1: 1 gives 1, 4 gives 2, 7 gives 3 and 10 gives 4.
        // Other cusps are selected as cusps.
        if (a == 1 || a == 4 || a == 7 || a == 10)
            wheel->Select(false, htAxis, a / 3 + 1);
        else
            wheel->Select(false, htCusp, a);
        break;
    default:
        // Any other selection stops the wheel's blinking.
        wheel->SetBlinking(false);
        break;
    }
}

void TInterpWin::ArrangeHeader() {
    // The header is as tall as the birth button plus 6. The dynamic button runs from 8 pixels
    // right of it to the client edge, at least 1 pixel wide.
    PanelHdr->SetBounds(0, 0, ClientWidth(), RadioButton3->Height() + 6);
    const int radioLeft = RadioButton3->Left() + RadioButton3->Width() + 8;
    RadioButton4->SetBounds(radioLeft, RadioButton4->Top(), std::max(1, ClientWidth() - radioLeft),
                            RadioButton4->Height());
    // The rows stack down from the header. The first row is 2 pixels below it, the second is the
    // first combo's height plus 4 lower, the key-word panel is 3 lower again, and the notebook is
    // 6 below the panel.
    const int row1 = PanelHdr->Top() + PanelHdr->Height() + 2;
    for (TControl* control : std::initializer_list<TControl*>{ComboBox1, calmtitle, Navigator})
        control->SetTop(row1);
    const int row2 = row1 + ComboBox1->Height() + 4;
    for (TControl* control : std::initializer_list<TControl*>{ComboBox2, calstitle})
        control->SetTop(row2);
    PanelKW->SetTop(row2 + ComboBox2->Height() + 3);
    PanelKW->SetHeight(Label5->Top() + Label3->Height() + 6);
    const int belowKeyWords = PanelKW->Top() + PanelKW->Height();
    ExtRadioGroup1->SetTop(belowKeyWords);
    Notebook->SetTop(belowKeyWords + 6);
    Memo->SetTop(ExtRadioGroup1->Top() + ExtRadioGroup1->Height() + 4);
    Label1->SetTop(row1 + 4);
    Label2->SetTop(row2 + 4);
    Label3->SetTop(PanelKW->Top() + 4);
}

void TInterpWin::LayoutControls() {
    const int w = ClientWidth();
    const int h = ClientHeight();
    // A short, wide client (under 171 high and over 260 wide) puts the memo in a right-hand
    // column, with a left column of min(300, w / 2). For example, 800 by 150 gives a = 300 and 400
    // by 150 gives 200; otherwise a is the full width.
    const bool wide = h < 171 && w > 260;
    const int a = wide ? std::min(300, w / 2) : w;

    Notebook->SetWidth(std::max(1, a - Notebook->Left()));
    const int rowWidth = std::max(120, a - 5 - PanelKW->Left());
    for (TControl* control : std::initializer_list<TControl*>{PanelKW, ComboBox2, calstitle})
        control->SetWidth(rowWidth);
    Label5->SetWidth(std::max(1, PanelKW->Width() - 8));
    // In calendar mode the date line follows the navigator in the first row, so the title gives up
    // the room the date needs instead of lying under the buttons.
    const int dateRoom = calendarMode_ ? topDate->Width() + 3 : 0;
    // The main title gets the second row's width less the navigator, a 3-pixel gap and, in
    // calendar mode, the date's room. For example, a 476-pixel row with a 120-pixel navigator
    // leaves 353 outside calendar mode.
    const int titleWidth = std::max(1, ComboBox2->Width() - navigatorWidth_ - 3 - dateRoom);
    ComboBox1->SetWidth(titleWidth);
    calmtitle->SetWidth(titleWidth);
    const int navigatorLeft = ComboBox1->Left() + ComboBox1->Width() + 3;
    Navigator->SetBounds(navigatorLeft, ComboBox1->Top(), Navigator->Width(), Navigator->Height());
    const int navigatorRight = navigatorLeft + Navigator->Width();
    // Outside calendar mode the date stays hidden at the navigator's left.
    topDate->SetBounds(calendarMode_ ? navigatorRight + 3 : navigatorLeft, ComboBox1->Top(), topDate->Width(),
                       topDate->Height());
    const int firstRowRight = calendarMode_ ? topDate->Left() + topDate->Width() : navigatorRight;

    const int notebookBottom = Notebook->Top() + Notebook->Height();
    if (wide) {
        const int left = firstRowRight + 7;
        const int top = ComboBox1->Top() + 21;
        // In the wide layout the memo starts 7 pixels right of the first row, 21 below its top,
        // and reaches to 5 pixels from the client's right and bottom edges.
        Memo->SetBounds(left, top, std::max(1, w - 5 - left), std::max(1, h - 5 - top));
        Memo->SetVisible(true);
        houseText->SetBounds(left, ComboBox1->Top(), std::max(1, w - 5 - left - 22), 21);
        showHText->SetBounds(w - 5 - 22, ComboBox1->Top(), 22, 21);
    } else {
        // The memo hides when the client is 170 or less high or the column 30 or less wide.
        // Calendar mode leaves 25 pixels below the notebook for the 21-pixel house line.
        Memo->SetVisible(h > 170 && a > 30);
        const int top = notebookBottom + (calendarMode_ ? 25 : 4);
        Memo->SetBounds(4, top, std::max(1, a - 5 - 4), std::max(1, h - 5 - top));
        houseText->SetBounds(4, notebookBottom + 4, std::max(1, a - 22 - 4), 21);
        showHText->SetBounds(a - 22, notebookBottom + 4, 22 - 5, 21);
        // The long house text is placed only in the narrow layout.
        hdisplay->SetBounds(4, notebookBottom + 24, std::max(1, a - 5 - 4), 90);
    }
    // The calendar's boxes show only in calendar mode, in either layout.
    houseText->SetVisible(calendarMode_);
    showHText->SetVisible(calendarMode_);

    const int meterRight = PanelKW->Left() + PanelKW->Width();
    // The meter's left is measured inside the notebook page, so the notebook's left is subtracted
    // as well to end the meter at the key-word panel's right edge.
    TransitMeter1->SetWidth(std::max(1, meterRight - Notebook->Left() - TransitMeter1->Left()));
    // The chart reaches past the meter, but never out of its column.
    const int chartRight = std::min(meterRight + 125, wide ? a : w - 5);
    weeklyChart->SetBounds(weeklyChart->Left(), Notebook->Top(), std::max(1, chartRight - weeklyChart->Left()),
                           Notebook->Height());
    // The width and with it the column count changed, so the shown curve is sampled again.
    if (ShownTransit >= 0)
        ShowTransitCurve(ShownTransit);
}

void TInterpWin::StorePlacement() {
    TKivSetup& settings = main_.Settings();
    // The placement is saved on every resize.
    settings.Windows.Interpretation = SaveFormPlacement(this, settings.Windows.Interpretation);
}

void TInterpWin::FormResize(TObject*) {
    // The header first: the dynamic-analysis button reaches to the right edge at every width.
    ArrangeHeader();
    LayoutControls();
    StorePlacement();
}

void TInterpWin::ApplyMemoFont() {
    TKivSetup& settings = main_.Settings();
    settings.InterpFont = ExchangeControlFont(*Memo, settings.InterpFont);
}

void TInterpWin::FormActivate(TObject*) {
    // Activation brings back the period caption, which a meter hit may have replaced with a date.
    CaptionPeriodButton();
    ApplyMemoFont();
}

void TInterpWin::TransitMeter1UserHit(TObject*, int Date) {
    // The date under the meter's cursor takes the period's place in the button caption until
    // CaptionPeriodButton restores it.
    RadioButton4->SetCaption(
        DynamicAnalysisCaption(*main_.KIV_Language, YMDToDateText(Date, Interpretation1->DateFormats)));
}

void TInterpWin::MeterMouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
    // Only the right button opens the dialog. A cancelled dialog changes nothing; otherwise both
    // meters and the settings take the new colour.
    if (Button != mbRight)
        return;
    TKivSetup& settings = main_.Settings();
    main_.ColorDialog->SetColor(settings.GraphColor);
    if (!main_.ColorDialog->Execute())
        return;
    settings.GraphColor = main_.ColorDialog->Color();
    TransitMeter1->SetForeColor(settings.GraphColor);
    AspectMeter1->SetForeColor(settings.GraphColor);
}

void TInterpWin::MemoMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != mbRight)
        return;
    // The popup opens at the screen position of the click.
    const TPoint p = Memo->ClientToScreen({X, Y});
    PopupMenu1->Popup(p.X, p.Y);
}

void TInterpWin::MemoKeyDown(TObject*, TKeyCode& Key, TShiftState Shift) {
    // The texts are the publisher's: they are not handed out through the clipboard.
    if (Shift.Contains(ssCtrl) && (Key == 'C' || Key == 'c'))
        Key = 0;
}

void TInterpWin::Skrifttype1Click(TObject*) {
    TFontDialog& dialog = *main_.FontDialog1;
    dialog.SetFont(Memo->Font());
    if (!dialog.Execute())
        return;
    Memo->SetFont(dialog.Font());
    TKivSetup& settings = main_.Settings();
    settings.InterpFont = GetControlFont(*Memo, settings.InterpFont);
}

void TInterpWin::Baggrundsfarve1Click(TObject*) {
    TColorDialog& dialog = *main_.ColorDialog;
    dialog.SetColor(Memo->Color());
    if (!dialog.Execute())
        return;
    Memo->SetColor(dialog.Color());
    main_.Settings().InterpBackgroundColor = dialog.Color();
}

void TInterpWin::showHTextClick(TObject*) {
    hdisplay->SetVisible(!hdisplay->Visible());
}

void TInterpWin::showHTextExit(TObject*) {
    // Leaving the "..." button hides the long text unless focus moved into that text. The text
    // hides itself in turn when it loses focus.
    if (!hdisplay->Focused())
        hdisplay->SetVisible(false);
}

void TInterpWin::hdisplayExit(TObject*) {
    hdisplay->SetVisible(false);
}

void TInterpWin::m_VTClick(TObject*) {
    // Clicking the horoscope button leaves calendar mode.
    ShowExtra(0);
}

void TInterpWin::ShowExtra(int Value) {
    // Only Value 1 enters calendar mode; every other value leaves it. Entering while already in
    // calendar mode runs again.
    const bool on = Value == 1;
    // Leaving calendar mode shows the first entry in the second book: outside it, what is shown stays.
    if (!on && !calendarMode_)
        return;
    weeklyChart->SetVisible(false);
    m_calendar->SetVisible(on);
    m_VT->SetVisible(on);
    if (on)
        m_calendar->SetChecked(true);
    else
        m_VT->SetChecked(true);
    for (TControl* control : std::initializer_list<TControl*>{topDate, houseText, showHText, calmtitle, calstitle})
        control->SetVisible(on);
    for (TControl* control : std::initializer_list<TControl*>{SpeedButton_Nvg_First, SpeedButton_Nvg_Last,
                                                              TransitMeter1, AspectMeter1, ExtRadioGroup1,
                                                              RadioButton3, RadioButton4, ComboBox1, ComboBox2})
        control->SetVisible(!on);
    Label4->SetVisible(true);
    Label9->SetVisible(true);
    // The mode is set before LayoutControls, which reads it.
    calendarMode_ = on;
    LayoutControls();
    // The first entry is chosen only when leaving calendar mode.
    if (!on)
        Interpretation1->First();
    ShowNavigatorPosition();
    ExtRadioGroup1->SetItemIndex(1);
}

void TInterpWin::weeklyChartClickSeries(int ValueIndex) {
    // A click outside the seven stored days, or with a negative index, is ignored.
    if (ValueIndex < 0 || ValueIndex >= int(weekDays_.size()))
        return;
    const TWeekChartPoint& day = weekDays_[std::size_t(ValueIndex)];
    // SetDate only changes the date line and the layout; no other window is told.
    SetDate(EncodeDate(day.Year, day.Month, day.Day));
}

void TInterpWin::SetCalendarChecked(bool checked) {
    if (checked)
        m_calendar->SetChecked(true);
    else
        m_VT->SetChecked(true);
}

void TInterpWin::SetDate(TDateTime moment) {
    // The "Date : " prefix is fixed and is not translated like the design caption.
    topDate->SetCaption("Date : " + DateTimeToText(moment, Interpretation1->DateFormats));
    // In calendar mode the title row makes room for the date's new width.
    if (calendarMode_)
        LayoutControls();
}

void TInterpWin::SetTitles(std::string_view title, std::string_view subTitle) {
    calmtitle->SetText(title);
    calstitle->SetText(subTitle);
}

void TInterpWin::SetRelationGlyphs(std::string_view first, std::string_view second) {
    Label4->SetCaption(first);
    Label9->SetCaption(second);
}

void TInterpWin::SetKeyWordText(std::string_view text) {
    Label5->SetCaption(text);
}

void TInterpWin::SetMemoText(std::string_view text) {
    Memo->SetText(text);
}

void TInterpWin::SetHouseTexts(std::string_view shortText, std::string_view longText) {
    houseText->SetText(shortText);
    hdisplay->SetText(longText);
}

void TInterpWin::ShowWeekChart(const std::array<TWeekChartPoint, 7>& days) {
    // The days are kept so that a click on the chart maps its index back to a date. The series is
    // rebuilt with each day's value, labelled with its day number, and the chart is shown over the
    // notebook until ShowExtra hides it.
    weekDays_ = days;
    Series1->Clear();
    for (const TWeekChartPoint& day : days)
        Series1->Add(day.Value, std::to_string(day.Day), clRed);
    weeklyChart->SetVisible(true);
    weeklyChart->BringToFront();
}

THoroscope* TInterpWin::ViewHoroscope() const {
    return Interpretation1->Horoscope();
}

void InstallInterpWindow() {
    SetChildWindowFactory(cwInterpretation, [](TComponent* owner) -> TForm* {
        auto* main = dynamic_cast<TForm_KIV_Main*>(owner);
        // An owner that is not the main window gives no window.
        return main ? new TInterpWin(*main) : nullptr;
    });
}
