/*
 * Tests the wheel print layout dialog. Its six boxes are kept in millimetres in the settings and
 * shown as shapes on a preview page scaled to the paper, with a 10 pixel margin. The edits move
 * and size the current part and clamp to the paper, key presses are filtered, and a part can be
 * switched off, dragged or moved to landscape paper. OK keeps the layout only in the settings
 * object, Save writes only the print options section, returning from help keeps edits, and in
 * print mode OK prints the wheel page of the current chart.
 */
#include <filesystem>

#include "beep_counter.h"
#include "buttons.h"
#include "check_box.h"
#include "containers.h"
#include "current_chart.h"
#include "file_text.h"
#include "form_grab.h"
#include "ini_file.h"
#include "language.h"
#include "modal_run.h"
#include "pdf_page.h"
#include "print_dialogs_hub_fixture.h"
#include "printer_setup_dialog.h"
#include "radio_button.h"
#include "shape.h"
#include "text_controls.h"

namespace {

using WheelLayout = PrintDialogsHubTest;

// Gives the bounds rectangle so that the comparisons below read alike for every control.
TRect BoundsOf(const TControl& c) { return c.BoundsRect(); }

TEST_F(WheelLayout, TheShippedBoxesStandAtTheirScaledPlacesOnThePortraitPreview) {
    // A4 on a 213 x 297 preview: 213/210 pixels per mm across, 1 down; the 10 mm margins put the
    // origin at (10, 10).
    struct Case {
        int part;
        TRect bounds;
    };
    // Each left edge is 10 + X * 213 / 210 rounded and each top edge is 10 + Y. For example, part
    // 1 at X 140 mm gives 10 + 142 = 152, and part 0 at X 40 mm gives 10 + 40.6, which rounds to
    // 51.
    const Case cases[] = {
        {0, {51, 37, 51 + 142, 37 + 140}}, {1, {152, 187, 152 + 38, 187 + 70}}, {2, {40, 187, 40 + 22, 187 + 70}},
        {3, {71, 187, 71 + 71, 187 + 70}}, {4, {10, 10, 10 + 183, 10 + 21}},   {5, {10, 37, 10 + 27, 37 + 220}},
    };
    RunModal(*PWhlDlg, [&] {
        EXPECT_EQ(PWhlDlg->Notebook1->Width(), 213);
        EXPECT_EQ(PWhlDlg->Notebook1->Height(), 297);
        for (const Case& c : cases) {
            const TShape& shape = *PWhlDlg->PreviewShapes[std::size_t(c.part)];
            EXPECT_EQ(BoundsOf(shape), c.bounds) << "part " << c.part;
            EXPECT_TRUE(shape.Visible());
        }
        EXPECT_EQ(PWhlDlg->Caption(), hub->KIV_Language->GetToken(628));
        EXPECT_TRUE(PWhlDlg->RadioButtonColor->Checked());
    });
}

TEST_F(WheelLayout, EditsMoveAndSizeTheCurrentPartAndClampToThePaper) {
    BeepCounter beeps;
    RunModal(*PWhlDlg, [&] {
        TPWhlDlg& d = *PWhlDlg;
        d.SelectPart(1);
        // Edit1 shows X and Edit4 the height of the selected part in millimetres; Edit2 holds Y
        // and Edit3 the width.
        EXPECT_EQ(d.Edit1->Text(), "140");
        EXPECT_EQ(d.Edit4->Text(), "70");
        d.Edit3->SetText("5");
        // A width of 5 is raised to 10 in the box and the shape at once, while the edit still
        // shows the typed text.
        EXPECT_EQ(d.Box(1).Width, 10) << "a width below 10 mm counts as 10 at once";
        EXPECT_EQ(d.PreviewShapes[1]->Width(), 10);
        EXPECT_EQ(d.Edit3->Text(), "5") << "the edit keeps the typing";
        d.Edit1->SetText("20");
        // 20 mm is 20.3 pixels, which rounds to 20, and the margin adds 10.
        EXPECT_EQ(d.PreviewShapes[1]->Left(), 20 + 10);
        d.Edit2->SetText("x");
        EXPECT_EQ(d.Box(1).Y, 0) << "a text that is no number counts as 0";
        EXPECT_EQ(d.PreviewShapes[1]->Top(), 10);

        d.Edit3->SetFocus();
        d.Edit3->SetText("5000");
        // Leaving the edit clamps its text: 5000 is cut to the page width of 210 with a beep, and
        // the focus stays in the edit.
        d.Edit3->OnExit(d.Edit3);
        EXPECT_EQ(d.Edit3->Text(), "210") << "the page width";
        EXPECT_EQ(beeps.beeps, 1);
        EXPECT_TRUE(d.Edit3->Focused());
        d.Edit4->SetText("3");
        d.Edit4->OnExit(d.Edit4);
        // Leaving with a height of 3 raises it to 10 and beeps a second time.
        EXPECT_EQ(d.Edit4->Text(), "10");
        EXPECT_EQ(beeps.beeps, 2);
    });
}

TEST_F(WheelLayout, TheSizeEditsTakeDigitsAndPunctuationAndDropLettersWithABeep) {
    struct Case {
        TKeyChar key;
        bool passes;
    };
    // Digits, backspace and the minus sign pass, while letters and the space are dropped with one
    // beep each. A dropped key comes back changed from the handler.
    const Case cases[] = {{U'7', true}, {U'\b', true}, {U'-', true}, {U'a', false}, {U' ', false}, {U'Z', false}};
    for (const Case& c : cases) {
        BeepCounter beeps;
        TKeyChar key = c.key;
        PWhlDlg->Edit3->OnKeyPress(PWhlDlg->Edit3, key);
        EXPECT_EQ(key == c.key, c.passes) << int(c.key);
        EXPECT_EQ(beeps.beeps, c.passes ? 0 : 1) << int(c.key);
    }
}

TEST_F(WheelLayout, ASwitchedOffPartKeepsItsBoxAndDisablesItsEdits) {
    RunModal(*PWhlDlg, [&] {
        TPWhlDlg& d = *PWhlDlg;
        // Switching part 3 off hides its shape but makes it the current part. Its edits are
        // disabled but still show its X of 60, and the current part is drawn blue in the preview
        // and the legend while the others are gray.
        d.CheckBoxes[3]->SetChecked(false);
        EXPECT_FALSE(d.PreviewShapes[3]->Visible());
        EXPECT_EQ(d.CurrentPart(), 3);
        EXPECT_FALSE(d.Edit1->Enabled());
        EXPECT_EQ(d.Edit1->Text(), "60");
        EXPECT_EQ(d.PreviewShapes[3]->Pen().Color, clBlue);
        EXPECT_EQ(d.LegendShapes[3]->Pen().Color, clBlue);
        EXPECT_EQ(d.PreviewShapes[0]->Pen().Color, clGray);
        d.ButtonOK->Click();
    });
    // Part 3 is the aspects box, and OK stores it as invisible with its position and size kept.
    EXPECT_FALSE(settings.PrintBoxes.Aspects.Visible);
    EXPECT_EQ(settings.PrintBoxes.Aspects.X, 60);
    EXPECT_EQ(settings.PrintBoxes.Aspects.Width, 70);
}

TEST_F(WheelLayout, DraggingAShapeKeepsThePressedPointUnderTheMouseAndShowsMillimetres) {
    RunModal(*PWhlDlg, [&] {
        TPWhlDlg& d = *PWhlDlg;
        TShape& wheel = *d.PreviewShapes[0];
        // Pressing at (30, 40) inside the shape makes part 0 current and marks the point that the
        // shape keeps under the mouse.
        wheel.OnMouseDown(&wheel, mbLeft, {ssLeft}, 30, 40);
        EXPECT_EQ(d.CurrentPart(), 0);
        // The shape follows; the mouse coordinates stay relative to where it was pressed.
        wheel.OnMouseMove(&wheel, {ssLeft}, 50, 30);
        // The move shifts by (+20, -10), so left 51 becomes 71 and top 37 becomes 27. Y is 27 - 10
        // = 17 mm, one pixel per millimetre down.
        EXPECT_EQ(BoundsOf(wheel), (TRect{71, 27, 71 + 142, 27 + 140}));
        EXPECT_EQ(d.Edit1->Text(), "60");  // (71 - 10) / (213 / 210) = 60.1
        EXPECT_EQ(d.Edit2->Text(), "17");
        // A move without ssLeft in the shift state moves nothing.
        wheel.OnMouseMove(&wheel, {}, 90, 90);
        EXPECT_EQ(wheel.Left(), 71) << "without the button the shape stays";
        d.ButtonOK->Click();
    });
    EXPECT_EQ(settings.PrintBoxes.Wheel.X, 60);
    EXPECT_EQ(settings.PrintBoxes.Wheel.Y, 17);
}

TEST_F(WheelLayout, LandscapePaperWidensThePreviewAndPortraitRestoresTheForm) {
    // Every setup run flips the orientation, so the first click on Button4 gives landscape and the
    // second gives portrait again.
    InstallPrinterSetupDialogScript([](TPrinterSetupChoice& choice) {
        choice.Orientation = choice.Orientation == poPortrait ? poLandscape : poPortrait;
        return true;
    });
    RunModal(*PWhlDlg, [&] {
        TPWhlDlg& d = *PWhlDlg;
        const int formWidth = d.Width(), okLeft = d.ButtonOK->Left(), boxLeft = d.CheckBoxes[0]->Left();
        d.Button4->Click();
        // The preview grows by 297 - 213 = 84 pixels across, and the OK button, the check boxes
        // and the form all move or widen by the same 84.
        EXPECT_EQ(d.Notebook1->Width(), 297);
        EXPECT_EQ(d.Notebook1->Height(), 213);
        EXPECT_EQ(d.ButtonOK->Left(), okLeft + 84);
        EXPECT_EQ(d.CheckBoxes[0]->Left(), boxLeft + 84);
        EXPECT_EQ(d.Width(), formWidth + 84);
        EXPECT_EQ(d.PageWidthMm(), 297);
        // Landscape A4 on 297 x 213: one pixel per mm across, 213/210 down.
        EXPECT_EQ(d.PreviewShapes[4]->Width(), 180);
        EXPECT_EQ(d.PreviewShapes[5]->Height(), 223);
        SaveFormGrab(d, std::filesystem::path(SELVARIN_GRAB_DIR) / "PWhlDlg_landscape.png");
        d.Button4->Click();
        EXPECT_EQ(d.Notebook1->Width(), 213);
        EXPECT_EQ(d.Notebook1->Height(), 297);
        EXPECT_EQ(d.ButtonOK->Left(), okLeft);
        EXPECT_EQ(d.Width(), formWidth);
    });
    // Removes the script so that later tests get no flipped orientation.
    InstallPrinterSetupDialogScript(nullptr);
}

// The dialog with a part switched off, its size boxes disabled and the focus on "Wheel Drawing",
// kept as a picture in each language.
class WheelLayoutGrabs : public WheelLayout, public ::testing::WithParamInterface<const char*> {};

TEST_P(WheelLayoutGrabs, ShowDisabledBoxesAndTheFocusedCheckBox) {
    // The dialog is translated after the switch because it was made in English by SetUp.
    SwitchLanguage(GetParam());
    hub->KIV_Language->TranslateForm(*PWhlDlg);
    RunModal(*PWhlDlg, [&] {
        TPWhlDlg& d = *PWhlDlg;
        d.CheckBoxes[3]->SetChecked(false);
        d.CheckBoxes[0]->SetFocus();
        EXPECT_FALSE(d.Edit1->Enabled());
        // Gives the event loop a short time before the picture is taken.
        QTest::qWait(20);
        EXPECT_TRUE(SaveFormGrab(d, std::filesystem::path(SELVARIN_GRAB_DIR) /
                                        ("PWhlDlg_focus" + std::string(GetParam()) + ".png")));
        d.ButtonCancel->Click();
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, WheelLayoutGrabs, ::testing::Values("UK", "DK"));

TEST_F(WheelLayout, SaveWritesOnlyThePrintOptionsAndOkWritesNothing) {
    const std::string ini = settings.GetIniFileName();
    // Writes a baseline file so that the text before and after each run can be compared.
    settings.SaveToIni(ini, true, {});
    const std::string before = ReadFileText(ini);
    RunModal(*PWhlDlg, [&] {
        PWhlDlg->SelectPart(5);
        PWhlDlg->Edit3->SetText("33");
        PWhlDlg->RadioButtonBW->SetChecked(true);
        PWhlDlg->ButtonOK->Click();
    });
    // After OK the file is unchanged, but the settings object holds the new width and the black
    // and white choice.
    EXPECT_EQ(ReadFileText(ini), before) << "OK keeps the layout in the settings object";
    EXPECT_EQ(settings.PrintBoxes.Symbol.Width, 33);
    EXPECT_TRUE(settings.PrintBW);

    RunModal(*PWhlDlg, [&] {
        PWhlDlg->SelectPart(5);
        PWhlDlg->Edit4->SetText("99");
        // Another setting changed meanwhile must not reach the file through Save.
        settings.FromYear = 2001;
        PWhlDlg->ButtonSave->Click();
        EXPECT_TRUE(PWhlDlg->ButtonSave->Enabled());
    });
    const TIniFile saved(ini);
    // Part 5 stands at 0 mm across (left edge 10) and 27 mm down (top edge 37), and 33 and 99 are
    // the width and height typed into the edits.
    EXPECT_EQ(saved.ReadString("PrintOptions", "Symbol", ""), "0,27,33,99,1");
    EXPECT_EQ(saved.ReadString("PrintOptions", "BW", ""), "1");
    const std::string after = ReadFileText(ini);
    // Cuts the text from the [PrintOptions] header up to the next section header, so the rest of
    // the file can be compared.
    const auto section = [](const std::string& text) {
        const std::size_t start = text.find("[PrintOptions]");
        return text.substr(0, start) + text.substr(text.find("\n[", start + 1));
    };
    EXPECT_EQ(section(after), section(before)) << "only [PrintOptions] changed";
}

TEST_F(WheelLayout, ReturningFromHelpKeepsUnsavedEdits) {
    RunModal(*PWhlDlg, [&] {
        PWhlDlg->SelectPart(0);
        PWhlDlg->Edit1->SetText("5");
        PWhlDlg->ButtonHelp->Click();
        // The first activation after help keeps the edited X of 5 and clears HelpShown, so the
        // next activation reloads the stored X of 40.
        PWhlDlg->Activate();
        EXPECT_EQ(PWhlDlg->Box(0).X, 5);
        EXPECT_FALSE(PWhlDlg->HelpShown);
        PWhlDlg->Activate();
        EXPECT_EQ(PWhlDlg->Box(0).X, 40) << "any other activation reloads the stored boxes";
    });
}

TEST_F(WheelLayout, PrintModeWritesTheWheelPageOfTheCurrentChart) {
    printJobs = true;
    GiveChart(*hub->KIV_Horoscope_1, AnnaBerg, settings, collection);
    // Print mode changes the caption to token 678 and makes OK print instead of closing.
    PWhlDlg->PrintMode = true;
    const TModalResult result = RunModal(*PWhlDlg, [&] {
        EXPECT_EQ(PWhlDlg->Caption(), hub->KIV_Language->GetToken(678));
        PWhlDlg->RadioButtonBW->SetChecked(true);
        PWhlDlg->ButtonOK->Click();
    });
    EXPECT_EQ(result, mrOk);
    ASSERT_EQ(jobs.size(), 1u);
    // The wheel page alone is content 8, and it prints all pages (0 to 9999) for the current chart
    // with no names, giving one single-page PDF and the usual message.
    EXPECT_EQ(jobs[0].content, 8);
    EXPECT_EQ(jobs[0].fromPage, 0);
    EXPECT_EQ(jobs[0].toPage, 9999);
    EXPECT_TRUE(jobs[0].names.empty());
    EXPECT_EQ(PIntDlg->Horoscope1->LastName().str(), "Berg");
    const std::vector<std::string> files = Pdfs();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(PdfPageSizes(files[0]).size(), 1u);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, hub->KIV_Language->GetToken(694));
}

TEST_F(WheelLayout, PrintModeWithoutAChartOnlyBeepsAndKeepsTheLayoutOutOfTheFile) {
    // Without an active chart, OK only beeps and queues nothing.
    hub->KIV_Horoscope_1->SetActive(false);
    const std::string ini = settings.GetIniFileName();
    BeepCounter beeps;
    PWhlDlg->PrintMode = true;
    RunModal(*PWhlDlg, [&] {
        PWhlDlg->SelectPart(2);
        PWhlDlg->Edit1->SetText("44");
        PWhlDlg->ButtonOK->Click();
    });
    EXPECT_EQ(beeps.beeps, 1);
    EXPECT_TRUE(jobs.empty());
    // Part 2 is the houses box; its edited X is kept in the settings while no ini file is written.
    EXPECT_EQ(settings.PrintBoxes.Houses.X, 44);
    EXPECT_FALSE(std::filesystem::exists(ini));
}

} // namespace
