/*
 * Exercises the page layout dialog against the settings it edits and the page printer it
 * test-prints with. Showing the dialog fills its edits and font buttons from the settings, and
 * SaveSettings writes them back, including fonts chosen through scripted font dialogs. A test
 * print must use the values on screen yet leave the printer with the saved ones; Cancel restores
 * the settings even after font changes and a test print. Save writes only the [PrintLayout]
 * section of the ini file, while OK changes the settings in memory but not the file.
 */
#include "print_dialogs_fixture.h"

#include <algorithm>
#include <tuple>

namespace {

// The [PrintLayout] values of the settings, fonts included.
auto Layout(const TKivSetup& s) {
    // Collects every layout field in one tuple so a single comparison covers all of them.
    return std::tuple(s.Columns, s.HeaderMargin, s.TopMargin, s.LeftMargin, s.RgtMargin, s.BottomMargin,
                      s.FooterMargin, s.LineSpace, s.ColumnSpace, s.TitleFont, s.SubTitleFont, s.BodyFont,
                      s.HeaderFont);
}

// The font the scripted font dialogs answer with, distinct from the defaults in name, size and
// style.
TFont Chosen() {
    TFont font;
    font.Name = "DejaVu Serif";
    font.SetSize(11);
    font.Style = fsItalic;
    return font;
}

using PageDlgTest = PrintDialogsTest;

// Member pointers pair each edit with the setting it feeds; "1234" comes back as 123, and "ab",
// "2x" and an empty text give 0, so a partly numeric text is no number.
TEST_F(PageDlgTest, EachEditReachesItsSettingAndTextThatIsNoNumberCountsAsZero) {
    struct Case {
        TEdit* TPageDlg::*edit;
        int TKivSetup::*field;
        const char* typed;
        int stored;
    };
    // The bottom edit holds the bottom margin and the footer edit the footer line, whatever
    // their names say.
    const Case cases[] = {
        {&TPageDlg::EditHdrMargin, &TKivSetup::HeaderMargin, "12", 12},
        {&TPageDlg::EditTopMargin, &TKivSetup::TopMargin, "ab", 0},
        {&TPageDlg::EditLftMargin, &TKivSetup::LeftMargin, "2x", 0},
        {&TPageDlg::EditRgtMargin, &TKivSetup::RgtMargin, "1234", 123},
        {&TPageDlg::EditFtrMargin, &TKivSetup::BottomMargin, "17", 17},
        {&TPageDlg::EditBtmMargin, &TKivSetup::FooterMargin, "8", 8},
        {&TPageDlg::EditColumns, &TKivSetup::Columns, "", 0},
        {&TPageDlg::EditLineSpace, &TKivSetup::LineSpace, "1500", 1500},
    };
    // The dialog is shown once so its edits exist with values before the cases type into them.
    pageDlg->DoShow();
    for (const Case& c : cases) {
        (pageDlg->*c.edit)->SetText(c.typed);
        // Saving after each edit lets each case check only its own field.
        pageDlg->SaveSettings();
        EXPECT_EQ(settings.*c.field, c.stored) << (pageDlg->*c.edit)->Name() << " with " << c.typed;
    }
}

TEST_F(PageDlgTest, ShowingFillsTheEditsAndTheButtonsShowTheirFonts) {
    settings.LeftMargin = 22;
    settings.BottomMargin = 19;
    settings.FooterMargin = 4;
    pageDlg->DoShow();
    EXPECT_EQ(pageDlg->EditLftMargin->Text(), "22");
    // The footer edit shows the bottom margin 19 and the bottom edit the footer margin 4, matching
    // the crossed pairing that saving uses.
    EXPECT_EQ(pageDlg->EditFtrMargin->Text(), "19");
    EXPECT_EQ(pageDlg->EditBtmMargin->Text(), "4");
    EXPECT_EQ(pageDlg->BitBtn3->Font().Name, "Arial");
    EXPECT_EQ(pageDlg->BitBtn3->Font().Size(), 9);
    EXPECT_EQ(pageDlg->BitBtn4->Font().Style, fsItalic);
}

TEST_F(PageDlgTest, AFontChosenGoesOnTheButtonAndACancelledChoiceChangesNothing) {
    const TFont before = pageDlg->BitBtn2->Font();
    // A script returning false cancels the font dialog, so the button must keep its font.
    InstallCommonDialogScript([](TCommonDialog&) { return false; });
    pageDlg->BitBtn2->Click();
    EXPECT_EQ(pageDlg->BitBtn2->Font(), before);
    AnswerFontDialogs(Chosen());
    pageDlg->BitBtn2->Click();
    EXPECT_EQ(pageDlg->BitBtn2->Font().Name, "DejaVu Serif");
    pageDlg->SaveSettings();
    // The second button's font is saved as the subtitle font, with the style mapped to
    // FontStyleItalic.
    EXPECT_EQ(std::string(settings.SubTitleFont.Name), "DejaVu Serif");
    EXPECT_EQ(settings.SubTitleFont.Size, 11);
    EXPECT_EQ(settings.SubTitleFont.Style, FontStyleItalic);
}

TEST_F(PageDlgTest, TestPrintUsesTheValuesShownAndLeavesThePrinterWithTheSavedOnes) {
    // The sample's key gives the test print a book text long enough to yield over 20 words.
    AddBookText("0912 0110", 200);  // the sample's text
    pageDlg->DoShow();
    pageDlg->EditLftMargin->SetText("30");
    pageDlg->EditColumns->SetText("1");
    AnswerFontDialogs(Chosen());
    pageDlg->BitBtn3->Click();
    pageDlg->ButtonPrint->Click();

    const std::vector<PdfWord> words = PdfWords(Printer().LastDocumentPath());
    ASSERT_GT(words.size(), 20u);
    const double left = std::min_element(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
                            return a.xMin < b.xMin;
                        })->xMin;
    // 30 mm is 30 × 72 / 25.4 ≈ 85.04 points, and the leftmost word must start within 1.5 points
    // of it.
    EXPECT_NEAR(left, 30 * 72 / 25.4, 1.5) << "the text starts at the margin shown";

    // After the print the printer is back at the saved margin, two columns and the Arial body
    // font, while the dialog still shows 30 and the chosen font and Print is enabled again.
    EXPECT_EQ(printer.LeftMargin, settings.LeftMargin);
    EXPECT_EQ(printer.Columns, 2);
    EXPECT_EQ(printer.BodyFont.Name, "Arial");
    EXPECT_EQ(pageDlg->EditLftMargin->Text(), "30");
    EXPECT_EQ(pageDlg->BitBtn3->Font().Name, "DejaVu Serif");
    EXPECT_TRUE(pageDlg->ButtonPrint->Enabled());
}

TEST_F(PageDlgTest, CancelLeavesTheSettingsAsTheyWereAfterFontChangesAndATestPrint) {
    pageDlg->DoShow();  // the fonts' records become valid on the first showing
    const auto before = Layout(settings);
    AnswerFontDialogs(Chosen());
    // RunModal runs the steps while the dialog is modal and returns its result; the steps change a
    // margin, a font and test-print before cancelling.
    const TModalResult result = RunModal(*pageDlg, [&] {
        pageDlg->EditTopMargin->SetText("44");
        pageDlg->BitBtn1->Click();
        pageDlg->ButtonPrint->Click();
        pageDlg->ButtonCancel->Click();
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_TRUE(Layout(settings) == before);
}

TEST_F(PageDlgTest, SaveWritesOnlyThePrintLayoutAndOkWritesNothing) {
    // The full ini is written first so that every section exists to compare against.
    settings.SaveToIni(settings.GetIniFileName(), true, {});
    const auto sectionsBefore = IniSections(settings.GetIniFileName());
    ASSERT_TRUE(sectionsBefore.contains("[PrintLayout]"));

    EXPECT_EQ(RunModal(*pageDlg, [&] {
                  pageDlg->EditLftMargin->SetText("33");
                  pageDlg->ButtonSave->Click();
                  pageDlg->ButtonCancel->Click();
              }),
              mrCancel);
    auto sections = IniSections(settings.GetIniFileName());
    // Save must write the typed margin as LeftMargin=33, and apart from [PrintLayout] all sections
    // must match those from before.
    EXPECT_NE(sections["[PrintLayout]"].find("LeftMargin=33\n"), std::string::npos) << sections["[PrintLayout]"];
    sections.erase("[PrintLayout]");
    auto others = sectionsBefore;
    others.erase("[PrintLayout]");
    EXPECT_TRUE(sections == others);

    // The file text is kept so the OK run can be shown to leave it byte for byte unchanged while
    // RgtMargin becomes 27 in memory.
    const std::string file = ReadFileText(settings.GetIniFileName());
    EXPECT_EQ(RunModal(*pageDlg, [&] {
                  pageDlg->EditRgtMargin->SetText("27");
                  pageDlg->ButtonOK->Click();
              }),
              mrOk);
    EXPECT_EQ(settings.RgtMargin, 27);
    EXPECT_EQ(ReadFileText(settings.GetIniFileName()), file);
}

} // namespace
