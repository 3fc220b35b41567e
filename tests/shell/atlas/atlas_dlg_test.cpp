/*
 * Drives TAtlasDlg, the four-page dialog over countries (page 0), places (page 1), time zone
 * definitions (page 2) and summer time definitions (page 3), against the shipped tables held by
 * the PersonDialogs fixture. Tests set box texts, click buttons and move between pages with
 * ShowState and ShowPage, then check the stored rows through TKivTable, the beeps counted by
 * BeepCounter and the messages collected in boxes.shown. Questions are answered ahead of the click
 * that asks them through AnswerQuestion or AnswerQuestions. Tests that need real focus or modal
 * questions run inside RunModal.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "atlas_dlg.h"
#include "buttons.h"
#include "containers.h"
#include "form_grab.h"
#include "list_controls.h"
#include "modal_run.h"
#include "person_dialogs_fixture.h"

namespace {

std::string Text(const TEdit* box) { return box->Text(); }

// Answers the next questions in turn, keeping the text of each.
void AnswerQuestions(std::vector<TModalResult> answers, std::vector<std::string>& asked) {
    // An empty list ends the chain without waiting for any question.
    if (answers.empty())
        return;
    WhenReady([] { return AskDlg && AskDlg->Modal() && AskDlg->ModalResult() == mrNone; },
              [answers, &asked] {
                  asked.push_back(AskDlg->Label1->Caption());
                  AskDlg->SetModalResult(answers.front());
                  AnswerQuestions({answers.begin() + 1, answers.end()}, asked);
              });
}

class AtlasDlgTest : public ::testing::Test, public PersonDialogs {
protected:
    // Base classes are built before members, so shipped and search exist when atlas is constructed
    // from them.
    explicit AtlasDlgTest(const std::string& code = "UK", const char* locale = "en_GB")
        : PersonDialogs(code), atlas(nullptr, shipped.language, shipped.tables, &search, LocaleFormats(locale)) {}

    std::string Item(const TListBox& list, int index) const { return list.Items()[index]; }
    int Rows(TTable& table) { return table.RecordCount(); }
    // The shipped zone definition of Copenhagen on the zones page.
    void OpenCopenhagenZone() {
        atlas.ShowState("Denmark");
        atlas.ShowPlace("Denmark", "Copenhagen");
        atlas.ShowPage(2);
    }
    // Fills the new-period boxes, always with minutes 00, and clicks Add; the returned beep count
    // is 0 when the period is stored and 1 when it is refused, as the tests expect.
    int AddZonePeriodOf(const char* year, const char* month, const char* day, const char* hours, const char* sign) {
        SetTexts({{atlas.Edit50, year}, {atlas.Edit52, month}, {atlas.Edit54, day}, {atlas.Edit56, hours},
              {atlas.Edit58, "00"}, {atlas.Edit60, sign}});
        BeepCounter beeps;
        atlas.BitBtnAddZone->Click();
        return beeps.beeps;
    }

    TAtlasDlg atlas;
};

TEST_F(AtlasDlgTest, ItOpensOnTheFirstCountryAndShowsCountriesAndPlacesTheRightWayRound) {
    const TModalResult result = RunModal(atlas, [&] {
        // Denmark's rows are maximum latitude, minimum latitude, maximum longitude and minimum
        // longitude, each as degrees, minutes and letter.
        EXPECT_EQ(Text(atlas.Edit_Country_State_Name), "Afghanistan");
        atlas.ShowState("Denmark");
        // Skagen in the north, Copenhagen in the east, Esbjerg in the west: all east of Greenwich.
        const std::vector<std::string> rows[] = {{Text(atlas.Edit3), Text(atlas.Edit5), Text(atlas.Edit7)},
                                                 {Text(atlas.Edit9), Text(atlas.Edit11), Text(atlas.Edit13)},
                                                 {Text(atlas.Edit15), Text(atlas.Edit17), Text(atlas.Edit19)},
                                                 {Text(atlas.Edit21), Text(atlas.Edit23), Text(atlas.Edit25)}};
        EXPECT_EQ(rows[0], (std::vector<std::string>{"57", "28", "N"}));
        EXPECT_EQ(rows[1], (std::vector<std::string>{"54", "46", "N"}));
        EXPECT_EQ(rows[2], (std::vector<std::string>{"12", "37", "E"})) << "the easternmost";
        EXPECT_EQ(rows[3], (std::vector<std::string>{"8", "27", "E"})) << "the westernmost";

        atlas.Edit_Place_Name->SetText("Copenhagen");
        atlas.ShowPage(1);
        EXPECT_EQ(atlas.Caption(), "Places in Denmark");
        EXPECT_EQ(atlas.HelpContext(), 500);
        EXPECT_EQ((std::vector<std::string>{Text(atlas.Edit28), Text(atlas.Edit30), Text(atlas.Edit32),
                                            Text(atlas.Edit34), Text(atlas.Edit36), Text(atlas.Edit38)}),
                  (std::vector<std::string>{"55", "41", "N", "12", "34", "E"}));
        EXPECT_EQ(Text(atlas.Edit_Time_Zone), "Europe/Copenhagen");
        EXPECT_EQ(Text(atlas.Edit_Summer_Time), "Europe/Copenhagen");

        atlas.ShowPage(2);
        EXPECT_EQ(atlas.Caption(), "Time Zones");
        EXPECT_EQ(Text(atlas.Edit_Time_ZoneD), "Europe/Copenhagen");
        EXPECT_EQ((std::vector<std::string>{Text(atlas.Edit43), Text(atlas.Edit45), Text(atlas.Edit47)}),
                  (std::vector<std::string>{"1582", "10", "15"}));
        ASSERT_EQ(atlas.ListBoxZoneTimes->Items().Count(), 3);
        // With en_GB formats a zone period shows as day/month/year, then its offset and side.
        EXPECT_EQ(Item(*atlas.ListBoxZoneTimes, 0), "01/01/1900 --> 01:00 E");
        EXPECT_EQ(Item(*atlas.ListBoxZoneTimes, 1), "15/05/1940 --> 02:00 E");
        EXPECT_TRUE(atlas.BitBtnDelZone->Enabled());

        atlas.ShowPage(3);
        EXPECT_EQ(atlas.HelpContext(), 440);
        ASSERT_GT(atlas.ListBoxSummerTimes->Items().Count(), 100);
        const auto& items = atlas.ListBoxSummerTimes->Items().Lines();
        // A summer period shows its start date and start time, then its offset.
        EXPECT_EQ(items[0], "01/01/1900   00:00 --> 00:00");
        EXPECT_TRUE(std::any_of(items.begin(), items.end(),
                                [](const std::string& item) { return item.ends_with(" --> 01:00"); }));
        atlas.ButtonClose->Click();
    });
    // Closing with the Close button ends the modal run with mrCancel.
    EXPECT_EQ(result, mrCancel);
}

TEST_F(AtlasDlgTest, ACountryPickedOverTheDialogStaysWhenTheDialogComesBack) {
    RunModal(atlas, [&] {
        // Queues the search dialog's typing and pick, which run once the speed button below opens
        // it.
        WhenPicking(search, [&] {
            TypeInto(*search.Edit1, "Swed");
            search.Button1->Click();
        });
        atlas.SpeedButton_Country_State_Name->Click();
        // Lets the pick reach the atlas dialog before its boxes are read.
        QApplication::processEvents();
        EXPECT_EQ(Text(atlas.Edit_Country_State_Name), "Sweden");
        EXPECT_EQ(Text(atlas.Edit7), "N");
    });
}

TEST_F(AtlasDlgTest, NewIdsFollowTheHighestNumberNotTheLastText) {
    struct Case {
        std::vector<const char*> ids;
        const char* next;
    };
    // The next id is the highest number among the texts plus one, and at least 1001: {"0001",
    // "0424"} gives 1001 because 425 is less than 1001, and {"9999", "10000", "0424"} gives 10001
    // because 10000 is the highest number even though "9999" sorts last as text.
    const Case cases[] = {
        {{}, "1001"},
        {{"0001", "0424"}, "1001"},
        {{"0001", "1000"}, "1001"},
        {{"1001"}, "1002"},
        {{"0007", "1234"}, "1235"},
        {{"9999", "10000", "0424"}, "10001"},
        {{"999", "1001", "9999"}, "10000"},
        {{"12a", "1500"}, "1501"},
    };
    // A small table of texts: the shipped group names are no numbers and count for nothing.
    TKivTable& ids = shipped.tables.GROUPS();
    for (const Case& c : cases) {
        for (const char* id : c.ids)
            ids.AppendRecord({std::string(id)});
        EXPECT_EQ(NextAtlasId(ids, "GroupName"), c.next) << c.ids.size();
        // Removes the case's ids so the next case starts from the shipped names alone.
        for (const char* id : c.ids)
            if (ids.Locate("GroupName", std::string(id)))
                ids.Delete();
    }
}

TEST_F(AtlasDlgTest, NewCountriesAndZoneDefinitionsGetTheirOwnIds) {
    TKivTable& states = shipped.tables.STATES();
    const auto stateId = [&](const char* name) {
        return states.FindKey({std::string(name)}) ? states.FieldByName("StateID").AsString() : "(none)";
    };
    for (const char* name : {"Atlantis", "Lemuria"}) {
        atlas.ClearPage(0);
        atlas.Edit_Country_State_Name->SetText(name);
        // Answers the save question before the click that asks it.
        AnswerQuestion(mrYes);
        atlas.SaveClick();
    }
    // The two new countries get consecutive ids from 1001.
    EXPECT_EQ(stateId("Atlantis"), "1001");
    EXPECT_EQ(stateId("Lemuria"), "1002");

    atlas.ShowPage(2);
    SetTexts({{atlas.Edit_Time_ZoneD, "Atlantis Time"}, {atlas.Edit43, "1700"}, {atlas.Edit45, "01"}, {atlas.Edit47, "01"}});
    // Adding a period to an unknown zone name creates the definition as well, with the Gregorian
    // start 1700-01-01 stored as 17000101.
    EXPECT_EQ(AddZonePeriodOf("1980", "04", "01", "1", "E"), 0);
    TKivTable& zoneIds = shipped.tables.ZONEID();
    // Searches ZONEID by its Zone index for the life of this scope.
    TIndexScope byName(zoneIds, "Zone");
    ASSERT_TRUE(zoneIds.FindKey({std::string("Atlantis Time")}));
    EXPECT_EQ(zoneIds.FieldByName("ZoneID").AsString(), "1001") << "the shipped ids end at 0424";
    EXPECT_EQ(zoneIds.FieldByName("GregDate").AsInteger(), 17000101);
}

TEST_F(AtlasDlgTest, AZonePeriodIsStoredOnceAndDeletingItLeavesItReadyToAddAgain) {
    OpenCopenhagenZone();
    TKivTable& periods = shipped.tables.ZONE();
    const int before = Rows(periods);
    EXPECT_EQ(AddZonePeriodOf("1980", "04", "01", "1", "E"), 0);
    // The new period is stored under Copenhagen's zone id "0327" and its start date 19800401.
    ASSERT_TRUE(periods.FindKey({std::string("0327"), 19800401}));
    // One hour east is stored as -100: hours times 100, negative for east.
    EXPECT_EQ(periods.FieldByName("TimeDelta").AsInteger(), -100);
    ASSERT_EQ(atlas.ListBoxZoneTimes->Items().Count(), 4);
    EXPECT_EQ(Item(*atlas.ListBoxZoneTimes, 3), "01/04/1980 --> 01:00 E");

    // A second period on the same start date is refused whatever its offset.
    EXPECT_EQ(AddZonePeriodOf("1980", "04", "01", "3", "W"), 1) << "the same start date twice";
    EXPECT_EQ(Rows(periods), before + 1);
    EXPECT_EQ(AddZonePeriodOf("1500", "04", "01", "1", "E"), 1) << "before 1501";
    EXPECT_EQ(AddZonePeriodOf("1981", "13", "01", "1", "E"), 1) << "month 13";
    // Before, 31 February was stored as 19810231, and a zone of 20 hours that no chart takes.
    EXPECT_EQ(AddZonePeriodOf("1981", "02", "31", "1", "E"), 1) << "31 February";
    EXPECT_EQ(AddZonePeriodOf("1981", "05", "01", "20", "E"), 1) << "20 hours";
    EXPECT_EQ(Rows(periods), before + 1);

    // ClearPage empties the boxes, so the definition's name is typed again before deleting.
    atlas.ClearPage(2);
    atlas.Edit_Time_ZoneD->SetText("Europe/Copenhagen");
    atlas.ListBoxZoneTimes->SetItemIndex(3);
    // Deleting the selected period also copies its values back into the boxes, so Add right after
    // stores it again without a beep.
    atlas.BitBtnDelZone->Click();
    EXPECT_EQ(Rows(periods), before);
    EXPECT_EQ((std::vector<std::string>{Text(atlas.Edit50), Text(atlas.Edit52), Text(atlas.Edit54),
                                        Text(atlas.Edit56), Text(atlas.Edit58), Text(atlas.Edit60)}),
              (std::vector<std::string>{"1980", "04", "01", "1", "00", "E"}));
    BeepCounter beeps;
    atlas.BitBtnAddZone->Click();
    EXPECT_EQ(beeps.beeps, 0);
    EXPECT_EQ(Rows(periods), before + 1);
    EXPECT_EQ(atlas.ListBoxZoneTimes->Items().Count(), 4);
    // 14 hours is the largest offset a zone period takes, so it is stored.
    EXPECT_EQ(AddZonePeriodOf("1981", "05", "01", "14", "W"), 0) << "14 hours, the most a chart takes";
}

TEST_F(AtlasDlgTest, ASummerPeriodIsStoredOnceAndDeletingItLeavesItReadyToAddAgain) {
    atlas.ShowPage(3);
    SetTexts({{atlas.Edit_Name_of_D, "Island rule"}, {atlas.Edit64, "1990"}, {atlas.Edit66, "03"}, {atlas.Edit68, "31"},
          {atlas.Edit70, "2"}, {atlas.Edit72, "00"}, {atlas.Edit74, "1"}, {atlas.Edit76, "00"}});
    // The first add stores the period; each case then changes one box and must be refused.
    atlas.BitBtnAddSummer->Click();
    TKivTable& periods = shipped.tables.SUMMER();
    const int stored = Rows(periods);
    struct Case {
        const char* what;
        std::pair<TEdit*, const char*> change;
    };
    // "the same start" keeps the start date and time and changes only the offset, so it duplicates
    // the stored period; each case puts its box back afterwards.
    for (const Case& c : {Case{"the same start", {atlas.Edit74, "2"}}, Case{"minute 75", {atlas.Edit76, "75"}},
                          Case{"year 2500", {atlas.Edit64, "2500"}}, Case{"31 February", {atlas.Edit66, "02"}},
                          Case{"31 April", {atlas.Edit66, "04"}}, Case{"13 hours", {atlas.Edit74, "13"}}}) {
        const std::string kept = c.change.first->Text();
        c.change.first->SetText(c.change.second);
        BeepCounter beeps;
        atlas.BitBtnAddSummer->Click();
        EXPECT_EQ(beeps.beeps, 1) << c.what;
        EXPECT_EQ(Rows(periods), stored) << c.what;
        c.change.first->SetText(kept);
    }
    ASSERT_EQ(atlas.SummerHistory().size(), 1u);
    atlas.ClearPage(3);
    // ClearPage empties the boxes but keeps the list of periods.
    EXPECT_EQ(atlas.ListBoxSummerTimes->Items().Count(), 1) << "Clear leaves the history";
    atlas.Edit_Name_of_D->SetText("Island rule");
    atlas.ListBoxSummerTimes->SetItemIndex(0);
    atlas.BitBtnDelSummer->Click();
    EXPECT_EQ(Rows(periods), stored - 1);
    // With the only period gone, nothing is left to delete.
    EXPECT_FALSE(atlas.BitBtnDelSummer->Enabled());
    EXPECT_EQ((std::vector<std::string>{Text(atlas.Edit64), Text(atlas.Edit66), Text(atlas.Edit68), Text(atlas.Edit70),
                                        Text(atlas.Edit72), Text(atlas.Edit74), Text(atlas.Edit76)}),
              (std::vector<std::string>{"1990", "03", "31", "2", "00", "1", "00"}));
    atlas.BitBtnAddSummer->Click();
    EXPECT_EQ(Rows(periods), stored);
    ASSERT_EQ(atlas.SummerHistory().size(), 1u);
    // The start time 2:00 is kept as 200 and the one-hour offset as 100.
    EXPECT_EQ(atlas.SummerHistory()[0].FromTime, 200);
    EXPECT_EQ(atlas.SummerHistory()[0].TimeDiff, 100);
}

TEST_F(AtlasDlgTest, TheSecondChangeOfADayCanBeDeletedAndAddedAgain) {
    OpenCopenhagenZone();
    atlas.ShowPage(3);
    const auto& items = atlas.ListBoxSummerTimes->Items().Lines();
    // 2 November 1942 has two changes, at 00:00 and at 03:00, so the time is part of what tells
    // periods apart.
    const auto second = std::find(items.begin(), items.end(), "02/11/1942   03:00 --> 00:00");
    ASSERT_NE(second, items.end());
    ASSERT_NE(std::find(items.begin(), items.end(), "02/11/1942   00:00 --> 01:00"), items.end());
    TKivTable& periods = shipped.tables.SUMMER();
    const int stored = Rows(periods);
    atlas.ListBoxSummerTimes->SetItemIndex(int(second - items.begin()));
    // Deleting the 03:00 change and adding it again must not clash with the 00:00 change of the
    // same day.
    atlas.BitBtnDelSummer->Click();
    EXPECT_EQ(Rows(periods), stored - 1);
    BeepCounter beeps;
    atlas.BitBtnAddSummer->Click();
    EXPECT_EQ(beeps.beeps, 0);
    EXPECT_EQ(Rows(periods), stored);
    const auto& shown = atlas.ListBoxSummerTimes->Items().Lines();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "02/11/1942   03:00 --> 00:00"), shown.end());
}

TEST_F(AtlasDlgTest, ACountryIsOverwrittenOnlyWhenTheUserAgrees) {
    atlas.ShowState("Denmark");
    atlas.Edit3->SetText("58");
    AnswerQuestion(mrYes);
    atlas.SaveClick();
    TKivTable& states = shipped.tables.STATES();
    ASSERT_TRUE(states.FindKey({std::string("Denmark")}));
    // 58° 28' N is stored as 5828; the longitude 12° 37' E stays -1237, east negative as for
    // zones.
    EXPECT_EQ(states.FieldByName("MaxLatitude").AsInteger(), 5828);
    EXPECT_EQ(states.FieldByName("MaxLongitude").AsInteger(), -1237);
    EXPECT_EQ(states.FieldByName("StateID").AsString(), "0058");

    atlas.ClearPage(0);
    boxes.shown.clear();
    // Saving with no country name shows one message and asks no question.
    atlas.SaveClick();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Please enter the name of the country.");
}

TEST_F(AtlasDlgTest, AFullDefinitionTakesNoFurtherPeriod) {
    OpenCopenhagenZone();
    // Adds one period a year from 1950 until the definition holds MaxZonePeriods.
    for (int year = 1950; static_cast<int>(atlas.ZoneHistory().size()) < TAtlasDlg::MaxZonePeriods; ++year)
        ASSERT_EQ(AddZonePeriodOf(std::to_string(year).c_str(), "01", "01", "1", "E"), 0) << year;
    const int stored = Rows(shipped.tables.ZONE());
    EXPECT_EQ(AddZonePeriodOf("2090", "01", "01", "1", "E"), 1);
    EXPECT_EQ(Rows(shipped.tables.ZONE()), stored);
    EXPECT_EQ(atlas.ListBoxZoneTimes->Items().Count(), TAtlasDlg::MaxZonePeriods);

    atlas.ShowPage(3);
    SetTexts({{atlas.Edit_Name_of_D, "Island rule"}, {atlas.Edit64, "1600"}, {atlas.Edit66, "01"}, {atlas.Edit68, "01"},
          {atlas.Edit70, "2"}, {atlas.Edit72, "00"}, {atlas.Edit74, "1"}, {atlas.Edit76, "00"}});
    atlas.BitBtnAddSummer->Click();
    TKivTable& summers = shipped.tables.SUMMER();
    const std::string id = shipped.tables.SummerId("Island rule");
    ASSERT_FALSE(id.empty());
    for (int day = 1; day < TAtlasDlg::MaxSummerPeriods; ++day)
        summers.InsertRecord({id, 17000101 + (day / 28) * 10000 + day % 28, 200, 100});
    // Reloads so the dialog's history holds all MaxSummerPeriods periods before the refused add.
    atlas.LoadSummerHistory("Island rule");
    ASSERT_EQ(static_cast<int>(atlas.SummerHistory().size()), TAtlasDlg::MaxSummerPeriods);
    const int summerRows = Rows(summers);
    atlas.Edit64->SetText("2090");
    BeepCounter beeps;
    atlas.BitBtnAddSummer->Click();
    EXPECT_EQ(beeps.beeps, 1);
    EXPECT_EQ(Rows(summers), summerRows);
}

TEST_F(AtlasDlgTest, AZonePeriodAndACountryNeedTheirSignLetters) {
    OpenCopenhagenZone();
    const int zones = Rows(shipped.tables.ZONE());
    boxes.shown.clear();
    // An empty side letter refuses the period with a message and stores nothing.
    AddZonePeriodOf("1990", "01", "01", "1", "");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.ends_with(" must hold a letter.")) << boxes.shown[0].text;
    EXPECT_EQ(Rows(shipped.tables.ZONE()), zones);

    atlas.ShowPage(0);
    atlas.Edit3->SetText("60");
    atlas.Edit7->SetText("");
    boxes.shown.clear();
    atlas.SaveClick();
    // With the latitude letter missing, the save is refused before any overwrite question is
    // asked, and MaxLatitude keeps 5728.
    ASSERT_EQ(boxes.shown.size(), 1u) << "refused before the overwrite question";
    EXPECT_TRUE(boxes.shown[0].text.ends_with(" must hold a letter.")) << boxes.shown[0].text;
    TKivTable& states = shipped.tables.STATES();
    ASSERT_TRUE(states.FindKey({std::string("Denmark")}));
    EXPECT_EQ(states.FieldByName("MaxLatitude").AsInteger(), 5728);
}

// Clicking Add left the box first, whose range check put 20 hours right to 14; the same click
// then stored 14 hours, a value the user never typed.
TEST_F(AtlasDlgTest, AddAfterARangeCorrectionWritesNothingUntilClickedAgain) {
    struct Case {
        const char* what;
        int page;
        std::vector<std::pair<TEdit*, const char*>> typed;
        TEdit* corrected;
        const char* kept;
        TBitBtn* add;
        TKivTable& periods;
    };
    // Each case types a value past its box's range: 20 hours becomes 14 for a zone, and 13 becomes
    // 12 for summer time.
    const Case cases[] = {
        {"zone", 2,
         {{atlas.Edit50, "1980"}, {atlas.Edit52, "01"}, {atlas.Edit54, "01"}, {atlas.Edit56, "20"}, {atlas.Edit58, "00"},
          {atlas.Edit60, "E"}},
         atlas.Edit56, "14", atlas.BitBtnAddZone, shipped.tables.ZONE()},
        {"summer", 3,
         {{atlas.Edit_Name_of_D, "Island rule"}, {atlas.Edit64, "1990"}, {atlas.Edit66, "03"}, {atlas.Edit68, "31"},
          {atlas.Edit70, "2"}, {atlas.Edit72, "00"}, {atlas.Edit74, "13"}, {atlas.Edit76, "00"}},
         atlas.Edit74, "12", atlas.BitBtnAddSummer, shipped.tables.SUMMER()},
    };
    OpenCopenhagenZone();
    // Runs modally so focus and mouse clicks behave as for a user.
    RunModal(atlas, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const int before = Rows(c.periods);
            BeepCounter beeps;
            atlas.ShowPage(c.page);
            for (const auto& [box, text] : c.typed)
                box->SetText(text);
            c.corrected->SetFocus();
            // Waits until the box really has focus, so the click on Add makes it lose focus and
            // run its range check.
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == c.corrected->Widget(); }));
            // The first click only corrects the box and beeps; the second stores the corrected
            // value.
            QTest::mouseClick(c.add->Widget(), Qt::LeftButton);
            EXPECT_EQ(beeps.beeps, 1);
            EXPECT_EQ(Text(c.corrected), c.kept);
            EXPECT_EQ(Rows(c.periods), before) << "the first click writes nothing";
            QTest::mouseClick(c.add->Widget(), Qt::LeftButton);
            EXPECT_EQ(Rows(c.periods), before + 1) << "the second stores the value shown";
        }
    });
}

TEST_F(AtlasDlgTest, AGregorianStartIsARealDateOrNone) {
    atlas.ShowPage(2);
    TKivTable& zoneIds = shipped.tables.ZONEID();
    const int before = Rows(zoneIds);
    SetTexts({{atlas.Edit_Time_ZoneD, "Atlantis Time"}, {atlas.Edit43, "1700"}, {atlas.Edit45, "02"}, {atlas.Edit47, "30"}});
    // 30 February is not a date, so the period is refused and saving the definition is refused
    // with a beep.
    EXPECT_EQ(AddZonePeriodOf("1980", "04", "01", "1", "E"), 1) << "30 February";
    BeepCounter beeps;
    AnswerQuestion(mrYes);
    atlas.SaveClick();
    EXPECT_EQ(beeps.beeps, 1);
    EXPECT_EQ(Rows(zoneIds), before);

    // Three empty boxes mean no Gregorian start, which is accepted.
    SetTexts({{atlas.Edit43, ""}, {atlas.Edit45, ""}, {atlas.Edit47, ""}});
    EXPECT_EQ(AddZonePeriodOf("1980", "04", "01", "1", "E"), 0) << "no Gregorian start";
    EXPECT_EQ(Rows(zoneIds), before + 1);
}

TEST_F(AtlasDlgTest, ADefinitionSavedUnderANewNameCopiesEveryPeriod) {
    atlas.ShowPage(3);
    atlas.Edit_Name_of_D->SetText("Europe/Oslo");
    TKivTable& ids = shipped.tables.SUMMERID();
    {
        // The braces end the primary-key scope before the definition's name is read.
        TIndexScope primary(ids, "");
        ASSERT_TRUE(ids.FindKey({std::string("0332")}));
    }
    const std::string longest = ids.FieldByName("SummerName").AsString();
    atlas.LoadSummerHistory(longest);
    // The definition with id "0332" holds 245 periods.
    ASSERT_EQ(atlas.SummerHistory().size(), 245u);
    atlas.Edit_Name_of_D->SetText("Copied rule");
    AnswerQuestion(mrYes);
    atlas.SaveClick();
    atlas.LoadSummerHistory("Copied rule");
    EXPECT_EQ(atlas.SummerHistory().size(), 245u);
    // The copy must give the same offset as its source on each sample date and time.
    for (const int date : {19170501, 19400701, 19800715, 20240301, 20241101, 20360801})
        for (const int time : {0, 23000}) {
            EXPECT_EQ(shipped.tables.GetSummerTime("Copied rule", date, time),
                      shipped.tables.GetSummerTime(longest, date, time))
                << date << " " << time;
        }
    // The copy gives a positive offset on 15 July 1980, so the equal results above are not all
    // zero.
    EXPECT_GT(shipped.tables.GetSummerTime("Copied rule", 19800715, 120000), 0.0);
}

// A copy under a new name left out the periods that could not be read without a word, so the new
// definition gave other offsets than its source.
TEST_F(AtlasDlgTest, ACopyWithoutThePeriodsThatCannotBeReadSaysHowManyAndAsksFirst) {
    TDataCollection& tables = shipped.tables;
    OpenCopenhagenZone();
    atlas.ShowPage(3);
    const std::vector<TAtlasDlg::TZonePeriod> zones = atlas.ZoneHistory();
    const std::vector<TAtlasDlg::TSummerPeriod> summers = atlas.SummerHistory();
    ASSERT_GE(zones.size(), 2u);
    ASSERT_FALSE(summers.empty());
    const std::string zoneId = tables.ZoneId("Europe/Copenhagen"), summerId = tables.SummerId("Europe/Copenhagen");
    // Stores 9999999999, which no int holds, in a period's offset, making that period unreadable.
    const auto spoil = [](TKivTable& periods, const std::vector<TValue>& key, const char* field) {
        TIndexScope primary(periods, "");
        ASSERT_TRUE(periods.FindKey(key));
        periods.Edit();
        periods.FieldByName(field).SetAsString("9999999999");
        periods.Post();
    };
    // Two zone periods and one summer period are spoiled, which the question texts count.
    spoil(tables.ZONE(), {zoneId, zones[0].StartDate}, "TimeDelta");
    spoil(tables.ZONE(), {zoneId, zones[1].StartDate}, "TimeDelta");
    spoil(tables.SUMMER(), {summerId, summers[0].FromDate, summers[0].FromTime}, "TimeDiff");
    struct Case {
        int page;
        const char* copy;
        TModalResult answer;
        const char* question;
        // When the copy is declined no definition is written, and loading an unknown name shows no
        // periods.
        std::size_t copied;  // the periods of the copy; none without the copy's definition
    };
    const Case cases[] = {
        {2, "Zone copy kept out", mrNo,
         "2 of the periods of Europe/Copenhagen cannot be read and cannot be copied. Copy the others?", 0},
        {2, "Zone copy", mrYes,
         "2 of the periods of Europe/Copenhagen cannot be read and cannot be copied. Copy the others?",
         zones.size() - 2},
        {3, "Summer copy kept out", mrNo,
         "1 of the periods of Europe/Copenhagen cannot be read and cannot be copied. Copy the others?", 0},
        {3, "Summer copy", mrYes,
         "1 of the periods of Europe/Copenhagen cannot be read and cannot be copied. Copy the others?",
         summers.size() - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        const bool zone = c.page == 2;
        atlas.ShowPage(c.page);
        (zone ? atlas.Edit_Time_ZoneD : atlas.Edit_Name_of_D)->SetText(c.copy);
        std::vector<std::string> asked;
        // The first answer agrees to save under the new name; the second answers the question
        // about unreadable periods.
        AnswerQuestions({mrYes, c.answer}, asked);
        boxes.shown.clear();
        atlas.SaveClick();
        ASSERT_EQ(asked.size(), 2u);
        // The first question is the dialog's own save question, from a different token on the zone
        // and summer pages.
        EXPECT_EQ(asked[0], shipped.language.GetToken(zone ? 584 : 545));
        EXPECT_EQ(asked[1], c.question);
        EXPECT_TRUE(boxes.shown.empty()) << "the copy is not told as a history that cannot be read";
        const std::string id = zone ? tables.ZoneId(c.copy) : tables.SummerId(c.copy);
        // Answering No writes no definition, so no id is found for the copy.
        EXPECT_EQ(id.empty(), c.answer == mrNo) << "No writes nothing";
        if (zone)
            atlas.LoadZoneHistory(c.copy);
        else
            atlas.LoadSummerHistory(c.copy);
        EXPECT_EQ(zone ? atlas.ZoneHistory().size() : atlas.SummerHistory().size(), c.copied);
    }
}

TEST_F(AtlasDlgTest, APlaceTakesItsDefinitionsIdsOrNoneAndEveryQuestionAnsweredNoWritesNothing) {
    atlas.ShowState("Denmark");
    atlas.ShowPage(1);
    SetTexts({{atlas.Edit_Place_Name, "Lilleby"}, {atlas.Edit28, "55"}, {atlas.Edit30, "40"}, {atlas.Edit32, "N"},
          {atlas.Edit34, "12"}, {atlas.Edit36, "05"}, {atlas.Edit38, "E"}, {atlas.Edit_Time_Zone, "Nowhere Time"},
          {atlas.Edit_Summer_Time, "Europe/Copenhagen"}});
    TKivTable& places = shipped.tables.PLACES();
    const int before = Rows(places);
    // Answering No to the save question writes nothing.
    AnswerQuestion(mrNo);
    atlas.SaveClick();
    EXPECT_EQ(Rows(places), before);
    AnswerQuestion(mrYes);
    atlas.SaveClick();
    ASSERT_TRUE(places.FindKey({std::string("0058"), std::string("Lilleby")}));
    // 55° 40' N is stored as 5540, and 12° 05' E as -1205.
    EXPECT_EQ(places.FieldByName("Latitude").AsInteger(), 5540);
    EXPECT_EQ(places.FieldByName("Longitude").AsInteger(), -1205);
    // "Nowhere Time" names no zone definition, so ZoneRef is "0000"; SummerRef takes Copenhagen's
    // summer id "0327".
    EXPECT_EQ(places.FieldByName("ZoneRef").AsString(), "0000");
    EXPECT_EQ(places.FieldByName("SummerRef").AsString(), "0327");

    atlas.Edit32->SetText("");
    boxes.shown.clear();
    atlas.SaveClick();
    // The place keeps its stored latitude of 5540 after the refused save.
    ASSERT_EQ(boxes.shown.size(), 1u) << "a latitude without its letter is refused before any question";
    EXPECT_EQ(boxes.shown[0].text, "The box Latitude must hold a letter.");
    ASSERT_TRUE(places.FindKey({std::string("0058"), std::string("Lilleby")}));
    EXPECT_EQ(places.FieldByName("Latitude").AsInteger(), 5540);

    atlas.ShowPage(0);
    atlas.Edit3->SetText("60");
    // Answering No to the overwrite question leaves Denmark's MaxLatitude at 5728.
    AnswerQuestion(mrNo);
    atlas.SaveClick();
    TKivTable& states = shipped.tables.STATES();
    ASSERT_TRUE(states.FindKey({std::string("Denmark")}));
    EXPECT_EQ(states.FieldByName("MaxLatitude").AsInteger(), 5728);
}

// A stored number no int holds (a table edited outside the program) raised out of the loading
// and left the page half filled; the smallest int was negated into itself.
TEST_F(AtlasDlgTest, AStoredNumberThatCannotBeReadLeavesItsBoxesEmptyWithAMessageAndTheRestShows) {
    TDataCollection& tables = shipped.tables;
    const std::string zone = tables.ZoneId("Europe/Copenhagen"), summer = tables.SummerId("Europe/Copenhagen");
    atlas.ShowState("Denmark");
    atlas.Edit_Place_Name->SetText("Copenhagen");
    for (int page : {1, 2, 3})
        atlas.ShowPage(page);
    const int zonePeriods = atlas.ListBoxZoneTimes->Items().Count();
    const int summerPeriods = atlas.ListBoxSummerTimes->Items().Count();
    struct Case {
        TKivTable& table;
        const char* index;
        std::vector<TValue> key;
        const char* field;
        const char* value;
        int page;
        // Member pointers, so the same boxes can be read on the fresh dialog built in each case.
        std::vector<TEdit* TAtlasDlg::*> empty, filled;
        int zonePeriods, summerPeriods;
        const char* message;
    };
    const Case cases[] = {
        {tables.STATES(), "", {std::string("Denmark")}, "MaxLatitude", "9999999999", 0, {&TAtlasDlg::Edit3, &TAtlasDlg::Edit5, &TAtlasDlg::Edit7},
         {&TAtlasDlg::Edit9, &TAtlasDlg::Edit15, &TAtlasDlg::Edit21, &TAtlasDlg::Edit_Country_State_Name}, 0, 0,
         "The stored Northernmost latitude of Denmark cannot be read"},
        {tables.PLACES(), "", {std::string("0058"), std::string("Copenhagen")}, "Latitude", "9999999999", 1,
         {&TAtlasDlg::Edit28, &TAtlasDlg::Edit30, &TAtlasDlg::Edit32},
         {&TAtlasDlg::Edit34, &TAtlasDlg::Edit36, &TAtlasDlg::Edit38, &TAtlasDlg::Edit_Time_Zone}, 0, 0,
         "The stored Latitude of Copenhagen cannot be read"},
        {tables.PLACES(), "", {std::string("0058"), std::string("Copenhagen")}, "Longitude", "9999999999", 1,
         {&TAtlasDlg::Edit34, &TAtlasDlg::Edit36, &TAtlasDlg::Edit38},
         {&TAtlasDlg::Edit28, &TAtlasDlg::Edit30, &TAtlasDlg::Edit32, &TAtlasDlg::Edit_Summer_Time}, 0, 0,
         "The stored Longitude of Copenhagen cannot be read"},
        {tables.ZONEID(), "Zone", {std::string("Europe/Copenhagen")}, "GregDate", "9999999999", 2,
         {&TAtlasDlg::Edit43, &TAtlasDlg::Edit45, &TAtlasDlg::Edit47}, {&TAtlasDlg::Edit_Time_ZoneD}, zonePeriods, 0,
         "The stored Gregorian calendar from of Europe/Copenhagen cannot be read"},
        {tables.ZONE(), "", {zone, 19400515}, "TimeDelta", "9999999999", 2, {}, {&TAtlasDlg::Edit43}, zonePeriods - 1, 0,
         "The stored Time zone of Europe/Copenhagen cannot be read"},
        {tables.SUMMER(), "", {summer, 19000101, 0}, "TimeDiff", "9999999999", 3, {}, {&TAtlasDlg::Edit_Name_of_D}, zonePeriods,
         summerPeriods - 1, "The stored Summer time of Europe/Copenhagen cannot be read"},
        {tables.STATES(), "", {std::string("Denmark")}, "MaxLatitude", "9100", 0,
         {&TAtlasDlg::Edit3, &TAtlasDlg::Edit5, &TAtlasDlg::Edit7}, {&TAtlasDlg::Edit9, &TAtlasDlg::Edit21}, 0, 0,
         "The stored Northernmost latitude of Denmark cannot be read"},
        {tables.STATES(), "", {std::string("Denmark")}, "MinLongitude", "-2147483648", 0,
         {&TAtlasDlg::Edit21, &TAtlasDlg::Edit23, &TAtlasDlg::Edit25}, {&TAtlasDlg::Edit3, &TAtlasDlg::Edit15}, 0, 0,
         "The stored Westernmost longitude of Denmark cannot be read"},
        {tables.PLACES(), "", {std::string("0058"), std::string("Copenhagen")}, "Latitude", "-2147483648", 1,
         {&TAtlasDlg::Edit28, &TAtlasDlg::Edit30, &TAtlasDlg::Edit32}, {&TAtlasDlg::Edit34, &TAtlasDlg::Edit38}, 0, 0,
         "The stored Latitude of Copenhagen cannot be read"},
        {tables.PLACES(), "", {std::string("0058"), std::string("Copenhagen")}, "Longitude", "18060", 1,
         {&TAtlasDlg::Edit34, &TAtlasDlg::Edit36, &TAtlasDlg::Edit38}, {&TAtlasDlg::Edit28, &TAtlasDlg::Edit32}, 0, 0,
         "The stored Longitude of Copenhagen cannot be read"},
        {tables.ZONE(), "", {zone, 19400515}, "TimeDelta", "2147483647", 2, {}, {&TAtlasDlg::Edit43}, zonePeriods - 1, 0,
         "The stored Time zone of Europe/Copenhagen cannot be read"},
        {tables.ZONE(), "", {zone, 19400515}, "TimeDelta", "-1401", 2, {}, {&TAtlasDlg::Edit43}, zonePeriods - 1, 0,
         "The stored Time zone of Europe/Copenhagen cannot be read"},
        {tables.SUMMER(), "", {summer, 19000101, 0}, "TimeDiff", "160", 3, {}, {&TAtlasDlg::Edit_Name_of_D}, zonePeriods,
         summerPeriods - 1, "The stored Summer time of Europe/Copenhagen cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        // Searches by the case's index only for the search, so the table's index is restored
        // afterwards.
        const auto find = [&] {
            TIndexScope scope(c.table, c.index);
            return c.table.FindKey(c.key);
        };
        ASSERT_TRUE(find());
        const std::string kept = c.table.FieldByName(c.field).AsString();
        c.table.Edit();
        c.table.FieldByName(c.field).SetAsString(c.value);
        c.table.Post();
        boxes.shown.clear();
        // A fresh dialog, so the spoiled value is loaded on its pages.
        TAtlasDlg fresh(nullptr, shipped.language, tables, &search, LocaleFormats("en_GB"));
        fresh.ShowState("Denmark");
        fresh.Edit_Place_Name->SetText("Copenhagen");
        // Opens the pages in order up to the case's page, as the dialog loads each page from the
        // previous one.
        for (int page = 1; page <= c.page; ++page)
            fresh.ShowPage(page);
        for (TEdit* TAtlasDlg::*box : c.empty)
            EXPECT_EQ(Text(fresh.*box), "");
        for (TEdit* TAtlasDlg::*box : c.filled)
            EXPECT_NE(Text(fresh.*box), "") << "the rest shows";
        if (c.page >= 2)
            EXPECT_EQ(fresh.ListBoxZoneTimes->Items().Count(), c.zonePeriods) << "a period that cannot be read is left out";
        if (c.page == 3)
            EXPECT_EQ(fresh.ListBoxSummerTimes->Items().Count(), c.summerPeriods);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.starts_with(c.message)) << boxes.shown[0].text;
        if (c.page >= 2) {
            fresh.ShowPage(c.page);
            // Showing the page again reloads the history without a second message.
            EXPECT_EQ(boxes.shown.size(), 1u) << "a history loaded again is not told again";
        }
        ASSERT_TRUE(find());
        EXPECT_EQ(c.table.FieldByName(c.field).AsString(), c.value) << "loading stores nothing";
        if (!c.empty.empty()) {
            // Save wrote the emptied boxes as 0: a country's northern edge then lay south of its
            // southern one. Not given until typed, and a typed 0 is 0.
            boxes.shown.clear();
            {
                BeepCounter beeps;
                fresh.SaveClick();
                EXPECT_EQ(beeps.beeps, 1);
            }
            const std::string message = c.message;
            // "The stored " is 11 characters long, so the label runs from index 11 to " of ", e.g.
            // "Northernmost latitude".
            const std::string label = message.substr(11, message.find(" of ") - 11);
            ASSERT_EQ(boxes.shown.size(), 1u) << "refused before any question";
            EXPECT_EQ(boxes.shown[0].text, label + " is not given: its stored value could not be read. Enter it first.");
            ASSERT_TRUE(find());
            EXPECT_EQ(c.table.FieldByName(c.field).AsString(), c.value) << "nothing stored";
            // Only the country and place pages ask the overwrite question, so only they get an
            // answer.
            if (c.page < 2)
                AnswerQuestion(mrYes);
            (fresh.*c.empty.front())->SetText("0");
            fresh.SaveClick();
            ASSERT_TRUE(find());
            EXPECT_EQ(c.table.FieldByName(c.field).AsString(), "0") << "a typed 0 is stored";
        }
        // Puts the kept value back so the next case starts from the shipped table.
        c.table.Edit();
        c.table.FieldByName(c.field).SetAsString(kept);
        c.table.Post();
    }
}

TEST_F(AtlasDlgTest, NumericBoxesTakeDigitsOnlyAndKeepTheirRanges) {
    BeepCounter beeps;
    atlas.ShowPage(1);
    // Letters and points are refused as typed, leaving only the digit.
    TypeInto(*atlas.Edit28, "5x.");
    EXPECT_EQ(Text(atlas.Edit28), "5");
    QApplication::clipboard()->setText("4a");
    auto* line = static_cast<QLineEdit*>(atlas.Edit34->Widget());
    line->clear();
    // A paste holding a non-digit is refused as a whole, leaving the box empty.
    line->paste();
    EXPECT_EQ(Text(atlas.Edit34), "");
    RunModal(atlas, [&] {
        atlas.ShowPage(1);
        atlas.Edit32->SetText("");
        TypeInto(*atlas.Edit32, "x");
        EXPECT_EQ(Text(atlas.Edit32), "");
        // The letter box takes only a valid side letter and shows it in upper case.
        TypeInto(*atlas.Edit32, "s");
        EXPECT_EQ(Text(atlas.Edit32), "S");
    });
    const int typingBeeps = beeps.beeps;
    struct Case {
        TEdit* box;
        const char* typed;
        const char* kept;
    };
    // Zones and summer times end where the person dialog's boxes and the chart end.
    for (const Case& c : {Case{atlas.Edit28, "95", "90"}, Case{atlas.Edit34, "200", "180"}, Case{atlas.Edit30, "60", "59"},
                          Case{atlas.Edit56, "20", "14"}, Case{atlas.Edit74, "13", "12"}, Case{atlas.Edit70, "23", "23"}}) {
        c.box->SetText(c.typed);
        // Calls the exit handler directly to run the range check without moving focus.
        c.box->OnExit(c.box);
        EXPECT_EQ(Text(c.box), c.kept) << c.typed;
    }
    EXPECT_EQ(beeps.beeps, typingBeeps + 5);
}

class AtlasTwelveHourTest : public AtlasDlgTest {
protected:
    AtlasTwelveHourTest() : AtlasDlgTest("UK", "en_US") {}
};

TEST_F(AtlasTwelveHourTest, OffsetsAreDurationsAndOnlyAStartIsATimeOfDay) {
    OpenCopenhagenZone();
    EXPECT_EQ(AddZonePeriodOf("1980", "04", "01", "1", "E"), 0);
    // With en_US formats dates are month/day/year, while the offset stays a duration of 01:00.
    EXPECT_EQ(Item(*atlas.ListBoxZoneTimes, 3), "4/1/80 --> 01:00 E");
    atlas.ShowPage(3);
    SetTexts({{atlas.Edit_Name_of_D, "Evening rule"}, {atlas.Edit64, "1990"}, {atlas.Edit66, "06"}, {atlas.Edit68, "01"},
          {atlas.Edit70, "14"}, {atlas.Edit72, "30"}, {atlas.Edit74, "1"}, {atlas.Edit76, "00"}});
    atlas.BitBtnAddSummer->Click();
    ASSERT_EQ(atlas.ListBoxSummerTimes->Items().Count(), 1);
    // Only the start time is a time of day, shown as 2:30 PM; the offset stays 01:00.
    EXPECT_EQ(Item(*atlas.ListBoxSummerTimes, 0), "6/1/90   2:30 PM --> 01:00");
}

TEST(AtlasDlgGrab, EveryPageInEnglishAndDanish) {
    for (const char* code : {"UK", "DK"}) {
        PersonDialogs dialogs(code);
        // Built without locale formats, unlike the fixture's dialog.
        TAtlasDlg atlas(nullptr, dialogs.shipped.language, dialogs.shipped.tables, &dialogs.search);
        RunModal(atlas, [&] {
            // The Danish tables name Denmark and Copenhagen in Danish, so each language looks them
            // up by its own names.
            atlas.ShowState(code == std::string("UK") ? "Denmark" : "Danmark");
            atlas.Edit_Place_Name->SetText(code == std::string("UK") ? "Copenhagen" : "København");
            for (int page = 0; page < 4; ++page) {
                atlas.ShowPage(page);
                // Selects a period on the zones and summer pages so their detail boxes are filled
                // in the picture.
                if (page == 2)
                    atlas.ShowZonePeriod(1);
                if (page == 3)
                    atlas.ShowSummerPeriod(0);
                const std::string file = std::string("atlas_") + code + "_" + std::to_string(page) + ".png";
                // One picture per page and language, written under the grab directory.
                EXPECT_TRUE(SaveFormGrab(atlas, std::filesystem::path(SELVARIN_GRAB_DIR) / file));
            }
        });
    }
}

} // namespace
