/*
 * Tests the interpretation print dialog: how its book radio buttons and page boxes become the
 * content code and interpretation type of the queued job, and which buttons those controls enable.
 * It also covers how the page range reaches the printer, when nothing is queued, printing for
 * several collected names, orb and hide choices echoed into the main menu and settings, and
 * pictures in each language. SetUp gives the main chart the AnnaBerg person and scripts the print
 * dialog. That script checks that the dialog opens on all pages with 0 to 0, answers either all
 * pages or pages 3 to 5 as pageRange says, and confirms as confirmPrint says. PressPrint runs the
 * dialog modally, applies a choice and presses Button1.
 */
#include <filesystem>

#include "beep_counter.h"
#include "buttons.h"
#include "check_box.h"
#include "current_chart.h"
#include "form_grab.h"
#include "horoscope.h"
#include "kiv_table.h"
#include "language.h"
#include "list_controls.h"
#include "main_menu.h"
#include "menus.h"
#include "modal_run.h"
#include "pdf_page.h"
#include "print_dialog.h"
#include "print_dialogs_hub_fixture.h"
#include "radio_button.h"

namespace {

class PrintInterpretation : public PrintDialogsHubTest {
protected:
    void SetUp() override {
        PrintDialogsHubTest::SetUp();
        GiveChart(*hub->KIV_Horoscope_1, AnnaBerg, settings, collection);
        InstallPrintDialogScript([this](const TPrintDialog& dialog, TPrintChoice& choice) {
            EXPECT_EQ(dialog.PrintRange, prAllPages);
            EXPECT_EQ(dialog.FromPage, 0);
            EXPECT_EQ(dialog.ToPage, 0);
            // FromPage and ToPage are always set, but only prPageNums makes them count; all pages
            // reach the printer as 0 to 9999.
            choice.PrintRange = pageRange ? prPageNums : prAllPages;
            choice.FromPage = 3;
            choice.ToPage = 5;
            return confirmPrint;
        });
    }
    void TearDown() override {
        // Removes the script so that no later test gets its answers.
        InstallPrintDialogScript(nullptr);
        PrintDialogsHubTest::TearDown();
    }
    // Presses OK inside the modal dialog; answers its modal result.
    TModalResult PressPrint(const std::function<void(TPIntDlg&)>& choose = {}) {
        // RunModal answers the dialog's modal result, and PressPrint passes that result on.
        return RunModal(*PIntDlg, [&] {
            if (choose)
                choose(*PIntDlg);
            PIntDlg->Button1->Click();
        });
    }
    // Selects the first count names of the group dialog, deselects the rest and confirms with
    // BitBtn1; the assert fails when the list holds fewer than count names.
    void CollectNames(int count) {
        TGroupDlg& names = *GroupDlg;
        for (int i = 0; i < names.ListBox1->Items().Count(); ++i)
            names.ListBox1->SetSelected(i, i < count);
        names.BitBtn1->Click();
        ASSERT_EQ(names.GetSelectedCount(), count);
    }

    bool pageRange = false;
    bool confirmPrint = true;
};

TEST_F(PrintInterpretation, TheBoxesGiveTheContentCodeAndTheInterpretationType) {
    struct Case {
        int book;  // 3 professional, 4 personal, 5 both
        bool contents, wheel, birth, dynamic, symbols;
        int content;
        TInterpType type;
    };
    // The book adds 1, 2 or 3, contents adds 4, the wheel adds 8 and symbols add 16, while birth
    // and dynamic only choose the type. For example, the last case gives 3 + 4 + 8 + 16 = 31 with
    // both types.
    const Case cases[] = {
        {3, false, false, false, false, false, 1, itNone},
        {4, false, false, true, false, false, 2, itBirthAnalysis},
        {5, false, false, false, true, false, 3, itDynamic},
        {5, true, false, true, true, false, 3 + 4, itBoth},
        {3, false, true, false, false, false, 1 + 8, itNone},
        {4, false, false, false, false, true, 2 + 16, itNone},
        {5, true, true, true, true, true, 3 + 4 + 8 + 16, itBoth},
    };
    for (const Case& c : cases) {
        jobs.clear();
        const TModalResult result = PressPrint([&c](TPIntDlg& d) {
            TsfRadio* books[] = {d.RadioButton3, d.RadioButton4, d.RadioButton5};
            // Subtracting 3 maps books 3, 4 and 5 onto indexes 0 to 2 of the three radio buttons.
            books[c.book - 3]->SetChecked(true);
            // These are in the order of CheckBoxes: contents, wheel, birth, dynamic, symbols.
            const bool pages[] = {c.contents, c.wheel, c.birth, c.dynamic, c.symbols};
            for (std::size_t i = 0; i < d.CheckBoxes.size(); ++i)
                d.CheckBoxes[i]->SetChecked(pages[i]);
        });
        EXPECT_EQ(result, mrOk);
        ASSERT_EQ(jobs.size(), 1u) << c.content;
        EXPECT_EQ(jobs[0].content, c.content);
        EXPECT_EQ(jobs[0].type, c.type) << c.content;
    }
}

TEST_F(PrintInterpretation, ThePageBoxesEnableTheirButtonsAndMultipleEnablesSelect) {
    TPIntDlg& d = *PIntDlg;
    struct Case {
        std::size_t box;
        TButton* button;
    };
    // Only boxes 1 to 3 have a button of their own; boxes 0 and 4 are not checked here.
    const Case cases[] = {{1, d.Button5}, {2, d.Button6}, {3, d.Button7}};
    for (const Case& c : cases) {
        EXPECT_TRUE(c.button->Enabled());
        d.CheckBoxes[c.box]->SetChecked(false);
        EXPECT_FALSE(c.button->Enabled()) << c.box;
        d.CheckBoxes[c.box]->SetChecked(true);
        EXPECT_TRUE(c.button->Enabled()) << c.box;
    }
    // Button4 is enabled only while RadioButton2 is chosen and is disabled again by RadioButton1.
    EXPECT_FALSE(d.Button4->Enabled());
    d.RadioButton2->SetChecked(true);
    EXPECT_TRUE(d.Button4->Enabled());
    d.RadioButton1->SetChecked(true);
    EXPECT_FALSE(d.Button4->Enabled());
}

TEST_F(PrintInterpretation, APageRangeReachesThePrinterAndAllPagesAreZeroTo9999) {
    for (const bool range : {true, false}) {
        jobs.clear();
        pageRange = range;
        PressPrint();
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs[0].fromPage, range ? 3 : 0);
        EXPECT_EQ(jobs[0].toPage, range ? 5 : 9999);
        EXPECT_TRUE(jobs[0].names.empty());
    }
    // Horoscope1 holds the chart given in SetUp, which is the chart printed.
    EXPECT_EQ(PIntDlg->Horoscope1->LastName().str(), "Berg") << "the current chart is printed";
}

TEST_F(PrintInterpretation, NothingIsQueuedWithoutAChartOrWithoutNamesOrWhenThePrintDialogIsCancelled) {
    struct Case {
        const char* what;
        bool chartActive;
        bool multiple;
        bool confirm;
        int beeps;
    };
    const Case cases[] = {
        {"current only without a chart", false, false, true, 1},
        {"multiple with no names", true, true, true, 1},
        {"print dialog cancelled", true, false, false, 0},
    };
    // In every case Button1 leaves the modal result at mrNone, so the dialog stays open and no job
    // is queued. A missing chart or an empty name selection beeps once, while a cancelled print
    // dialog is silent.
    for (const Case& c : cases) {
        hub->KIV_Horoscope_1->SetActive(c.chartActive);
        confirmPrint = c.confirm;
        BeepCounter beeps;
        bool stayedOpen = false;
        RunModal(*PIntDlg, [&] {
            (c.multiple ? PIntDlg->RadioButton2 : PIntDlg->RadioButton1)->SetChecked(true);
            PIntDlg->Button1->Click();
            stayedOpen = PIntDlg->ModalResult() == mrNone;
        });
        EXPECT_TRUE(stayedOpen) << c.what;
        EXPECT_TRUE(jobs.empty()) << c.what;
        EXPECT_EQ(beeps.beeps, c.beeps) << c.what;
    }
}

TEST_F(PrintInterpretation, MultipleNamesPrintOneDocumentEach) {
    // With printJobs set, RunJob really prints, so PDFs are written to the fixture's folder.
    printJobs = true;
    CollectNames(2);
    const TModalResult result = PressPrint([](TPIntDlg& d) {
        d.RadioButton2->SetChecked(true);
        for (std::size_t i = 0; i < d.CheckBoxes.size(); ++i)
            d.CheckBoxes[i]->SetChecked(i == 1);
    });
    EXPECT_EQ(result, mrOk);
    ASSERT_EQ(jobs.size(), 1u);
    // The names reach the printer as first name, "#", last name, in selection order.
    const std::vector<std::string> expected{GroupDlg->GetSelectedFirstName(0) + "#" + GroupDlg->GetSelectedLastName(0),
                                            GroupDlg->GetSelectedFirstName(1) + "#" + GroupDlg->GetSelectedLastName(1)};
    EXPECT_EQ(jobs[0].names, expected);
    // Box 1 is the wheel page (8), and the book part is left as the dialog has it; the expected 3
    // shows that it counts as both.
    EXPECT_EQ(jobs[0].content, 3 + 8);
    // One PDF per collected name.
    EXPECT_EQ(Pdfs().size(), 2u);
    ASSERT_EQ(boxes.shown.size(), 1u);
    // A single message, token 694, reports the printout.
    EXPECT_EQ(boxes.shown[0].text, hub->KIV_Language->GetToken(694));
}

// Before, a person deleted after being collected printed nothing and was reported as printed.
TEST_F(PrintInterpretation, ACollectedPersonDeletedSinceIsNamedAndThePrintoutNotReportedAsSent) {
    printJobs = true;
    TKivTable& names = collection.NAME();
    // The added person must come first in the refilled list, which the assert below checks, so
    // that collecting two names includes it.
    names.AppendRecord({"Aage", "Aabel"});
    GroupDlg->FillNames();
    CollectNames(2);
    ASSERT_EQ(GroupDlg->GetSelectedFirstName(0), "Aage");
    TIndexScope byName(names, "");
    ASSERT_TRUE(names.FindKey({"Aage", "Aabel"}));
    // The record is deleted only after it was collected, so the dialog still holds its name.
    names.Delete();
    const TModalResult result = PressPrint([](TPIntDlg& d) {
        d.RadioButton2->SetChecked(true);
        for (std::size_t i = 0; i < d.CheckBoxes.size(); ++i)
            d.CheckBoxes[i]->SetChecked(i == 1);
    });
    EXPECT_EQ(result, mrOk);
    // No PDF is expected at all, and the single message must name the missing person instead of
    // showing the usual token 694.
    EXPECT_TRUE(Pdfs().empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("Aage Aabel"), std::string::npos) << boxes.shown[0].text;
    EXPECT_NE(boxes.shown[0].text, hub->KIV_Language->GetToken(694));
}

TEST_F(PrintInterpretation, AnOrbLevelChosenHereChangesTheMainChartAndTheMainMenuAtOnce) {
    // The main chart gets the Strong orbs, while a scratch horoscope loads the Medium orbs for
    // comparison. The assert requires that the two differ at (1, 1), so a change of level shows.
    settings.OrbisName = "Strong";
    settings.LoadOrbs(collection.ORBISDEF(), *hub->KIV_Horoscope_1);
    THoroscope medium(nullptr);
    settings.OrbisName = "Medium";
    settings.LoadOrbs(collection.ORBISDEF(), medium);
    // The name is set back to Strong so that the dialog opens with Strong checked.
    settings.OrbisName = "Strong";
    const int strongConjunction = hub->KIV_Horoscope_1->Orbs().Get(1, 1);
    ASSERT_NE(strongConjunction, medium.Orbs().Get(1, 1));
    RunModal(*PIntDlg, [&] {
        EXPECT_TRUE(PIntDlg->Strong1->Checked());
        EXPECT_FALSE(PIntDlg->UserDefined1->Checked());
        PIntDlg->MediumStrong1->Click();
    });
    // The click changes the settings name and reloads the main chart's orbs before the dialog
    // closes.
    EXPECT_EQ(settings.OrbisName, "Medium");
    EXPECT_EQ(hub->KIV_Horoscope_1->Orbs().Get(1, 1), medium.Orbs().Get(1, 1));
    EXPECT_TRUE(PIntDlg->MediumStrong1->Checked());
    EXPECT_FALSE(PIntDlg->Strong1->Checked());
    struct Item {
        const char* name;
        bool checked;
    };
    // Exactly one orb item of the main menu is checked, and it matches the dialog.
    for (const Item& i : {Item{"smStrong", false}, Item{"smMedium", true}, Item{"smWeak", false},
                          Item{"smUserDefinedOrbs", false}})
        EXPECT_EQ(MenuItemNamed(*hub, i.name).Checked(), i.checked) << i.name;
    EXPECT_TRUE(jobs.empty()) << "nothing is printed";
}

TEST_F(PrintInterpretation, HideFollowsIntoTheMainMenuAndTheSettings) {
    // Starts unhidden so that one click must reach the dialog item, the settings and the main
    // menu's smHide.
    settings.HideAspects = false;
    RunModal(*PIntDlg, [&] {
        EXPECT_FALSE(PIntDlg->Skjul1->Checked());
        PIntDlg->Skjul1->Click();
    });
    EXPECT_TRUE(PIntDlg->Skjul1->Checked());
    EXPECT_TRUE(settings.HideAspects);
    EXPECT_TRUE(MenuItemNamed(*hub, "smHide").Checked());
}

TEST_F(PrintInterpretation, ThePrinterDrawsWithTheDialogsComponentsUntilTheDialogGoes) {
    // The printer draws with the dialog's own components, and the deletion below must clear those
    // pointers.
    EXPECT_EQ(printer.Horoscope, PIntDlg->Horoscope1);
    EXPECT_EQ(printer.Wheel, PIntDlg->Wheel1);
    EXPECT_EQ(printer.TransitMeter, PIntDlg->TransitMeter1);
    EXPECT_EQ(printer.Interpretation, PIntDlg->Interpretation1);
    EXPECT_TRUE(PIntDlg->Interpretation1->HardCopy);
    delete PIntDlg;
    EXPECT_EQ(PIntDlg, nullptr);
    EXPECT_EQ(printer.Horoscope, nullptr);
    EXPECT_EQ(printer.Interpretation, nullptr);
}

// The two dialogs as a user sees them, made in the language given.
class PrintDialogLooks : public PrintDialogsHubTest, public ::testing::WithParamInterface<const char*> {};

// The language is switched first, and both dialogs are deleted and made again by the factory so
// that they are built in it. Each dialog is then saved as a picture under SELVARIN_GRAB_DIR with
// the language in the file name.
TEST_P(PrintDialogLooks, InEachLanguage) {
    hub->KIV_Language->SetCountry(GetParam());
    delete PWhlDlg;
    delete PIntDlg;
    PrintDialogsFactory(*hub);
    const std::filesystem::path grabs = SELVARIN_GRAB_DIR;
    const std::string language = GetParam();
    RunModal(*PWhlDlg, [&] {
        PWhlDlg->SelectPart(0);
        EXPECT_TRUE(SaveFormGrab(*PWhlDlg, grabs / ("PWhlDlg_" + language + ".png")));
    });
    RunModal(*PIntDlg, [&] {
        // Token 20 is the caption the interpretation dialog gets in each language.
        EXPECT_EQ(PIntDlg->Caption(), hub->KIV_Language->GetToken(20));
        EXPECT_TRUE(SaveFormGrab(*PIntDlg, grabs / ("PIntDlg_" + language + ".png")));
    });
}

INSTANTIATE_TEST_SUITE_P(PrintDialogs, PrintDialogLooks, ::testing::Values("UK", "DK"));

} // namespace
