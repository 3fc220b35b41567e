/*
 * Drives a live wheel on a shown form with synthetic mouse presses and checks what OnMouseHit
 * reports, how the selection and blinking follow, and which ring a point belongs to. The
 * WheelMouse fixture shows the form, waits for the window to be exposed, collects every hit into
 * hits and grabs the wheel once before any test runs. Press clears the list, sends a press and a
 * release at one point and returns what was reported in between. Test points are derived from the
 * wheel's current Layout, with helpers that pick spots away from the axis lines, so a hit on an
 * axis cannot replace the one expected.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <functional>
#include <vector>

#include "astro_utils.h"
#include "wheel_fixture.h"
#include "wheel_hit_print.h"

namespace {

constexpr int Size = 400;
constexpr double Degree = Pi / 180;

using Hits = std::vector<TWheelHit>;

// Grabbing makes the widget paint, so the image is what the screen shows.
QImage Shown(TControl& control) { return control.Widget()->grab().toImage(); }

// Axes 1 to 4 are checked; a point within clearance pixels of any axis line counts as on it.
bool ClearOfAxes(const TWheelLayout& l, TPoint p, double clearance) {
    for (int k = 1; k <= 4; ++k)
        if (l.Axes[k].Line.Distance(p.X, p.Y) <= clearance)
            return false;
    return true;
}

// A point at radius (fraction) more than clearance pixels from every axis line.
TPoint PointClearOfAxes(const TWheelLayout& l, double radius, double clearance) {
    // Scans every 3° at the given radius and returns the first point clear of all axes; on failure
    // it records the error and returns the centre, so the test goes on.
    for (int deg = 0; deg < 360; deg += 3)
        if (const TPoint p = l.At(deg * Degree, radius); ClearOfAxes(l, p, clearance))
            return p;
    ADD_FAILURE() << "no point clear of the axes";
    return l.Centre;
}

// A sign whose glyph lies clear of the axes.
int SignClearOfAxes(const TWheelLayout& l) {
    // The clearance is a whole sign-font height, so no part of the glyph touches an axis.
    for (int s = 1; s <= 12; ++s)
        if (ClearOfAxes(l, l.Signs[s].Glyph, l.SignFontHeight))
            return s;
    ADD_FAILURE() << "every sign glyph lies on an axis";
    return 1;
}

// Counts pixels darker than grey level 60 in the square of side 2r+1 around p; pixels outside the
// image are skipped by valid().
int DarkNear(const QImage& image, TPoint p, int r) {
    int n = 0;
    for (int y = p.Y - r; y <= p.Y + r; ++y)
        for (int x = p.X - r; x <= p.X + r; ++x)
            n += image.valid(x, y) && qGray(image.pixel(x, y)) < 60;
    return n;
}

class WheelMouse : public ::testing::Test {
protected:
    WheelMouse() {
        f.form->Show();
        QWidget* window = f.form->Widget()->window();
        window->activateWindow();
        // The result is ignored: the tests run even if exposure is not confirmed in time.
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window);
        f.wheel->OnMouseHit = [this](TObject* sender, TWheelHitType type, int ref) {
            EXPECT_EQ(sender, f.wheel);
            hits.push_back({type, ref});
        };
        // The grabbed image is discarded; only the paint it triggers matters here.
        Shown(*f.wheel);
    }

    Hits Press(TPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        hits.clear();
        QTest::mousePress(f.wheel->Widget(), button, modifiers, QPoint(p.X, p.Y));
        QTest::mouseRelease(f.wheel->Widget(), button, modifiers, QPoint(p.X, p.Y));
        return hits;
    }

    const TWheelLayout& L() const { return f.wheel->Layout(); }
    TPoint Sun() const { return L().Planets[1].Centre; }
    // Radius 0.975 lies between the sign ring and the wheel's edge, where nothing but an axis can
    // be hit; the 6-pixel clearance keeps the point off the axes.
    TPoint Nothing() const { return PointClearOfAxes(L(), 0.975, 6); }
    TPoint SignRing() const { return L().Signs[SignClearOfAxes(L())].Glyph; }

    WheelOnForm f{Size};
    Hits hits;
};

// A right press reports only htRMouse and selects nothing; a left press on a planet selects it and
// starts blinking; Ctrl on empty space reports nothing and clears the selection; a plain left
// press on empty space reports htLMouse and stores the mouse position.
TEST_F(WheelMouse, ButtonsAndKeysDecideWhatIsReported) {
    EXPECT_EQ(Press(Sun(), Qt::RightButton), (Hits{{htRMouse, 0}})) << "a right press, even over a planet";
    EXPECT_FALSE(f.wheel->Blinking());
    EXPECT_EQ(Press(Sun()), (Hits{{htPlanet, 1}}));
    EXPECT_TRUE(f.wheel->Blinking());
    EXPECT_EQ(f.wheel->Selection().Highlights, std::vector<int>{1});
    EXPECT_EQ(Press(Sun(), Qt::LeftButton, Qt::ControlModifier), (Hits{{htPlanet, 1}})) << "a hit with Ctrl held";
    EXPECT_EQ(Press(Nothing(), Qt::LeftButton, Qt::ControlModifier), Hits{}) << "Ctrl+click on nothing";
    EXPECT_FALSE(f.wheel->Blinking()) << "every press ends the blinking";
    EXPECT_TRUE(f.wheel->Selection().Empty());
    EXPECT_EQ(Press(Nothing()), (Hits{{htLMouse, 0}}));
    EXPECT_EQ(f.wheel->MouseX(), Nothing().X);
    EXPECT_EQ(f.wheel->MouseY(), Nothing().Y);
    EXPECT_EQ(Press(L().Centre), Hits{}) << "the centre with the aspects hidden";
    const int s = SignClearOfAxes(L());
    EXPECT_EQ(Press(SignRing()), (Hits{{htSign, s}}));
    EXPECT_EQ(f.wheel->GetSelectedSign(), s);
}

// With a relation wheel attached, presses on signs and axes fall back to htLMouse; the aspects are
// switched on, yet the centre still reports nothing.
TEST_F(WheelMouse, WithARelationWheelOnlyPlanetsZeroAriesAndTheButtonsAreReported) {
    WheelOnForm partner(Size, SampleCharts[1]);
    f.wheel->SetShowAspects(true);
    f.wheel->SetRelationWheel(partner.wheel);
    const TWheelLayout& l = L();
    EXPECT_EQ(Press(Sun()), (Hits{{htPlanet, 1}}));
    EXPECT_EQ(Press(SignRing()), (Hits{{htLMouse, 0}})) << "a sign";
    EXPECT_EQ(Press(l.At(0, 0.975)), (Hits{{htLMouse, 0}})) << "the descendant";
    EXPECT_EQ(Press(l.Centre), Hits{}) << "the centre, where aspects are not shown";
    // The Aries angle plus ExtraRotation is where 0° Aries is drawn; 0.02 rad further on at radius
    // 0.89 is inside Aries on the sign ring.
    const TPoint aries = l.At(f.wheel->GetAriesAngle() + l.ExtraRotation + 0.02, 0.89);
    EXPECT_EQ(Press(aries), (Hits{{htZeroAries, 0}}));
    EXPECT_EQ(Press(Sun(), Qt::RightButton), (Hits{{htRMouse, 0}}));
}

TEST_F(WheelMouse, RingAtPointTellsThePartnerRing) {
    WheelOnForm partner(Size, SampleCharts[1]);
    // Without a relation wheel every point belongs to ring 1.
    EXPECT_EQ(f.wheel->RingAtPoint(L().Centre.X, L().Centre.Y), 1);
    f.wheel->SetRelationWheel(partner.wheel);
    f.wheel->SetDualMode(true);
    const TWheelLayout& l = L();
    // In dual mode the house circle is at 0.52, so 0.50 falls inside it on the partner's ring 2
    // and 0.54 outside it on ring 1.
    const TPoint inner = l.At(1, 0.50);
    const TPoint outer = l.At(1, 0.54);
    EXPECT_EQ(f.wheel->RingAtPoint(inner.X, inner.Y), 2);
    EXPECT_EQ(f.wheel->RingAtPoint(outer.X, outer.Y), 1);
}

TEST_F(WheelMouse, SelectedElementsBlinkUntilTheSelectionEnds) {
    // In black and white the sign glyphs are white, so any dark pixel near one shows that it is
    // blinking.
    f.wheel->SetBW(true);
    const int s = SignClearOfAxes(L());
    const TPoint glyph = L().Signs[s].Glyph;
    const int reach = L().SignFontHeight / 2;
    EXPECT_EQ(DarkNear(Shown(*f.wheel), glyph, reach), 0) << "a white sign glyph in black and white";

    f.wheel->Select(true, htSign, s);
    EXPECT_TRUE(f.wheel->Blinking());
    EXPECT_GT(DarkNear(Shown(*f.wheel), glyph, reach), 0) << "black in the first phase";
    // Each phase is waited for for up to two seconds, so the test never depends on the blink
    // interval.
    EXPECT_TRUE(QTest::qWaitFor([&] { return DarkNear(Shown(*f.wheel), glyph, reach) == 0; }, 2000))
        << "white in the next phase";
    EXPECT_TRUE(QTest::qWaitFor([&] { return DarkNear(Shown(*f.wheel), glyph, reach) > 0; }, 2000))
        << "black again";

    // Stopping the blinking also clears the selection, so GetSelectedSign gives -1.
    f.wheel->SetBlinking(false);
    EXPECT_EQ(f.wheel->GetSelectedSign(), -1);
    EXPECT_EQ(DarkNear(Shown(*f.wheel), glyph, reach), 0);
}

TEST_F(WheelMouse, SelectingFromOutsideFollowsTheAspectsAndTheHoroscope) {
    // Selecting an aspect does nothing while aspects are hidden.
    f.wheel->Select(true, htAspect, 1);
    EXPECT_FALSE(f.wheel->Blinking()) << "aspects are hidden";

    f.wheel->SetShowAspects(true);
    const TAspectList& aspects = f.horoscope->Aspects();
    int toAscendant = 0;
    // Takes the first aspect whose second point is the ascendant; selecting it records the aspect,
    // axis 1 and its first point as the highlight.
    for (int n = 1; n <= aspects.Count() && !toAscendant; ++n)
        if (aspects.Entry(n).PointB == ChartPoint::Ascendant)
            toAscendant = n;
    ASSERT_GT(toAscendant, 0);
    f.wheel->Select(true, htAspect, toAscendant);
    EXPECT_TRUE(f.wheel->Blinking());
    EXPECT_EQ(f.wheel->Selection().Aspect, toAscendant);
    EXPECT_EQ(f.wheel->Selection().Axis, 1);
    EXPECT_EQ(f.wheel->Selection().Highlights, std::vector<int>{aspects.Entry(toAscendant).PointA});
    f.wheel->SetShowAspects(false);
    EXPECT_FALSE(f.wheel->Blinking()) << "hiding the aspects ends the blinking";

    // The first call with true starts a new selection; calls with false add to it, so planets 3
    // and 5 are both highlighted and htLMouse adds nothing.
    f.wheel->Select(true, htPlanet, 3);
    f.wheel->Select(false, htPlanet, 5);
    f.wheel->Select(false, htHouse, 7);
    f.wheel->Select(false, htLMouse, 0);
    EXPECT_EQ(f.wheel->Selection().Highlights, (std::vector<int>{3, 5}));
    EXPECT_EQ(f.wheel->Selection().House, 7);
    EXPECT_TRUE(f.wheel->Blinking());
    // Changing the chart's birth time ends the selection as well as the blinking.
    f.horoscope->SetBirthTime(6.30);
    EXPECT_FALSE(f.wheel->Blinking()) << "a new chart ends the blinking";
    EXPECT_TRUE(f.wheel->Selection().Empty());
}

} // namespace
