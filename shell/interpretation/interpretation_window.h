#pragma once

#include <array>
#include <string>

#include "calendar_view.h"
#include "forms.h"
#include "hub_links.h"
#include "kiv_events.h"

class TAreaSeries;
class TAspectMeter;
class TBitBtn;
class TChart;
class TComboBox;
class TEdit;
class TForm_KIV_Main;
class TInterpretation;
class TLabel;
class TMemo;
class TMenuItem;
class TNotebook;
class TPanel;
class TPopupMenu;
class TRadioButton;
class TSpeedButton;
class TTransitMeter;
class TWheel;
class TsfRadio;
class TsfRadioGroup;

// The closeness of an aspect in percent of its step's reference orb: 100 when exact, 0 and
// below beyond the orb. deviationArcMin: arc-minutes from exact.
int AspectClosenessPercent(int step, double deviationArcMin);

// The interpretation of the current chart: title boxes, navigator, key-word line, a notebook
// with a picture of the chosen entry, the book buttons and the text. The calendar borrows it to
// show a day trend (calendar mode).
class TInterpWin : public TForm, public TInterpretationWindowLink, public TCalendarView {
public:
    static constexpr int HelpNumber = 50;
    static constexpr int DesignWidth = 561;
    static constexpr int DesignHeight = 355;

    explicit TInterpWin(TForm_KIV_Main& main);
    ~TInterpWin() override;

    TsfRadio* RadioButton3;
    TsfRadio* RadioButton4;
    TComboBox* ComboBox1;
    TComboBox* ComboBox2;
    TPanel* Navigator;
    TSpeedButton* SpeedButton_Nvg_First;
    TSpeedButton* SpeedButton_Nvg_Previous;
    TSpeedButton* SpeedButton_Nvg_Next;
    TSpeedButton* SpeedButton_Nvg_Last;
    TPanel* PanelHdr;
    TPanel* PanelKW;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label5;
    TNotebook* Notebook;
    TLabel* Label4;
    TLabel* Label8;
    TLabel* Label9;
    TLabel* Label10;
    TLabel* Label11;
    TLabel* Label12;
    TsfRadioGroup* ExtRadioGroup1;
    TMemo* Memo;
    TPopupMenu* PopupMenu1;
    TMenuItem* Skrifttype1;
    TMenuItem* Baggrundsfarve1;
    TInterpretation* Interpretation1;
    TRadioButton* m_calendar;
    TRadioButton* m_VT;
    TLabel* topDate;
    TEdit* calmtitle;
    TEdit* calstitle;
    TEdit* houseText;
    TBitBtn* showHText;
    TMemo* hdisplay;
    TChart* weeklyChart;
    TAreaSeries* Series1;
    TTransitMeter* TransitMeter1;
    TAspectMeter* AspectMeter1;

    // The transit chosen last, whose curve the Transit page shows while the meter has room for
    // one; -1 when the notebook shows another page.
    int ShownTransit = -1;

    // TInterpretationWindowLink
    void SetHoroscope(THoroscope* horoscope) override;
    void ShowBirthAnalysis() override;
    void Rebuild() override;

    // What other windows select; each shows the matching entry and its notebook page. What has
    // no entry changes nothing; a transit or a house period without one beeps.
    void SelectAspect(int k);
    void SelectTransit(int k);
    void SelectPlanet(int p);
    void SelectSign(int s);
    void SelectHouse(int h);
    void SelectCusp(int c);
    void SelectPlanetInHouse(int p, int h);
    void SelectPlanetInSign(int p, int s);
    void SelectCuspInSign(int c, int s);
    // Saturn's or Jupiter's stay in a house, as TInterpretation::SelectPeriod finds it.
    void SelectPeriod(int FromDate, int Kind, int House);
    // The transit meter takes the chart's period.
    void SetPeriod();
    bool CalendarMode() const { return calendarMode_; }

    void ShowAspectPage(int k);
    void ShowTransitCurve(int k);
    // True when the wheel window exists and draws in colour.
    bool IsColourMode() const;
    void ArrangeHeader();
    // Lays the controls out in the client area: the memo beside the notebook when the window is
    // low and wide, else under it.
    void LayoutControls();

    // Handlers.
    void FormResize(TObject* Sender);
    void FormActivate(TObject* Sender);
    void Interpretation1Selection(TObject* Sender, TSelectType SelType, int Ref);
    void TransitMeter1UserHit(TObject* Sender, int Date);
    void MeterMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void MemoMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void MemoKeyDown(TObject* Sender, TKeyCode& Key, TShiftState Shift);
    void Skrifttype1Click(TObject* Sender);
    void Baggrundsfarve1Click(TObject* Sender);
    void showHTextClick(TObject* Sender);
    void showHTextExit(TObject* Sender);
    void hdisplayExit(TObject* Sender);
    void m_VTClick(TObject* Sender);
    void weeklyChartClickSeries(int ValueIndex);

    // TCalendarView
    void SetCalendarChecked(bool checked) override;
    void SetDate(TDateTime moment) override;
    void SetTitles(std::string_view title, std::string_view subTitle) override;
    void SetRelationGlyphs(std::string_view first, std::string_view second) override;
    void SetKeyWordText(std::string_view text) override;
    void SetMemoText(std::string_view text) override;
    void SetHouseTexts(std::string_view shortText, std::string_view longText) override;
    void ShowWeekChart(const std::array<TWeekChartPoint, 7>& days) override;
    THoroscope* ViewHoroscope() const override;
    void ShowExtra(int Value) override;

private:
    void CreateControls();
    void FormCreate();
    TSpeedButton* PlaceNavigatorButton(const char* name, int index, const char* caption);
    // Wheel1 of the wheel window when it shows a computed chart; nullptr otherwise.
    TWheel* ComputedWheel() const;
    TColor GlyphColor(TColor colour) const;
    TColor SignColor(int sign) const;
    void ShowGlyph(TLabel* label, const std::string& text, TColor colour);
    void ShowSymbolPage(TSelectType type, int n);
    void ShowRelationPage(TSelectType type, int a, int b);
    // A page other than the transit curve: no transit is shown any more.
    void ShowNonTransitPage(int page);
    // The page of what a chosen entry points at.
    void ShowSelectionPage(TSelectType type, int ref);
    // After every selection: First and Previous are on when an entry lies before the one shown,
    // Next and Last when one lies after it; in calendar mode all are on.
    void ShowNavigatorPosition();
    // After a selection from another window: the page of the entry shown and the navigator, when
    // an entry was found.
    void ShowSelectedEntry(bool found);
    // After a selection of a planet, sign, house or cusp: its Symbol page and the navigator, when
    // an entry was found.
    void ShowPointEntry(bool found, TSelectType type, int n);
    // After a rebuild of the table: the Empty page and the navigator at the first entry.
    void ShowTableStart();
    // The dynamic-analysis button with the chart's period.
    void CaptionPeriodButton();
    void ApplyMemoFont();
    void StorePlacement();

    TForm_KIV_Main& main_;
    bool calendarMode_ = false;
    int navigatorWidth_ = 0;
    std::array<TWeekChartPoint, 7> weekDays_{};
};

// Makes the main window create this window as its interpretation window.
void InstallInterpWindow();
