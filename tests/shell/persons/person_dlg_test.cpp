/*
 * Tests the person dialog TNameDlg directly on the shipped tables, through the PersonDialogs
 * fixture, which supplies dialog, search, shipped data and the recorded message boxes. Each test
 * loads a person with LoadPerson, types into boxes, presses buttons and then checks the edit state
 * (InitClear, NewName, NameChanged, NameFound), the modal result, the stored NAME and NAMEGRPS
 * rows and the texts in boxes.shown. Questions are answered ahead of time with AnswerQuestion or
 * WhenReady, because OkClick, CancelClick, CleanClick and SaveClick block while AskDlg is modal.
 * Several tests damage a stored field through the table or raw SQL and restore it afterwards, so
 * later cases start from the shipped row.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>

#include <filesystem>
#include <functional>
#include <tuple>
#include <vector>

#include "buttons.h"
#include "check_box.h"
#include "clipboard.h"
#include "containers.h"
#include "file_size_limit.h"
#include "graphic_controls.h"
#include "horoscope.h"
#include "ini_file.h"
#include "kiv_data.h"
#include "language_tokens.h"
#include "list_controls.h"
#include "menus.h"
#include "modal_run.h"
#include "person_dialogs_fixture.h"
#include "quick_help_window.h"
#include "sql.h"
#include "text_collation.h"

namespace {

class NameDlgTest : public ::testing::Test, public PersonDialogs {
protected:
    // The box's text as a std::string, for concatenated comparisons.
    std::string Text(TEdit* box) const { return box->Text(); }
    // The current language's text for token n; it changes when the language is switched.
    std::string Token(int n) const { return shipped.language.GetToken(n); }
    std::string Stored(const char* first, const char* last, const char* field) {
        TKivTable& names = shipped.tables.NAME();
        return names.FindKey({std::string(first), std::string(last)}) ? names.FieldByName(field).AsString() : "<none>";
    }
    // Gives Anna Berg's stored field the value; answers the value it held.
    std::string SetStored(const char* field, const std::string& value) {
        // Edit and Post around the assignment write the change to the table; the returned old
        // value lets the caller put the row back.
        TKivTable& names = shipped.tables.NAME();
        EXPECT_TRUE(names.FindKey({std::string("Anna"), std::string("Berg")}));
        const std::string kept = names.FieldByName(field).AsString();
        names.Edit();
        names.FieldByName(field).SetAsString(value);
        names.Post();
        return kept;
    }
    // Matches a recorded box only when its whole text equals the token's text in the current
    // language.
    bool Shown(int token) const {
        for (const auto& box : boxes.shown)
            if (box.text == shipped.language.GetToken(token))
                return true;
        return false;
    }
    // The birth data of the typed person, on the first two tabs; the zone and summer time as typed.
    void TypeBirthData() {
        // The check boxes are cleared first so the typed zone and summer time stand as typed: 6
        // August 1941, 04:16:00, 55°40', 12°34', zone 1:00, summer 1:00.
        dialog.CheckBoxZoneTime->SetChecked(false);
        dialog.CheckBoxSummerTime->SetChecked(false);
        dialog.Edit_FirstName->SetText("Karen");
        dialog.Edit_LastName->SetText("Holm");
        dialog.Edit_Country->SetText("Denmark");
        dialog.Edit_Place->SetText("Copenhagen");
        for (auto [box, text] : {std::pair{dialog.Edit7, "1941"}, {dialog.Edit6, "08"}, {dialog.Edit9, "06"},
                                 {dialog.Edit11, "04"}, {dialog.Edit12, "16"}, {dialog.Edit14, "00"},
                                 {dialog.Edit29, "55"}, {dialog.Edit30, "40"}, {dialog.Edit32, "12"},
                                 {dialog.Edit33, "34"}, {dialog.Edit35, "1"}, {dialog.Edit36, "00"},
                                 {dialog.Edit38, "1"}, {dialog.Edit39, "00"}})
            box->SetText(text);
        // The sign boxes take language tokens, set after the numbers.
        dialog.Edit31->SetText(Token(168));
        dialog.Edit34->SetText(Token(171));
        dialog.Edit37->SetText(Token(171));
    }
};

TEST_F(NameDlgTest, AStoredPersonLoadsOnEveryTab) {
    dialog.LoadPerson("Anna", "Berg");
    EXPECT_EQ(dialog.EditState(), NameFound);
    EXPECT_EQ(Text(dialog.Edit_Country), "Denmark");
    EXPECT_EQ(Text(dialog.Edit_Place), "Copenhagen");
    // The year, month and day boxes read as one string, 1962 03 14.
    EXPECT_EQ(Text(dialog.Edit7) + Text(dialog.Edit6) + Text(dialog.Edit9), "19620314");
    EXPECT_EQ(Text(dialog.Edit11) + Text(dialog.Edit12) + Text(dialog.Edit14), "103000");
    EXPECT_EQ(Text(dialog.Edit29) + "/" + Text(dialog.Edit30) + "/" + Text(dialog.Edit31), "55/41/" + Token(169));
    EXPECT_EQ(Text(dialog.Edit32) + "/" + Text(dialog.Edit33) + "/" + Text(dialog.Edit34), "12/34/" + Token(171));
    EXPECT_EQ(Text(dialog.Edit35) + "/" + Text(dialog.Edit36) + "/" + Text(dialog.Edit37), "1/00/" + Token(171));
    // Anna's summer time is zero.
    EXPECT_EQ(Text(dialog.Edit38) + "/" + Text(dialog.Edit39), "0/00");
    ASSERT_EQ(dialog.ListBoxGroups->Items().Count(), 1);
    EXPECT_EQ(dialog.ListBoxGroups->Items()[0], "Family");
    EXPECT_DOUBLE_EQ(dialog.GetLatitude(), 55.41);
    EXPECT_DOUBLE_EQ(dialog.GetLongitude(), -12.34);
    EXPECT_DOUBLE_EQ(dialog.GetZoneTime(), -1.0);

    // Selecting tab 7 builds the preview chart from the boxes.
    dialog.TabSet1->SetTabIndex(7);
    EXPECT_EQ(dialog.TabSet1->TabIndex(), 7);
    EXPECT_TRUE(dialog.Horoscope1->Active());
    EXPECT_DOUBLE_EQ(dialog.Horoscope1->BirthDate(), 1962.0314);
    dialog.TabSet1->SetTabIndex(0);
    EXPECT_FALSE(dialog.Horoscope1->Active()) << "leaving the Horoscop tab switches the preview off";
}

TEST_F(NameDlgTest, APersonTypedOnEveryTabIsStoredAndLoadsTheSame) {
    dialog.LoadPerson("", "");
    TypeBirthData();
    dialog.Edit40->SetText("Nørregade 1");
    dialog.Edit43->SetText("København");
    dialog.Edit47->SetText("karen@example.org");
    dialog.Memo1->SetText("Born at dawn.");
    // InsertPicture reads the clipboard, so a 40×30 red image is put there first.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QApplication::clipboard()->setImage(picture);
    dialog.InsertPicture();
    EXPECT_EQ(dialog.EditState(), NewName);
    // Group buttons stay off until the person is stored, since memberships need a stored person.
    EXPECT_FALSE(dialog.ButtonInsertGroup->Enabled());

    // Queued before SaveClick so that an answer is waiting if the save blocks on a question.
    AnswerQuestion(mrYes);
    dialog.SaveClick();
    EXPECT_EQ(dialog.EditState(), NameFound);
    // Stored forms: date YYYYMMDD, time HHMMSS, coordinates as signed degrees*100+minutes, zone
    // "0100E", summer time "+0100".
    EXPECT_EQ(Stored("Karen", "Holm", "BirthDate"), "19410806");
    EXPECT_EQ(Stored("Karen", "Holm", "BirthTime"), "041600");
    EXPECT_EQ(Stored("Karen", "Holm", "Latitude"), "-5540");
    EXPECT_EQ(Stored("Karen", "Holm", "Longitude"), "-1234");
    EXPECT_EQ(Stored("Karen", "Holm", "TimeZone"), "0100E");
    EXPECT_EQ(Stored("Karen", "Holm", "SummerTime"), "+0100");

    // Each group is chosen through the search picker, which WhenPicking answers with the typed
    // name.
    for (const char* group : {"Family", "Work"}) {
        WhenPicking(search, [&, group] {
            TypeInto(*search.Edit1, group);
            search.Button1->Click();
        });
        dialog.InsertGroup();
    }
    dialog.CleanClick();  // nothing pending: no question
    EXPECT_EQ(Text(dialog.Edit7), "");
    dialog.LoadPerson("Karen", "Holm");
    EXPECT_EQ(Text(dialog.Edit7) + Text(dialog.Edit6) + Text(dialog.Edit9), "19410806");
    EXPECT_EQ(Text(dialog.Edit11) + Text(dialog.Edit12) + Text(dialog.Edit14), "041600");
    EXPECT_EQ(Text(dialog.Edit31) + Text(dialog.Edit34) + Text(dialog.Edit37), Token(168) + Token(171) + Token(171));
    EXPECT_EQ(Text(dialog.Edit35) + ":" + Text(dialog.Edit36) + " " + Text(dialog.Edit38) + ":" + Text(dialog.Edit39),
              "1:00 1:00");
    EXPECT_EQ(Text(dialog.Edit40), "Nørregade 1");
    EXPECT_EQ(Text(dialog.Edit47), "karen@example.org");
    EXPECT_EQ(dialog.Memo1->Text(), "Born at dawn.");
    // The picture came back through the table with its 40-pixel width.
    EXPECT_EQ(dialog.Image1->Picture().Width(), 40);
    EXPECT_TRUE(dialog.ButtonRemovePicture->Enabled());
    ASSERT_EQ(dialog.ListBoxGroups->Items().Count(), 2);
    EXPECT_EQ(dialog.ListBoxGroups->Items()[0], "Family");
    EXPECT_EQ(dialog.ListBoxGroups->Items()[1], "Work");
    EXPECT_DOUBLE_EQ(dialog.GetBirthDate(), 1941.0806);
    EXPECT_DOUBLE_EQ(dialog.GetLatitude(), -55.40);
    EXPECT_DOUBLE_EQ(dialog.GetSummerTime(), 1.0);
}

// One row per case: the state the dialog is brought to (a new person without names when
// NoNames), the button, the answer to the save question (mrNone: no question expected), what
// follows, and which of OK, Save, the group buttons and Insert picture are enabled afterwards.
struct TStateCase {
    // The row's label; the instantiation uses it as the test name.
    const char* Name;
    TNameEditState Start;
    bool NoNames;
    const char* Button;
    TModalResult Answer;
    TNameEditState End;
    TModalResult Result;
    const char* Enabled;
};

// Runs ButtonsFollowTheStateTable once per TStateCase row.
class NameDlgStates : public NameDlgTest, public ::testing::WithParamInterface<TStateCase> {};

TEST_P(NameDlgStates, ButtonsFollowTheStateTable) {
    const TStateCase& c = GetParam();
    // A new person is typed on a cleared dialog; any other start loads Anna, and NameChanged also
    // alters her hour.
    if (c.Start == NewName) {
        dialog.LoadPerson("", "");
        TypeBirthData();
        if (c.NoNames)
            SetTexts({{dialog.Edit_FirstName, ""}, {dialog.Edit_LastName, ""}});
    } else {
        dialog.LoadPerson("Anna", "Berg");
        if (c.Start == NameChanged)
            dialog.Edit11->SetText("11");  // a stored person's hour
    }
    ASSERT_EQ(dialog.EditState(), c.Start);
    // Cleared so the check below reads only what the button set.
    dialog.SetModalResult(mrNone);
    bool asked = false;
    // The watcher is armed only when a question is expected; the asked flag then proves that a
    // question did or did not come.
    if (c.Answer != mrNone)
        WhenReady([] { return AskDlg && AskDlg->Modal(); }, [&] {
            asked = true;
            AskDlg->SetModalResult(c.Answer);
        });
    const std::string button = c.Button;
    if (button == "OK")
        dialog.OkClick();
    else if (button == "Cancel")
        dialog.CancelClick();
    else
        dialog.CleanClick();
    EXPECT_EQ(asked, c.Answer != mrNone);
    EXPECT_EQ(dialog.EditState(), c.End);
    EXPECT_EQ(dialog.ModalResult(), c.Result);
    std::string enabled;
    for (TButton* b : {dialog.ButtonOK, dialog.ButtonSave, dialog.ButtonInsertGroup, dialog.ButtonRemoveGroup,
                       dialog.ButtonInsertPicture})
        enabled += b->Enabled() ? '1' : '0';
    EXPECT_EQ(enabled, c.Enabled) << "OK, Save, Insert and Remove group, Insert picture";
    if (c.Start == NameChanged)
        EXPECT_EQ(Text(dialog.Edit11), c.Answer == mrNo ? "10" : "11");
    if (c.Start == NewName && c.Answer == mrCancel)
        EXPECT_EQ(Text(dialog.Edit7), "1941") << "Cancel keeps what was typed";
}

// For example NewOkCancelKeeps: Cancel to the question keeps the typed person as NewName, the
// dialog stays open with mrNone, and only OK and Save are enabled.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameDlgStates,
    ::testing::Values(
        TStateCase{"UnchangedOkCloses", NameFound, false, "OK", mrNone, NameFound, mrOk, "10111"},
        TStateCase{"NewOkYesStores", NewName, false, "OK", mrYes, NameFound, mrOk, "10111"},
        TStateCase{"NewOkNoClears", NewName, false, "OK", mrNo, InitClear, mrNone, "00000"},
        TStateCase{"NewOkCancelKeeps", NewName, false, "OK", mrCancel, NewName, mrNone, "11000"},
        TStateCase{"NewWithoutNamesOkClears", NewName, true, "OK", mrNone, InitClear, mrNone, "00000"},
        TStateCase{"NewWithoutNamesCancelCloses", NewName, true, "Cancel", mrNone, InitClear, mrCancel, "00000"},
        TStateCase{"ChangedHourOkNoRestores", NameChanged, false, "OK", mrNo, NameFound, mrOk, "10111"},
        TStateCase{"ChangedHourOkYesStores", NameChanged, false, "OK", mrYes, NameFound, mrOk, "10111"},
        TStateCase{"ChangedCancelYesStoresAndCancels", NameChanged, false, "Cancel", mrYes, NameFound, mrCancel,
                   "10111"},
        TStateCase{"ChangedClearCancelKeeps", NameChanged, false, "Clear", mrCancel, NameChanged, mrNone, "11111"},
        TStateCase{"NewClearNoClears", NewName, false, "Clear", mrNo, InitClear, mrNone, "00000"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NameDlgTest, PreviewAndCancelLeaveTheCurrentPersonAlone) {
    // Sentinel values that neither Anna nor Søren have.
    CurPersonFirstName = "Before";
    CurPersonYear = 1900;
    CurPersonLatitude = 1.5;
    // The search is put in Names mode and filled before previewing.
    search.PrepareMode(TSearchDlg::Names);
    search.FillPending();
    // The preview fills the boxes, as the first-name check shows.
    dialog.PreviewPerson("Anna", "Berg");
    EXPECT_EQ(Text(dialog.Edit_FirstName), "Anna");
    dialog.LoadPerson("Søren", "Kjærgård");
    dialog.CancelClick();
    EXPECT_EQ(CurPersonFirstName, "Before");
    EXPECT_EQ(CurPersonYear, 1900);
    EXPECT_EQ(CurPersonLatitude, 1.5);
}

TEST_F(NameDlgTest, NumericBoxesTakeDigitsOnlyAndKeepTheirRanges) {
    // Counts beeps for the rest of the test; later checks compare against a baseline.
    BeepCounter beeps;
    // Keys reach the boxes of a shown dialog only.
    RunModal(dialog, [&] {
        // "1" is kept, "a" beeps, "." is dropped without a beep.
        TypeInto(*dialog.Edit9, "1a.");
        EXPECT_EQ(Text(dialog.Edit9), "1");
        EXPECT_EQ(beeps.beeps, 1) << "the letter beeps; the dot is refused quietly";
    });
    // A pasted or dropped text with a letter is refused whole.
    const auto paste = [](QLineEdit& line, const QString& text) {
        // Pasting goes through the clipboard and QLineEdit::paste, the same path as a user's
        // paste.
        QApplication::clipboard()->setText(text);
        line.paste();
    };
    // A drop is preceded by drag-enter and drag-move events, as in a real drag.
    const auto drop = [](QLineEdit& line, const QString& text) {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&line, &enter);
        QDragMoveEvent move(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&line, &move);
        QDropEvent event(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&line, &event);
    };
    // Each row is how, inserted text and expected text: "12a" leaves the box empty both ways, "19"
    // drops in whole.
    const std::tuple<const char*, std::function<void(QLineEdit&, const QString&)>, const char*, const char*> inserts[] = {
        {"paste", paste, "12a", ""}, {"drop", drop, "12a", ""}, {"drop", drop, "19", "19"}};
    for (const auto& [how, insert, text, kept] : inserts) {
        // The Qt line edit under Edit7, which the paste and drop act on.
        auto* line = static_cast<QLineEdit*>(dialog.Edit7->Widget());
        // Cleared so each insert starts from an empty box.
        line->clear();
        insert(*line, text);
        EXPECT_EQ(Text(dialog.Edit7), kept) << how << " " << text;
    }
    // Beeps so far, so the next check counts only the range correction.
    const int typingBeeps = beeps.beeps;

    // Leaving the box clamps day 32 to 31 and beeps once.
    dialog.Edit9->SetText("32");
    dialog.Edit9->OnExit(dialog.Edit9);
    EXPECT_EQ(Text(dialog.Edit9), "31");
    EXPECT_EQ(beeps.beeps, typingBeeps + 1);
    // Year 1499 is raised to 1500, and message 443 is shown.
    dialog.Edit7->SetText("1499");
    dialog.Edit7->OnExit(dialog.Edit7);
    EXPECT_EQ(Text(dialog.Edit7), "1500");
    EXPECT_TRUE(Shown(443));

    // The chart takes zones up to 14 hours and summer times up to 12.
    const std::tuple<TEdit*, const char*, const char*> bounds[] = {
        {dialog.Edit6, "13", "12"},  {dialog.Edit6, "0", "1"},    {dialog.Edit11, "24", "23"},
        {dialog.Edit14, "60", "59"}, {dialog.Edit29, "90", "89"}, {dialog.Edit32, "181", "180"},
        {dialog.Edit33, "60", "59"}, {dialog.Edit35, "23", "14"}, {dialog.Edit38, "13", "12"},
        {dialog.Edit39, "75", "59"}, {dialog.Edit38, "12", "12"}};
    for (const auto& [box, typed, kept] : bounds) {
        box->SetText(typed);
        box->OnExit(box);
        EXPECT_EQ(Text(box), kept) << box->Name() << " " << typed;
    }
}

TEST_F(NameDlgTest, TheZoneCorrectionRunsOnEachOccasionAndBeforeAChangedPersonIsStored) {
    bool corrected = false;
    // A recorder replaces the correction; it sets the zone hour to 2, so a stored zone shows
    // whether the correction ran.
    dialog.ZoneCorrection = [&](TNameDlg& d) {
        corrected = true;
        d.Edit35->SetText("2");
    };
    // The unknown-time choice sets the time itself, so it always corrects.
    struct Occasion {
        const char* Name;
        std::function<void()> Run;
        bool SetsTheTime;
    };
    // Each occasion that should run the correction when the time has changed since the last one.
    const Occasion occasions[] = {
        {"Details tab", [&] { dialog.TabSet1->SetTabIndex(0), dialog.TabSet1->SetTabIndex(1); }, false},
        {"day box left", [&] { dialog.Edit9->OnExit(dialog.Edit9); }, false},
        {"year box left", [&] { dialog.Edit7->OnExit(dialog.Edit7); }, false},
        {"zone asked for", [&] { dialog.GetZoneTime(); }, false},
        {"summer time asked for", [&] { dialog.GetSummerTime(); }, false},
        {"unknown time chosen", [&] { dialog.Formiddag1->Click(); }, true}};
    for (const Occasion& occasion : occasions) {
        // A fresh load leaves nothing to correct, so only the unknown-time choice corrects here.
        dialog.LoadPerson("Anna", "Berg");
        corrected = false;
        occasion.Run();
        EXPECT_EQ(corrected, occasion.SetsTheTime) << occasion.Name << " without a change since the last correction";
        corrected = false;
        // A changed day marks the time dirty; each occasion must then correct and clear the mark.
        dialog.Edit9->SetText("15");
        occasion.Run();
        EXPECT_TRUE(corrected) << occasion.Name;
        EXPECT_FALSE(dialog.TimeDirty()) << occasion.Name;
    }

    dialog.LoadPerson("Anna", "Berg");
    // Day 16 makes the time dirty, so OK corrects before storing and the recorder's zone 2 is
    // stored as "0200E".
    dialog.Edit9->SetText("16");
    AnswerQuestion(mrYes);
    dialog.SetModalResult(mrNone);
    dialog.OkClick();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(Stored("Anna", "Berg", "BirthDate"), "19620316");
    EXPECT_EQ(Stored("Anna", "Berg", "TimeZone"), "0200E") << "the zone of the stored date";
}

TEST_F(NameDlgTest, GroupsAreAddedOnceAndRemovingKeepsTheSelectionInTheList) {
    dialog.LoadPerson("Anna", "Berg");
    // Family is already Anna's and Friends comes twice, so only one Friends is added.
    for (const char* group : {"Friends", "Family", "Friends"}) {
        WhenPicking(search, [&, group] {
            TypeInto(*search.Edit1, group);
            search.Button1->Click();
        });
        dialog.InsertGroup();
    }
    const auto listed = [&] {
        std::vector<std::string> items;
        for (int i = 0; i < dialog.ListBoxGroups->Items().Count(); ++i)
            items.push_back(dialog.ListBoxGroups->Items()[i]);
        return items;
    };
    EXPECT_EQ(listed(), (std::vector<std::string>{"Family", "Friends"}));
    EXPECT_EQ(dialog.EditState(), NameFound) << "groups are written at once";
    TKivTable& members = shipped.tables.NAMEGRPS();
    EXPECT_TRUE(members.FindKey({std::string("Anna"), std::string("Berg"), std::string("Friends")}));

    // Removing the selected second item leaves one, and the selection moves to the last remaining
    // item.
    dialog.ListBoxGroups->SetItemIndex(1);
    dialog.RemoveGroup();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Family"}));
    EXPECT_EQ(dialog.ListBoxGroups->ItemIndex(), 0) << "the last item when the list became shorter";
    EXPECT_FALSE(members.FindKey({std::string("Anna"), std::string("Berg"), std::string("Friends")}));
    // Removing the last item leaves an empty list with no selection, -1.
    dialog.RemoveGroup();
    EXPECT_EQ(listed(), std::vector<std::string>{});
    EXPECT_EQ(dialog.ListBoxGroups->ItemIndex(), -1);
}

TEST_F(NameDlgTest, AnImpossibleDateIsRefusedOnOkAndOnTheHoroscopTab) {
    dialog.LoadPerson("Anna", "Berg");
    // 31 February cannot exist; OK shows message 444 and keeps the dialog open.
    dialog.Edit6->SetText("02");
    dialog.Edit9->SetText("31");
    dialog.SetModalResult(mrNone);
    dialog.OkClick();
    EXPECT_EQ(dialog.ModalResult(), mrNone);
    EXPECT_TRUE(Shown(444));
    dialog.TabSet1->SetTabIndex(7);
    // The chart tab refuses the same date.
    EXPECT_NE(dialog.TabSet1->TabIndex(), 7);
}

// Before, Cancel and Yes stored a new person with BirthDate 00000000, and Clear or the name
// search after Yes stored 31 February: only OK checked the date.
TEST_F(NameDlgTest, EverySaveChecksTheDateAndTimeAndStoresNothingOnFailure) {
    // Each case types the new person with month 02, the case's day and hour, and presses a button
    // that saves.
    struct Case {
        const char* what;
        const char* day;
        const char* hour;
        std::function<void()> press;
        TModalResult answer;  // mrNone: no question expected
    };
    const Case cases[] = {
        {"Cancel, Yes without a date", "", "04", [&] { dialog.CancelClick(); }, mrYes},
        {"Clear, Yes on 31 February", "31", "04", [&] { dialog.CleanClick(); }, mrYes},
        {"Save on 31 February", "31", "04", [&] { dialog.SaveClick(); }, mrNone},
        {"Cancel, Yes at hour 24", "06", "24", [&] { dialog.CancelClick(); }, mrYes},
    };
    for (const Case& c : cases) {
        dialog.LoadPerson("", "");
        TypeBirthData();
        SetTexts({{dialog.Edit6, "02"}, {dialog.Edit9, c.day}, {dialog.Edit11, c.hour}});
        // An empty day also clears year and month, so no date is given at all.
        if (std::string(c.day).empty())
            SetTexts({{dialog.Edit7, ""}, {dialog.Edit6, ""}});
        // Cleared so Shown sees only this press's messages.
        boxes.shown.clear();
        if (c.answer != mrNone)
            AnswerQuestion(c.answer);
        dialog.SetModalResult(mrNone);
        c.press();
        EXPECT_TRUE(Shown(444)) << c.what;
        EXPECT_EQ(Stored("Karen", "Holm", "BirthDate"), "<none>") << c.what;
        EXPECT_EQ(dialog.ModalResult(), mrNone) << c.what << ": the dialog stays";
        EXPECT_EQ(dialog.EditState(), NewName) << c.what << ": what was typed stays";
        EXPECT_EQ(Text(dialog.Edit_FirstName), "Karen") << c.what;
    }
}

// Before, the loading flag stayed set after the chart refused a stored zone: every later change
// went unnoticed, OK closed without asking and Save did nothing.
TEST_F(NameDlgTest, APersonWhoseZoneTheChartRefusesLoadsWithTheMessageAndTheDialogKeepsWorking) {
    // A stored zone of 20 hours is beyond what the chart takes.
    TKivTable& names = shipped.tables.NAME();
    ASSERT_TRUE(names.FindKey({std::string("Anna"), std::string("Berg")}));
    names.Edit();
    names.FieldByName("TimeZone").SetAsString("2000E");
    names.Post();
    // With the zone check box off and the Details tab chosen, the load shows the refusal.
    dialog.CheckBoxZoneTime->SetChecked(false);
    dialog.TabSet1->SetTabIndex(1);
    dialog.LoadPerson("Anna", "Berg");
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, "Incorrect Zone Time!");
    EXPECT_EQ(dialog.EditState(), NameFound);
    // The zone box keeps the stored 20 so it can be put right.
    EXPECT_EQ(Text(dialog.Edit35) + "/" + Text(dialog.Edit37), "20/" + Token(171)) << "the stored zone, to put right";
    EXPECT_EQ(Text(dialog.Edit_Place), "Copenhagen");

    dialog.SetModalResult(mrNone);
    boxes.shown.clear();
    dialog.OkClick();
    EXPECT_EQ(dialog.ModalResult(), mrNone) << "the main window never gets a person the chart refuses";
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, "Incorrect Zone Time!");
    dialog.TabSet1->SetTabIndex(7);
    EXPECT_EQ(dialog.TabSet1->TabIndex(), 1) << "the Horoscop tab refuses too";
    EXPECT_EQ(dialog.Notebook1->PageIndex(), 1) << "the page shown is the tab's";

    // Typing a zone of 2 marks the person changed; Yes on OK stores "0200E".
    dialog.Edit35->SetText("2");
    EXPECT_EQ(dialog.EditState(), NameChanged) << "the change is noticed";
    AnswerQuestion(mrYes);
    dialog.OkClick();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(Stored("Anna", "Berg", "TimeZone"), "0200E");
}

// A zone within the box's 14 hours that the chart refuses still: the tab and the page agree.
TEST_F(NameDlgTest, TheHoroscopTabStaysShutOnAZoneTheChartRefuses) {
    // 14:30 passes the box's clamp of 14 hours, which limits the hour box only, but the chart
    // refuses it.
    dialog.LoadPerson("Anna", "Berg");
    dialog.CheckBoxZoneTime->SetChecked(false);
    dialog.TabSet1->SetTabIndex(1);
    SetTexts({{dialog.Edit35, "14"}, {dialog.Edit36, "30"}});
    // Tab 7 is refused: tab and page stay at 1 and the preview stays off.
    dialog.TabSet1->SetTabIndex(7);
    EXPECT_EQ(dialog.TabSet1->TabIndex(), 1);
    EXPECT_EQ(dialog.Notebook1->PageIndex(), 1);
    EXPECT_FALSE(dialog.Horoscope1->Active());
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, "Incorrect Zone Time!");
}

// Before, a changed name closed the dialog without a question, and both windows were titled
// with a name that no record held.
TEST_F(NameDlgTest, ARenamedPersonIsAskedAboutAndYesStoresANewRecord) {
    // No first, then Yes: No restores Anna and stores nothing; Yes adds Anne Berg with Anna's date
    // and keeps Anna's row.
    for (const TModalResult answer : {mrNo, mrYes}) {
        dialog.LoadPerson("Anna", "Berg");
        dialog.Edit_FirstName->SetText("Anne");
        EXPECT_EQ(dialog.EditState(), NameChanged);
        bool asked = false;
        WhenReady([] { return AskDlg && AskDlg->Modal(); }, [&] {
            asked = true;
            AskDlg->SetModalResult(answer);
        });
        dialog.SetModalResult(mrNone);
        dialog.OkClick();
        EXPECT_TRUE(asked);
        EXPECT_EQ(dialog.ModalResult(), mrOk);
        EXPECT_EQ(Text(dialog.Edit_FirstName), answer == mrYes ? "Anne" : "Anna") << "No brings the stored name back";
        EXPECT_EQ(Stored("Anne", "Berg", "BirthDate"), answer == mrYes ? "19620314" : "<none>");
        EXPECT_EQ(Stored("Anna", "Berg", "BirthDate"), "19620314") << "the old record stays";
    }
    dialog.LoadPerson("Anna", "Berg");
    // With both names empty OK stores no row under empty names.
    SetTexts({{dialog.Edit_FirstName, ""}, {dialog.Edit_LastName, ""}});
    dialog.OkClick();
    EXPECT_EQ(Stored("", "", "BirthDate"), "<none>") << "a person without names is never stored";
}

// Before, [Startup] kept the old birth time and the next start showed the old chart.
TEST_F(NameDlgTest, SavingTheStartUpPersonRewritesTheStartUpValues) {
    // Anna is set as the start-up person with her old DOB in [Startup].
    shipped.settings.SetStartPersonF("Anna");
    shipped.settings.SetStartPersonL("Berg");
    shipped.settings.SetStartDOB("1962.0314,10.3");
    const auto startup = [&](const char* key) {
        return TIniFile(shipped.settings.GetIniFileName()).ReadString("Startup", key, "");
    };
    // Saving another person leaves the [Startup] keys alone.
    dialog.LoadPerson("Søren", "Kjærgård");
    dialog.Edit11->SetText("05");
    AnswerQuestion(mrYes);
    dialog.OkClick();
    EXPECT_EQ(startup("PersonF"), "Anna") << "another person leaves the start-up person alone";
    EXPECT_EQ(startup("DOB"), "1962.0314,10.3");

    dialog.LoadPerson("Anna", "Berg");
    dialog.CheckBoxZoneTime->SetChecked(false);
    dialog.CheckBoxSummerTime->SetChecked(false);
    dialog.Edit11->SetText("11");
    AnswerQuestion(mrYes);
    dialog.SetModalResult(mrNone);
    dialog.OkClick();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    // The new hour 11 is written as 11.3 together with the unchanged place, coordinates and zone,
    // and StartupDOB follows.
    EXPECT_EQ(startup("DOB"), "1962.0314,11.3");
    EXPECT_EQ(startup("LL"), "-12.34,55.41");
    EXPECT_EQ(startup("ZT"), "-1,0");
    EXPECT_EQ(startup("Place1"), "Denmark, Copenhagen");
    EXPECT_EQ(StartupDOB, "1962.0314,11.3");
}

TEST_F(NameDlgTest, ASignBoxMustHoldALetterWhenItsValueIsNotZero) {
    // Each row is sign box, label the message must contain, stored field, and Anna's stored value
    // that must stay.
    const std::tuple<TEdit*, const char*, const char*, const char*> rows[] = {
        {dialog.Edit31, "Latitude", "Latitude", "5541"},
        {dialog.Edit34, "Longitude", "Longitude", "-1234"},
        {dialog.Edit37, "Time zone", "TimeZone", "0100E"}};
    for (const auto& [box, label, field, stored] : rows) {
        dialog.LoadPerson("Anna", "Berg");
        // An emptied sign with a non-zero value makes OK refuse and name the box.
        box->SetText("");
        boxes.shown.clear();
        dialog.SetModalResult(mrNone);
        dialog.OkClick();
        EXPECT_EQ(dialog.ModalResult(), mrNone) << label;
        ASSERT_FALSE(boxes.shown.empty()) << label;
        EXPECT_NE(boxes.shown.back().text.find(label), std::string::npos) << boxes.shown.back().text;
        EXPECT_EQ(Stored("Anna", "Berg", field), stored) << "nothing saved";
    }
}

TEST_F(NameDlgTest, AFarEasternZonePreviews) {
    dialog.LoadPerson("Anna", "Berg");
    // With the check box off the typed zone stands; Edit37 keeps Anna's sign, which gives her -1,
    // so 13 charts as -13.
    dialog.CheckBoxZoneTime->SetChecked(false);
    dialog.Edit35->SetText("13");
    dialog.TabSet1->SetTabIndex(7);
    EXPECT_TRUE(dialog.Horoscope1->Active());
    EXPECT_DOUBLE_EQ(dialog.Horoscope1->ZoneTime(), -13.0);
}

TEST_F(NameDlgTest, AStoredDateThatIsNoNumberOpensEmptyWithAMessage) {
    TKivTable& names = shipped.tables.NAME();
    ASSERT_TRUE(names.FindKey({std::string("Anna"), std::string("Berg")}));
    names.Edit();
    // A date field that holds no number.
    names.FieldByName("BirthDate").SetAsString("19x10806");
    names.Post();
    dialog.LoadPerson("Anna", "Berg");
    // Only the date boxes stay empty; time and place load, and the message names Anna Berg.
    EXPECT_EQ(Text(dialog.Edit7) + Text(dialog.Edit6) + Text(dialog.Edit9), "");
    EXPECT_EQ(Text(dialog.Edit11), "10") << "the rest of the person is loaded";
    EXPECT_EQ(Text(dialog.Edit_Place), "Copenhagen");
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_NE(boxes.shown.back().text.find("Anna Berg"), std::string::npos);
}

// A stored number no int holds stopped the loading after the first page: coordinates, zone,
// address, picture and notes stayed empty and OK did nothing. The smallest int was negated into
// itself and shown as a made-up latitude, which OK then charted.
TEST_F(NameDlgTest, AStoredNumberThatCannotBeReadLeavesItsBoxesEmptyWithAMessageAndTheRestLoads) {
    // Each case is the field, the stored text, the boxes that must be empty and filled afterwards,
    // and the field name in the message.
    struct Case {
        const char* field;
        const char* value;
        std::vector<TEdit*> empty, filled;
        const char* named;
    };
    const std::vector<TEdit*> latitude{dialog.Edit29, dialog.Edit30, dialog.Edit31},
        longitude{dialog.Edit32, dialog.Edit33, dialog.Edit34};
    // Values an int cannot hold, the int limits and out-of-range degrees or minutes; TimeUnknown
    // empties no coordinate box.
    const Case cases[] = {
        {"Latitude", "9999999999", latitude, longitude, "Latitude"},
        {"Longitude", "9999999999", longitude, latitude, "Longitude"},
        {"TimeUnknown", "9999999999", {}, {dialog.Edit29, dialog.Edit32}, "Unknown Time"},
        {"Latitude", "-2147483648", latitude, longitude, "Latitude"},
        {"Latitude", "2147483647", latitude, longitude, "Latitude"},
        {"Latitude", "9100", latitude, longitude, "Latitude"},     // 91 degrees North
        {"Latitude", "-5560", latitude, longitude, "Latitude"},    // 60 minutes
        {"Longitude", "-2147483648", longitude, latitude, "Longitude"},
        {"Longitude", "-18100", longitude, latitude, "Longitude"}, // 181 degrees East
        {"Longitude", "18060", longitude, latitude, "Longitude"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        // The old value is kept and put back at the end of the case.
        const std::string kept = SetStored(c.field, c.value);
        // Notes are set to check that loading goes on after the failed field.
        SetStored("Notes", "Met in Paris.");
        boxes.shown.clear();
        dialog.LoadPerson("Anna", "Berg");
        for (TEdit* box : c.empty)
            EXPECT_EQ(Text(box), "");
        for (TEdit* box : c.filled)
            EXPECT_NE(Text(box), "");
        EXPECT_EQ(Text(dialog.Edit35) + "/" + Text(dialog.Edit36), "1/00") << "the rest loads";
        EXPECT_EQ(dialog.Memo1->Text(), "Met in Paris.");
        ASSERT_EQ(dialog.ListBoxGroups->Items().Count(), 1);
        // Exactly one message per load, beginning with the field's name and naming Anna Berg.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.starts_with("The stored " + std::string(c.named))) << boxes.shown[0].text;
        EXPECT_NE(boxes.shown[0].text.find(" of Anna Berg cannot be read"), std::string::npos) << boxes.shown[0].text;
        EXPECT_EQ(dialog.EditState(), NameFound);
        dialog.SetModalResult(mrNone);
        dialog.OkClick();
        // OK refuses while any box was emptied; TimeUnknown empties none, so it closes with mrOk.
        EXPECT_EQ(dialog.ModalResult(), c.empty.empty() ? mrOk : mrNone) << "emptied boxes are not given";
        SetStored(c.field, kept);
    }
}

// Boxes emptied because the stored value could not be read were read as 0: OK charted 0N00 and the
// next save stored it, after which the person loaded with 0°00' as if it had been entered.
TEST_F(NameDlgTest, BoxesEmptiedAsUnreadableAreNotGivenUntilTyped) {
    // Each case is the field, its raw stored text, the box to type into, and the message prefix.
    struct Case {
        const char* field;
        const char* value;
        TEdit* typed;
        const char* named;
    };
    const Case cases[] = {
        {"Latitude", "-2147483648", dialog.Edit29, "Latitude"}, {"Latitude", "9100", dialog.Edit30, "Latitude"},
        {"Latitude", "x", dialog.Edit29, "Latitude"},           {"Longitude", "x", dialog.Edit32, "Longitude"},
    };
    const std::string refusal = " is not given: its stored value could not be read. Enter it first.";
    // Kept so that each case can restore the notes after saving them.
    const std::string notes = Stored("Anna", "Berg", "Notes");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        // A text in a number field, as a table edited outside the program holds it, goes past the table layer.
        const std::string kept = Stored("Anna", "Berg", c.field);
        Sql(shipped.tables.NAME().FilePath())("update NAME set " + std::string(c.field) + "='" + c.value +
                                              "' where FirstName||''='Anna' and LastName||''='Berg'");
        ASSERT_EQ(Stored("Anna", "Berg", c.field), c.value);
        dialog.LoadPerson("Anna", "Berg");
        // Both OK and Save are tried on the same loaded row, with the notes changed each time so
        // there is something to save.
        for (const auto& [name, click] : {std::pair<const char*, void (TNameDlg::*)()>{"OK", &TNameDlg::OkClick},
                                          {"Save", &TNameDlg::SaveClick}}) {
            SCOPED_TRACE(name);
            dialog.Memo1->SetText(std::string("Changed before ") + name);
            // Tab 0 before the press, so the move to tab 1 shows that the refusal brought the
            // empty box into view.
            dialog.TabSet1->SetTabIndex(0);
            dialog.SetModalResult(mrNone);
            boxes.shown.clear();
            BeepCounter beeps;
            (dialog.*click)();
            EXPECT_EQ(dialog.ModalResult(), mrNone);
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, c.named + refusal);
            EXPECT_EQ(beeps.beeps, 1);
            EXPECT_EQ(dialog.TabSet1->TabIndex(), 1) << "the box is shown";
            EXPECT_EQ(Stored("Anna", "Berg", c.field), c.value) << "nothing stored";
            EXPECT_EQ(Stored("Anna", "Berg", "Notes"), notes) << "nothing stored";
        }
        // Typing 0 gives the box a value, and Save then stores "0".
        c.typed->SetText("0");
        boxes.shown.clear();
        dialog.SaveClick();
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
        EXPECT_EQ(Stored("Anna", "Berg", c.field), "0") << "a typed 0 is 0°00'";
        SetStored(c.field, kept);
        SetStored("Notes", notes);
    }
}

// "No" to the save question reloaded the stored row, emptying the unreadable Latitude again, and
// OK then closed: the chart was cast at 0N00.
TEST_F(NameDlgTest, OkAfterTypingIntoAnUnreadableRowChartsOnlyWhatIsGiven) {
    // Each answer to the save question after typing a latitude into the emptied row, the expected
    // result, the stored latitude and the number of messages after the answer.
    const struct {
        TModalResult answer;
        TModalResult result;
        const char* stored;
        size_t messages;  // after the answer
    } cases[] = {
        {mrNo, mrNone, "x", 1},
        {mrYes, mrOk, "5500", 0},
        {mrCancel, mrNone, "x", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Sql(shipped.tables.NAME().FilePath())("update NAME set Latitude='x' where FirstName||''='Anna' and LastName||''='Berg'");
        boxes.shown.clear();
        dialog.LoadPerson("Anna", "Berg");
        ASSERT_EQ(boxes.shown.size(), 1u) << "the emptied boxes are told once";
        const std::string told = boxes.shown[0].text;
        // RunModal returns mrAbort when the steps end with the dialog still open, as the final
        // check expects.
        const TModalResult result = RunModal(dialog, [&] {
            dialog.TabSet1->SetTabIndex(1);
            // 55, 00 and the North token store as "5500" on Yes.
            TypeInto(*dialog.Edit29, "55");
            TypeInto(*dialog.Edit30, "00");
            TypeInto(*dialog.Edit31, Token(Tok::North).c_str());
            dialog.TabSet1->SetTabIndex(0);
            boxes.shown.clear();
            AnswerQuestion(c.answer);
            dialog.OkClick();
            ASSERT_EQ(boxes.shown.size(), c.messages);
            // No reloads the row, which empties Latitude again and shows only the reload's
            // message; the focus goes back to that box.
            if (c.answer == mrNo) {
                EXPECT_EQ(boxes.shown[0].text, told) << "the reload's own message, no second one";
                EXPECT_EQ(Text(dialog.Edit29), "");
                EXPECT_EQ(dialog.TabSet1->TabIndex(), 1);
                EXPECT_TRUE(dialog.Edit29->Focused()) << "the focus waits in the row";
            }
        });
        EXPECT_EQ(result, c.result == mrNone ? mrAbort : c.result) << "the dialog stays open unless given";
        EXPECT_EQ(Stored("Anna", "Berg", "Latitude"), c.stored);
    }
}

// A name stored longer than its boxes (by another program or an import) was looked for cut to
// the field: the dialog stayed empty without a word.
TEST_F(NameDlgTest, ANameStoredLongerThanTheBoxesOpensCutWithOneMessage) {
    // 100 and 100 characters, the last a two-byte ø, both longer than the 48-character boxes.
    const std::string first(100, 'F'), last = std::string(99, 'L') + "ø";
    Sql names(shipped.tables.NAME().FilePath());
    // Registered so the SQL below can run on NAME.
    RegisterTextCollation(names.Handle());
    // A copy of Anna's row under the long names, through a temporary table.
    ASSERT_EQ(names("create temp table person as select * from NAME where FirstName||''='Anna' and LastName||''='Berg'"), "");
    ASSERT_EQ(names("update person set FirstName='" + first + "', LastName='" + last + "'"), "");
    ASSERT_EQ(names("insert into NAME select * from person"), "");
    boxes.shown.clear();
    dialog.LoadPerson(first, last);
    EXPECT_EQ(dialog.EditState(), NameFound);
    // The boxes show the first 48 characters and the load shows one StoredNameCut message.
    EXPECT_EQ(Text(dialog.Edit_FirstName), first.substr(0, 48));
    EXPECT_EQ(Text(dialog.Edit_LastName), last.substr(0, 48));
    EXPECT_EQ(Text(dialog.Edit_Place), Stored("Anna", "Berg", "BirthTown"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, shipped.language.FormatToken(Tok::StoredNameCut, {first + " " + last, 48}).value_or(""));
    EXPECT_NE(boxes.shown[0].text.find(last), std::string::npos);
    dialog.SetModalResult(mrNone);
    // OK charts the person without saving the cut names, so the stored row keeps its BirthTown.
    dialog.OkClick();
    EXPECT_EQ(dialog.ModalResult(), mrOk) << "the person charts";
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(Stored(first.c_str(), last.c_str(), "BirthTown"), Stored("Anna", "Berg", "BirthTown")) << "nothing saved";
}

// The coordinates that the person dialog, the atlas and the name-file import write stay readable
// up to their limits.
TEST_F(NameDlgTest, StoredCoordinatesAtTheLimitsOfTheBoxesLoad) {
    // Each case is the field, the stored value, the expected degree and minute boxes, and the sign
    // token.
    struct Case {
        const char* field;
        int value;
        const char *degrees, *minutes;
        int sign;
    };
    // Values are signed degrees*100+minutes: -8959 loads as 89°59' South, 17959 as 179°59' West.
    const Case cases[] = {
        {"Latitude", -8959, "89", "59", Tok::South}, {"Latitude", 9000, "90", "00", Tok::North},
        {"Longitude", -18000, "180", "00", Tok::East}, {"Longitude", 17959, "179", "59", Tok::West},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
        SetStored(c.field, std::to_string(c.value));
        boxes.shown.clear();
        dialog.LoadPerson("Anna", "Berg");
        const bool latitude = std::string(c.field) == "Latitude";
        TEdit* row[] = {latitude ? dialog.Edit29 : dialog.Edit32, latitude ? dialog.Edit30 : dialog.Edit33,
                        latitude ? dialog.Edit31 : dialog.Edit34};
        EXPECT_EQ(Text(row[0]) + " " + Text(row[1]) + " " + Text(row[2]),
                  std::string(c.degrees) + " " + c.minutes + " " + Token(c.sign));
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
        // The getters give the stored value over 100, for example -8959 gives -89.59.
        EXPECT_DOUBLE_EQ(latitude ? dialog.GetLatitude() : dialog.GetLongitude(), c.value / 100.0);
    }
}

// While the search dialog's list was browsed, each damaged person told its message every time the
// cursor passed it.
TEST_F(NameDlgTest, APreviewTellsNothingAndOnlyTheRealLoadTells) {
    // Each case is the damaged field, its value, and the notebook page shown while previewing.
    struct Case {
        const char* field;
        const char* value;
        int page;
    };
    const Case cases[] = {
        {"Latitude", "-2147483648", 1}, {"Longitude", "18100", 1},      {"BirthTime", "1x0000", 0},
        {"TimeUnknown", "9999999999", 0}, {"TimeZone", "2000E", 7},
    };
    search.PrepareMode(TSearchDlg::Names);
    search.FillPending();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        const std::string kept = SetStored(c.field, c.value);
        dialog.LoadPerson("", "");
        // The page is set before previewing so each damaged field is previewed on the page where
        // its box sits.
        dialog.Notebook1->SetPageIndex(c.page);
        boxes.shown.clear();
        // Two previews in a row, neither with a message.
        dialog.PreviewPerson("Anna", "Berg");
        dialog.PreviewPerson("Anna", "Berg");
        EXPECT_EQ(Text(dialog.Edit_FirstName), "Anna");
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
        // The real load of the same person shows the message.
        dialog.LoadPerson("Anna", "Berg");
        EXPECT_FALSE(boxes.shown.empty()) << "the load tells";
        SetStored(c.field, kept);
    }
}

// A failed post left the person table in edit, where every later use of the table met it.
TEST_F(NameDlgTest, ASaveThatCannotBeWrittenSaysWhyAndKeepsWhatWasTyped) {
    dialog.LoadPerson("Anna", "Berg");
    // 300000 characters of notes, more than the limited file can take.
    const std::string notes(300000, 'n');
    dialog.Memo1->SetText(notes);
    ASSERT_EQ(dialog.EditState(), NameChanged);
    TKivTable& names = shipped.tables.NAME();
    boxes.shown.clear();
    {
        // The limit lasts only for this block, so the second SaveClick below runs without it.
        const FileSizeLimit full(std::filesystem::file_size(names.FilePath()));
        dialog.SaveClick();
    }
    // The failed post leaves the table browsing again, with one error box.
    EXPECT_EQ(names.State(), dsBrowse);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].type, mtError);
    EXPECT_FALSE(boxes.shown[0].text.empty());
    // The typed notes stay in the dialog and the person stays changed.
    EXPECT_EQ(dialog.EditState(), NameChanged);
    EXPECT_EQ(dialog.Memo1->Text(), notes);
    EXPECT_NE(Stored("Anna", "Berg", "Notes"), notes) << "nothing stored";
    dialog.SaveClick();
    EXPECT_EQ(Stored("Anna", "Berg", "Notes"), notes) << "a second save, with room, stores";
}

// After a rename without saving, Insert group stored a membership under names no record held.
TEST_F(NameDlgTest, AGroupChangeForNamesNotStoredAsksToSaveThePersonFirst) {
    // Lists the group names stored for the given first name with last name Berg.
    TKivTable& groups = shipped.tables.NAMEGRPS();
    const auto memberships = [&](const char* first) {
        std::vector<std::string> found;
        for (groups.First(); !groups.Eof(); groups.Next())
            if (groups.FieldByName("FirstName").AsString() == first && groups.FieldByName("LastName").AsString() == "Berg")
                found.push_back(groups.FieldByName("GroupName").AsString());
        return found;
    };
    dialog.LoadPerson("Anna", "Berg");
    // The rename is not stored, so both group buttons ask first; No changes no membership and
    // stores no row.
    dialog.Edit_FirstName->SetText("Annie");
    AnswerQuestion(mrNo);
    dialog.InsertGroup();
    dialog.ListBoxGroups->SetItemIndex(0);
    AnswerQuestion(mrNo);
    dialog.RemoveGroup();
    EXPECT_TRUE(memberships("Annie").empty());
    EXPECT_EQ(memberships("Anna"), std::vector<std::string>{"Family"});
    EXPECT_EQ(Stored("Annie", "Berg", "BirthDate"), "<none>") << "No stores nothing";

    // Yes stores Annie Berg first, then adds Work under the new names; Anna's Family stays.
    AnswerQuestion(mrYes);
    WhenPicking(search, [&] {
        TypeInto(*search.Edit1, "Work");
        search.Button1->Click();
    });
    dialog.InsertGroup();
    EXPECT_EQ(Stored("Annie", "Berg", "BirthDate"), "19620314");
    EXPECT_EQ(memberships("Annie"), std::vector<std::string>{"Work"});
    EXPECT_EQ(memberships("Anna"), std::vector<std::string>{"Family"});
}

TEST_F(NameDlgTest, AnEasternPersonStaysEastAfterTheLanguageChanges) {
    dialog.LoadPerson("Anna", "Berg");
    // The DK language is switched on after loading; Activate rereads the sign boxes in the new
    // letters.
    shipped.SwitchTo("DK");
    dialog.Activate();
    EXPECT_EQ(Text(dialog.Edit34), "Ø");
    EXPECT_DOUBLE_EQ(dialog.GetLongitude(), -12.34);
    BeepCounter beeps;
    // Keys reach only a shown dialog, hence RunModal.
    RunModal(dialog, [&] {
        dialog.TabSet1->SetTabIndex(1);
        dialog.Edit34->SetText("");
        TypeInto(*dialog.Edit34, "e");
        EXPECT_EQ(Text(dialog.Edit34), "") << "the English East is no Danish letter";
        EXPECT_EQ(beeps.beeps, 1);
        // The Danish letter is accepted, in upper case, without a beep.
        TypeInto(*dialog.Edit34, "ø");
        EXPECT_EQ(Text(dialog.Edit34), "Ø");
        EXPECT_EQ(beeps.beeps, 1);
    });
}

// Every sign box is read by the old letters before any takes a new one.
TEST_F(NameDlgTest, SignLettersFollowALanguageWhoseWestIsTheOldEast) {
    // Longitude West, latitude South; the zone box keeps Anna's sign.
    dialog.LoadPerson("Anna", "Berg");
    SetTexts({{dialog.Edit34, "W"}, {dialog.Edit31, "S"}});
    // Redefines the four sign tokens so one language's West letter is the other's East.
    for (const char* line : {"170=\"E\"", "171=\"O\"", "168=\"N\"", "169=\"S\""})
        shipped.language.Tokens().ParseLine(line);
    dialog.Activate();
    // The boxes now read E, O, N, each sign kept by meaning.
    EXPECT_EQ(Text(dialog.Edit34) + Text(dialog.Edit37) + Text(dialog.Edit31), "EON");
    EXPECT_DOUBLE_EQ(dialog.GetLongitude(), 12.34) << "West stays West";
    EXPECT_DOUBLE_EQ(dialog.GetZoneTime(), -1.0) << "East stays East";
    EXPECT_DOUBLE_EQ(dialog.GetLatitude(), -55.41) << "South stays South";
}

// The tab set follows the form, which the translation gives the language's font.
TEST_F(NameDlgTest, TheTabSetTakesTheLanguagesFontWhenItNamesOne) {
    // The tab set's font as designed, expected when the language names no font.
    const std::string designed = dialog.TabSet1->Font().Name;
    for (const std::string& name : {std::string(), std::string("DejaVu Serif")}) {
        shipped.language.SetFontName(name);
        // A new dialog per font, since the font is taken on construction.
        TNameDlg made(nullptr, shipped.language, shipped.tables, shipped.settings, &search);
        EXPECT_EQ(made.TabSet1->Font().Name, name.empty() ? designed : name);
    }
}

TEST_F(NameDlgTest, AWideClipboardPictureIsCutToTheBoxAndRemoveGivesItBack) {
    dialog.LoadPerson("Anna", "Berg");
    // Each pixel's colour differs by column and row, so a moved or scaled pixel would fail the
    // checks.
    QImage wide(300, 100, QImage::Format_RGB32);
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 100; ++y)
            wide.setPixel(x, y, qRgb(x % 256, y, x / 256 * 100));
    QApplication::clipboard()->setImage(wide);
    dialog.InsertPicture();
    TBitmap& picture = dialog.Image1->Picture().Bitmap();
    // The 300-pixel width is cut to 219 and the height stays, with no scaling.
    ASSERT_EQ(picture.Width(), 219);
    ASSERT_EQ(picture.Height(), 100);
    EXPECT_EQ(picture.Image().pixel(218, 99), wide.pixel(218, 99)) << "the last column and row are kept";
    EXPECT_EQ(picture.Image().pixel(0, 0), wide.pixel(0, 0));
    EXPECT_EQ(dialog.EditState(), NameChanged);
    EXPECT_TRUE(dialog.ButtonRemovePicture->Enabled());

    QApplication::clipboard()->clear();
    // Removing puts the picture on the cleared clipboard and empties the box.
    dialog.RemovePicture();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(219, 100));
    EXPECT_EQ(dialog.Image1->Picture().Graphic(), nullptr);
    EXPECT_FALSE(dialog.ButtonRemovePicture->Enabled());
}

TEST_F(NameDlgTest, TheUnknownTimeMenuOpensWhereTheBoxWasPressedAndSetsTheHour) {
    // The dialog is placed and shown first so screen positions can be checked.
    dialog.SetBounds(0, 0, 600, 400);
    dialog.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.Widget()->window()));
    dialog.LoadPerson("Anna", "Berg");
    QMenu* menu = dialog.PopupMenu1->Menu();
    // Clicked point inside the check box.
    const TPoint press{90, 7};
    QTest::mouseClick(dialog.CheckBoxUnknownTime->Widget(), Qt::LeftButton, {}, QPoint(press.X, press.Y));
    ASSERT_TRUE(dialog.CheckBoxUnknownTime->Checked());
    ASSERT_TRUE(menu->isVisible());
    // The menu opens at the click point mapped to the screen.
    const TPoint at = dialog.CheckBoxUnknownTime->ClientToScreen(press);
    EXPECT_EQ(menu->pos(), QPoint(at.X, at.Y)) << "before, the menu opened under the box's left corner";
    menu->hide();
    // Checking the box marks the person changed.
    EXPECT_EQ(dialog.EditState(), NameChanged);

    QTest::mouseClick(dialog.CheckBoxUnknownTime->Widget(), Qt::LeftButton, {}, QPoint(press.X, press.Y));
    EXPECT_FALSE(dialog.CheckBoxUnknownTime->Checked());
    EXPECT_FALSE(menu->isVisible()) << "unchecking asks nothing";

    // Each menu item sets a fixed hour, with minutes and seconds zeroed: minutes of 42 become 00.
    const std::pair<TMenuItem*, const char*> choices[] = {{dialog.Formiddag1, "090000"}, {dialog.Eftermiddag1, "150000"},
                                                          {dialog.Aften1, "210000"},     {dialog.Nat1, "030000"},
                                                          {dialog.Ingen1, "120000"}};
    for (const auto& [item, time] : choices) {
        dialog.Edit12->SetText("42");
        item->Click();
        EXPECT_EQ(Text(dialog.Edit11) + Text(dialog.Edit12) + Text(dialog.Edit14), time) << item->Name();
    }
}

TEST_F(NameDlgTest, TheDebugCaptionNamesEveryEditState) {
    // The caption names the edit state only while Database is on.
    shipped.settings.Database = true;
    const auto caption = [&] { return dialog.Caption(); };
    dialog.LoadPerson("Anna", "Berg");
    EXPECT_EQ(caption(), "Edit State = [Name Found]");
    dialog.Edit29->SetText("56");
    EXPECT_EQ(caption(), "Edit State = [Name Changed]");
    dialog.LoadPerson("", "");
    EXPECT_EQ(caption(), "Edit State = [Init/Clear]");
    dialog.Edit43->SetText("Aarhus");
    EXPECT_EQ(caption(), "Edit State = [New Name]");

    shipped.settings.Database = false;
    dialog.LoadPerson("Anna", "Berg");
    // With it off the caption keeps the last one, New Name.
    EXPECT_EQ(caption(), "Edit State = [New Name]") << "without the switch the caption stays";
}

// At the very first start a cancelled dialog starts the next time on Here and Now, even when
// the user then keeps the dialog open.
TEST_F(NameDlgTest, CancelAtTheFirstStartSwitchesHereAndNowOnEvenWhenTheDialogStays) {
    // Sets FirstStart and puts the old value back when the test ends.
    struct TFirstStart {
        bool kept = FirstStart;
        TFirstStart() { FirstStart = true; }
        ~TFirstStart() { FirstStart = kept; }
    } firstStart;
    shipped.settings.SetHereAndNow(false);
    dialog.LoadPerson("", "");
    TypeBirthData();
    dialog.SetModalResult(mrNone);
    // Cancel to the save question keeps the dialog open, yet Here and Now is switched on and
    // written as "1" in [System].
    AnswerQuestion(mrCancel);
    dialog.CancelClick();
    EXPECT_EQ(dialog.ModalResult(), mrNone);
    EXPECT_TRUE(shipped.settings.HereAndNow);
    EXPECT_EQ(TIniFile(shipped.settings.GetIniFileName()).ReadString("System", "HereAndNow", ""), "1");
}

TEST_F(NameDlgTest, HelpShowsThePersonDialogsHelpText) {
    // The help window exists while Help is pressed, so the help number can be read back.
    TQHelpWin help(nullptr, shipped.language, shipped.tables, shipped.settings);
    dialog.ButtonHelp->Click();
    EXPECT_EQ(help.LastHelpNumber(), TNameDlg::HelpNumber);
}

TEST_F(NameDlgTest, TheCloseBoxCancelsWithoutTheSaveQuestion) {
    dialog.LoadPerson("Anna", "Berg");
    bool asked = false;
    // Armed to show whether any question comes; one must not.
    WhenReady([] { return AskDlg && AskDlg->Modal(); }, [&] {
        asked = true;
        AskDlg->SetModalResult(mrCancel);
    });
    // Changes the latitude and closes the dialog through the close box once it is modal.
    WhenReady([&] { return dialog.Modal(); }, [&] {
        dialog.Edit29->SetText("56");
        dialog.Close();
    });
    // Close cancels without asking, so the stored latitude stays 5541.
    EXPECT_EQ(dialog.Execute(false, false), mrCancel);
    EXPECT_FALSE(asked);
    EXPECT_EQ(Stored("Anna", "Berg", "Latitude"), "5541");
}

} // namespace
