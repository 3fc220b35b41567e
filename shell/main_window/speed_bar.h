#pragma once

#include <array>
#include <string>
#include <vector>

#include "astro_utils.h"
#include "geometry.h"
#include "hub_links.h"
#include "kiv_types.h"

class TCanvas;
class TForm_KIV_Main;
class THoroscope;
class TInterpWin;
class TLabel;
class TNotebook;
class TObject;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TWheel;

// The pages of the speed bar's notebook.
enum TSpeedPage { spSigns, spHouses, spHouseCusps, spPlanets, spAspects, spStandard };

// What the speed bar's popup lists.
enum TSpeedMenuKind { smPlanets, smAspects, smTransits, smHousePeriods };

// A position in the zodiac: degrees within the sign (D.MM) and the sign.
struct TZodiacPosition {
    double Degrees = 0;
    TSign Sign = siAries;
};
TZodiacPosition ZodiacPositionOf(double longitude);

// One period of Jupiter or Saturn in a house: its first day (yyyymmdd) and the planet (1 Jupiter,
// 2 Saturn).
struct THouseStoryEntry {
    int Start = 0;
    int Kind = 0;
};

// A line of the speed bar's popup and the number of the entry that it names in its list.
struct TSpeedMenuLine {
    std::string Caption;
    int Entry = 0;
};

// The context speed bar beside the main window's tool bar: a notebook whose page shows the element
// of the current chart last selected on the wheel, in the interpretation window or in the
// calendar, with buttons that select the element and its relatives on the wheel and in the
// interpretation window, and popups of related planets, aspects, transits and house periods.
// Its controls are components of the main window, under their design names.
class TSpeedBar final : public TMainSelection {
public:
    static constexpr int MaxAspects = 20;
    static constexpr int MaxTransits = 40;
    static constexpr int MaxHouseStories = 32;

    // Places the notebook in panel from left on.
    TSpeedBar(TForm_KIV_Main& main, TPanel& panel, int left);

    TNotebook* Notebook1;
    TSpeedButton *SpeedButton1, *SpeedButton2;
    TSpeedButton *SpeedButton4, *SpeedButton5, *SpeedButton7;
    TLabel* Label1;
    TSpeedButton *SpeedButton9, *SpeedButton10, *SpeedButton18;
    TLabel* Label3;
    TSpeedButton *SpeedButton12, *SpeedButton13, *SpeedButton14, *SpeedButton15, *SpeedButton16;
    TLabel* Label4;
    TSpeedButton* SpeedButton17;
    TLabel* Label2;
    TPopupMenu* PMenu2;

    // The selection shown: planets 0..11, houses and cusps 1..12, FromPos in degrees within the
    // sign (D.MM). Each writer shows its value on the pages.
    TPlanetSet Planets;
    TSign Sign = siAries;
    int House = 1;
    int HouseCusp = 1;
    TPlanet Planet = plSun;
    double FromPos = 0;
    void SetPlanets(TPlanetSet S);
    void SetSign(TSign S);
    void SetHouse(int H);
    void SetHouseCusp(int C);
    void SetPlanet(TPlanet P);
    void SetFromPos(double X);
    // Start and end of the selected house.
    void SetCuspSpan(const std::array<TZodiacPosition, 2>& span);
    void ShowAspectPage(int K);

    int AspectNo = 0;
    std::array<TZodiacPosition, 2> CuspSpan{};
    // Aspect and transit numbers of the chart they were taken from, at most MaxAspects and
    // MaxTransits.
    std::vector<int> AspectList;
    std::vector<int> TransitList;
    // The periods of the selected house, line and entry alike, at most MaxHouseStories.
    std::vector<std::string> HouseStoryList;
    std::vector<THouseStoryEntry> HouseStoryEntries;
    TSpeedMenuKind SpeedMenuKind = smPlanets;
    // 0 when the planets popup belongs to the Houses page, 1 to the Signs page.
    int PlanetMenuContext = 0;
    // Dates of the house periods and transits, and of the chart's summary.
    DateTimeFormats DateFormats;

    // TMainSelection
    void SelectPlanet(TPlanet P) override;
    void SelectSign(TSign S) override;
    void SelectHouse(int H) override;
    void SelectHouseCusp(int C) override;
    void SelectAspect(int K) override;
    void ShowStandardPage() override;

    void FillHouseStories(int H);
    // The lines of each popup, each with its entry in its list.
    std::vector<TSpeedMenuLine> PlanetMenuLines(const std::string& Suffix) const;
    std::vector<TSpeedMenuLine> AspectMenuLines() const;
    std::vector<TSpeedMenuLine> TransitMenuLines() const;
    void ShowPlanetListMenu(TSpeedButton& Button, const std::string& Suffix);
    // Pops the lines up under the button, as kind.
    void ShowSpeedMenu(TSpeedButton& Button, TSpeedMenuKind Kind, const std::vector<TSpeedMenuLine>& Lines);
    // The choice of a popup item, whose Tag is its entry.
    void SpeedMenuItemClick(TObject* Item);

private:
    void BuildPages(TPanel& panel, int left);
    void ConnectButtons();
    void ShowPage(TSpeedPage page);
    const THoroscope& Chart() const;
    std::string CountCaption(int formatToken, const std::string& prefix, int count) const;
    std::string TransitCountCaption(int count) const;
    // The numbers of chart's transits to target, at most MaxTransits.
    static std::vector<int> TransitsTo(const THoroscope& chart, int target);
    std::string AspectText(int pointA, int step, int pointB, double deviation) const;
    bool Brazilian() const;
    // The wheel of the wheel window, and the interpretation window; nullptr when not open.
    TWheel* Wheel() const;
    TInterpWin* Interpretation() const;

    TForm_KIV_Main& main_;
    // The chart that AspectList and TransitList number.
    const THoroscope* listChart_ = nullptr;
};
