/*
 * Tests of switching the program's language from its language menu, on a CalendarFixture with the
 * interpretation, planet positions and aspect grid windows open and the wheel showing its
 * calendar. The menu lists English, Danish, an American language that reads copies of the English
 * tables, and a language with neither token file nor tables. Each switch is made by clicking the
 * menu item. The tests then check the country code, the selection, the data collection's tables,
 * menu captions against tokens, the checkmarks, window captions, the calendar's names and its day
 * trends. They also cover the place's clock after a switch, the calendar items' own texts, a
 * failed switch, loading stored settings, and tokens with no text. ScriptedBoxes records any
 * message boxes shown.
 */
#include "calendar_fixture.h"

#include <set>

#include "aspect_grid_window.h"
#include "custom_translators.h"
#include "ini_file.h"
#include "interpretation_window.h"
#include "kiv_data.h"
#include "kiv_table.h"
#include "language.h"
#include "planet_positions_window.h"
#include "radio_button.h"

namespace {

namespace fs = std::filesystem;

// English, Danish, American over copies of the English tables, and a language without token
// file or tables; the wheel with its calendar on Ann's busy day and the chart windows open.
class LanguageSwitchTest : public CalendarFixture {
protected:
    // Runs once for the suite, so the US copies of the tables are made once. XX gets no copies and
    // is left without tables.
    static void SetUpTestSuite() {
        CalendarFixture::SetUpTestSuite();
        // As the program's start-up does.
        RegisterCustomControlTranslators();
        // Each of the six UK tables is copied under its US name, with overwrite_existing so that a
        // rerun does not fail on an earlier copy.
        for (const char* table : {"BOOK", "HELP", "KHLP", "PLACES", "STATES", "SYBOOK"})
            fs::copy_file(fs::path(tables->str()) / (std::string(table) + "UK.DAT"),
                          fs::path(tables->str()) / (std::string(table) + "US.DAT"),
                          fs::copy_options::overwrite_existing);
    }

    void SetUp() override {
        // Menu item n is the nth language added: 1 UK, 2 DK, 3 US and 4 XX. Selected 1 starts the
        // program in English.
        for (const char* language : {"UK=English", "DK=Dansk", "US=American", "XX=Nowhere"})
            settings.Languages.Add(language);
        settings.Selected = 1;
        CalendarFixture::SetUp();
        InstallInterpWindow();
        InstallPlanetPosWindow();
        InstallAspectsWindow();
        // Items 1 to 14 are bound to smLngv1 to smLngv14 before LocaliseMenus runs, and then item
        // 1 is checked as the language in use.
        for (int i = 1; i <= 14; ++i)
            hub->LanguageItems[std::size_t(i)] = &MenuItemNamed(*hub, "smLngv" + std::to_string(i));
        hub->LocaliseMenus();
        MenuItemNamed(*hub, "smLngv1").SetChecked(true);
        wheel = OpenWheel();
        hub->OpenInterpWindow();
        hub->OpenPlanetPosWindow();
        hub->OpenAspectsWindow();
    }
    void TearDown() override {
        // The three windows' forms are deleted, and two of the window factories cleared, before
        // the base TearDown runs.
        for (TWindowSlot* slot : {&hub->FInterpWin, &hub->FPlanetPosWin, &hub->FAspectsWin})
            delete slot->Form();
        SetChildWindowFactory(cwPlanetPos, nullptr);
        SetChildWindowFactory(cwAspects, nullptr);
        CalendarFixture::TearDown();
    }

    // Choose clicks the menu item, so it takes the same path as a user's choice.
    void Choose(int n) { MenuItemNamed(*hub, "smLngv" + std::to_string(n)).Click(); }
    std::string Code() const { return hub->KIV_Language->GetCountry().str(); }
    // DayTrends shows day 20 and returns the calendar's texts, so each call refetches in the
    // language now in use.
    std::vector<std::string> DayTrends() {
        ShowDay(Calendar(*wheel), 20);
        return Calendar(*wheel).State.DayTrendTexts;
    }
    std::string Caption(const char* item) const { return MenuItemNamed(*hub, item).Caption(); }

    // Every menu item shown has a caption, and the tokened ones the current language's text.
    void ExpectMenusInTheLanguage() const {
        for (int i = 0; i < hub->ComponentCount(); ++i)
            if (auto* item = dynamic_cast<TMenuItem*>(hub->Components(i)); item && item->Visible())
                EXPECT_FALSE(item->Caption().empty()) << item->Name() << " in " << Code();
        // These four items and their token numbers are the ones compared with the current token
        // file.
        for (const auto& [item, token] : {std::pair{"mmFile", 239}, {"miAspectGrid", 312}, {"smKoch", 272},
                                          {"miCloseAllWindows", 321}})
            EXPECT_EQ(Caption(item), hub->KIV_Language->GetToken(token)) << item << " in " << Code();
    }
    std::vector<bool> LanguageChecks() const {
        std::vector<bool> checks;
        // One check for each of the four listed languages, in menu order.
        for (int i = 1; i <= 4; ++i)
            checks.push_back(MenuItemNamed(*hub, "smLngv" + std::to_string(i)).Checked());
        return checks;
    }

    TWheelWin* wheel = nullptr;
    // Each test that checks boxes expects none except the one that switches to XX.
    ScriptedBoxes boxes;
};

TEST_F(LanguageSwitchTest, EnglishToDanishAndBackSwitchesTextsTablesKernelAndMenus) {
    // The English texts are taken first, so that each switch in the loop can be compared with
    // them.
    const std::vector<std::string> english = DayTrends();
    struct Case {
        int item;
        const char* code;
        bool danishTrends;
    };
    // The loop switches to Danish and then back to English, checking the same things after each
    // switch.
    for (const Case& c : {Case{2, "DK", true}, Case{1, "UK", false}}) {
        Choose(c.item);
        ASSERT_EQ(Code(), c.code);
        EXPECT_EQ(settings.Selected, c.item);
        EXPECT_EQ(DataCollection->Language(), c.code);
        EXPECT_EQ(fs::path(DataCollection->PLACES().FilePath()).filename(), std::string("PLACES") + c.code + ".DAT");
        ExpectMenusInTheLanguage();
        EXPECT_EQ(LanguageChecks(), (std::vector<bool>{c.item == 1, c.item == 2, false, false}));
        // "Dansk" is the name in the language list, not a token, so it stays the same in both
        // languages.
        EXPECT_EQ(Caption("smLngv2"), "Dansk") << "the name of the list";
        const auto& interpretation = dynamic_cast<const TInterpWin&>(*hub->FInterpWin.Form());
        EXPECT_EQ(interpretation.RadioButton3->Caption(), hub->KIV_Language->GetToken(702)) << c.code;
        // The trends differ from the English ones only while Danish is chosen, and the calendar's
        // Moon name follows.
        EXPECT_EQ(DayTrends() != english, c.danishTrends) << c.code;
        EXPECT_EQ(Calendar(*wheel).Names.PointName(1001), c.danishTrends ? "Måne" : "Moon");
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// Was: the stored place was looked up in the atlas shown only, so that after a switch the days
// ran by London's clock.
TEST_F(LanguageSwitchTest, TheDayPageRunsByTheStoredPlacesClockInEitherLanguage) {
    struct Case {
        const char* stored;
        int storedIn, shownIn;
    };
    // Each case stores the place under its name in one language and then shows the day in the
    // other.
    for (const Case& c : {Case{"Denmark, Copenhagen", 1, 2}, Case{"Danmark, København", 2, 1}}) {
        Choose(c.storedIn);
        settings.Place = c.stored;
        Choose(c.shownIn);
        TCalendarTab& calendar = Calendar(*wheel);
        ShowDay(calendar, 20);
        // Each shown entry is the text's five time characters followed by its key, to match r.Time
        // plus r.Key() below.
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < calendar.State.DayTrendKeys.size(); ++i)
            shown.push_back(calendar.State.DayTrendTexts.at(i).substr(0, 5) + calendar.State.DayTrendKeys[i]);
        std::vector<std::string> copenhagen;
        for (const TTrendRecord& r : DanishKernelDay(20, 1, 2004))
            copenhagen.push_back(r.Time + r.Key());
        // The reference must be non-empty, so the comparison that follows cannot pass on two empty
        // lists.
        EXPECT_FALSE(copenhagen.empty());
        // The shown day must match the kernel's day on Copenhagen's clock, with the spring and
        // autumn windows, entry for entry.
        EXPECT_EQ(shown, copenhagen) << c.stored;
        // The switch must leave the stored place name as it was stored.
        EXPECT_EQ(settings.Place, c.stored);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(LanguageSwitchTest, CalendarItemsHaveTheirOwnTextsInEnglishAndDanishOnly) {
    struct Case {
        int item;
        const char* code;
        const char* calendar, *selectYear, *printCalendar;
        bool englishWebItems;
    };
    // Danish has its own texts, and American and English share the English ones, apart from the
    // ampersands of "&Calendar" and "&Select Calendar Year".
    for (const Case& c : {Case{2, "DK", "Kalender", "Vælg kalenderår", "Udskriv Ka&lender", false},
                          Case{3, "US", "&Calendar", "&Select Calendar Year", "Print Ca&lendar", true},
                          Case{1, "UK", "Calendar", "Select Calendar Year", "Print Ca&lendar", true}}) {
        Choose(c.item);
        ASSERT_EQ(Code(), c.code);
        EXPECT_EQ(Caption("Calendar2"), c.calendar);
        EXPECT_EQ(Caption("SelectYear1"), c.selectYear);
        EXPECT_EQ(Caption("PrintCaledar1"), c.printCalendar);
        // The web items show English captions in UK and US, and the tokens 830 and 828 in Danish.
        EXPECT_EQ(Caption("miOnlineHelp"), c.englishWebItems ? "Online Help" : hub->KIV_Language->GetToken(830));
        EXPECT_EQ(Caption("miManual"), c.englishWebItems ? "Manual" : hub->KIV_Language->GetToken(828));
        EXPECT_FALSE(MenuItemNamed(*hub, "miImportNames").Visible());
    }
}

// Danish is chosen first, so that the failed switch to XX can be checked against a language other
// than the starting one.
TEST_F(LanguageSwitchTest, ALanguageWithoutTextsOrTablesLeavesEverythingInTheLanguageBefore) {
    Choose(2);
    const std::vector<std::string> danish = DayTrends();
    const std::string file = Caption("mmFile");
    Choose(4);
    // The switch used to leave the tokens empty and every caption blank, the kernel in English.
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The single box must be an error naming the language, Nowhere.
    EXPECT_EQ(boxes.shown[0].type, mtError);
    EXPECT_NE(boxes.shown[0].text.find("Nowhere"), std::string::npos) << boxes.shown[0].text;
    // After the failed switch the code, the token file, the selection, the data collection and its
    // places table all stay Danish.
    EXPECT_EQ(Code(), "DK");
    EXPECT_TRUE(hub->KIV_Language->Active());
    EXPECT_EQ(settings.Selected, 2);
    EXPECT_EQ(DataCollection->Language(), "DK");
    EXPECT_TRUE(DataCollection->PLACES().Active());
    EXPECT_EQ(Caption("mmFile"), file);
    ExpectMenusInTheLanguage();
    EXPECT_EQ(LanguageChecks(), (std::vector<bool>{false, true, false, false}));
    // updatePage repaints the wheel after the failed switch, and the day must still list the
    // Danish texts.
    wheel->updatePage();
    EXPECT_EQ(DayTrends(), danish);
}

// The user's settings list English and Danish, with the selection given; both have their books.
void WriteUserSettings(const TKivSetup& settings, const std::string& tables, int selected) {
    // The Data folder sits beside the ini file, and both books are copied there so that either
    // language could load.
    const fs::path data = fs::path(settings.GetIniFileName()).parent_path() / "Data";
    fs::create_directories(data);
    for (const char* book : {"BOOKUK.DAT", "BOOKDK.DAT"})
        fs::copy_file(fs::path(tables) / book, data / book, fs::copy_options::overwrite_existing);
    TIniFile ini(settings.GetIniFileName());
    // The ini lists UK and DK as Country1 and Country2, and Selected names one of them by its
    // number.
    ini.WriteString("Languages", "Country1", "UK=English");
    ini.WriteString("Languages", "Country2", "DK=Dansk");
    ini.WriteInteger("Languages", "Selected", selected);
    // UpdateFile writes the file out before the menu item reads it.
    ini.UpdateFile();
}

TEST_F(LanguageSwitchTest, LoadingYourStandardKeepsTheLanguageInUse) {
    Choose(2);
    // The stored selection is English while Danish is in use.
    WriteUserSettings(settings, tables->str(), 1);
    MenuItemNamed(*hub, "miLoadYourStandard").Click();
    // Danish stays in use and stays selected, ignoring the stored 1.
    EXPECT_EQ(Code(), "DK");
    EXPECT_EQ(settings.Selected, 2);
    EXPECT_EQ(LanguageChecks(), (std::vector<bool>{false, true, false, false}));
    // These checks are about window placement after loading, not language: the wheel and
    // interpretation windows are open and the planet positions window is not.
    EXPECT_TRUE(hub->FWheelWin) << "no placement was valid: the wheel and interpretation windows open";
    EXPECT_TRUE(hub->FInterpWin);
    EXPECT_FALSE(hub->FPlanetPosWin);
}

TEST_F(LanguageSwitchTest, LoadingAStandardWithNoLanguageCheckedSwitchesToTheLoadedOneInFull) {
    // With no item checked there is no language in use to keep, so the stored selection 2 must be
    // taken.
    MenuItemNamed(*hub, "smLngv1").SetChecked(false);
    WriteUserSettings(settings, tables->str(), 2);
    MenuItemNamed(*hub, "miLoadYourStandard").Click();
    // The code used to reach the texts alone, leaving tables, kernel and menus in English.
    EXPECT_EQ(Code(), "DK");
    // The switch must reach the data collection, the menus and the checks as well as the code.
    EXPECT_EQ(DataCollection->Language(), "DK");
    ExpectMenusInTheLanguage();
    EXPECT_EQ(LanguageChecks(), (std::vector<bool>{false, true, false, false}));
}

TEST(MenuCaptions, AnEmptyTokenKeepsTheDesignCaption) {
    TComponent owner(nullptr);
    // A bare owner with only the main menu, so the captions come from BuildMainMenu and the
    // translator alone.
    BuildMainMenu(owner);
    // A token file without a line used to blank its item.
    LocaliseMenuCaptions(owner, [](int token) { return token == 317 || token == 833 ? "" : std::to_string(token); });
    // The translator gives "" for 317 and 833, and the token's number for any other token.
    // miCascade and smLngv1 show 315 and 831, so those two are tokened. miTile and smLngv3 keep
    // their design captions, and smLngv14 keeps "Language 14".
    for (const auto& [item, caption] : {std::pair{"miTile", "&Tile"}, {"smLngv3", "Language 3"}, {"miCascade", "315"},
                                        {"smLngv1", "831"}, {"smLngv14", "Language 14"}})
        EXPECT_EQ(MenuItemNamed(owner, item).Caption(), caption) << item;
}

} // namespace
