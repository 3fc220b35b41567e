/*
 * Tests the small dialogs: the dynamic analysis dialog, which stores a transit period and planet
 * and aspect choices only when they are changed and valid; the set-now dialog, whose boxes follow
 * an injected clock, are clamped when left and are ordered by the short date format; the
 * here-and-now warning; the ask and message dialogs; the splash form; and the about form. Modal
 * dialogs run through RunModal, or through a zero-delay QTimer queued before Ask, whose body acts
 * inside the dialog's event loop and must end it. ScriptedBoxes records message boxes,
 * ScriptedOpener records opened addresses, and BeepCounter counts beeps.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "about_form.h"
#include "ask_dlg.h"
#include "beep_counter.h"
#include "buttons.h"
#include "check_box.h"
#include "containers.h"
#include "dynamic_analysis_dlg.h"
#include "graphic_controls.h"
#include "label_effect.h"
#include "locale_formats.h"
#include "modal_run.h"
#include "progress_bar.h"
#include "quick_help_window.h"
#include "radio_button.h"
#include "screen.h"
#include "scripted_boxes.h"
#include "scripted_opener.h"
#include "set_now_dlg.h"
#include "shipped_help.h"
#include "show_msg.h"
#include "splash_form.h"
#include "start_choice_dlg.h"
#include "text_controls.h"
#include "timer.h"

namespace {

// Types into the box as the user does, leaving the text given.
void TypeInto(TEdit& edit, const char* text) {
    edit.SetFocus();
    auto* line = static_cast<QLineEdit*>(edit.Widget());
    // Selecting all first makes the typed keys replace the box's text instead of adding to it.
    line->selectAll();
    // The keys go through the box's own input handling, so a refused key beeps as it does for the
    // user.
    QTest::keyClicks(line, text);
}

class DynaDlgTest : public ::testing::Test {
protected:
    ShippedHelp shipped;
    // Made from the fixture's settings, which hold the period 2020 to 2023 that the tests start
    // from.
    TDynaDlg dialog{nullptr, shipped.language, shipped.settings};
};

TEST_F(DynaDlgTest, OkWithoutAChangeStoresNothing) {
    shipped.settings.SetUseTransitPlanet(6, true);
    // The period boxes start from the settings, and check box 7 is both unchecked and hidden.
    const TModalResult result = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.Edit2->Text(), "2020");
        EXPECT_EQ(dialog.Edit4->Text(), "2023");
        EXPECT_FALSE(dialog.CheckBoxes[7]->Checked());
        EXPECT_FALSE(dialog.CheckBoxes[7]->Visible());
        dialog.Button1->Click();
    });
    // OK on an unchanged dialog gives mrCancel, and the settings keep planet 6 on.
    EXPECT_EQ(result, mrCancel);
    EXPECT_TRUE(shipped.settings.GetUseTransitPlanet(6)) << "settings unchanged";
}

TEST_F(DynaDlgTest, APeriodOfThreeYearsIsStoredWithJupiterOff) {
    shipped.settings.SetUseTransitPlanet(6, true);
    const TModalResult result = RunModal(dialog, [&] {
        dialog.Edit2->SetText("2021");
        dialog.Edit4->SetText("2024");
        // The boxes map to settings as follows: box 8 to aspect 0, box 15 to aspect 3 and box 3 to
        // planet 10.
        dialog.CheckBoxes[8]->SetChecked(false);   // conjunctions
        dialog.CheckBoxes[15]->SetChecked(true);   // sextiles
        dialog.CheckBoxes[3]->SetChecked(false);   // Pluto
        dialog.Button1->Click();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(shipped.settings.FromYear, 2021);
    EXPECT_EQ(shipped.settings.ToYear, 2024);
    // Planet 6, set on before the dialog, ends off though the script does not touch its box.
    EXPECT_FALSE(shipped.settings.GetUseTransitPlanet(6));
    EXPECT_FALSE(shipped.settings.GetUseTransitPlanet(10));
    EXPECT_TRUE(shipped.settings.GetUseTransitPlanet(9));
    EXPECT_FALSE(shipped.settings.GetUseTransitAspect(0));
    EXPECT_TRUE(shipped.settings.GetUseTransitAspect(3));
}

TEST_F(DynaDlgTest, AWrongPeriodIsExplainedAndTheDialogStaysOpen) {
    struct Case {
        const char* from;
        const char* to;
        int token;
    };
    // Equal or reversed years give token 736; a four-year span and a year that is not a number
    // give token 737.
    const Case cases[] = {{"2020", "2024", 737}, {"2023", "2023", 736}, {"2023", "2020", 736}, {"x", "2020", 737}};
    for (const Case& c : cases) {
        ScriptedBoxes boxes;
        bool open = false;
        const TModalResult result = RunModal(dialog, [&] {
            dialog.Edit2->SetText(c.from);
            dialog.Edit4->SetText(c.to);
            dialog.Button1->Click();
            // After the message the dialog must still be modal with no result; the script's end
            // then leaves RunModal to return mrAbort.
            open = dialog.Modal() && dialog.ModalResult() == mrNone;
        });
        EXPECT_TRUE(open) << c.from << "-" << c.to;
        EXPECT_EQ(result, mrAbort);
        ASSERT_EQ(boxes.shown.size(), 1u) << c.from << "-" << c.to;
        EXPECT_EQ(boxes.shown[0].text, shipped.language.GetToken(c.token));
        // A refused period leaves the stored 2020 to 2023 unchanged.
        EXPECT_EQ(shipped.settings.FromYear, 2020);
        EXPECT_EQ(shipped.settings.ToYear, 2023);
    }
}

TEST_F(DynaDlgTest, YearsOutsideTheTableAreCorrectedWhenTheBoxIsLeft) {
    RunModal(dialog, [&] {
        BeepCounter counter;
        // Leaving the box with 1400 sets it to 1501 and beeps, and the focus is sent back to the
        // box.
        TypeInto(*dialog.Edit2, "1400");
        dialog.Edit4->SetFocus();
        QTest::qWait(10);
        EXPECT_EQ(dialog.Edit2->Text(), "1501");
        EXPECT_EQ(counter.beeps, 1);
        EXPECT_TRUE(dialog.Edit2->Focused());
        // 2200 is cut to 2099 the same way.
        TypeInto(*dialog.Edit4, "2200");
        dialog.Edit2->SetFocus();
        QTest::qWait(10);
        EXPECT_EQ(dialog.Edit4->Text(), "2099");
        EXPECT_EQ(counter.beeps, 2);
        EXPECT_TRUE(dialog.Edit4->Focused());
    });
}

TEST_F(DynaDlgTest, HelpShowsTheDialogsHelpText) {
    TQHelpWin help(nullptr, shipped.language, shipped.tables, shipped.settings);
    // Button3 asks the live quick help window for the dialog's help number.
    RunModal(dialog, [&] { dialog.Button3->Click(); });
    EXPECT_EQ(help.LastHelpNumber(), TDynaDlg::HelpNumber);
    EXPECT_EQ(help.Memo1->Lines()[0], "Dialog");
}

class SetNowDlgTest : public ::testing::Test {
protected:
    TClockReading now{2026, 3, 4, 5, 6, 7};
    ShippedHelp shipped;
    // Returns the fixture's `now` at each call, so assigning `now` moves the dialog's clock.
    std::function<TClockReading()> clock = [this] { return now; };
};

TEST_F(SetNowDlgTest, TheBoxesFollowTheClockUntilTypedInto) {
    TSetNowDlg dialog(nullptr, shipped.language, "dd/MM/yyyy", clock);
    EXPECT_EQ(dialog.HelpContext(), 716);
    EXPECT_EQ(dialog.Edit2->Text(), "2026");
    // Each box shows its value with two digits, so a month of 3 reads "03".
    EXPECT_EQ(dialog.Edit4->Text(), "03");
    EXPECT_EQ(dialog.Edit6->Text(), "04");
    EXPECT_EQ(dialog.Edit8->Text(), "05");
    EXPECT_EQ(dialog.Edit10->Text(), "06");
    EXPECT_EQ(dialog.Edit12->Text(), "07");

    RunModal(dialog, [&] {
        EXPECT_TRUE(dialog.Timer1->Enabled()) << "the clock runs while the dialog is active";
        BeepCounter counter;
        TypeInto(*dialog.Edit2, "2030");
        TypeInto(*dialog.Edit12, "30");
        // A letter in the minute box is refused with a beep and leaves the box as it was.
        TypeInto(*dialog.Edit10, "x");
        EXPECT_EQ(counter.beeps, 1) << "a letter is dropped";
        now = {2027, 8, 9, 10, 11, 12};
        // One tick moves every box not typed into to the new reading; the typed year stays, while
        // the second follows the clock although 30 was typed.
        dialog.Timer1->OnTimer(dialog.Timer1);
        EXPECT_EQ(dialog.Edit2->Text(), "2030") << "typed into: the clock leaves it";
        EXPECT_EQ(dialog.Edit4->Text(), "08");
        EXPECT_EQ(dialog.Edit8->Text(), "10");
        EXPECT_EQ(dialog.Edit12->Text(), "12") << "the second always ticks";
        dialog.ButtonOK->Click();
    });
    // Closing the dialog stops its clock.
    EXPECT_FALSE(dialog.Timer1->Enabled());
}

TEST_F(SetNowDlgTest, TheDateBoxesFollowTheShortDateFormat) {
    struct Case {
        const char* locale;
        TEdit* TSetNowDlg::*first;
        TEdit* TSetNowDlg::*last;
    };
    // Edit2 is the year, Edit4 the month and Edit6 the day; each case names the leftmost and the
    // rightmost box its locale's format gives.
    const Case cases[] = {{"da_DK", &TSetNowDlg::Edit6, &TSetNowDlg::Edit2},
                          {"en_US", &TSetNowDlg::Edit4, &TSetNowDlg::Edit2},
                          {"sv_SE", &TSetNowDlg::Edit2, &TSetNowDlg::Edit6}};
    for (const Case& c : cases) {
        const std::string format = LocaleFormats(c.locale).ShortDate;
        TSetNowDlg dialog(nullptr, shipped.language, format, clock);
        const int lefts[] = {dialog.Edit2->Left(), dialog.Edit4->Left(), dialog.Edit6->Left()};
        EXPECT_EQ((dialog.*c.first)->Left(), *std::min_element(std::begin(lefts), std::end(lefts))) << format;
        EXPECT_EQ((dialog.*c.last)->Left(), *std::max_element(std::begin(lefts), std::end(lefts))) << format;
    }
}

TEST_F(SetNowDlgTest, LeavingABoxClampsItsValue) {
    TSetNowDlg dialog(nullptr, shipped.language, "dd/MM/yyyy", clock);
    struct Case {
        TEdit* TSetNowDlg::*box;
        const char* typed;
        const char* clamped;
    };
    // The ranges: years 1980 to 2099, months up to 12, days from 1, hours up to 23, minutes and
    // seconds up to 59.
    const Case cases[] = {{&TSetNowDlg::Edit2, "1970", "1980"}, {&TSetNowDlg::Edit2, "2100", "2099"},
                          {&TSetNowDlg::Edit4, "13", "12"},     {&TSetNowDlg::Edit6, "0", "1"},
                          {&TSetNowDlg::Edit8, "24", "23"},     {&TSetNowDlg::Edit10, "60", "59"},
                          {&TSetNowDlg::Edit12, "99", "59"}};
    RunModal(dialog, [&] {
        for (const Case& c : cases) {
            TypeInto(*(dialog.*c.box), c.typed);
            // Moving the focus to Cancel leaves the box, which clamps it.
            dialog.ButtonCancel->SetFocus();
            QTest::qWait(5);
            EXPECT_EQ((dialog.*c.box)->Text(), c.clamped) << c.typed;
        }
    });
}

TEST(HereNowWarn, TheTextsFollowTheLanguageAndTheChoiceTheRadioButtons) {
    struct Case {
        const char* code;
        const char* caption;
        const char* own;
        const char* next;
    };
    const Case cases[] = {{"UK", "Here and now", "Start with my own horoscope (Recommended)", "&Continue"},
                          {"DK", "Her & Nu", "Start med mit eget horoskop (Anbefalet)", "Fortsæt"},
                          {"SE", "Here and now", "Start with my own horoscope (Recommended)", "&Continue"}};
    for (const Case& c : cases) {
        Therenowwarn form(nullptr, c.code);
        EXPECT_EQ(form.Caption(), c.caption);
        EXPECT_EQ(form.RadioButton1->Caption(), c.own);
        EXPECT_EQ(form.prntBtn->Caption(), c.next);
    }
    Therenowwarn danish(nullptr, "DK");
    EXPECT_EQ(danish.Label3->Caption(),
              "For fuld præcision i Kalendermodulen husk venligst at omdefinere dit opholdssted, hvis du flytter "
              "til en anden tidszone. Vælg fra følgende to muligheder, hvordan du vil have programmet til at "
              "starte:");
    // The caption holds "&&", which the button shows as one ampersand.
    EXPECT_EQ(danish.RadioButton2->Caption(), "Start med horoskopet for Her && Nu") << "shows one \"&\"";

    Therenowwarn form(nullptr, "UK");
    EXPECT_EQ(form.Label3->Caption(),
              "For complete accuracy in the Calendar Module, please remember to define your place of residence "
              "if you move to another area. Choose from the following two options how you would like the "
              "program to start:");
    EXPECT_EQ(form.RadioButton2->Caption(), "Start with horoscope for Here and Now");
    // The first radio button is checked by default, so Continue alone chooses the own horoscope.
    RunModal(form, [&] { form.prntBtn->Click(); });
    EXPECT_TRUE(form.HereNowChoiceOwn);
    RunModal(form, [&] {
        // Checking the second button unchecks the first.
        form.RadioButton2->SetChecked(true);
        EXPECT_FALSE(form.RadioButton1->Checked());
        form.prntBtn->Click();
    });
    EXPECT_FALSE(form.HereNowChoiceOwn);
}

TEST(AskDlg, AnswersYesNoOrCancel) {
    ShippedHelp shipped;
    TAskDlg ask(nullptr, shipped.language);
    struct Case {
        TButton* TAskDlg::*button;
        int answer;
    };
    // Button1 answers 6, Button2 7 and Button3 2, and each pass queues its own timer before Ask
    // blocks.
    for (const Case c : {Case{&TAskDlg::Button1, 6}, Case{&TAskDlg::Button2, 7}, Case{&TAskDlg::Button3, 2}}) {
        int answer = 0;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(ask.Widget()->window()));
            EXPECT_EQ(ask.Caption(), "Question");
            // Passing true to Ask shows the third button, and the first button holds the focus.
            EXPECT_TRUE(ask.Button3->Visible());
            EXPECT_TRUE(ask.Button1->Focused());
            (ask.*c.button)->Click();
        });
        answer = ask.Ask("", "Store the place?", true);
        EXPECT_EQ(answer, c.answer);
    }
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(ask.Caption(), "Atlas");
        EXPECT_EQ(ask.Label1->Caption(), "Delete?");
        ask.Close();
    });
    // Closing the box answers 2, as Button3 does.
    EXPECT_EQ(ask.Ask("Atlas", "Delete?", true), 2) << "closing the box";
}

// Return left the save question open: Yes had the focus but no button was the default.
TEST(AskDlg, ReturnAnswersYesInEveryLanguage) {
    for (const char* code : {"UK", "DK"}) {
        SCOPED_TRACE(code);
        ShippedHelp shipped(code);
        TAskDlg ask(nullptr, shipped.language);
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(ask.Widget()->window()));
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget(), ask.Button1->Widget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // If Return left the dialog open, it is aborted so Ask returns and the expectation
            // fails instead of hanging.
            if (ask.Modal() && ask.ModalResult() == mrNone)
                ask.SetModalResult(mrAbort);
        });
        EXPECT_EQ(ask.Ask("", "Save the changes to Anna Berg?", true), mrYes);
    }
}

TEST(AskDlg, AskYesNoIsTrueOnlyForYes) {
    ShippedHelp shipped("DK");
    TAskDlg ask(nullptr, shipped.language);
    const auto answer = [&](std::function<void()> act) {
        QTimer::singleShot(0, [&ask, act] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(ask.Widget()->window()));
            // AskYesNo hides the third button and uses the Danish texts loaded for DK.
            EXPECT_FALSE(ask.Button3->Visible());
            EXPECT_EQ(ask.Caption(), "Spørgsmål");
            EXPECT_EQ(ask.Button1->Caption(), "&Ja");
            act();
        });
        return ask.AskYesNo("Gem stedet?");
    };
    EXPECT_TRUE(answer([&] { ask.Button1->Click(); }));
    EXPECT_FALSE(answer([&] { ask.Button2->Click(); }));
    // Closing the box counts as No.
    EXPECT_FALSE(answer([&] { ask.Close(); }));
}

TEST(ShowMsg, ShowsTheCallersCaptionMessageAndButtons) {
    ShippedHelp shipped;
    auto* msg = new TShowMsg(nullptr, shipped.language);
    QPointer<QWidget> window = msg->Widget()->window();
    msg->SetCaption("Import");
    msg->MsgText->SetCaption("Import the names?");
    // The tags and modal results are set by the caller, and the captions come from the language
    // texts.
    msg->Button1->SetTag(27);
    msg->Button1->SetModalResult(mrYes);
    msg->Button2->SetTag(28);
    msg->Button2->SetModalResult(mrNo);
    const TModalResult result = RunModal(*msg, [&] {
        EXPECT_EQ(msg->Caption(), "Import");
        EXPECT_EQ(msg->Button1->Caption(), "&Yes");
        EXPECT_EQ(msg->Button2->Caption(), "&No");
        msg->Button2->Click();
    });
    EXPECT_EQ(result, mrNo);
    QTest::qWait(10);
    // The form deletes itself when closed, so the guarded pointer turns null and nothing is
    // deleted here.
    EXPECT_TRUE(window.isNull()) << "the form frees itself when closed";
}

TEST(SplashForm, BorderlessCentredWithItsProgress) {
    auto* splash = new TSplashForm(nullptr, SELVARIN_DIST_DIR "/");
    // The constructor registers the form in SplashForm, and closing clears it again.
    EXPECT_EQ(SplashForm, splash);
    EXPECT_EQ(splash->BorderStyle(), bsNone);
    EXPECT_EQ(splash->Color(), clWhite);
    EXPECT_GT(splash->Image1->Picture().Width(), 0) << "the start-up picture from Art/";
    splash->Show();
    // Show centres the form: its left is half the screen's free width.
    EXPECT_EQ(splash->Left(), (Screen->Width() - splash->Width()) / 2);
    EXPECT_EQ(splash->Top(), (Screen->Height() - splash->Height()) / 2);
    EXPECT_TRUE(splash->eBar->Smooth());
    splash->SetProgress(0);
    // A progress of 0 shows 1, and 20.7 is cut down to 20.
    EXPECT_EQ(splash->eBar->Position(), 1);
    splash->SetProgress(20.7);
    EXPECT_EQ(splash->eBar->Position(), 20);
    splash->Close();
    QTest::qWait(10);
    EXPECT_EQ(SplashForm, nullptr);
}

class AboutFormTest : public ::testing::Test {
protected:
    ShippedHelp shipped;
    ScriptedOpener opener;
    std::vector<std::string>& opened = opener.opened;
};

TEST_F(AboutFormTest, AClickOutsideTheLinkClosesIt) {
    shipped.settings.Site = "https://example.org/";
    // Three passes end by clicking the panel, the version and the logo in turn; the link is
    // clicked first in each.
    for (int clicked = 0; clicked < 3; ++clicked) {
        auto* about = new TAboutForm(nullptr, shipped.language, shipped.settings);
        EXPECT_EQ(AboutForm, about);
        EXPECT_GT(about->Logo->Picture().Height(), about->Logo->Picture().Width()) << "a vertical logo";
        EXPECT_EQ(about->ProductName->Caption(), "Selvarin");
        EXPECT_EQ(about->MakerName->Caption(), "Tarnwick");
        const TModalResult result = RunModal(*about, [&] {
            TControl* targets[] = {about->Panel1, about->Version, about->Logo};
            about->Link->Click();
            EXPECT_TRUE(about->Modal()) << "the link does not close it";
            targets[clicked]->Click();
        });
        // Each pass ends with mrOk and the form frees itself, clearing AboutForm.
        EXPECT_EQ(result, mrOk);
        QTest::qWait(10);
        EXPECT_EQ(AboutForm, nullptr);
    }
    // Each pass's link click opened the site once.
    EXPECT_EQ(opened, std::vector<std::string>(3, "https://example.org/"));
}

TEST_F(AboutFormTest, WithoutASiteTheLinkOpensNothing) {
    auto* about = new TAboutForm(nullptr, shipped.language, shipped.settings);
    // Without a site the link is hidden, and even a click opens nothing; the form was never
    // closed, so it is deleted here.
    EXPECT_FALSE(about->Link->Visible());
    about->Link->Click();
    EXPECT_TRUE(opened.empty());
    delete about;
}

} // namespace
