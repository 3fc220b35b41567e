#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "geometry.h"
#include "layout_records.h"
#include "string_list.h"
#include "table.h"
#include "text_collation.h"

class TIniFile;

// The [Startup] texts of the user's own birth data, all but Place.
struct TStartupTexts {
    std::string Place1;
    std::string PersonF;
    std::string PersonL;
    std::string DOB;
    std::string LL;
    std::string ZT;
};

// The window placements of [Windows].
struct TWindowPlacements {
    TWindowPlacementRec Main;
    TWindowPlacementRec Interpretation;
    TWindowPlacementRec Wheel;
    TWindowPlacementRec Symbols;
    TWindowPlacementRec Planets;
    TWindowPlacementRec HouseCusps;
    TWindowPlacementRec Aspects;
    TWindowPlacementRec NameList;
    TWindowPlacementRec Quiz;
};

// The parts of the printed wheel page, [PrintOptions].
struct TPrintBoxes {
    TPrintBoxRec Wheel;
    TPrintBoxRec Planets;
    TPrintBoxRec Houses;
    TPrintBoxRec Aspects;
    TPrintBoxRec Information;
    TPrintBoxRec Symbol;
};

// All user settings. Each field bears the name of its key in the settings file; where two
// sections share a key name, the field says which: PrintBW and WheelBW, WheelBackgroundColor and
// InterpBackgroundColor, InterpFont. Fields are read and written directly; the setters below
// are the ones that also write the settings file at once.
class TKivSetup {
public:
    // exeFolder and the settings file's path ("KIV.INI" in the user data folder).
    TKivSetup(std::string exeFolder, std::string iniFileName);

    // [System]
    std::uint8_t Charset = 0;
    bool SaveOnExit = false;
    bool USDateFormat = false;
    bool HereAndNow = false;
    bool HideAspects = true;
    bool ChkZoneTime = true;
    bool ChkSummerTime = true;
    bool ChkStrong = false;
    bool ChkMedium = false;
    bool ChkWeak = false;
    std::uint8_t HouseSystem = 0; // 0 Placidus, 1 Koch, 2 Equal
    // Set while a polar birth place forces Equal houses; SavedHouseSystem is then written.
    bool ForcedEqualHouses = false;
    std::uint8_t SavedHouseSystem = 0;
    int GraphColor = 255;
    std::string OrbisName;

    // [Startup]
    std::string Place;
    TStartupTexts Startup;

    // [Languages]: entries "code=name" with a two-letter code A-Z; Selected is 1-based.
    TStringList Languages;
    int Selected = -1;

    TWindowPlacements Windows;

    // [Analyse]
    int FromYear = 2020;
    int ToYear = 2023;

    // [PrintOptions]
    bool PrintBW = false;
    TPrintBoxes PrintBoxes;

    // [PrintLayout]: margins in millimetres, spaces in percent.
    int Columns = 0;
    int LeftMargin = 0;
    int RgtMargin = 0;
    int TopMargin = 0;
    int BottomMargin = 0;
    int FooterMargin = 0;
    int HeaderMargin = 0;
    int LineSpace = 0;
    int ColumnSpace = 0;
    TFontRec TitleFont;
    TFontRec SubTitleFont;
    TFontRec BodyFont;
    TFontRec HeaderFont;

    // [WheelDrawing]
    int WheelBackgroundColor = 0;
    std::string PictureFile;
    bool WheelBW = false;
    bool UseMemory = false;

    // [Interpretation]
    int InterpBackgroundColor = 0;
    TFontRec InterpFont;

    // [Debug], only read.
    bool ExcludeBody = false;
    bool Database = false;
    bool TagLanguage = false;
    bool DebugHelp = false;

    // [Web], only read: the maker's site, the online help in English and Danish, the online manual.
    // Empty when there is none.
    std::string Site;
    std::string HelpUK;
    std::string HelpDK;
    std::string ManualUK;

    // [Goodies], only read.
    bool PrintPlanetPos = false;
    int TitleBoxColor = 224 + 224 * 256 + 224 * 65536;
    int PageLineColor = 0;
    // The centred footer of printed pages.
    std::string FooterText = "Selvarin";

    // Bit 2 switches on the synastry texts and the two-wheel menu items.
    std::uint8_t Features = 1;

    // The screen's size in pixels, for the main window's default placement; the application
    // sets it before loading.
    int ScreenWidth = 1024;
    int ScreenHeight = 768;

    // Called by GetLanguageCode when neither settings file lists a language, with the text to
    // show; the application shows it and ends.
    std::function<void(const std::string& text)> OnNoLanguageList;

    // Reads every section from the file (a missing file or key gives the defaults); also sets
    // SavedHouseSystem to HouseSystem and clears ForcedEqualHouses. Returns true.
    bool LoadFromIni(const std::string& path);
    // Writes Charset and SaveOnExit; with all, every section the program writes, [Startup]
    // from Place and the texts that the main window keeps.
    void SaveToIni(const std::string& path, bool all, const TStartupTexts& startup);

    // Writers to the settings file at once.
    void SetHereAndNow(bool value); // only when the value changes
    void SetStartPlace(std::string_view text);
    void SetStartPlace1(std::string_view text);
    void SetStartPersonF(std::string_view text);
    void SetStartPersonL(std::string_view text);
    void SetStartDOB(std::string_view text);
    void SetStartLL(std::string_view text);
    void SetStartZT(std::string_view text);
    void SavePrintOptions();
    void SavePrintLayout();
    // [System] FirstRun of the settings file (true when absent); writes 0 there at once.
    bool TakeFirstRun();

    // The selected language's code. An empty list is filled from the shipped standard file;
    // when that has none either, OnNoLanguageList gets noListText (an English text when it is
    // empty) and the code is empty. Otherwise the list is written into the settings file.
    std::string GetLanguageCode(std::string_view noListText);
    // Entry n (1-based): its name, its code; empty outside 1..count.
    std::string GetLanguageName(int n) const;
    std::string GetLanguageCodeOf(int n) const;
    // Sets Selected when 0 <= n <= count.
    void SetSelectedLanguage(int n);

    // Trend switches 1..4, aspect switches 0..8 (0, 30, 45, 60, 90, 120, 135, 150, 180 degrees),
    // planet switches 6..10 (Jupiter to Pluto). An index outside raises std::out_of_range.
    bool GetUseTransitTrend(int index) const;
    void SetUseTransitTrend(int index, bool value);
    bool GetUseTransitAspect(int index) const;
    void SetUseTransitAspect(int index, bool value);
    bool GetUseTransitPlanet(int index) const;
    void SetUseTransitPlanet(int index, bool value);

    // Gives the horoscope the period and the transit switches with one recalculation.
    template <class Horoscope>
    void ApplyTransitSettings(Horoscope& horoscope) const;

    // Fills the horoscope's orb table (aspect indices 1..13, points 1..14) from the ORBISDEF rows
    // of the set OrbisName, with one recalculation; nothing when OrbisName is empty. Orbs of a set
    // without rows stay 0; rows of points outside 1..14 are skipped.
    template <class Horoscope>
    void LoadOrbs(TTable& orbisDef, Horoscope& horoscope) const;

    // Places the interpretation window on the left half and the wheel window on the right half
    // of the main window's client rectangle, each only when its placement is not valid.
    void SplitDefaultWindows(const TRect& client);

    const std::string& GetExeFolder() const { return exeFolder_; }
    std::string GetArtFolder() const { return exeFolder_ + "ART/"; }
    const std::string& GetIniFileName() const { return iniFileName_; }
    // The alternative media path: nothing sets it.
    const std::string& GetMediaDrive() const { return mediaDrive_; }

private:
    void WriteAtOnce(const std::function<void(TIniFile&)>& write) const;
    // The language list into the settings file, the selection last.
    void WriteLanguages() const;
    void WriteStartText(std::string& field, std::string_view key, std::string_view text);
    void WritePrintOptions(TIniFile& ini) const;
    void WritePrintLayout(TIniFile& ini) const;
    TWindowPlacementRec DefaultMainPlacement() const;

    std::array<bool, 4> useTransitTrends_;
    std::array<bool, 9> useTransitAspects_;
    std::array<bool, 5> useTransitPlanets_;
    std::string exeFolder_;
    std::string iniFileName_;
    std::string mediaDrive_;
};

// The settings of the running program: program folder and "KIV.INI" in the user data folder.
extern TKivSetup KivSettings;

template <class Horoscope>
void TKivSetup::ApplyTransitSettings(Horoscope& horoscope) const {
    const bool active = horoscope.Active();
    horoscope.SetActive(false);
    horoscope.SetFromYear(FromYear);
    horoscope.SetToYear(ToYear);
    for (int i = 1; i <= 4; ++i) horoscope.SetUseTrend(i, GetUseTransitTrend(i));
    for (int i = 0; i <= 8; ++i) horoscope.SetUseAspect(i, GetUseTransitAspect(i));
    for (int i = 6; i <= 10; ++i) horoscope.SetUsePlanet(i, GetUseTransitPlanet(i));
    horoscope.SetActive(active);
}

template <class Horoscope>
void TKivSetup::LoadOrbs(TTable& orbisDef, Horoscope& horoscope) const {
    if (OrbisName.empty()) return;
    // Aspect index (step + 1) of each orb field; the steps 15, 75, 105 and 165 degrees keep 0.
    static constexpr std::pair<int, const char*> fields[] = {{1, "D_0"},   {3, "D_30"},   {4, "D_45"},
                                                             {5, "D_60"},  {7, "D_90"},   {9, "D_120"},
                                                             {10, "D_135"}, {11, "D_150"}, {13, "D_180"}};
    const bool active = horoscope.Active();
    horoscope.SetActive(false);
    for (int aspect = 1; aspect <= 13; ++aspect)
        for (int point = 1; point <= 14; ++point) horoscope.SetOrb(aspect, point, 0);
    if (orbisDef.FindKey({OrbisName, 1})) {
        for (int point = 1;;) {
            if (point >= 1 && point <= 14)
                for (auto [aspect, field] : fields) horoscope.SetOrb(aspect, point, orbisDef.FieldByName(field).AsInteger());
            orbisDef.Next();
            // The same comparison as the key's, or a set named in another letter case stops here.
            if (orbisDef.Eof() || CompareTextNoCase(orbisDef.FieldByName("OrbisName").AsString(), OrbisName) != 0)
                break;
            point = orbisDef.FieldByName("OrbisPlanetOrCusp").AsInteger();
        }
    }
    horoscope.SetActive(active);
}
