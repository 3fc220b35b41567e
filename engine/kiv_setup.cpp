/*
 * Holds every user setting of the program and moves it between the object and INI settings files.
 * Tables of Setting records pair a section and key with a member pointer and a fallback.
 * LoadFromIni reads each table through the Read overloads, and SaveToIni writes, through WriteAll,
 * only the entries flagged for a full save. The setters and Save* methods instead open the
 * settings file named at construction through WriteAtOnce, write one group of keys and flush it.
 * The language list is filled from the user's file at load and, when empty, from KIV.STD in the
 * program folder by GetLanguageCode, which then writes it back.
 */
#include "kiv_setup.h"

#include <stdexcept>

#include "astro_utils.h"
#include "cursor.h"
#include "ini_file.h"

namespace {

constexpr int clBtnFace = -16777201;
constexpr int clWindow = -16777211;

// Each character is one switch, '1' meaning on. The lengths 5, 4 and 9 match the planet, trend and
// aspect arrays, which ReadSwitches relies on so that its indexing stays within the appended
// default.
constexpr std::string_view DefaultTransitPlanets = "11111";
constexpr std::string_view DefaultTransitTrends = "1111";
constexpr std::string_view DefaultTransitAspects = "100011001";

// Settings-file languages: at most this many in the user's file, in the shipped standard.
constexpr int UserLanguageKeys = 8;
constexpr int StandardLanguageKeys = 14;

constexpr std::string_view NoLanguageListText =
    "No language is listed in the settings files. The program cannot start and will now close.";

// One key of the settings file bound to a TKivSetup member. writtenWithAll marks the entries
// SaveToIni writes; the others are only read, apart from the print layout entries, which
// WritePrintLayout writes with the flag ignored, and PrintBW, which WritePrintOptions writes
// directly.
template <class T>
struct Setting {
    const char* section;
    const char* key;
    T TKivSetup::*field;
    T fallback;
    bool writtenWithAll;
};

const Setting<bool> BoolSettings[] = {
    {"System", "HereAndNow", &TKivSetup::HereAndNow, false, true},
    {"System", "USDateFormat", &TKivSetup::USDateFormat, false, true},
    {"System", "HideAspects", &TKivSetup::HideAspects, false, true},
    {"System", "ChkZoneTime", &TKivSetup::ChkZoneTime, true, true},
    {"System", "ChkSummerTime", &TKivSetup::ChkSummerTime, true, true},
    {"System", "ChkStrong", &TKivSetup::ChkStrong, true, true},
    {"System", "ChkMedium", &TKivSetup::ChkMedium, false, true},
    {"System", "ChkWeak", &TKivSetup::ChkWeak, false, true},
    {"WheelDrawing", "BW", &TKivSetup::WheelBW, false, true},
    {"WheelDrawing", "UseMemory", &TKivSetup::UseMemory, false, true},
    {"PrintOptions", "BW", &TKivSetup::PrintBW, false, false},
    {"Debug", "ExcludeBody", &TKivSetup::ExcludeBody, false, false},
    {"Debug", "Database", &TKivSetup::Database, false, false},
    {"Debug", "TagLanguage", &TKivSetup::TagLanguage, false, false},
    {"Debug", "DebugHelp", &TKivSetup::DebugHelp, false, false},
    {"Goodies", "PrintPlanetPos", &TKivSetup::PrintPlanetPos, false, false},
};

const Setting<int> IntSettings[] = {
    {"System", "GraphColor", &TKivSetup::GraphColor, 255, true},
    {"Analyse", "FromYear", &TKivSetup::FromYear, 2020, true},
    {"Analyse", "ToYear", &TKivSetup::ToYear, 2023, true},
    {"WheelDrawing", "BackgroundColor", &TKivSetup::WheelBackgroundColor, clBtnFace, true},
    {"Interpretation", "BackgroundColor", &TKivSetup::InterpBackgroundColor, clWindow, true},
    {"Goodies", "TitleBoxColor", &TKivSetup::TitleBoxColor, 224 + 224 * 256 + 224 * 65536, false},
    {"Goodies", "PageLineColor", &TKivSetup::PageLineColor, 0, false},
};

const Setting<int> PrintLayoutInts[] = {
    {"PrintLayout", "Columns", &TKivSetup::Columns, 2, false},
    {"PrintLayout", "HeaderMargin", &TKivSetup::HeaderMargin, 0, false},
    {"PrintLayout", "TopMargin", &TKivSetup::TopMargin, 10, false},
    {"PrintLayout", "LeftMargin", &TKivSetup::LeftMargin, 10, false},
    {"PrintLayout", "RgtMargin", &TKivSetup::RgtMargin, 10, false},
    {"PrintLayout", "BottomMargin", &TKivSetup::BottomMargin, 10, false},
    {"PrintLayout", "FooterMargin", &TKivSetup::FooterMargin, 0, false},
    {"PrintLayout", "LineSpace", &TKivSetup::LineSpace, 110, false},
    {"PrintLayout", "ColumnSpace", &TKivSetup::ColumnSpace, 110, false},
};

TFontRec Arial(int size, std::uint8_t style) {
    return {.Valid = true, .Name = "Arial", .Size = size, .Color = 0, .Style = style};
}

const Setting<TFontRec> PrintLayoutFonts[] = {
    {"PrintLayout", "TitleFont", &TKivSetup::TitleFont, Arial(16, 0), false},
    {"PrintLayout", "SubTitleFont", &TKivSetup::SubTitleFont, Arial(12, FontStyleBold), false},
    {"PrintLayout", "BodyFont", &TKivSetup::BodyFont, Arial(9, 0), false},
    {"PrintLayout", "HeaderFont", &TKivSetup::HeaderFont, Arial(8, FontStyleItalic), false},
};

const Setting<TFontRec> InterpFontSetting = {"Interpretation", "Font", &TKivSetup::InterpFont, TFontRec{}, true};

const Setting<std::string> StringSettings[] = {
    {"Startup", "Place", &TKivSetup::Place, "", true},
    {"WheelDrawing", "PictureFile", &TKivSetup::PictureFile, "", true},
    {"Web", "Site", &TKivSetup::Site, "", false},
    {"Web", "HelpUK", &TKivSetup::HelpUK, "", false},
    {"Web", "HelpDK", &TKivSetup::HelpDK, "", false},
    {"Web", "ManualUK", &TKivSetup::ManualUK, "", false},
    {"Goodies", "FooterText", &TKivSetup::FooterText, "Selvarin", false},
};

struct StartupKey {
    const char* key;
    std::string TStartupTexts::*text;
};

const StartupKey StartupKeys[] = {
    {"Place1", &TStartupTexts::Place1}, {"PersonF", &TStartupTexts::PersonF}, {"PersonL", &TStartupTexts::PersonL},
    {"DOB", &TStartupTexts::DOB},       {"LL", &TStartupTexts::LL},           {"ZT", &TStartupTexts::ZT},
};

// The fallbacks built here are marked not valid, so SplitDefaultWindows may still replace the
// Interpretation and Wheel placements once the main window's client area is known.
TWindowPlacementRec Placement(int left, int top, int width, int height) {
    return {.Valid = false, .Top = top, .Left = left, .Width = width, .Height = height};
}

struct PlacementKey {
    const char* key;
    TWindowPlacementRec TWindowPlacements::*field;
    TWindowPlacementRec fallback; // Main's depends on the screen
};

const PlacementKey PlacementKeys[] = {
    {"Main", &TWindowPlacements::Main, {}},
    {"Interpretation", &TWindowPlacements::Interpretation, Placement(0, 0, 400, 200)},
    {"Wheel", &TWindowPlacements::Wheel, Placement(20, 20, 400, 200)},
    {"Symbols", &TWindowPlacements::Symbols, Placement(20, 0, 220, 350)},
    {"Planets", &TWindowPlacements::Planets, Placement(40, 10, 290, 310)},
    {"HouseCusps", &TWindowPlacements::HouseCusps, Placement(80, 20, 260, 320)},
    {"Aspects", &TWindowPlacements::Aspects, Placement(100, 30, 500, 300)},
    {"NameList", &TWindowPlacements::NameList, Placement(120, 40, 160, 200)},
    {"Quiz", &TWindowPlacements::Quiz, Placement(30, 30, 357, 216)},
};

TPrintBoxRec Box(int x, int y, int width, int height) {
    return {.Visible = true, .X = x, .Y = y, .Width = width, .Height = height};
}

struct PrintBoxKey {
    const char* key;
    TPrintBoxRec TPrintBoxes::*field;
    TPrintBoxRec fallback;
};

const PrintBoxKey PrintBoxKeys[] = {
    {"Wheel", &TPrintBoxes::Wheel, Box(40, 27, 140, 140)},
    {"Planets", &TPrintBoxes::Planets, Box(140, 177, 37, 70)},
    {"Houses", &TPrintBoxes::Houses, Box(30, 177, 22, 70)},
    {"Aspects", &TPrintBoxes::Aspects, Box(60, 177, 70, 70)},
    {"Information", &TPrintBoxes::Information, Box(0, 0, 180, 21)},
    {"Symbol", &TPrintBoxes::Symbol, Box(0, 27, 27, 220)},
};

// Each Read overload stores the key's value, or the fallback when the key is absent, through the
// member pointer. Fonts are kept as text, and FontFromText is given the fallback record to use for
// it.
void Read(const TIniFile& ini, TKivSetup& s, const Setting<bool>& k) {
    s.*k.field = ini.ReadBool(k.section, k.key, k.fallback);
}
void Read(const TIniFile& ini, TKivSetup& s, const Setting<int>& k) {
    s.*k.field = ini.ReadInteger(k.section, k.key, k.fallback);
}
void Read(const TIniFile& ini, TKivSetup& s, const Setting<std::string>& k) {
    s.*k.field = ini.ReadString(k.section, k.key, k.fallback);
}
void Read(const TIniFile& ini, TKivSetup& s, const Setting<TFontRec>& k) {
    s.*k.field = FontFromText(ini.ReadString(k.section, k.key, ""), k.fallback);
}

void Write(TIniFile& ini, const TKivSetup& s, const Setting<bool>& k) { ini.WriteBool(k.section, k.key, s.*k.field); }
void Write(TIniFile& ini, const TKivSetup& s, const Setting<int>& k) { ini.WriteInteger(k.section, k.key, s.*k.field); }
void Write(TIniFile& ini, const TKivSetup& s, const Setting<std::string>& k) {
    ini.WriteString(k.section, k.key, s.*k.field);
}
void Write(TIniFile& ini, const TKivSetup& s, const Setting<TFontRec>& k) {
    ini.WriteString(k.section, k.key, FontToText(s.*k.field));
}

template <class T, std::size_t N>
void ReadAll(const TIniFile& ini, TKivSetup& s, const Setting<T> (&settings)[N]) {
    for (const auto& k : settings) Read(ini, s, k);
}

// With onlyWrittenWithAll false every entry is written; with true only those flagged
// writtenWithAll are written, which is how SaveToIni leaves the [Debug], [Web] and [Goodies] keys
// untouched.
template <class T, std::size_t N>
void WriteAll(TIniFile& ini, const TKivSetup& s, const Setting<T> (&settings)[N], bool onlyWrittenWithAll) {
    for (const auto& k : settings)
        if (!onlyWrittenWithAll || k.writtenWithAll) Write(ini, s, k);
}

// A value shorter than the switches is completed from the start of the default.
template <std::size_t N>
void ReadSwitches(const TIniFile& ini, const char* key, std::string_view fallback, std::array<bool, N>& switches) {
    // Appending the whole default guarantees at least N characters when the stored value is short
    // or empty. For example, for the four trends a stored "10" gives "101111", so switches 1 to 4
    // read on, off, on, on. An absent key gives the default twice, whose first N characters are
    // the default. Any character but '1' counts as off.
    const std::string text = ini.ReadString("Analyse", key, fallback) + std::string(fallback);
    for (std::size_t i = 0; i < N; ++i) switches[i] = text[i] == '1';
}

template <std::size_t N>
std::string SwitchText(const std::array<bool, N>& switches) {
    // The inverse of ReadSwitches: one '1' or '0' per switch in array order, so the stored text
    // has exactly N characters.
    std::string text;
    for (bool on : switches) text += on ? '1' : '0';
    return text;
}

// A code builds file and table names later: only two letters A-Z count.
bool IsLanguageEntry(std::string_view entry) {
    // For example, "DK=Dansk" passes, while "dk=Dansk" or a one-letter entry fails and is skipped
    // by AddLanguages.
    return entry.size() >= 2 && entry[0] >= 'A' && entry[0] <= 'Z' && entry[1] >= 'A' && entry[1] <= 'Z';
}

// Reads Country1 up to Country<keys> of [Languages] and appends the valid entries in that order.
// Absent or invalid keys are skipped rather than ending the scan, so the list can be shorter than
// keys.
void AddLanguages(const TIniFile& ini, int keys, TStringList& list) {
    for (int n = 1; n <= keys; ++n) {
        const std::string entry = ini.ReadString("Languages", "Country" + std::to_string(n), "");
        if (IsLanguageEntry(entry)) list.Add(entry);
    }
}

} // namespace

// Built during static initialization, so GetProgramFolder and GetUserDataFolder run then. File
// names are appended to these folder strings directly, with no separator added.
TKivSetup KivSettings(GetProgramFolder(), GetUserDataFolder() + "KIV.INI");

TKivSetup::TKivSetup(std::string exeFolder, std::string iniFileName)
    : exeFolder_(std::move(exeFolder)), iniFileName_(std::move(iniFileName)) {
    // All switches start on; LoadFromIni overwrites them from the file or from the default
    // strings.
    useTransitTrends_.fill(true);
    useTransitAspects_.fill(true);
    useTransitPlanets_.fill(true);
    // The same colour as an absent key, so a memo made before the file is read is not black.
    InterpBackgroundColor = clWindow;
}

// Ten-pixel inset from the top-left corner and twenty pixels off each dimension. With the 1024 by
// 768 defaults this gives left 10, top 10, width 1004 and height 748. ScreenWidth and ScreenHeight
// must be set before LoadFromIni for this to fit the real screen.
TWindowPlacementRec TKivSetup::DefaultMainPlacement() const {
    return {.Valid = true, .Top = 10, .Left = 10, .Width = ScreenWidth - 20, .Height = ScreenHeight - 20};
}

bool TKivSetup::LoadFromIni(const std::string& path) {
    const TIniFile ini(path);
    Charset = std::uint8_t(ini.ReadInteger("System", "Charset", 1));
    SaveOnExit = ini.ReadBool("System", "SaveOnExit", false);
    const int houses = ini.ReadInteger("System", "HouseSystem", 0);
    // Values outside 0..2 fall back to 0; for example, a stored 5 gives 0. SavedHouseSystem copies
    // the loaded value so that SaveToIni can write it while Equal houses are forced.
    HouseSystem = houses >= 0 && houses <= 2 ? std::uint8_t(houses) : 0;
    SavedHouseSystem = HouseSystem;
    ForcedEqualHouses = false;
    OrbisName = ini.ReadString("System", "OrbisName", "");
    // An absent or empty OrbisName becomes "Medium", so after a load LoadOrbs, which does nothing
    // for an empty name, always has a set to look up.
    if (OrbisName.empty()) OrbisName = "Medium";
    ReadAll(ini, *this, BoolSettings);
    ReadAll(ini, *this, IntSettings);
    ReadAll(ini, *this, PrintLayoutInts);
    ReadAll(ini, *this, PrintLayoutFonts);
    Read(ini, *this, InterpFontSetting);
    ReadAll(ini, *this, StringSettings);
    for (const StartupKey& k : StartupKeys) Startup.*k.text = ini.ReadString("Startup", k.key, "");

    // Clearing first keeps a reload from appending duplicates. Only the user's eight Country keys
    // are read here; the shipped list is consulted by GetLanguageCode when this one stays empty.
    Languages.Clear();
    AddLanguages(ini, UserLanguageKeys, Languages);
    // Stored as read, even when out of range; GetLanguageCode maps values outside 1..count to 1.
    Selected = ini.ReadInteger("Languages", "Selected", 1);

    // Main's table fallback is empty, so its default is computed here from the screen size
    // instead.
    for (const PlacementKey& k : PlacementKeys)
        Windows.*k.field = PlacementFromText(ini.ReadString("Windows", k.key, ""),
                                             k.field == &TWindowPlacements::Main ? DefaultMainPlacement() : k.fallback);
    for (const PrintBoxKey& k : PrintBoxKeys)
        PrintBoxes.*k.field = PrintBoxFromText(ini.ReadString("PrintOptions", k.key, ""), k.fallback);

    // Each default string has exactly as many characters as its array.
    ReadSwitches(ini, "UseTransitPlanets", DefaultTransitPlanets, useTransitPlanets_);
    ReadSwitches(ini, "UseTransitTrends", DefaultTransitTrends, useTransitTrends_);
    ReadSwitches(ini, "UseTransitAspects", DefaultTransitAspects, useTransitAspects_);
    return true;
}

// Writes to path, not to the file named at construction. The [Startup] personal texts come from
// the startup argument rather than the Startup member, while Place goes out with StringSettings.
void TKivSetup::SaveToIni(const std::string& path, bool all, const TStartupTexts& startup) {
    TIniFile ini(path);
    ini.WriteInteger("System", "Charset", Charset);
    ini.WriteBool("System", "SaveOnExit", SaveOnExit);
    if (all) {
        // While a polar place forces Equal houses, the user's chosen system is saved instead, so
        // the forced value does not carry over to the next start.
        ini.WriteInteger("System", "HouseSystem", ForcedEqualHouses ? SavedHouseSystem : HouseSystem);
        ini.WriteString("System", "OrbisName", OrbisName);
        WriteAll(ini, *this, BoolSettings, true);
        WriteAll(ini, *this, IntSettings, true);
        WriteAll(ini, *this, StringSettings, true);
        for (const StartupKey& k : StartupKeys) ini.WriteString("Startup", k.key, startup.*k.text);
        ini.WriteInteger("Languages", "Selected", Selected);
        for (const PlacementKey& k : PlacementKeys) ini.WriteString("Windows", k.key, PlacementToText(Windows.*k.field));
        ini.WriteString("Analyse", "UseTransitPlanets", SwitchText(useTransitPlanets_));
        ini.WriteString("Analyse", "UseTransitTrends", SwitchText(useTransitTrends_));
        ini.WriteString("Analyse", "UseTransitAspects", SwitchText(useTransitAspects_));
        // The print options, print layout and interpretation font are written with a full save, as
        // well as by SavePrintOptions and SavePrintLayout.
        WritePrintOptions(ini);
        WritePrintLayout(ini);
        Write(ini, *this, InterpFontSetting);
    }
    // Charset and SaveOnExit are written even when all is false; UpdateFile flushes everything
    // written above in one go.
    ini.UpdateFile();
}

// Every at-once writer goes through here. It opens the file named at construction, lets write read
// or change keys, and flushes once, so reads and writes made by the callback share one open file.
// The hourglass object lives for that whole span.
void TKivSetup::WriteAtOnce(const std::function<void(TIniFile&)>& write) const {
    THourglass hourglass;
    TIniFile ini(iniFileName_);
    write(ini);
    ini.UpdateFile();
}

void TKivSetup::WritePrintOptions(TIniFile& ini) const {
    ini.WriteBool("PrintOptions", "BW", PrintBW);
    for (const PrintBoxKey& k : PrintBoxKeys) ini.WriteString("PrintOptions", k.key, PrintBoxToText(PrintBoxes.*k.field));
}

void TKivSetup::WritePrintLayout(TIniFile& ini) const {
    WriteAll(ini, *this, PrintLayoutInts, false);
    WriteAll(ini, *this, PrintLayoutFonts, false);
}

void TKivSetup::SetHereAndNow(bool value) {
    if (value == HereAndNow) return;
    HereAndNow = value;
    // The lambda captures value by reference; it runs before SetHereAndNow returns, so the
    // reference stays valid.
    WriteAtOnce([&](TIniFile& ini) { ini.WriteBool("System", "HereAndNow", value); });
}

void TKivSetup::WriteStartText(std::string& field, std::string_view key, std::string_view text) {
    // The member is updated before the write, and the lambda reads field afterwards, so the file
    // and memory end up with the same text.
    field = text;
    WriteAtOnce([&](TIniFile& ini) { ini.WriteString("Startup", key, field); });
}

void TKivSetup::SetStartPlace(std::string_view text) { WriteStartText(Place, "Place", text); }
void TKivSetup::SetStartPlace1(std::string_view text) { WriteStartText(Startup.Place1, "Place1", text); }
void TKivSetup::SetStartPersonF(std::string_view text) { WriteStartText(Startup.PersonF, "PersonF", text); }
void TKivSetup::SetStartPersonL(std::string_view text) { WriteStartText(Startup.PersonL, "PersonL", text); }
void TKivSetup::SetStartDOB(std::string_view text) { WriteStartText(Startup.DOB, "DOB", text); }
void TKivSetup::SetStartLL(std::string_view text) { WriteStartText(Startup.LL, "LL", text); }
void TKivSetup::SetStartZT(std::string_view text) { WriteStartText(Startup.ZT, "ZT", text); }

void TKivSetup::SavePrintOptions() {
    WriteAtOnce([&](TIniFile& ini) { WritePrintOptions(ini); });
}

void TKivSetup::SavePrintLayout() {
    WriteAtOnce([&](TIniFile& ini) { WritePrintLayout(ini); });
}

// Reading and clearing happen in one open file: on a file without FirstRun the first call returns
// true and each later call returns false.
bool TKivSetup::TakeFirstRun() {
    bool first = true;
    WriteAtOnce([&](TIniFile& ini) {
        first = ini.ReadBool("System", "FirstRun", true);
        ini.WriteBool("System", "FirstRun", false);
    });
    return first;
}

std::string TKivSetup::GetLanguageCode(std::string_view noListText) {
    // The standard file is read only when the user's file gave no valid entry; up to fourteen
    // Country keys are taken from it.
    if (Languages.Count() == 0) AddLanguages(TIniFile(exeFolder_ + "KIV.STD"), StandardLanguageKeys, Languages);
    if (Languages.Count() == 0) {
        // The handler is optional; without it the empty code is still returned.
        if (OnNoLanguageList) OnNoLanguageList(std::string(noListText.empty() ? NoLanguageListText : noListText));
        return "";
    }
    // A getter does not fail for its write-back: a read-only folder still starts in the known
    // language, and the next save asked for reports the folder.
    try {
        WriteLanguages();
    } catch (const EIniFileException&) {
    }
    // For example, with three languages a Selected of 0, -1 or 5 picks entry 1, and a Selected of
    // 2 picks entry 2.
    return GetLanguageCodeOf(Selected <= 0 || Selected > Languages.Count() ? 1 : Selected);
}

void TKivSetup::WriteLanguages() const {
    WriteAtOnce([&](TIniFile& ini) {
        // Country1 up to CountryN are rewritten from the in-memory list in list order.
        for (int n = 1; n <= Languages.Count(); ++n)
            ini.WriteString("Languages", "Country" + std::to_string(n), Languages[n - 1]);
        // The installer reads every line but the last as a language: Selected stays last.
        if (ini.ValueExists("Languages", "Selected")) {
            // The value is read before the key is deleted so that it can be written back
            // unchanged. When the file has no Selected key, none is added.
            const std::string selected = ini.ReadString("Languages", "Selected", "");
            ini.DeleteKey("Languages", "Selected");
            ini.WriteString("Languages", "Selected", selected);
        }
    });
}

std::string TKivSetup::GetLanguageName(int n) const {
    if (n < 1 || n > Languages.Count()) return "";
    const std::string& entry = Languages[n - 1];
    // For example, "DK=Dansk" gives "Dansk": the name starts after the two-letter code and one
    // separator character, and an entry of three characters or fewer has no name.
    return entry.size() > 3 ? entry.substr(3) : "";
}

std::string TKivSetup::GetLanguageCodeOf(int n) const {
    if (n < 1 || n > Languages.Count()) return "";
    // The first two characters; AddLanguages only adds entries whose first two characters are
    // letters A-Z.
    return Languages[n - 1].substr(0, 2);
}

void TKivSetup::SetSelectedLanguage(int n) {
    // 0 is accepted and stored, and GetLanguageCode later treats it as 1. Other values outside the
    // range leave Selected unchanged.
    if (n >= 0 && n <= Languages.Count()) Selected = n;
}

// The three switch sets use different bases: trend index 1 maps to slot 0, an aspect index is the
// slot itself, and planet index 6 maps to slot 0 and 10 to slot 4. at() throws std::out_of_range
// for anything else.
bool TKivSetup::GetUseTransitTrend(int index) const { return useTransitTrends_.at(std::size_t(index - 1)); }
void TKivSetup::SetUseTransitTrend(int index, bool value) { useTransitTrends_.at(std::size_t(index - 1)) = value; }
bool TKivSetup::GetUseTransitAspect(int index) const { return useTransitAspects_.at(std::size_t(index)); }
void TKivSetup::SetUseTransitAspect(int index, bool value) { useTransitAspects_.at(std::size_t(index)) = value; }
bool TKivSetup::GetUseTransitPlanet(int index) const { return useTransitPlanets_.at(std::size_t(index - 6)); }
void TKivSetup::SetUseTransitPlanet(int index, bool value) { useTransitPlanets_.at(std::size_t(index - 6)) = value; }

void TKivSetup::SplitDefaultWindows(const TRect& client) {
    // Integer halving: for a client 801 pixels wide starting at 0, the interpretation window gets
    // 400 pixels and the wheel window 401, so together they fill the width.
    const int half = (client.Right - client.Left) / 2;
    const int height = client.Bottom - client.Top;
    if (!Windows.Interpretation.Valid) {
        Windows.Interpretation.Left = client.Left;
        Windows.Interpretation.Top = client.Top;
        Windows.Interpretation.Width = half;
        Windows.Interpretation.Height = height;
    }
    if (!Windows.Wheel.Valid) {
        Windows.Wheel.Left = half;
        Windows.Wheel.Top = client.Top;
        Windows.Wheel.Width = client.Right - client.Left - half;
        Windows.Wheel.Height = height;
    }
}
