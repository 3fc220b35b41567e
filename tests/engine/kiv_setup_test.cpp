/*
 * Tests TKivSetup, which holds the program's settings, reads them from the user's KIV.INI with
 * fallbacks for missing or out-of-range values, and writes them back. Each test works in a fresh
 * temporary folder: prog holds the program files, including an optional KIV.STD, and user holds
 * KIV.INI. Most tests write a settings text, load it through Loaded and check fields, and save
 * tests read the file back with TIniFile. Some setters write their keys at once instead of waiting
 * for SaveToIni. The language list can come from KIV.STD when the user file has none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "astro_utils.h"
#include "cursor.h"
#include "file_size_limit.h"
#include "file_text.h"
#include "ini_file.h"
#include "kiv_setup.h"
#include "temp_dir.h"

namespace {

class KivSetupTest : public ::testing::Test {
protected:
    // The program folder keeps a trailing slash, because GetArtFolder appends ART/ directly to it,
    // as Paths checks.
    std::string ExeFolder() const { return (dir / "prog").string() + "/"; }
    std::filesystem::path IniPath() const { return dir / "user" / "KIV.INI"; }
    std::filesystem::path StdPath() const { return dir / "prog" / "KIV.STD"; }

    // Writes the text as the settings file, then builds and loads settings from it. The same path
    // serves as the constructor argument and the load source.
    TKivSetup Loaded(const std::string& iniText) {
        WriteFileText(IniPath(), iniText);
        TKivSetup s(ExeFolder(), IniPath().string());
        s.LoadFromIni(IniPath().string());
        return s;
    }

    // Every (section, key) of the file, in upper case.
    std::set<std::string> KeysOf(const std::filesystem::path& path) {
        // A line starting with [ sets the current section. Every later line holding an = adds
        // section.key, spelled as in the file.
        std::set<std::string> keys;
        std::string section;
        std::istringstream in(ReadFileText(path));
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with('['))
                section = line.substr(1, line.find(']') - 1);
            else if (const auto eq = line.find('='); eq != std::string::npos)
                keys.insert(section + "." + line.substr(0, eq));
        }
        return keys;
    }

    TempDir dir;
};

TEST_F(KivSetupTest, AMissingFileGivesTheReadersDefaults) {
    TKivSetup s(ExeFolder(), IniPath().string());
    s.ScreenWidth = 1280;
    s.ScreenHeight = 1024;
    // LoadFromIni returns true even without a file. The main window is placed 10 in from each edge
    // of the screen size set before loading, so 1280 by 1024 gives 1260 by 1004 at 10,10.
    EXPECT_TRUE(s.LoadFromIni(IniPath().string()));
    EXPECT_EQ(s.Charset, 1);
    EXPECT_EQ(s.OrbisName, "Medium");
    EXPECT_FALSE(s.HideAspects);
    EXPECT_TRUE(s.ChkStrong);
    EXPECT_FALSE(s.ChkMedium);
    EXPECT_EQ(s.Selected, 1);
    EXPECT_EQ(s.Windows.Main,
              (TWindowPlacementRec{.Valid = true, .Top = 10, .Left = 10, .Width = 1260, .Height = 1004}));
    EXPECT_EQ(s.Windows.Quiz, (TWindowPlacementRec{.Valid = false, .Top = 30, .Left = 30, .Width = 357, .Height = 216}));
    EXPECT_EQ(s.PrintBoxes.Symbol, (TPrintBoxRec{.Visible = true, .X = 0, .Y = 27, .Width = 27, .Height = 220}));
    EXPECT_EQ(s.SubTitleFont, (TFontRec{.Valid = true, .Name = "Arial", .Size = 12, .Color = 0, .Style = 1}));
    EXPECT_EQ(s.HeaderFont.Style, FontStyleItalic);
    EXPECT_FALSE(s.InterpFont.Valid);
    EXPECT_EQ(s.WheelBackgroundColor, -16777201);
    EXPECT_EQ(s.InterpBackgroundColor, -16777211);
    EXPECT_EQ(s.TitleBoxColor, 0xE0E0E0);
    EXPECT_EQ(s.TopMargin, 10);
    EXPECT_EQ(s.LineSpace, 110);
    EXPECT_EQ(s.Columns, 2);
    EXPECT_FALSE(std::filesystem::exists(IniPath())) << "reading creates no file";
}

TEST_F(KivSetupTest, TransitSwitchStringsAreCompletedFromTheDefault) {
    struct Case {
        const char* line;
        std::vector<bool> aspects; // 0, 30, 45, 60, 90, 120, 135, 150, 180 degrees
    };
    // The stored switch string is placed in front of the full default string and the result is cut
    // to nine. "1" gives 1 followed by the first eight default switches. Any character other than
    // 1, such as the x, counts as off.
    const Case cases[] = {
        {"", {1, 0, 0, 0, 1, 1, 0, 0, 1}},
        {"UseTransitAspects=1\n", {1, 1, 0, 0, 0, 1, 1, 0, 0}},
        {"UseTransitAspects=0x1111111111\n", {0, 0, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const TKivSetup s = Loaded(std::string("[Analyse]\n") + c.line);
        for (int i = 0; i <= 8; ++i) EXPECT_EQ(s.GetUseTransitAspect(i), c.aspects[i]) << c.line << " switch " << i;
    }
    // Planet switches are numbered from 6 and trends from 1. "0" turns off planet 6 only, and "10"
    // turns off trend 2 while trend 3 keeps its default. Asking for planet 5 throws out_of_range.
    const TKivSetup s = Loaded("[Analyse]\nUseTransitPlanets=0\nUseTransitTrends=10\n");
    EXPECT_EQ((std::vector<bool>{s.GetUseTransitPlanet(6), s.GetUseTransitPlanet(7), s.GetUseTransitPlanet(10)}),
              (std::vector<bool>{false, true, true}));
    EXPECT_EQ((std::vector<bool>{s.GetUseTransitTrend(1), s.GetUseTransitTrend(2), s.GetUseTransitTrend(3)}),
              (std::vector<bool>{true, false, true}));
    EXPECT_THROW(s.GetUseTransitPlanet(5), std::out_of_range);
}

TEST_F(KivSetupTest, ValuesThatDoNotParseKeepTheirDefaults) {
    // Each value here is malformed or out of range. A placement or print box with too few fields
    // keeps its default, a house system of 7 and a colour that is not a number read as 0, and an
    // empty orb set name reads as Medium.
    const TKivSetup s = Loaded(
        "[Windows]\nWheel=30,30,500\nMain=1,2,3,4,0\n"
        "[System]\nHouseSystem=7\nGraphColor=red\nOrbisName=\n"
        "[PrintOptions]\nWheel=1,2,3\n"
        "[PrintLayout]\nBodyFont=Arial,9,0,0\n");
    EXPECT_EQ(s.Windows.Wheel, (TWindowPlacementRec{.Valid = false, .Top = 20, .Left = 20, .Width = 400, .Height = 200}));
    // A placement with all five fields is read even when its size is tiny; its third field is the
    // width.
    EXPECT_TRUE(s.Windows.Main.Valid);
    EXPECT_EQ(s.Windows.Main.Width, 3);
    EXPECT_EQ(s.HouseSystem, 0);
    EXPECT_EQ(s.GraphColor, 0) << "a number that does not parse reads as 0";
    EXPECT_EQ(s.OrbisName, "Medium");
    EXPECT_EQ(s.PrintBoxes.Wheel.Width, 140);
    // A font line whose name is not quoted is still read, with size 9, and is valid.
    EXPECT_EQ(s.BodyFont.Size, 9);
    EXPECT_TRUE(s.BodyFont.Valid);
}

// Hand-edited values beyond any page, font or screen once reached the preview as a 16 TB image,
// printed invisibly, drew empty boxes, or negated the smallest int.
TEST_F(KivSetupTest, StoredBoxesFontsAndPlacementsBeyondTheirLimitsGiveTheDefault) {
    // Settings loaded from an empty file give the defaults to compare against.
    const TKivSetup defaults = Loaded("");
    struct Case {
        const char* line;
        bool isDefault;
    };
    // A print box falls back to its default when its size reaches 2000000 or all its values are
    // negative. A box partly off the page, or a large invisible one, is kept as stored.
    const Case printBoxes[] = {{"Wheel=0,0,2000000,2000000,1", true}, {"Wheel=-100,-100,-50,-50,1", true},
                               {"Wheel=-20,-5,150,150,1", false}, {"Wheel=1000,1000,1000,1000,0", false}};
    for (const Case& c : printBoxes) {
        const TKivSetup s = Loaded(std::string("[PrintOptions]\n") + c.line + "\n");
        EXPECT_EQ(s.PrintBoxes.Wheel == defaults.PrintBoxes.Wheel, c.isDefault) << c.line;
    }
    // A font size of 0 or 2000000 gives the default font, while -12 is kept as stored.
    const Case fonts[] = {{"BodyFont=\"Arial\",0,0,0", true}, {"BodyFont=\"Arial\",2000000,255,3", true},
                          {"BodyFont=\"Arial\",-12,255,3", false}};
    for (const Case& c : fonts) {
        const TKivSetup s = Loaded(std::string("[PrintLayout]\n") + c.line + "\n");
        EXPECT_EQ(s.BodyFont == defaults.BodyFont, c.isDefault) << c.line;
    }
    // The interpretation font has no default of its own, so a size out of range leaves it invalid.
    const TKivSetup interpretation = Loaded("[Interpretation]\nFont=\"Arial\",2000000,255,3\n");
    EXPECT_FALSE(interpretation.InterpFont.Valid) << "the window's own font serves";
    // A placement at INT_MIN gives the default, while -32767 is kept as stored.
    const Case placements[] = {{"Main=-2147483648,-2147483648,800,600,0", true},
                               {"Main=-32767,0,800,600,0", false}};
    for (const Case& c : placements) {
        const TKivSetup s = Loaded(std::string("[Windows]\n") + c.line + "\n");
        EXPECT_EQ(s.Windows.Main == defaults.Windows.Main, c.isDefault) << c.line;
    }
}

TEST_F(KivSetupTest, EveryWrittenKeyRoundTripsThroughTheFile) {
    // Each setting SaveToIni writes is changed from its default, saved with all set, and then read
    // into a second object.
    TKivSetup a(ExeFolder(), IniPath().string());
    a.LoadFromIni(IniPath().string());
    a.Charset = 238;
    a.SaveOnExit = true;
    a.USDateFormat = true;
    a.HereAndNow = true;
    a.HideAspects = true;
    a.ChkZoneTime = false;
    a.ChkSummerTime = false;
    a.ChkStrong = false;
    a.ChkMedium = true;
    a.ChkWeak = true;
    a.HouseSystem = 1;
    a.GraphColor = 0x123456;
    a.OrbisName = "Mine";
    a.Place = "Denmark, Aarhus";
    a.Selected = 2;
    a.Windows.Main = {.Valid = true, .Top = 1, .Left = 2, .Width = 3, .Height = 4, .WindowState = wsMaximized};
    a.Windows.Interpretation = {.Valid = true, .Top = 5, .Left = 6, .Width = 7, .Height = 8};
    a.Windows.Quiz = {.Valid = true, .Top = 9, .Left = 10, .Width = 11, .Height = 12, .WindowState = wsMinimized};
    a.FromYear = 2030;
    a.ToYear = 2032;
    a.SetUseTransitPlanet(8, false);
    a.SetUseTransitTrend(4, false);
    a.SetUseTransitAspect(1, true);
    a.PrintBW = true;
    a.PrintBoxes.Houses = {.Visible = false, .X = 1, .Y = 2, .Width = 3, .Height = 4};
    a.Columns = 3;
    a.HeaderMargin = 5;
    a.RgtMargin = 12;
    a.LineSpace = 150;
    a.TitleFont = {.Valid = true, .Name = "DejaVu Serif", .Size = 20, .Color = 255, .Style = 9};
    // An empty font record is not valid, so it is written with an empty value. The same holds for
    // the untouched Wheel placement.
    a.HeaderFont = {};
    a.WheelBackgroundColor = 0xFFFFFF;
    a.PictureFile = "/home/me/sky.bmp";
    a.WheelBW = true;
    a.UseMemory = true;
    a.InterpBackgroundColor = 0x00FF00;
    a.InterpFont = {.Valid = true, .Name = "DejaVu Sans", .Size = 11, .Color = 5, .Style = 2};
    const TStartupTexts startup{"Aarhus", "Ann", "Berg", "19410806", "56.10N 10.13E", "1.00E"};
    a.SaveToIni(IniPath().string(), true, startup);

    TKivSetup b(ExeFolder(), IniPath().string());
    b.LoadFromIni(IniPath().string());
    EXPECT_EQ(b.Charset, 238);
    EXPECT_EQ((std::vector<bool>{b.SaveOnExit, b.USDateFormat, b.HereAndNow, b.HideAspects, b.ChkZoneTime,
                                 b.ChkSummerTime, b.ChkStrong, b.ChkMedium, b.ChkWeak, b.PrintBW, b.WheelBW, b.UseMemory}),
              (std::vector<bool>{true, true, true, true, false, false, false, true, true, true, true, true}));
    EXPECT_EQ(b.HouseSystem, 1);
    EXPECT_EQ(b.GraphColor, 0x123456);
    EXPECT_EQ(b.OrbisName, "Mine");
    EXPECT_EQ(b.Place, "Denmark, Aarhus");
    EXPECT_EQ((std::vector<std::string>{b.Startup.Place1, b.Startup.PersonF, b.Startup.PersonL, b.Startup.DOB,
                                        b.Startup.LL, b.Startup.ZT}),
              (std::vector<std::string>{"Aarhus", "Ann", "Berg", "19410806", "56.10N 10.13E", "1.00E"}));
    EXPECT_EQ(b.Selected, 2);
    EXPECT_EQ(b.Windows.Main, a.Windows.Main);
    EXPECT_EQ(b.Windows.Interpretation, a.Windows.Interpretation);
    EXPECT_EQ(b.Windows.Quiz, a.Windows.Quiz);
    EXPECT_EQ(b.Windows.Wheel, a.Windows.Wheel) << "a placement that is not valid comes back as the default";
    EXPECT_EQ(b.FromYear, 2030);
    EXPECT_EQ(b.ToYear, 2032);
    EXPECT_FALSE(b.GetUseTransitPlanet(8));
    EXPECT_TRUE(b.GetUseTransitPlanet(9));
    EXPECT_FALSE(b.GetUseTransitTrend(4));
    EXPECT_TRUE(b.GetUseTransitAspect(1));
    EXPECT_EQ(b.PrintBoxes.Houses, a.PrintBoxes.Houses);
    EXPECT_EQ(b.PrintBoxes.Wheel, a.PrintBoxes.Wheel);
    // TopMargin and ColumnSpace were left unchanged and come back as 10 and 110.
    EXPECT_EQ((std::vector<int>{b.Columns, b.HeaderMargin, b.TopMargin, b.RgtMargin, b.LineSpace, b.ColumnSpace}),
              (std::vector<int>{3, 5, 10, 12, 150, 110}));
    EXPECT_EQ(b.TitleFont, a.TitleFont);
    EXPECT_EQ(b.HeaderFont, (TFontRec{.Valid = true, .Name = "Arial", .Size = 8, .Color = 0, .Style = 2}))
        << "a font that is not valid is written empty and reads as the default";
    EXPECT_EQ(b.InterpFont, a.InterpFont);
    EXPECT_EQ(b.WheelBackgroundColor, 0xFFFFFF);
    EXPECT_EQ(b.PictureFile, "/home/me/sky.bmp");
    EXPECT_EQ(b.InterpBackgroundColor, 0x00FF00);

    // The written keys must match this list exactly, so adding a key to SaveToIni or dropping one
    // fails here.
    const std::set<std::string> written = KeysOf(IniPath());
    const std::set<std::string> expected = {
        "System.Charset", "System.SaveOnExit", "System.HereAndNow", "System.HouseSystem", "System.USDateFormat",
        "System.HideAspects", "System.ChkZoneTime", "System.ChkSummerTime", "System.ChkStrong", "System.ChkMedium",
        "System.ChkWeak", "System.OrbisName", "System.GraphColor", "Startup.Place", "Startup.Place1",
        "Startup.PersonF", "Startup.PersonL", "Startup.DOB", "Startup.LL", "Startup.ZT", "Languages.Selected",
        "Windows.Main", "Windows.Interpretation", "Windows.Wheel", "Windows.Symbols", "Windows.Planets",
        "Windows.HouseCusps", "Windows.Aspects", "Windows.NameList", "Windows.Quiz", "Analyse.FromYear",
        "Analyse.ToYear", "Analyse.UseTransitPlanets", "Analyse.UseTransitTrends", "Analyse.UseTransitAspects",
        "PrintOptions.BW", "PrintOptions.Wheel", "PrintOptions.Planets", "PrintOptions.Houses",
        "PrintOptions.Aspects", "PrintOptions.Information", "PrintOptions.Symbol", "PrintLayout.Columns",
        "PrintLayout.HeaderMargin", "PrintLayout.TopMargin", "PrintLayout.LeftMargin", "PrintLayout.RgtMargin",
        "PrintLayout.BottomMargin", "PrintLayout.FooterMargin", "PrintLayout.LineSpace", "PrintLayout.ColumnSpace",
        "PrintLayout.TitleFont", "PrintLayout.SubTitleFont", "PrintLayout.BodyFont", "PrintLayout.HeaderFont",
        "WheelDrawing.BackgroundColor", "WheelDrawing.PictureFile", "WheelDrawing.BW", "WheelDrawing.UseMemory",
        "Interpretation.BackgroundColor", "Interpretation.Font"};
    EXPECT_EQ(written, expected);
    const TIniFile file(IniPath().string());
    // The invalid Wheel placement and HeaderFont appear as keys with empty values instead of being
    // left out.
    EXPECT_EQ(file.ReadString("Windows", "Wheel", "x"), "");
    EXPECT_EQ(file.ReadString("PrintLayout", "HeaderFont", "x"), "");
    // Planets 6 to 10 are written in order, so turning planet 8 off gives 11011.
    EXPECT_EQ(file.ReadString("Analyse", "UseTransitPlanets", ""), "11011");
}

TEST_F(KivSetupTest, ReadOnlySectionsAreReadAndNeverWritten) {
    // Debug, Goodies and Web are read into fields. A save keeps the file's own values for them
    // even after the fields change, and SaveToIni does not write FirstRun.
    TKivSetup s = Loaded(
        "[Debug]\nExcludeBody=1\nDatabase=1\nTagLanguage=1\nDebugHelp=1\n"
        "[Goodies]\nPrintPlanetPos=1\nTitleBoxColor=255\nPageLineColor=65280\nFooterText=www.example.org\n"
        "[Web]\nSite=https://example.org/\nHelpUK=https://example.org/help\nHelpDK=https://example.org/hjaelp\n"
        "ManualUK=https://example.org/manual\n");
    EXPECT_TRUE(s.ExcludeBody && s.Database && s.TagLanguage && s.DebugHelp && s.PrintPlanetPos);
    EXPECT_EQ(s.TitleBoxColor, 255);
    EXPECT_EQ(s.PageLineColor, 65280);
    EXPECT_EQ(s.FooterText, "www.example.org");
    EXPECT_EQ(s.Site, "https://example.org/");
    EXPECT_EQ(s.HelpUK, "https://example.org/help");
    EXPECT_EQ(s.HelpDK, "https://example.org/hjaelp");
    EXPECT_EQ(s.ManualUK, "https://example.org/manual");
    s.ExcludeBody = false;
    s.TitleBoxColor = 0;
    s.Site = "https://elsewhere.example/";
    s.SaveToIni(IniPath().string(), true, {});
    const TIniFile file(IniPath().string());
    EXPECT_EQ(file.ReadString("Debug", "ExcludeBody", ""), "1");
    EXPECT_EQ(file.ReadString("Goodies", "TitleBoxColor", ""), "255");
    EXPECT_EQ(file.ReadString("Web", "Site", ""), "https://example.org/");
    EXPECT_FALSE(file.ValueExists("System", "FirstRun"));
}

TEST_F(KivSetupTest, WithoutAllOnlyCharsetAndSaveOnExitAreWritten) {
    // With all false the save writes only Charset and SaveOnExit under System. It ignores the
    // changed window and the startup texts.
    TKivSetup s(ExeFolder(), IniPath().string());
    s.LoadFromIni(IniPath().string());
    s.Windows.Main.Left = 333;
    s.SaveToIni(IniPath().string(), false, {"x", "y", "z", "d", "l", "t"});
    EXPECT_EQ(ReadFileText(IniPath()), "[System]\nCharset=1\nSaveOnExit=0\n");
}

TEST_F(KivSetupTest, ACommentedHandEditedFileKeepsWhatTheProgramDoesNotWrite) {
    // A comment line, a key the program does not know and a whole unknown section must survive a
    // save in their places.
    const std::string original =
        "; my settings\n[System]\nCharset=1\nSaveOnExit=1\nMyNote=keep me\n\n[Extra]\nAnswer=42\n";
    TKivSetup s = Loaded(original);
    s.SaveToIni(IniPath().string(), true, {});
    const std::string text = ReadFileText(IniPath());
    EXPECT_TRUE(text.starts_with("; my settings\n[System]\nCharset=1\nSaveOnExit=1\nMyNote=keep me\n")) << text;
    EXPECT_NE(text.find("\n[Extra]\nAnswer=42\n"), std::string::npos) << text;
}

TEST_F(KivSetupTest, AForcedEqualHouseSystemKeepsTheUsersChoiceInTheFile) {
    // SavedHouseSystem keeps the value read from the file. While equal houses are forced, the save
    // writes that value instead of the forced HouseSystem. Loading again clears the forced flag
    // and restores the user's choice.
    TKivSetup s = Loaded("[System]\nHouseSystem=1\n");
    EXPECT_EQ(s.SavedHouseSystem, 1);
    s.ForcedEqualHouses = true;
    s.HouseSystem = 2;
    s.SaveToIni(IniPath().string(), true, {});
    EXPECT_EQ(TIniFile(IniPath().string()).ReadInteger("System", "HouseSystem", -1), 1);
    s.LoadFromIni(IniPath().string());
    EXPECT_FALSE(s.ForcedEqualHouses);
    EXPECT_EQ(s.HouseSystem, 1);
}

TEST_F(KivSetupTest, OnlyTheFirstEightValidCountryLinesAreLoaded) {
    // Nine valid country lines are written, with Selected pointing at the ninth. Only eight are
    // taken, so Selected 9 lies beyond the list.
    std::string text = "[Languages]\n";
    const char* codes[] = {"UK", "DK", "SE", "NO", "DE", "FR", "ES", "NL", "PT"};
    for (int n = 1; n <= 9; ++n) text += "Country" + std::to_string(n) + "=" + codes[n - 1] + "=Name" + std::to_string(n) + "\n";
    text += "Selected=9\n";
    TKivSetup s = Loaded(text);
    EXPECT_EQ(s.Languages.Count(), 8);
    EXPECT_EQ(s.GetLanguageCode(""), "UK") << "Selected 9 falls back to the first language";
    // Languages are numbered from 1: number 8 is NL, a number beyond the list gives an empty name,
    // and 0 gives an empty code.
    EXPECT_EQ(s.GetLanguageCodeOf(8), "NL");
    EXPECT_EQ(s.GetLanguageName(2), "Name2");
    EXPECT_EQ(s.GetLanguageName(9), "");
    EXPECT_EQ(s.GetLanguageCodeOf(0), "");

    // Lines with a lower-case code, a one-letter code, a code that is not letters, or no value are
    // dropped; only the valid line remains.
    const TKivSetup bad = Loaded(
        "[Languages]\nCountry1=uk=English\nCountry2=U\nCountry3=../=x\nCountry4=\nCountry5=DK=Dansk\n");
    EXPECT_EQ(bad.Languages.Lines(), std::vector<std::string>{"DK=Dansk"});
}

TEST_F(KivSetupTest, SelectedLanguage) {
    TKivSetup s = Loaded("[Languages]\nCountry1=UK=English\nCountry2=DK=Dansk\nSelected=2\n");
    EXPECT_EQ(s.GetLanguageCode(""), "DK");
    s.SetSelectedLanguage(3);
    EXPECT_EQ(s.Selected, 2) << "beyond the list: unchanged";
    // SetSelectedLanguage accepts 0 as well as numbers within the list. With Selected 0 the code
    // is that of the first language.
    s.SetSelectedLanguage(0);
    EXPECT_EQ(s.Selected, 0);
    EXPECT_EQ(s.GetLanguageCode(""), "UK");
}

TEST_F(KivSetupTest, TheStandardFileSuppliesTheListAndSelectedStaysTheLastLine) {
    // KIV.STD in the program folder holds the list. Its Country14 line shows that gaps in the
    // numbering are read.
    WriteFileText(StdPath(), "[Languages]\nCountry1=UK=English\nCountry2=DK=Dansk\nCountry14=SE=Svenska\nSelected=1\n");
    // As the installer leaves it before the first start.
    TKivSetup s = Loaded("[Languages]\nSelected=2\n");
    // The user file has no country lines, so the list comes from KIV.STD while Selected keeps the
    // user's 2. The user file is rewritten with the lines renumbered 1 to 3 and Selected last.
    EXPECT_EQ(s.GetLanguageCode(""), "DK");
    EXPECT_EQ(s.Languages.Count(), 3);
    EXPECT_EQ(ReadFileText(IniPath()), "[Languages]\nCountry1=UK=English\nCountry2=DK=Dansk\nCountry3=SE=Svenska\nSelected=2\n");
}

// A settings file that could not be written made the getter raise "Cannot write" at start.
TEST_F(KivSetupTest, TheLanguageCodeIsKnownWhenTheSettingsFileCannotBeWritten) {
    // Same kind of standard and installed user file as above, but here the merged list cannot be
    // written back.
    WriteFileText(StdPath(), "[Languages]\nCountry1=UK=English\nCountry2=DK=Dansk\nSelected=1\n");
    const std::string installed = "[Languages]\nSelected=2\n";
    TKivSetup s = Loaded(installed);
    std::string code;
    {
        // Every write fails, as in a read-only folder.
        const FileSizeLimit noWrites(0);
        // The code comes from the list merged in memory, though writing it to the file fails.
        EXPECT_NO_THROW(code = s.GetLanguageCode(""));
        EXPECT_THROW(s.SaveToIni(IniPath().string(), true, {}), EIniFileException) << "reported where a save is asked for";
    }
    EXPECT_EQ(code, "DK");
    // The failed writes left the installed text as it was.
    EXPECT_EQ(ReadFileText(IniPath()), installed);
}

TEST_F(KivSetupTest, NoLanguageListInEitherFileReportsAndGivesNoCode) {
    // The standard file exists but has no Languages section, and the user file is empty.
    WriteFileText(StdPath(), "[Screen]\nCharset=0\n");
    TKivSetup s = Loaded("");
    std::vector<std::string> shown;
    // Given an empty text, the callback receives a default message that mentions languages. Given
    // a text, it receives that text unchanged. Either way the code is empty.
    s.OnNoLanguageList = [&](const std::string& text) { shown.push_back(text); };
    EXPECT_EQ(s.GetLanguageCode(""), "");
    EXPECT_EQ(s.GetLanguageCode("Ingen sprog"), "");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("language"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[1], "Ingen sprog");
    EXPECT_EQ(ReadFileText(IniPath()), "") << "nothing written";
}

TEST_F(KivSetupTest, ImmediateWritersWriteTheirKeysAtOnceUnderTheHourglass) {
    std::vector<TCursor> cursors;
    TCursor current = crDefault;
    // The hook records each cursor the settings set, so the test can check that each immediate
    // write shows the hourglass and then restores the default.
    InstallScreenCursorHook([&] { return current; }, [&](TCursor c) { cursors.push_back(current = c); });
    TKivSetup s(ExeFolder(), IniPath().string());
    s.LoadFromIni(IniPath().string());

    // TakeFirstRun gives true only the first time and writes FirstRun 0 to the file. Each call
    // sets the cursor twice.
    EXPECT_TRUE(s.TakeFirstRun());
    EXPECT_FALSE(s.TakeFirstRun());
    EXPECT_EQ(cursors, (std::vector<TCursor>{crHourGlass, crDefault, crHourGlass, crDefault}));
    // The hook is removed before the locals it captures go out of scope.
    InstallScreenCursorHook(nullptr, nullptr);

    // Setting the value HereAndNow already holds writes nothing.
    s.SetHereAndNow(false);
    EXPECT_FALSE(TIniFile(IniPath().string()).ValueExists("System", "HereAndNow")) << "unchanged: not written";
    s.SetHereAndNow(true);
    s.SetStartPlace("Sweden, Lund");
    s.SetStartZT("1.00E");
    s.PrintBW = true;
    s.SavePrintOptions();
    s.Columns = 1;
    s.SavePrintLayout();
    EXPECT_EQ(s.Place, "Sweden, Lund");
    EXPECT_EQ(s.Startup.ZT, "1.00E");

    // SavePrintOptions and SavePrintLayout write their whole sections, so the untouched Symbol box
    // and TitleFont appear with their defaults. No Windows section is created.
    const TIniFile file(IniPath().string());
    EXPECT_EQ(file.ReadString("System", "FirstRun", ""), "0");
    EXPECT_EQ(file.ReadString("System", "HereAndNow", ""), "1");
    EXPECT_EQ(file.ReadString("Startup", "Place", ""), "Sweden, Lund");
    EXPECT_EQ(file.ReadString("Startup", "ZT", ""), "1.00E");
    EXPECT_EQ(file.ReadString("PrintOptions", "BW", ""), "1");
    EXPECT_EQ(file.ReadString("PrintOptions", "Symbol", ""), "0,27,27,220,1");
    EXPECT_EQ(file.ReadString("PrintLayout", "Columns", ""), "1");
    EXPECT_EQ(file.ReadString("PrintLayout", "TitleFont", ""), "\"Arial\",16,0,0");
    EXPECT_FALSE(file.SectionExists("Windows"));
}

TEST_F(KivSetupTest, SplitDefaultWindowsPlacesOnlyInvalidPlacements) {
    TKivSetup s(ExeFolder(), IniPath().string());
    s.LoadFromIni(IniPath().string());
    // Only placements that are not valid are laid out. The rectangle is halved: the interpretation
    // window on the left gets the integer half and the wheel the rest, 400 and 401 of 801.
    s.SplitDefaultWindows(Rect(0, 0, 801, 500));
    EXPECT_EQ(s.Windows.Interpretation, (TWindowPlacementRec{.Valid = false, .Top = 0, .Left = 0, .Width = 400, .Height = 500}));
    EXPECT_EQ(s.Windows.Wheel, (TWindowPlacementRec{.Valid = false, .Top = 0, .Left = 400, .Width = 401, .Height = 500}));
    // Once the wheel placement is valid, a second split changes only the interpretation window to
    // 300 of 600, and the wheel keeps 401.
    s.Windows.Wheel.Valid = true;
    s.SplitDefaultWindows(Rect(0, 0, 600, 300));
    EXPECT_EQ(s.Windows.Interpretation.Width, 300);
    EXPECT_EQ(s.Windows.Wheel.Width, 401);
}

// Records the calls that the settings make on a horoscope.
struct RecordingHoroscope {
    // Records each call as text, in order, so ApplyTransitSettings can be checked against an exact
    // call list.
    bool active = true;
    std::vector<std::string> calls;
    bool Active() const { return active; }
    void SetActive(bool on) {
        active = on;
        calls.push_back(on ? "on" : "off");
    }
    void SetFromYear(int y) { calls.push_back("from " + std::to_string(y)); }
    void SetToYear(int y) { calls.push_back("to " + std::to_string(y)); }
    void SetUseTrend(int i, bool on) { calls.push_back("trend " + std::to_string(i) + (on ? "+" : "-")); }
    void SetUseAspect(int i, bool on) { calls.push_back("aspect " + std::to_string(i) + (on ? "+" : "-")); }
    void SetUsePlanet(int i, bool on) { calls.push_back("planet " + std::to_string(i) + (on ? "+" : "-")); }
};

TEST_F(KivSetupTest, ApplyTransitSettingsSetsEverythingWhileTheHoroscopeIsInactive) {
    // The settings are applied with the horoscope switched off. Years come first, then trends 1 to
    // 4, aspects 0 to 8 from the default string, planets 6 to 10, and only then is the horoscope
    // switched on.
    TKivSetup s = Loaded("[Analyse]\nFromYear=2024\nToYear=2026\nUseTransitPlanets=01111\nUseTransitTrends=1101\n");
    RecordingHoroscope h;
    s.ApplyTransitSettings(h);
    const std::vector<std::string> expected = {
        "off",       "from 2024", "to 2026",   "trend 1+",  "trend 2+",  "trend 3-",  "trend 4+",  "aspect 0+",
        "aspect 1-", "aspect 2-", "aspect 3-", "aspect 4+", "aspect 5+", "aspect 6-", "aspect 7-", "aspect 8+",
        "planet 6-", "planet 7+", "planet 8+", "planet 9+", "planet 10+", "on"};
    EXPECT_EQ(h.calls, expected);
    // A horoscope that was inactive is switched off for the update and not switched on at the end.
    h.active = false;
    h.calls.clear();
    s.ApplyTransitSettings(h);
    EXPECT_EQ(h.calls.back(), "off");
}

TEST_F(KivSetupTest, Paths) {
    // The program folder is kept as given, the art folder is ART/ under it, and the media drive is
    // empty.
    const TKivSetup s(ExeFolder(), IniPath().string());
    EXPECT_EQ(s.GetExeFolder(), ExeFolder());
    EXPECT_EQ(s.GetArtFolder(), ExeFolder() + "ART/");
    EXPECT_EQ(s.GetIniFileName(), IniPath().string());
    EXPECT_EQ(s.GetMediaDrive(), "");
    // The global KivSettings uses KIV.INI in the user data folder.
    EXPECT_EQ(KivSettings.GetIniFileName(), GetUserDataFolder() + "KIV.INI");
}

} // namespace
