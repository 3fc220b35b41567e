/*
 * Tests the 3D text label through its property writers and through what it paints. The LabelEffect
 * fixture shows a bold 30-point "IHI" label on a white form. Shown repaints it and grabs the
 * form's image cut to the label's area, and InkOf, ColoursOf and HasNear read that image.
 * EffectWriters checks how styles, schemes, directions, depths and the button mode change one
 * another. The other tests measure layer placement, layer colours, graduated faces, caption
 * length, rotation and pressing the label like a button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include <QImage>
#include <QTest>

#include "label_effect.h"
#include "shown_form.h"

namespace {

// Reads a pixel as a TColor, dropping the alpha that QRgb carries.
TColor PixelOf(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

struct Ink {
    // The defaults, with right and bottom below left and top, describe an empty box.
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
    bool operator==(const Ink&) const = default;
};

// Lets gtest print an Ink when an expectation fails.
std::ostream& operator<<(std::ostream& os, const Ink& b) {
    return os << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// A label on a form of one colour; what it shows is read from the form's rendering.
class LabelEffect : public ::testing::Test {
protected:
    void SetUp() override {
        // The form is larger than the 300 x 90 label and filled with Background, so every pixel
        // InkOf finds differing from it comes from the label.
        form = ShownForm(420, 200);
        form->SetColor(Background);
        label = new Tsf3dText(form.get());
        label->SetParent(form.get());
        label->SetBounds(0, 0, 300, 90);
        TFont font = label->Font();
        font.Name = "DejaVu Sans";
        font.Style = fsBold;
        font.SetSize(30);
        label->SetFont(font);
        label->SetCaption("IHI");
    }

    QImage Shown() const {
        // Invalidate asks for a repaint before grab renders the form. The copy starts at (0, 0)
        // because the label sits at the form's origin.
        label->Invalidate();
        return form->Widget()->grab().toImage().copy(0, 0, label->Width(), label->Height());
    }

    static Ink InkOf(const QImage& image, TColor background = Background) {
        // Starts inverted, with left at the width and right at -1, so that each ink pixel pulls
        // the bounds in. An image without ink keeps left greater than right.
        Ink box{image.width(), image.height(), -1, -1};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (PixelOf(image, x, y) != background) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }

    static std::set<TColor> ColoursOf(const QImage& image) {
        std::set<TColor> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(PixelOf(image, x, y));
        return colours;
    }

    // Compares each channel separately within the tolerance, for colours that blending may round
    // by one.
    static bool HasNear(const QImage& image, TColor wanted, int tolerance) {
        for (TColor c : ColoursOf(image))
            if (std::abs(GetRValue(c) - GetRValue(wanted)) <= tolerance &&
                std::abs(GetGValue(c) - GetGValue(wanted)) <= tolerance &&
                std::abs(GetBValue(c) - GetBValue(wanted)) <= tolerance)
                return true;
        return false;
    }

    // Only the face: no layer on either side.
    void FaceOnly() { label->SetEffectStyle(esNone); }

    static constexpr TColor Background = clWhite;
    std::unique_ptr<TForm> form;
    Tsf3dText* label = nullptr;
};

TEST_F(LabelEffect, DefaultsAreARaisedGreyCaptionInTwentyPointTimes) {
    Tsf3dText fresh(nullptr);
    // A fresh label rather than the fixture's, so these are the values it is constructed with.
    EXPECT_EQ(fresh.Width(), 142);
    EXPECT_EQ(fresh.Height(), 33);
    EXPECT_EQ(fresh.Font().Name, "Times New Roman");
    EXPECT_EQ(fresh.Font().Size(), 20);
    EXPECT_EQ(fresh.Font().Color, clGray);
    EXPECT_EQ(fresh.EffectStyle(), esRaised);
    EXPECT_EQ(fresh.ColourScheme(), csWindows);
    EXPECT_EQ(fresh.ColourHighlight(), clWhite);
    EXPECT_EQ(fresh.DirectionHighlight(), edUpLeft);
    EXPECT_EQ(fresh.DepthHighlight(), 1);
    EXPECT_EQ(fresh.ColourShadow(), clBlack);
    EXPECT_EQ(fresh.DirectionShadow(), edDownRight);
    EXPECT_EQ(fresh.DepthShadow(), 1);
    EXPECT_TRUE(fresh.Transparent());
    EXPECT_FALSE(fresh.AsButton());
}

struct EffectState {
    TEffectStyle style;
    TColourScheme scheme;
    TColor highlight, shadow, face;
    TEffectDirection highlightDirection;
    int highlightDepth;
    TEffectDirection shadowDirection;
    int shadowDepth;
    bool asButton;
};

struct WriterCase {
    const char* name;
    std::function<void(Tsf3dText&)> write;
    EffectState expected;
};

class EffectWriters : public ::testing::TestWithParam<WriterCase> {};

TEST_P(EffectWriters, SetStylesSchemesAndTheirGuards) {
    Tsf3dText label(nullptr);
    // Each case writes to a fresh label starting from its defaults: raised, Windows scheme, white
    // highlight up-left 1, black shadow down-right 1, grey face.
    GetParam().write(label);
    const EffectState& e = GetParam().expected;
    EXPECT_EQ(label.EffectStyle(), e.style);
    EXPECT_EQ(label.ColourScheme(), e.scheme);
    EXPECT_EQ(label.ColourHighlight(), e.highlight);
    EXPECT_EQ(label.ColourShadow(), e.shadow);
    EXPECT_EQ(label.Font().Color, e.face);
    EXPECT_EQ(label.DirectionHighlight(), e.highlightDirection);
    EXPECT_EQ(label.DepthHighlight(), e.highlightDepth);
    EXPECT_EQ(label.DirectionShadow(), e.shadowDirection);
    EXPECT_EQ(label.DepthShadow(), e.shadowDepth);
    EXPECT_EQ(label.AsButton(), e.asButton);
}

// Writing a direction, or a depth that differs, switches the style to custom, while writing the
// current depth does not. A depth of 14 is kept at 10. A colour switches the scheme to custom.
// Steel with the flying style uses navy for both layers and teal for the face.
INSTANTIATE_TEST_SUITE_P(
    Sequences, EffectWriters,
    ::testing::Values(
        WriterCase{"directionMakesTheStyleCustom",
                   [](Tsf3dText& l) { l.SetDirectionShadow(edDown); },
                   {esCustom, csWindows, clWhite, clBlack, clGray, edUpLeft, 1, edDown, 1, false}},
        WriterCase{"sameDepthChangesNothing",
                   [](Tsf3dText& l) { l.SetDepthShadow(1); },
                   {esRaised, csWindows, clWhite, clBlack, clGray, edUpLeft, 1, edDownRight, 1, false}},
        WriterCase{"depthIsClampedToTen",
                   [](Tsf3dText& l) { l.SetDepthShadow(14); },
                   {esCustom, csWindows, clWhite, clBlack, clGray, edUpLeft, 1, edDownRight, 10, false}},
        WriterCase{"colourMakesTheSchemeCustomAndAStyleKeepsIt",
                   [](Tsf3dText& l) {
                       // Sunken and then raised change only the directions, so the red shadow
                       // survives both.
                       l.SetColourShadow(clRed);
                       l.SetEffectStyle(esSunken);
                       l.SetEffectStyle(esRaised);
                   },
                   {esRaised, csCustom, clWhite, clRed, clGray, edUpLeft, 1, edDownRight, 1, false}},
        WriterCase{"flyingSteelHasANavyHighlight",
                   [](Tsf3dText& l) {
                       l.SetColourScheme(csSteel);
                       l.SetEffectStyle(esFlying);
                   },
                   {esFlying, csSteel, clNavy, clNavy, clTeal, edDownRight, 1, edDownRight, 5, false}},
        WriterCase{"shadowStyle",
                   [](Tsf3dText& l) { l.SetEffectStyle(esShadow); },
                   {esShadow, csWindows, clWhite, clBlack, clGray, edNone, 0, edDownRight, 2, false}},
        WriterCase{"sunkenSwapsTheSides",
                   [](Tsf3dText& l) { l.SetEffectStyle(esSunken); },
                   {esSunken, csWindows, clWhite, clBlack, clGray, edDownRight, 1, edUpLeft, 1, false}},
        WriterCase{"buttonRaisesAndAFlatStyleEndsIt",
                   [](Tsf3dText& l) {
                       // Setting AsButton on a flat label raises it.
                       l.SetEffectStyle(esNone);
                       l.SetAsButton(true);
                   },
                   {esRaised, csWindows, clWhite, clBlack, clGray, edUpLeft, 1, edDownRight, 1, true}},
        WriterCase{"noneEndsTheButton",
                   [](Tsf3dText& l) {
                       // esNone clears the button mode, sets both directions to none and sets both
                       // depths to 0.
                       l.SetAsButton(true);
                       l.SetEffectStyle(esNone);
                   },
                   {esNone, csWindows, clWhite, clBlack, clGray, edNone, 0, edNone, 0, false}},
        WriterCase{"aSchemeIsCopiedIntoCustom",
                   [](Tsf3dText& l) {
                       // csCustom starts from the colours of the scheme before it: gold's yellow
                       // highlight, black shadow and olive face.
                       l.SetColourScheme(csGold);
                       l.SetColourScheme(csCustom);
                   },
                   {esRaised, csCustom, clYellow, clBlack, clOlive, edUpLeft, 1, edDownRight, 1, false}},
        WriterCase{"customKeepsTheColoursSetByHand",
                   [](Tsf3dText& l) {
                       // csText replaces the hand-set lime with its own white, grey and black, and
                       // csCustom then keeps those.
                       l.SetColourHighlight(clLime);
                       l.SetColourScheme(csText);
                       l.SetColourScheme(csCustom);
                   },
                   {esRaised, csCustom, clWhite, clGray, clBlack, edUpLeft, 1, edDownRight, 1, false}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OffsetCase {
    const char* name;
    TEffectDirection highlight;
    int highlightDepth;
    TEffectDirection shadow;
    int shadowDepth;
    Ink grows;  // how far each side of the ink moves from that of the face alone
};

class LayerOffsets : public LabelEffect, public ::testing::WithParamInterface<OffsetCase> {};

// The face alone is measured first, with the layer colours already set, and then the same caption
// with the case's layers.
TEST_P(LayerOffsets, MoveTheFaceSoThatEveryLayerFits) {
    const OffsetCase& c = GetParam();
    label->SetColourHighlight(clRed);
    label->SetColourShadow(clBlue);
    FaceOnly();
    const Ink face = InkOf(Shown());
    label->SetDirectionHighlight(c.highlight);
    label->SetDepthHighlight(c.highlightDepth);
    label->SetDirectionShadow(c.shadow);
    label->SetDepthShadow(c.shadowDepth);
    const Ink layered = InkOf(Shown());
    EXPECT_EQ(layered, (Ink{face.left + c.grows.left, face.top + c.grows.top, face.right + c.grows.right,
                            face.bottom + c.grows.bottom}));
}

// In the raised case, the up-left highlight of depth 1 moves the face 1 pixel right and down. The
// highlight then starts where the face alone did, so the ink's left and top stay. The down-right
// shadow lies one pixel beyond the moved face, so right and bottom grow by 2. In the flying case
// both layers go down-right, and only the deeper one, 5, widens the ink.
INSTANTIATE_TEST_SUITE_P(
    Directions, LayerOffsets,
    ::testing::Values(OffsetCase{"raised", edUpLeft, 1, edDownRight, 1, {0, 0, 2, 2}},
                      OffsetCase{"shadowOnly", edNone, 0, edDownRight, 2, {0, 0, 2, 2}},
                      OffsetCase{"flying", edDownRight, 1, edDownRight, 5, {0, 0, 5, 5}},
                      OffsetCase{"shadowToTheLeft", edNone, 0, edLeft, 3, {0, 3, 3, 3}},
                      OffsetCase{"highlightUp", edUp, 4, edNone, 0, {4, 0, 4, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelEffect, RightJustifiedCaptionLeavesRoomForItsDeepestLayer) {
    label->SetAlignment(taRightJustify);
    FaceOnly();
    const Ink face = InkOf(Shown());
    label->SetDirectionShadow(edRight);
    label->SetDepthShadow(5);
    // A shadow in the background colour cannot be seen, so the ink is the face alone, moved 5
    // pixels left to leave room for the depth-5 layer on the right.
    label->SetColourShadow(Background);
    EXPECT_EQ(InkOf(Shown()).right, face.right - 5) << "the face ends 5 pixels before the edge";
    label->SetColourShadow(clBlue);
    // With a visible shadow, the ink again reaches the right edge that the face alone had.
    EXPECT_EQ(InkOf(Shown()).right, face.right) << "the deepest layer still fits";
}

struct StackCase {
    const char* name;
    TEffectOption option;
    std::vector<TColor> present;
    std::vector<TColor> absent;
};

class LayerStacks : public LabelEffect, public ::testing::WithParamInterface<StackCase> {};

// Four layers one pixel apart below the face, from a black base to a white face, show their
// bottom rows (which lie on whole pixels, unlike the sides of the letters).
TEST_P(LayerStacks, ColourTheLayersByTheirOption) {
    const StackCase& c = GetParam();
    // A red form keeps the black and white layers apart from the background.
    form->SetColor(clRed);
    label->SetDirectionHighlight(edNone);
    label->SetDepthHighlight(0);
    label->SetDirectionShadow(edDown);
    label->SetDepthShadow(4);
    label->SetColourShadow(clBlack);
    TFont font = label->Font();
    font.Color = clWhite;
    label->SetFont(font);
    label->SetStyleShadow(c.option);
    const std::set<TColor> colours = ColoursOf(Shown());
    for (TColor wanted : c.present)
        EXPECT_TRUE(colours.contains(wanted)) << std::hex << wanted;
    for (TColor unwanted : c.absent)
        EXPECT_FALSE(colours.contains(unwanted)) << std::hex << unwanted;
}

// Graduated layers step from black to white by 0x55, so the two greys 0x555555 and 0xAAAAAA lie
// between. For extruded and normal layers only black and white may appear.
INSTANTIATE_TEST_SUITE_P(
    Options, LayerStacks,
    ::testing::Values(StackCase{"graduated", eoGraduated, {0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF}, {}},
                      StackCase{"extruded", eoExtrude, {0x000000, 0xFFFFFF}, {0x555555, 0xAAAAAA}},
                      StackCase{"normal", eoNormal, {0x000000, 0xFFFFFF}, {0x555555, 0xAAAAAA}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelEffect, RealLayersHalveTheBackgroundOrTakeItHalfwayToWhite) {
    const TColor background = RGB(200, 100, 50);
    form->SetColor(background);
    label->SetDirectionHighlight(edNone);
    label->SetDepthHighlight(0);
    label->SetDirectionShadow(edRight);
    label->SetDepthShadow(6);
    label->SetStyleShadow(eoReal);
    label->SetColourShadow(clRed);  // a real shadow is black whatever its colour
    // The real shadow halves the background: (200, 100, 50) gives (100, 50, 25).
    EXPECT_TRUE(HasNear(Shown(), RGB(100, 50, 25), 1));

    label->SetDepthShadow(0);
    label->SetDirectionHighlight(edRight);
    label->SetDepthHighlight(6);
    label->SetStyleHighlight(eoReal);
    // A real highlight goes halfway to white: 200 + 55 / 2 = 227.5, 100 + 155 / 2 = 177.5 and 50 +
    // 205 / 2 = 152.5. A tolerance of 1 covers either rounding.
    EXPECT_TRUE(HasNear(Shown(), RGB(227, 177, 152), 1));
}

TEST_F(LabelEffect, GraduatedFaceRunsFromItsColourToTheFontColour) {
    FaceOnly();
    TFont font = label->Font();
    font.Color = clBlue;
    label->SetFont(font);
    label->SetGraduateFrom(clRed);
    label->SetGraduateFace(goHorizontal);
    const QImage shown = Shown();
    const Ink ink = InkOf(shown);
    // Samples the middle row of the ink.
    const int y = (ink.top + ink.bottom) / 2;
    // The first and last stems of "IHI": reddish at the left, bluish at the right.
    TColor left = Background, right = Background;
    // Each scan runs in from one side to the first pixel that is not background, then reads two
    // pixels further inside that stem.
    for (int x = ink.left; x <= ink.right && left == Background; ++x)
        left = PixelOf(shown, x + 2, y);
    for (int x = ink.right; x >= ink.left && right == Background; --x)
        right = PixelOf(shown, x - 2, y);
    EXPECT_GT(GetRValue(left), GetBValue(left));
    EXPECT_GT(GetBValue(right), GetRValue(right));
}

TEST_F(LabelEffect, GraduatedFaceLeavesPixelsOfTheOldMarkerColourAlone) {
    // The face was once told apart by the colour $FE09F1, which caught a background of that colour.
    const TColor marker = 0xFE09F1;
    form->SetColor(marker);
    FaceOnly();
    label->SetGraduateFrom(clRed);
    label->SetGraduateFace(goVertical);
    const QImage shown = Shown();
    // Two points near opposite corners of the label, expected to keep the form's colour rather
    // than be painted as face.
    EXPECT_EQ(PixelOf(shown, 1, 1), marker);
    EXPECT_EQ(PixelOf(shown, label->Width() - 2, label->Height() - 2), marker);
}

TEST_F(LabelEffect, OpaqueLabelFillsItsArea) {
    label->SetTransparent(false);
    label->SetColor(clLime);
    // The bottom-right pixel of the label's area shows the label's own colour.
    EXPECT_EQ(PixelOf(Shown(), label->Width() - 1, label->Height() - 1), clLime);
}

TEST_F(LabelEffect, CaptionIsCutTo255Characters) {
    label->SetBounds(0, 0, 400, 150);
    TFont font = label->Font();
    font.SetSize(8);
    font.Style = 0;
    label->SetFont(font);
    label->SetWordWrap(true);
    std::string letters;
    while (letters.size() < 300)
        letters += "x ";  // the 255th and the 257th characters are x's
    label->SetCaption(letters.substr(0, 255));
    const QImage cut = Shown();
    // Dropping the 255th character, an x, must change the picture, or the comparison below would
    // prove nothing.
    label->SetCaption(letters.substr(0, 254));
    ASSERT_NE(Shown(), cut) << "the label shows its last character";
    label->SetCaption(letters);
    // The 300-character caption must look exactly like the 255-character one, although its 257th
    // character is also an x.
    EXPECT_EQ(Shown(), cut);
}

TEST_F(LabelEffect, RotatedCaptionsRender) {
    FaceOnly();
    const Ink flat = InkOf(Shown());
    // Horizontal "IHI" is wider than tall. At 90 degrees, in a square area, it must be taller than
    // wide.
    EXPECT_GT(flat.right - flat.left, flat.bottom - flat.top);
    label->SetBounds(0, 0, 200, 200);
    label->SetAngle(90);
    Ink turned = InkOf(Shown());
    EXPECT_LT(turned.right - turned.left, turned.bottom - turned.top) << turned;
    label->SetKeepLettersVertical(true);
    turned = InkOf(Shown());
    EXPECT_LT(turned.right - turned.left, turned.bottom - turned.top) << turned;
    label->SetTransparent(false);
    label->SetColor(clLime);
    // An opaque rotated label must still fill with its own colour.
    EXPECT_TRUE(ColoursOf(Shown()).contains(clLime));
}

TEST_F(LabelEffect, AngleLeftJustifiesTheCaption) {
    label->SetAlignment(taCenter);
    label->SetAngle(30);
    EXPECT_EQ(label->Alignment(), taLeftJustify);
}

TEST_F(LabelEffect, AsButtonPressesAndReleasesTheStyle) {
    int mouseDowns = 0;
    int clicks = 0;
    label->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++mouseDowns; };
    label->OnClick = [&](TObject*) { ++clicks; };
    label->SetAsButton(true);
    QWidget* widget = label->Widget();
    // While AsButton is set, a press sinks the label.
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(label->EffectStyle(), esSunken);
    // x = 500 lies outside the 300-pixel-wide label, so dragging there with the left button raises
    // the label again.
    label->MouseMove(TShiftState{ssLeft}, 500, 10);
    EXPECT_EQ(label->EffectStyle(), esRaised) << "dragged out";
    label->MouseMove(TShiftState{ssLeft}, 20, 10);
    EXPECT_EQ(label->EffectStyle(), esSunken) << "dragged back";
    // With Shift held as well, the move is ignored and the label stays sunken.
    label->MouseMove(TShiftState{ssLeft, ssShift}, 500, 10);
    EXPECT_EQ(label->EffectStyle(), esSunken) << "only with the left button alone";
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(label->EffectStyle(), esRaised);
    // The release gives one click, and OnMouseDown is not called while the label acts as a button.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(mouseDowns, 0);

    label->SetEnabled(false);
    // MouseDown is called directly on the disabled label, and the style must not change.
    label->MouseDown(mbLeft, TShiftState{ssLeft}, 10, 10);
    EXPECT_EQ(label->EffectStyle(), esRaised) << "a disabled label does not press";

    label->SetEnabled(true);
    label->SetAsButton(false);
    // With AsButton off, the press reaches OnMouseDown and the style no longer changes.
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(mouseDowns, 1);
    EXPECT_EQ(label->EffectStyle(), esRaised);
}

}  // namespace
