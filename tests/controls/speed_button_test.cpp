/*
 * Checks the speed button's painting and grouping by putting buttons on a shown red form, grabbing
 * the form's widget and cutting out each button's rectangle. The assertions then read single
 * pixels or the bounding box of a colour. SetUp builds the form and one button at (10, 10), and
 * Add places more buttons on the same form. Seen invalidates before it grabs, so a property change
 * shows only through it. The glyph-cache test deletes buttons itself and nulls the fixture
 * pointer.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "bitmap.h"
#include "control_pixels.h"
#include "glyph_list.h"
#include "shown_form.h"
#include "speed_button.h"

namespace {

// Red has unequal channels, so IsGrey never counts it, and it stands apart from the default grey
// gradient; corners that show this colour show the parent.
constexpr TColor Parent = clRed;

class SpeedButton : public ::testing::Test {
protected:
    void SetUp() override {
        form = ShownForm();
        form->SetColor(Parent);
        button = Add(10, 10);
    }

    // Each button gets the form as constructor argument and parent, and only its position is set,
    // so it keeps the default 23 x 22 size the first test checks.
    TsfSpeedButton* Add(int left, int top) {
        auto* b = new TsfSpeedButton(form.get());
        b->SetParent(form.get());
        b->SetLeft(left);
        b->SetTop(top);
        return b;
    }

    // What the button shows over its parent.
    QImage Seen(TsfSpeedButton* b = nullptr) {
        b = b ? b : button;
        // Without the invalidate the grab can return the old painting; StyleShowsAtTheNextPaint
        // relies on exactly that difference.
        b->Invalidate();
        // The whole form is grabbed and then cut to the button's bounds, so pixel (0, 0) of the
        // result is the button's top-left corner.
        return form->Widget()->grab().toImage().copy(b->Left(), b->Top(), b->Width(), b->Height());
    }

    std::unique_ptr<TForm> form;
    // Set to null once the cache test deletes it, so no later line uses a dangling pointer.
    TsfSpeedButton* button = nullptr;
};

// A glyph of lime with its corner pixels (bottom-left and top-left) in the transparent olive.
class LimeGlyph : public TBitmap {
public:
    LimeGlyph(int width, int height) : TBitmap(width, height) {
        Canvas().Brush = {clLime, bsSolid};
        Canvas().FillRect({0, 0, width, height});
        Canvas().SetPixels(0, height - 1, clOlive);
        Canvas().SetPixels(0, 0, clOlive);
    }
};

// True when all three channels match, so black, white and every neutral grey count.
bool IsGrey(TColor c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); }

TEST_F(SpeedButton, NewButtonIsAGreyToWhiteGradientWithAOnePixelBorder) {
    // The default size; the frame checks below sample the middle of each edge, at x 0 and 22 and
    // at y 0 and 21.
    EXPECT_EQ(button->Width(), 23);
    EXPECT_EQ(button->Height(), 22);
    const QImage seen = Seen();
    const TColor frame = ColorToRGB(clWindowFrame);
    EXPECT_EQ(PixelOf(seen, 0, 10), frame);
    EXPECT_EQ(PixelOf(seen, 22, 10), frame);
    EXPECT_EQ(PixelOf(seen, 10, 0), frame);
    EXPECT_EQ(PixelOf(seen, 10, 21), frame);
    // Just inside the frame, the gradient runs from a darker left column to a lighter right one.
    EXPECT_EQ(PixelOf(seen, 1, 10), RGB(133, 133, 133));
    EXPECT_EQ(PixelOf(seen, 21, 10), RGB(239, 239, 239));

    // While hovered, the frame widens to columns 0-1 and 21-22, and column 2 is still gradient;
    // leaving brings column 1 back to gradient.
    button->MouseEnter();
    const QImage hovered = Seen();
    EXPECT_EQ(PixelOf(hovered, 1, 10), frame) << "two pixels while the mouse is over it";
    EXPECT_EQ(PixelOf(hovered, 21, 10), frame);
    EXPECT_NE(PixelOf(hovered, 2, 10), frame);
    button->MouseLeave();
    EXPECT_NE(PixelOf(Seen(), 1, 10), frame);
}

TEST_F(SpeedButton, HiddenBorderIgnoresTheMouse) {
    // With the border hidden, hovering changes nothing, and even column 0 is not the frame colour.
    button->SetGradientHideBorder(true);
    const QImage before = Seen();
    button->MouseEnter();
    EXPECT_EQ(Seen(), before);
    EXPECT_NE(PixelOf(before, 0, 10), ColorToRGB(clWindowFrame));
}

TEST_F(SpeedButton, UpLeftGradientStartsWithTheEndColour) {
    // The diagonal runs the other way: the top-left inner pixel is near white, the bottom-right
    // one below 200 in red.
    button->SetGradientDirection(gdUpLeft);
    const QImage seen = Seen();
    EXPECT_GT(GetRValue(PixelOf(seen, 1, 1)), 245);
    EXPECT_LT(GetRValue(PixelOf(seen, 21, 20)), 200);
}

TEST_F(SpeedButton, LatchedButtonShowsTheDither) {
    // Down with a group index set is the latched state, drawn as a checkerboard of face and
    // highlight: (4, 4) is face, while (5, 4) and (4, 5) are highlight.
    button->SetGroupIndex(1);
    button->SetDown(true);
    const QImage seen = Seen();
    const TColor face = ColorToRGB(clBtnFace);
    const TColor light = ColorToRGB(clBtnHighlight);
    EXPECT_EQ(PixelOf(seen, 4, 4), face);
    EXPECT_EQ(PixelOf(seen, 5, 4), light);
    EXPECT_EQ(PixelOf(seen, 4, 5), light);
    EXPECT_EQ(PixelOf(seen, 0, 0), face);
}

// The mean of the rim's grey pixels over a coloured face in the upper-left or lower-right quarter.
double RimGrey(const QImage& seen, bool upperLeft) {
    double sum = 0;
    int count = 0;
    // For a 40-pixel image half is 20, so the upper-left square takes x and y below 17 and the
    // lower-right one x and y above 23; the middle band is skipped.
    const int half = seen.width() / 2;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x) {
            const TColor c = PixelOf(seen, x, y);
            const bool quarter = upperLeft ? (x < half - 3 && y < half - 3) : (x > half + 3 && y > half + 3);
            // Only grey pixels count, so the blue-to-aqua face and the red parent corners stay out
            // of the mean.
            if (quarter && IsGrey(c)) {
                sum += GetRValue(c);
                ++count;
            }
        }
    // Fewer than eleven grey pixels would make the mean meaningless; the zero return only avoids
    // dividing by zero.
    EXPECT_GT(count, 10);
    return count ? sum / count : 0;
}

TEST_F(SpeedButton, RoundButtonShowsItsParentInTheCornersAndARimLitFromTheUpperLeft) {
    button->SetBounds(10, 10, 40, 40);
    button->SetGradientStart(clBlue);
    button->SetGradientEnd(clAqua);
    button->SetGradientHideBorder(true);
    button->SetStyle(bsRound);
    const QImage raised = Seen();
    EXPECT_EQ(PixelOf(raised, 0, 0), Parent);
    EXPECT_EQ(PixelOf(raised, 39, 39), Parent);
    EXPECT_EQ(PixelOf(raised, 39, 0), Parent);
    EXPECT_FALSE(IsGrey(PixelOf(raised, 20, 20))) << "the face inside the rim";
    // Raised, the upper-left rim must be lighter by more than 40 levels; latched below, the
    // lower-right rim must be the lighter one.
    EXPECT_GT(RimGrey(raised, true), RimGrey(raised, false) + 40);

    button->SetGroupIndex(1);
    button->SetDown(true);
    const QImage latched = Seen();
    EXPECT_EQ(PixelOf(latched, 0, 0), Parent);
    EXPECT_LT(RimGrey(latched, true) + 40, RimGrey(latched, false));
}

TEST_F(SpeedButton, StyleShowsAtTheNextPaint) {
    button->SetBounds(10, 10, 40, 40);
    const QImage before = form->Widget()->grab().toImage();
    button->SetStyle(bsRound);
    // Setting the style alone does not repaint, so a plain grab is unchanged until Seen
    // invalidates.
    EXPECT_EQ(form->Widget()->grab().toImage(), before);
    EXPECT_NE(Seen(), before.copy(10, 10, 40, 40));
}

TEST_F(SpeedButton, LargeGlyphIsLaidOutInAFixedSizeButDrawnAtItsOwn) {
    button->SetBounds(10, 10, 60, 60);
    button->SetGlyph(LimeGlyph(40, 40));
    // The 40 x 40 glyph is centred as if 32 x 32: (60 - 32) / 2 = 14. It is still drawn 40 wide,
    // so it ends at 14 + 40 - 1 = 53.
    EXPECT_EQ(BoxOf(Seen(), clLime), (ColourBox{14, 14, 53, 53})) << "laid out as 32 x 32";
    button->SetBounds(10, 10, 60, 30);
    // In a 30-high button the layout size drops to 24, so the left edge is (60 - 24) / 2 = 18.
    EXPECT_EQ(BoxOf(Seen(), clLime).left, 18) << "laid out as 24 x 24 in a low button";
}

TEST_F(SpeedButton, GlyphAndCaptionFollowTheLayout) {
    button->SetBounds(10, 10, 100, 30);
    button->SetGlyph(LimeGlyph(16, 16));
    button->SetCaption("Go");
    const ColourBox left = BoxOf(Seen(), clLime);
    button->SetLayout(blGlyphRight);
    const ColourBox right = BoxOf(Seen(), clLime);
    // In a 100-wide button, the default layout puts the glyph in the left half and blGlyphRight
    // puts it in the right half.
    EXPECT_LT(left.left, 50);
    EXPECT_GT(right.left, 50);
    EXPECT_EQ(left.top, right.top) << "centred across the layout";
    // With a margin of 3 and the glyph on the left, the lime starts exactly at column 3.
    button->SetMargin(3);
    button->SetLayout(blGlyphLeft);
    EXPECT_EQ(BoxOf(Seen(), clLime).left, 3);
}

TEST_F(SpeedButton, DisabledButtonDrawsTheSameGlyph) {
    button->SetBounds(10, 10, 40, 40);
    button->SetGlyph(LimeGlyph(16, 16));
    const QImage enabled = Seen();
    button->SetEnabled(false);
    // Disabling changes nothing in the picture of a glyph-only button.
    EXPECT_EQ(Seen(), enabled);
}

TEST_F(SpeedButton, DisabledCaptionIsEngravedInWhiteUnderBlack) {
    button->SetBounds(10, 10, 60, 30);
    button->SetGradientStart(clGray);
    button->SetGradientEnd(clGray);
    button->SetCaption("Go");
    // Pixels far lighter than the grey face come only from the white copy.
    auto light = [](const QImage& seen) {
        int count = 0;
        // The scan keeps two pixels away from each edge of the 60 x 30 button, so the frame is
        // never counted.
        for (int y = 2; y < 28; ++y)
            for (int x = 2; x < 58; ++x)
                count += GetRValue(PixelOf(seen, x, y)) > 200;
        return count;
    };
    EXPECT_EQ(light(Seen()), 0);
    button->SetEnabled(false);
    const QImage disabled = Seen();
    // Disabled, some pixels rise far above the grey face, and black pixels must also be present.
    EXPECT_GT(light(disabled), 3);
    EXPECT_GE(BoxOf(disabled, clBlack, 2, 58).right, 0);
}

TEST_F(SpeedButton, FlatButtonShowsItsParentUntilTheMouseComes) {
    button->SetFlat(true);
    // Flat and not hovered, the parent colour reaches all four edges of the 23 x 22 button.
    EXPECT_EQ(BoxOf(Seen(), Parent), (ColourBox{0, 0, 22, 21}));
    button->MouseEnter();
    const QImage hovered = Seen();
    // Hovered, the top edge turns highlight and the bottom edge shadow, while the inside still
    // shows the parent.
    EXPECT_EQ(PixelOf(hovered, 5, 0), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(PixelOf(hovered, 5, 21), ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelOf(hovered, 5, 5), Parent);
}

TEST_F(SpeedButton, GroupedButtonsReleaseEachOther) {
    TsfSpeedButton* other = Add(40, 10);
    button->SetGroupIndex(1);
    other->SetGroupIndex(1);
    QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(button->Down());
    // Pressing another button of the same group releases the first one.
    QTest::mouseClick(other->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(other->Down());
    EXPECT_FALSE(button->Down());
    // Clicking the down button again leaves it down until AllowAllUp is set.
    QTest::mouseClick(other->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(other->Down()) << "without AllowAllUp the down button stays";
    other->SetAllowAllUp(true);
    QTest::mouseClick(other->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(other->Down());
    // Setting AllowAllUp on one button sets it for every button of its group.
    EXPECT_TRUE(button->AllowAllUp()) << "shared by the group";
}

TEST_F(SpeedButton, PreparedGlyphsShareOneListPerSizeUntilTheLastGoes) {
    using sfSpeedButton::TGlyphCache;
    TsfSpeedButton* other = Add(40, 10);
    TsfSpeedButton* large = Add(70, 10);
    button->SetGlyph(LimeGlyph(16, 16));
    other->SetGlyph(LimeGlyph(16, 16));
    large->SetGlyph(LimeGlyph(18, 18));
    // The grab paints the buttons, which fills the cache: one list for 16 x 16 with two glyphs and
    // one for 18 x 18.
    form->Widget()->grab();
    ASSERT_NE(TGlyphCache::Existing(), nullptr);
    EXPECT_EQ(TGlyphCache::Existing()->ListCount(), 2);
    EXPECT_EQ(TGlyphCache::Existing()->GetList(16, 16).Count(), 2);
    // Deleting the only 18 x 18 button drops that list.
    delete large;
    EXPECT_EQ(TGlyphCache::Existing()->ListCount(), 1);
    other->SetGlyph(LimeGlyph(20, 10));  // a new glyph drops the prepared image
    EXPECT_EQ(TGlyphCache::Existing()->GetList(16, 16).Count(), 1);
    delete button;
    button = nullptr;
    form->Widget()->grab();
    delete other;
    // Once the last button with a prepared glyph is gone, the cache itself no longer exists.
    EXPECT_EQ(TGlyphCache::Existing(), nullptr);
}

}  // namespace
