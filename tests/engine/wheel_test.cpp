/*
 * Renders the wheel, either into a bitmap through DrawToCanvas or through the widget's own paint,
 * and checks pixel colours at places taken from the wheel's Layout. The checks cover sign sector
 * colours, planet glyph and aspect line ink, black-and-white output, the empty chart, the fixed
 * zodiac and a partner drawn in dual mode. Since each probe point comes from the layout for the
 * same rectangle, the tests follow whatever geometry the wheel computes. Other tests cover
 * teardown in either order, the notifications between two dual wheels and painting over the
 * parent. TWheelPicture is also checked, stretched onto a PDF page and onto a bitmap, for line
 * widths and for keeping the screen layout.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "astro_utils.h"
#include "bitmap.h"
#include "expect_raise.h"
#include "file_text.h"
#include "language.h"
#include "pdf_page.h"
#include "temp_dir.h"
#include "wheel_fixture.h"

namespace {

constexpr int Size = 400;
constexpr double Degree = Pi / 180;

// Converts a pixel to TColor so it can be compared with the colour constants directly.
TColor PixelOf(const QImage& image, TPoint p) {
    const QRgb c = image.pixel(p.X, p.Y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// A pixel counts as blue or red when that channel beats both others by more than 60, which
// tolerates antialiased edges.
bool Bluish(QRgb c) { return qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 60; }
bool Reddish(QRgb c) { return qRed(c) > qBlue(c) + 60 && qRed(c) > qGreen(c) + 60; }

// How many pixels within r of centre satisfy what.
int CountNear(const QImage& image, TPoint centre, int r, const std::function<bool(QRgb)>& what) {
    int n = 0;
    for (int y = centre.Y - r; y <= centre.Y + r; ++y)
        for (int x = centre.X - r; x <= centre.X + r; ++x)
            if (image.valid(x, y) && what(image.pixel(x, y)))
                ++n;
    return n;
}

bool ColourNear(const QImage& image, TPoint p, TColor color) {
    return CountNear(image, p, 1, [color](QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)) == color; }) > 0;
}

// The chart drawn into a bitmap of Size x Size; the wheel is laid out for the same rectangle.
QImage Drawn(TWheel& wheel) {
    TBitmap bitmap(Size, Size);
    wheel.DrawToCanvas(nullptr, bitmap.Canvas(), {0, 0, Size, Size});
    wheel.CalcLayout({0, 0, Size, Size});
    return bitmap.Image().copy();
}

QImage Shown(TControl& control) { return control.Widget()->grab().toImage(); }

// The middle of the sign's sector, shifted by offsetDegrees and by ExtraRotation, on the sign ring
// at radius 0.89.
TPoint SignSample(const TWheel& wheel, int sign, double offsetDegrees) {
    const TWheelAngles& a = wheel.Angles();
    const double mid = (a.Signs[sign] + a.Signs[sign + 1]) / 2 + offsetDegrees * Degree;
    return wheel.Layout().At(mid + wheel.Layout().ExtraRotation, 0.89);
}

bool SectorHasColour(const QImage& image, const TWheel& wheel, int sign, TColor color) {
    // Three offsets are tried so that a glyph or line at one sample cannot hide the sector's fill;
    // one match is enough.
    for (double offset : {-8.0, 8.0, 11.0})
        if (PixelOf(image, SignSample(wheel, sign, offset)) == color)
            return true;
    return false;
}

// Step 10 is checked first; otherwise multiples of 3 are dark red and every other step dark blue,
// e.g. step 6 gives (128, 0, 0) and step 4 gives (0, 0, 128).
TColor AspectColour(int step) {
    if (step == 10)
        return RGB(128, 128, 0);
    return step % 3 == 0 ? RGB(128, 0, 0) : RGB(0, 0, 128);
}

// Indexed by sign minus 1, from sign 1 to sign 12.
const TColor SignColours[12] = {RGB(255, 0, 0),   RGB(255, 128, 0), RGB(255, 255, 0), RGB(128, 255, 0),
                                RGB(0, 255, 0),   RGB(0, 255, 128), RGB(0, 255, 255), RGB(0, 128, 255),
                                RGB(0, 0, 255),   RGB(128, 0, 255), RGB(255, 0, 255), RGB(255, 0, 128)};

TEST(Wheel, PaintsEachSignSectorInItsColour) {
    WheelOnForm f(Size);
    for (bool bw : {false, true}) {
        f.wheel->SetBW(bw);
        const QImage image = Drawn(*f.wheel);
        for (int s = 1; s <= 12; ++s) {
            // In black and white every sector is the same mid grey.
            const TColor expected = bw ? RGB(128, 128, 128) : SignColours[s - 1];
            EXPECT_TRUE(SectorHasColour(image, *f.wheel, s, expected)) << "sign " << s << (bw ? " in black and white" : "");
        }
    }
}

TEST(Wheel, DrawsEachPlanetGlyphAtItsPlace) {
    WheelOnForm f(Size);
    const QImage image = Drawn(*f.wheel);
    const TWheelLayout& l = f.wheel->Layout();
    for (int p = 1; p <= 12; ++p) {
        // Planets 11 and 12 are drawn at 7/12 of the font height, so their reach is smaller, e.g.
        // a height of 24 gives 14 / 2 = 7 pixels.
        const int reach = (p >= 11 ? l.PlanetFontHeight * 7 / 12 : l.PlanetFontHeight) / 2;
        EXPECT_GE(CountNear(image, l.Planets[p].Centre, reach, Bluish), 5) << "planet " << p;
    }
}

TEST(Wheel, ColoursAspectLinesByStep) {
    WheelOnForm f(Size);
    f.wheel->SetShowAspects(true);
    const QImage image = Drawn(*f.wheel);
    std::set<TColor> colours;
    for (const TWheelAspectLine& a : f.wheel->Layout().AspectLines) {
        const TColor expected = AspectColour(a.Step);
        colours.insert(expected);
        int found = 0;
        // Samples 20% to 80% along the line, skipping the ends where lines meet; 4 of the 7
        // samples must match, which allows for crossings.
        for (int k = 2; k <= 8; ++k) {
            const TPoint p{a.Line.From.X + (a.Line.To.X - a.Line.From.X) * k / 10,
                           a.Line.From.Y + (a.Line.To.Y - a.Line.From.Y) * k / 10};
            found += ColourNear(image, p, expected);
        }
        EXPECT_GE(found, 4) << "aspect " << a.PointA << "-" << a.PointB << " step " << a.Step;
    }
    EXPECT_EQ(colours.size(), 3u) << "the chart has aspects of all three colours";

    f.wheel->SetShowAspects(false);
    const QImage hidden = Drawn(*f.wheel);
    // With aspects hidden, none of their colours may appear within a fifth of the image around the
    // centre.
    for (TColor c : colours)
        EXPECT_EQ(CountNear(hidden, f.wheel->Layout().Centre, Size / 5,
                            [c](QRgb p) { return RGB(qRed(p), qGreen(p), qBlue(p)) == c; }),
                  0);
}

TEST(Wheel, BlackAndWhiteUsesNoColour) {
    for (bool dual : {false, true}) {
        WheelOnForm f(Size);
        WheelOnForm partner(Size, SampleCharts[1]);
        f.wheel->SetShowAspects(true);
        f.wheel->SetBW(true);
        if (dual) {
            f.wheel->SetRelationWheel(partner.wheel);
            f.wheel->SetDualMode(true);
        }
        const QImage image = Drawn(*f.wheel);
        int coloured = 0;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                const QRgb c = image.pixel(x, y);
                // A pixel counts as coloured when its three channels differ.
                coloured += qRed(c) != qGreen(c) || qGreen(c) != qBlue(c);
            }
        EXPECT_EQ(coloured, 0) << (dual ? "dual" : "single");
    }
}

// Planet glyphs and aspect lines: inside the degree scale, where the sign colours do not reach.
int ChartInk(const QImage& image, const TWheelLayout& l) {
    // 0.56 of the scale keeps the count inside the degree scale, away from the sign colours.
    return CountNear(image, l.Centre, int(0.56 * l.Scale), [](QRgb c) {
        const TColor rgb = RGB(qRed(c), qGreen(c), qBlue(c));
        return Bluish(c) || rgb == RGB(128, 0, 0) || rgb == RGB(0, 0, 128) || rgb == RGB(128, 128, 0);
    });
}

TEST(Wheel, AnInactiveHoroscopeGivesTheEmptyChart) {
    WheelOnForm f(Size);
    f.wheel->SetShowAspects(true);
    // An inactive horoscope draws the default angles: house lines every 30° from the left, no
    // glyphs, no aspects and a white centre disc.
    f.horoscope->SetActive(false);
    const QImage image = Drawn(*f.wheel);
    const TWheelLayout& l = f.wheel->Layout();
    EXPECT_EQ(ChartInk(image, l), 0) << "no planet glyphs and no aspect lines";
    for (int k = 0; k < 12; ++k)
        EXPECT_TRUE(ColourNear(image, l.At(Pi + k * 30 * Degree, 0.6), clBlack)) << "default house line " << k + 1;
    EXPECT_EQ(CountNear(image, l.Centre, int(0.25 * l.Scale), [](QRgb c) { return c != qRgb(255, 255, 255); }), 0)
        << "an empty centre disc";
    EXPECT_TRUE(SectorHasColour(image, *f.wheel, 1, SignColours[0]));
    EXPECT_TRUE(ColourNear(image, l.At(Pi + 5 * Degree, 0.815), clBlack)) << "the degree scale";
}

// A wheel destroyed after its horoscope read the freed horoscope.
TEST(Wheel, EitherTheWheelOrItsHoroscopeMayGoFirst) {
    {
        WheelOnForm f(Size);
        f.wheel->SetShowAspects(true);
        ASSERT_GT(ChartInk(Drawn(*f.wheel), f.wheel->Layout()), 0);
        // Destroying the horoscope first must clear the wheel's pointer, after which the wheel
        // draws the empty chart.
        f.horoscope.reset();
        EXPECT_EQ(f.wheel->Horoscope(), nullptr);
        EXPECT_EQ(ChartInk(Drawn(*f.wheel), f.wheel->Layout()), 0) << "the empty chart";
    }
    WheelOnForm f(Size);
    // The opposite order: resetting the form must clear the horoscope's link to its wheel.
    f.form.reset();
    EXPECT_EQ(f.horoscope->Wheel(), nullptr);
}

TEST(Wheel, FixedZodiacTurnsZeroAriesToTheLeft) {
    WheelOnForm f(Size);
    f.wheel->SetFixedZodiac(true);
    QImage image = Drawn(*f.wheel);
    const TWheelLayout& l = f.wheel->Layout();
    // With the fixed zodiac, 0° Aries is at the left, so just below it is Aries and just above it
    // Pisces.
    EXPECT_EQ(PixelOf(image, l.At(Pi + 5 * Degree, 0.92)), SignColours[0]) << "Aries below the left";
    EXPECT_EQ(PixelOf(image, l.At(Pi - 5 * Degree, 0.92)), SignColours[11]) << "Pisces above the left";

    f.wheel->SetFixedZodiac(false);
    image = Drawn(*f.wheel);
    EXPECT_EQ(f.wheel->Layout().ExtraRotation, 0);
    EXPECT_TRUE(ColourNear(image, f.wheel->Layout().Axes[1].Line.To, clBlack)) << "the ascendant at the left again";
}

TEST(Wheel, DualModeDrawsThePartnerOnTheSameZodiac) {
    WheelOnForm f(Size);
    WheelOnForm partner(Size, SampleCharts[2]);
    // Dual mode needs a relation wheel and raises without one, leaving DualMode off.
    EXPECT_TRUE(Raises<Exception>([&] { f.wheel->SetDualMode(true); },
                                  "Cannot set Dual Mode active when RelationWheel property is nil!"));
    EXPECT_FALSE(f.wheel->DualMode());
    f.wheel->SetRelationWheel(partner.wheel);
    partner.wheel->SetRelationWheel(f.wheel);
    f.wheel->SetDualMode(true);
    for (bool fixed : {false, true}) {
        f.wheel->SetFixedZodiac(fixed);
        const QImage image = Drawn(*f.wheel);
        const TWheelLayout& l = f.wheel->Layout();
        for (int p = 1; p <= 12; ++p) {
            // Where the partner's longitude lies on this wheel's zodiac.
            const double expected = f.wheel->GetAriesAngle() + l.ExtraRotation + partner.horoscope->GetPlanetRad(p);
            const TPoint g = l.PartnerPlanets[p].Centre;
            const double drawn = std::atan2(l.Centre.Y - g.Y, g.X - l.Centre.X);
            EXPECT_NEAR(std::remainder(drawn - expected, TwoPi), 0, 0.03) << "partner planet " << p;
            const int reach = (p >= 11 ? l.PartnerFontHeight * 7 / 12 : l.PartnerFontHeight) / 2;
            // Partner glyphs are drawn in red; at least 3 reddish pixels must lie near each one.
            EXPECT_GE(CountNear(image, g, reach, Reddish), 3) << "partner glyph " << p;
        }
    }
    // A change of the partner's chart reaches the wheel that draws it.
    partner.horoscope->SetBirthTime(10.00);
    // After the partner's chart changes, the layout already holds the partner's new planet
    // positions.
    const double expected = f.wheel->GetAriesAngle() + partner.horoscope->GetPlanetRad(2) + f.wheel->Layout().ExtraRotation;
    const TPoint g = f.wheel->Layout().PartnerPlanets[2].Centre;
    EXPECT_NEAR(std::remainder(std::atan2(f.wheel->Layout().Centre.Y - g.Y, g.X - f.wheel->Layout().Centre.X) -
                                   expected, TwoPi),
                0, 0.03);
}

// Two wheels in dual mode, each the other's relation wheel, updated each other without end.
TEST(Wheel, TwoDualWheelsOfEachOtherUpdateOnceEach) {
    WheelOnForm f(Size);
    WheelOnForm partner(Size, SampleCharts[2]);
    f.wheel->SetRelationWheel(partner.wheel);
    partner.wheel->SetRelationWheel(f.wheel);
    f.wheel->SetDualMode(true);
    partner.wheel->SetDualMode(true);
    int changes = 0, partnerChanges = 0;
    f.wheel->OnChange = [&](TObject*) { ++changes; };
    partner.wheel->OnChange = [&](TObject*) { ++partnerChanges; };
    // Each wheel is notified exactly once, so the mutual updates stop after one round.
    f.horoscope->SetBirthTime(10.00);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(partnerChanges, 1);
}

// In both paint paths a transparent wheel lets the parent's colour show in its corner, and the
// sectors keep their colours.
TEST(Wheel, PaintsOffScreenThroughABitmapOverItsParent) {
    WheelOnForm f(Size);
    f.form->SetColor(clAqua);
    f.form->Show();
    for (bool offScreen : {false, true}) {
        f.wheel->SetOffScreen(offScreen);
        const QImage shown = Shown(*f.wheel);
        const char* how = offScreen ? "off-screen" : "direct";
        EXPECT_EQ(PixelOf(shown, {2, 2}), clAqua) << how << ": the parent shows around the wheel";
        for (int s = 1; s <= 12; ++s)
            EXPECT_TRUE(SectorHasColour(shown, *f.wheel, s, SignColours[s - 1])) << how << ", sign " << s;
    }
    // An opaque wheel fills its own background with its colour.
    f.wheel->SetOpaque(true);
    f.wheel->SetColor(clYellow);
    EXPECT_EQ(PixelOf(Shown(*f.wheel), {2, 2}), clYellow);
}

TEST(Wheel, TheLanguageComponentGivesItTheSymbolFont) {
    TempDir dir;
    TLanguage language(nullptr, dir.str() + "/");
    WheelOnForm f(Size);
    TFont plain = f.wheel->Font();
    plain.Name = "DejaVu Sans";
    plain.Charset = 0;
    f.wheel->SetFont(plain);
    // Translating the form replaces the wheel's font name and charset with the symbol font's.
    language.TranslateComponent(*f.form);
    EXPECT_EQ(f.wheel->Font().Name, "KIV Sans Serif");
    EXPECT_EQ(f.wheel->Font().Charset, 1);
}

void RunTool(const std::string& command) { EXPECT_EQ(std::system(command.c_str()), 0) << command; }

TEST(WheelPicture, StretchesTheWheelOntoAPageWithThePrintLineWidths) {
    TempDir dir;
    WheelOnForm f(Size);
    f.wheel->SetShowPosition(true);
    TWheelPicture& picture = f.wheel->Picture();
    EXPECT_FALSE(picture.Empty());
    // The picture reports a default width of 100 until SetWidth changes it.
    EXPECT_EQ(picture.Width(), 100);
    picture.SetWidth(640);
    EXPECT_EQ(picture.Width(), 640);

    const std::string pdf = dir.str() + "/wheel.pdf";
    constexpr int Side = 1200; // 4 inches at 300 dpi
    DrawPdfPage(pdf, [&](TCanvas& canvas, int, int) { canvas.StretchDraw({0, 0, Side, Side}, picture); });
    // After the picture is drawn, the picture-drawing flag is off again.
    EXPECT_FALSE(DrawingForPicture());

    QImage page(QString::fromStdString(RasterisePdfPage(pdf, dir.str() + "/page")));
    ASSERT_FALSE(page.isNull());
    // The descendant's axis runs alone between the sign ring and the wheel's edge, 3 pixels wide.
    const int x = int(Side / 2 + 0.975 * Side / 2);
    int dark = 0;
    for (int y = Side / 2 - 10; y <= Side / 2 + 10; ++y)
        dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_EQ(dark, 3);

    // Under each glyph stands the planet's position within its sign.
    RunTool("pdftotext '" + pdf + "' '" + dir.str() + "/page.txt'");
    const std::string text = ReadFileText(dir / "page.txt");
    // Positions are looked up in the page text formatted with two decimals, as the wheel prints
    // them.
    for (int p : {1, 2, 10})
        EXPECT_NE(text.find(FormatTwoDecimals(f.wheel->Angles().PlanetPos[p])), std::string::npos) << "planet " << p;
}

TEST(WheelPicture, TheScreenKeepsItsLayoutAndLineWidths) {
    WheelOnForm f(Size);
    f.form->Show();
    const TWheelLayout before = f.wheel->Layout();
    TBitmap page(900, 600);
    page.Canvas().StretchDraw({0, 0, 900, 600}, f.wheel->Picture());
    // Stretch-drawing the picture onto a 900x600 page must not change the on-screen layout.
    EXPECT_EQ(f.wheel->Layout().Bounds, before.Bounds);
    const QImage shown = Shown(*f.wheel);
    const TWheelLayout& l = f.wheel->Layout();
    // Halfway between the outer circle and the viewport edge only the horizontal axis crosses, so
    // the dark count is the screen line width.
    const int x = (l.Circles[wcOuter].Right + l.Viewport.Right) / 2;
    int dark = 0;
    for (int y = l.Centre.Y - 10; y <= l.Centre.Y + 10; ++y)
        dark += qGray(shown.pixel(x, y)) < 128;
    EXPECT_EQ(dark, 2) << "the screen's axes are 2 pixels wide";
}

} // namespace
