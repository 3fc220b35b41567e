#include <gtest/gtest.h>

#include <memory>

#include <QTest>

#include "application.h"
#include "buttons.h"
#include "containers.h"
#include "file_text.h"
#include "forms.h"
#include "kiv_setup.h"
#include "layout_controls.h"
#include "screen.h"
#include "temp_dir.h"
#include "text_controls.h"

namespace {

class LayoutControlsTest : public ::testing::Test {
protected:
    std::string IniPath() const { return (dir / "KIV.INI").string(); }

    TKivSetup Loaded() {
        TKivSetup s(dir.path().string() + "/", IniPath());
        s.LoadFromIni(IniPath());
        return s;
    }

    static std::unique_ptr<TForm> ShownForm(int left, int top, int width, int height) {
        auto form = std::make_unique<TForm>(nullptr);
        form->SetBounds(left, top, width, height);
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form->Widget()->window()));
        return form;
    }

    // The window system answers a change of state later, with the window's new geometry.
    static bool FillsTheScreen(const TForm& form) {
        return QTest::qWaitFor([&] { return form.WindowState() == wsMaximized && form.Width() > 400; });
    }
    static bool HasBounds(const TForm& form, const TRect& bounds) {
        return QTest::qWaitFor([&] { return form.WindowState() == wsNormal && form.BoundsRect() == bounds; });
    }

    TempDir dir;
};

TEST_F(LayoutControlsTest, APlacementRoundTripsThroughTheSettingsFile) {
    auto wheel = ShownForm(33, 44, 420, 310);
    auto planets = ShownForm(60, 70, 250, 260);
    {
        TKivSetup s = Loaded();
        s.Windows.Wheel = SaveFormPlacement(wheel.get(), s.Windows.Wheel);
        s.Windows.Planets = SaveFormPlacement(planets.get(), s.Windows.Planets);
        s.SaveToIni(IniPath(), true, {});
    }
    wheel->SetBounds(0, 0, 100, 100);
    const TKivSetup s = Loaded();
    ASSERT_TRUE(s.Windows.Wheel.Valid);
    EXPECT_EQ(RestoreFormPlacement(*wheel, s.Windows.Wheel), s.Windows.Wheel);
    EXPECT_EQ(wheel->BoundsRect(), (TRect{33, 44, 33 + 420, 44 + 310}));
    EXPECT_EQ(wheel->WindowState(), wsNormal);
    EXPECT_EQ(s.Windows.Planets, SaveFormPlacement(planets.get(), {}));
}

TEST_F(LayoutControlsTest, StoredPlacementsComeBackOnTheDesktopOrNotAtAll) {
    const TRect desk = Screen->WorkAreaRect();
    ASSERT_GT(desk.Width(), 500);
    ASSERT_GT(desk.Height(), 400);
    // The settings' default main window: 10 pixels in from every edge of the screen.
    const TRect defaultMain{10, 10, desk.Right - 10, desk.Bottom - 10};
    struct Case {
        const char* what;
        std::string stored;
        bool wheelValid;  // the wheel window's record; an invalid one leaves the window its default place
        TRect main;       // where the main window goes
    };
    auto form = ShownForm(0, 0, 200, 200);
    // Left and Top place the frame, Width and Height size the client: the frame too lies on the
    // desktop. Before, the bottom of the frame of a window as large as the desktop hung below it.
    const TRect frame = form->FrameMargins();
    const int frameWidth = frame.Left + frame.Right, frameHeight = frame.Top + frame.Bottom;
    const Case cases[] = {
        {"valid", "33,44,420,310,0", true, {33, 44, 453, 354}},
        {"off-screen", "5000,4000,420,310,0", true,
         {desk.Right - 420 - frameWidth, desk.Bottom - 310 - frameHeight, desk.Right - frameWidth, desk.Bottom - frameHeight}},
        {"larger than the desktop", "-20,-20,30000,30000,0", true,
         {desk.Left, desk.Top, desk.Right - frameWidth, desk.Bottom - frameHeight}},
        // Once an overflow in the rectangle arithmetic and an allocation too big for any window.
        {"huge", "0,0,2147483647,2147483647,0", false, defaultMain},
        {"negative", "10,10,-420,310,0", false, defaultMain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileText(dir / "KIV.INI", "[Windows]\nMain=" + c.stored + "\nWheel=" + c.stored + "\n");
        TKivSetup s(dir.path().string() + "/", IniPath());
        s.ScreenWidth = desk.Width();
        s.ScreenHeight = desk.Height();
        s.LoadFromIni(IniPath());
        EXPECT_EQ(s.Windows.Wheel.Valid, c.wheelValid);
        ASSERT_TRUE(s.Windows.Main.Valid);
        const TWindowPlacementRec shown = RestoreFormPlacement(*form, s.Windows.Main);
        EXPECT_TRUE(HasBounds(*form, c.main))
            << form->Left() << "," << form->Top() << "," << form->Width() << "," << form->Height();
        EXPECT_EQ(shown, SaveFormPlacement(form.get(), {})) << "the answer is the placement shown";
    }
}

// A child was fitted to the larger of the work area and the main window's client, and so lay
// partly under the speed panel or beyond the main window's edge.
TEST_F(LayoutControlsTest, AChildWindowIsFittedIntoTheAreaTheSpeedPanelLeaves) {
    TForm main(nullptr);
    main.SetFormStyle(fsMDIForm);
    main.SetBounds(0, 0, 500, 400);
    auto* speedPanel = new TPanel(&main);
    speedPanel->SetParent(&main);
    speedPanel->SetBounds(0, 0, 500, 40);
    speedPanel->SetAlign(alBottom);
    Application->SetMainForm(&main);
    main.Show();
    const TRect area = main.MDIClientRect();
    ASSERT_EQ(area, (TRect{0, 0, main.ClientWidth(), main.ClientHeight() - 40}));
    ASSERT_LT(area.Width(), Screen->WorkAreaRect().Width());
    auto* child = new TForm(&main);
    child->SetFormStyle(fsMDIChild);
    struct Case {
        const char* what;
        TWindowPlacementRec stored;
        TRect shown;
    };
    const Case cases[] = {
        {"off at the bottom right", {.Valid = true, .Top = 5000, .Left = 5000, .Width = 300, .Height = 200},
         {area.Width() - 300, area.Height() - 200, area.Width(), area.Height()}},
        {"larger than the area", {.Valid = true, .Top = 10, .Left = 10, .Width = 30000, .Height = 30000}, area},
        {"within it", {.Valid = true, .Top = 10, .Left = 20, .Width = 200, .Height = 100}, {20, 10, 220, 110}},
    };
    for (const Case& c : cases) {
        RestoreFormPlacement(*child, c.stored);
        EXPECT_EQ(child->BoundsRect(), c.shown) << c.what;
    }
    Application->SetMainForm(nullptr);
}

TEST_F(LayoutControlsTest, AMaximisedWindowKeepsTheBoundsItHadBefore) {
    auto form = ShownForm(30, 40, 300, 200);
    const TWindowPlacementRec before = SaveFormPlacement(form.get(), {});
    form->SetWindowState(wsMaximized);
    ASSERT_TRUE(FillsTheScreen(*form));

    const TWindowPlacementRec saved = SaveFormPlacement(form.get(), before);
    EXPECT_EQ(saved.WindowState, wsMaximized);
    EXPECT_EQ(PlacementToText(saved), "30,40,300,200,2");

    auto other = ShownForm(0, 0, 100, 100);
    RestoreFormPlacement(*other, saved);
    EXPECT_TRUE(FillsTheScreen(*other));
    // Back to normal, the window is where it was.
    RestoreFormPlacement(*other, before);
    EXPECT_TRUE(HasBounds(*other, TRect{30, 40, 330, 240}))
        << other->Left() << "," << other->Top() << "," << other->Width() << "," << other->Height();
}

TEST_F(LayoutControlsTest, AMissingWindowIsSavedNotValidAndItsDefaultComesBack) {
    TKivSetup s = Loaded();
    const TWindowPlacementRec fallback = s.Windows.NameList;
    s.Windows.NameList =
        SaveFormPlacement(nullptr, {.Valid = true, .Top = 1, .Left = 2, .Width = 3, .Height = 4});
    EXPECT_FALSE(s.Windows.NameList.Valid);
    s.SaveToIni(IniPath(), true, {});
    EXPECT_NE(ReadFileText(dir / "KIV.INI").find("NameList=\n"), std::string::npos);

    // The window then takes the default place, and its placement counts as valid from then on.
    const TKivSetup reloaded = Loaded();
    EXPECT_EQ(reloaded.Windows.NameList, fallback);
    auto form = ShownForm(0, 0, 50, 50);
    EXPECT_TRUE(RestoreFormPlacement(*form, reloaded.Windows.NameList).Valid);
    EXPECT_EQ(form->BoundsRect(), (TRect{fallback.Left, fallback.Top, fallback.Left + fallback.Width,
                                         fallback.Top + fallback.Height}));
}

TEST_F(LayoutControlsTest, ApplyFontRecGivesTheFontEveryPartOfTheRecord) {
    TFont font;
    font.SetHeight(-20);
    ApplyFontRec(font, {.Valid = true, .Name = "Arial", .Size = 16, .Color = clRed, .Style = 0xF5});
    EXPECT_EQ(font.Name, "Arial");
    EXPECT_EQ(font.Color, clRed);
    EXPECT_EQ(font.Style, fsBold | fsUnderline);
    EXPECT_TRUE(font.SizeInPoints());
    EXPECT_EQ(font.Size(), 16);
}

TEST_F(LayoutControlsTest, GetControlFontTakesNameSizeAndStyleButNotTheColour) {
    TMemo memo(nullptr);
    TFont font;
    font.Name = "Ä" + std::string(45, 'b'); // a two-byte first character: the cut counts characters
    font.SetHeight(-16);                    // pixels: the record holds points
    font.Style = fsItalic | fsStrikeOut;
    font.Color = clBlue;
    memo.SetFont(font);

    const TFontRec record = GetControlFont(memo, {.Valid = false, .Name = "Old", .Size = 1, .Color = clRed});
    EXPECT_EQ(record.Name, "Ä" + std::string(39, 'b'));
    EXPECT_EQ(record.Size, 12);
    EXPECT_EQ(record.Style, FontStyleItalic | FontStyleStrikeOut);
    EXPECT_EQ(record.Color, clRed);
    EXPECT_FALSE(record.Valid);
}

// The settings' font texts reach the controls: a valid text sets the control's font, an invalid
// one leaves the control's own font, which the record takes and the file then keeps.
TEST_F(LayoutControlsTest, ExchangeControlFontWithValidAndInvalidTexts) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"\"Liberation Serif\",14,255,3", true},
        {"Liberation Serif,14,255,3", false},
        {"\"Liberation Serif\",14,255", false},
        {"", false},
    };
    TFont own;
    own.Name = "Own Font";
    own.SetSize(11);
    own.Color = clBlue;
    own.Style = fsUnderline;
    const std::string ownText = "\"Own Font\",11,16711680,4";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFileText(dir / "KIV.INI", std::string("[Interpretation]\nFont=") + c.text + "\n");
        TKivSetup s = Loaded();
        ASSERT_EQ(s.InterpFont.Valid, c.valid);

        TBitBtn button(nullptr);
        button.SetFont(own);
        s.InterpFont = ExchangeControlFont(button, s.InterpFont);
        EXPECT_TRUE(s.InterpFont.Valid);
        if (c.valid) {
            EXPECT_EQ(button.Font().Name, "Liberation Serif");
            EXPECT_EQ(button.Font().Size(), 14);
            EXPECT_EQ(button.Font().Color, clRed);
            EXPECT_EQ(button.Font().Style, fsBold | fsItalic);
        } else {
            EXPECT_EQ(button.Font(), own);
        }
        s.SaveToIni(IniPath(), true, {});
        const std::string file = ReadFileText(dir / "KIV.INI");
        EXPECT_NE(file.find("Font=" + (c.valid ? std::string(c.text) : ownText) + "\n"), std::string::npos)
            << file;
    }
}

} // namespace
