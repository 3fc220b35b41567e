/*
 * Checks how controls paint. Shown grabs a control's widget as an image, and PixelOf reads one
 * pixel of it back as a TColor, so each test draws through the control API and compares exact
 * colours. The tests cover when a paint box's OnPaint runs and what stays drawn between paints,
 * and how opaque and clear controls meet their parent. They also check the end point of a canvas
 * line, where an image places its picture, and how a speed button cuts its glyph and drops its
 * transparent colour.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "bitmap.h"
#include "buttons.h"
#include "canvas.h"
#include "graphic_controls.h"
#include "shown_form.h"

namespace {

// What the control shows now: its widget rendered as the screen would.
QImage Shown(const TControl& control) {
    return control.Widget()->grab().toImage();
}

TColor PixelOf(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    // Alpha is dropped, so a pixel compares equal to a TColor built from the same red, green and
    // blue.
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

TEST(Painting, PaintRunsWhenInvalidatedAndDrawingBetweenPaintsStaysUntilThen) {
    auto form = ShownForm();
    auto* box = new TPaintBox(form.get());
    box->SetParent(form.get());
    box->SetBounds(0, 0, 40, 30);
    int paints = 0;
    box->OnPaint = [&](TObject*) {
        ++paints;
        box->Canvas().Brush = {clBlue, bsSolid};
        box->Canvas().FillRect(box->ClientRect());
    };
    // The first grab has to run OnPaint at least once to show blue; the count is kept to measure
    // later paints against.
    EXPECT_EQ(PixelOf(Shown(*box), 5, 5), clBlue);
    const int afterFirst = paints;
    EXPECT_GE(afterFirst, 1);

    // A blink timer draws its selection straight on the canvas.
    box->Canvas().Brush = {clRed, bsSolid};
    // The right and bottom edges are exclusive, so this fills 0..9 and leaves (20, 20) blue.
    box->Canvas().FillRect(TRect{0, 0, 10, 10});
    QImage shown = Shown(*box);
    EXPECT_EQ(PixelOf(shown, 5, 5), clRed);
    EXPECT_EQ(PixelOf(shown, 20, 20), clBlue);
    EXPECT_EQ(paints, afterFirst) << "showing the canvas again does not paint anew";

    // Only an invalidation runs OnPaint again, and that paint covers the red square with blue.
    box->Invalidate();
    EXPECT_EQ(PixelOf(Shown(*box), 5, 5), clBlue);
    EXPECT_EQ(paints, afterFirst + 1);
}

TEST(Painting, AnOpaqueControlStartsFromItsColourAndAClearOneShowsItsParent) {
    auto form = ShownForm();
    form->SetColor(clYellow);
    auto* clear = new TPaintBox(form.get());
    clear->SetParent(form.get());
    clear->SetBounds(0, 0, 20, 20);
    auto* opaque = new TPaintBox(form.get());
    opaque->SetParent(form.get());
    opaque->SetBounds(30, 0, 20, 20);
    opaque->SetOpaque(true);
    opaque->SetColor(clLime);
    const QImage shown = Shown(*form);
    // The clear box at x 0..19 shows the form's yellow, and the opaque one at x 30..49 shows its
    // own lime.
    EXPECT_EQ(PixelOf(shown, 10, 10), clYellow);
    EXPECT_EQ(PixelOf(shown, 40, 10), clLime);
}

TEST(Painting, AFormPaintsItsBackgroundThroughOnPaint) {
    auto form = ShownForm(100, 80);
    form->SetColor(clWhite);
    form->OnPaint = [&](TObject*) {
        form->Canvas().Pen.Color = clBlack;
        form->Canvas().MoveTo(0, 5);
        form->Canvas().LineTo(50, 5);
    };
    form->Invalidate();
    const QImage shown = Shown(*form);
    // The line from x 0 to x 50 colours 0..49, so pixel 50 keeps the form's white.
    EXPECT_EQ(PixelOf(shown, 49, 5), clBlack);
    EXPECT_EQ(PixelOf(shown, 50, 5), clWhite) << "the line leaves out its end point";
}

TEST(Painting, AnImageDrawsItsPictureAtItsSizeCentredOrStretched) {
    struct Case {
        bool center;
        bool stretch;
        TPoint inside;
        TPoint outside;
    };
    // The picture is 10 × 10 in a 40 × 40 image. Plain, it sits at 0..9, so (12, 12) is empty.
    // Centred, it sits at (40 − 10) / 2 = 15 through 24, so (1, 1) is empty. Stretched, it fills
    // the image and has no outside point.
    const Case cases[] = {
        {false, false, {1, 1}, {12, 12}},
        {true, false, {15, 15}, {1, 1}},
        {false, true, {38, 38}, {}},
    };
    auto form = ShownForm();
    form->SetColor(clWhite);
    for (const Case& c : cases) {
        auto* image = new TImage(form.get());
        image->SetParent(form.get());
        image->SetBounds(0, 0, 40, 40);
        TBitmap& picture = image->Picture().Bitmap();
        picture.SetSize(10, 10);
        picture.Canvas().Brush = {clRed, bsSolid};
        picture.Canvas().FillRect(TRect{0, 0, 10, 10});
        image->SetCenter(c.center);
        image->SetStretch(c.stretch);
        image->Invalidate();
        const QImage shown = Shown(*image);
        EXPECT_EQ(PixelOf(shown, c.inside.X, c.inside.Y), clRed) << c.center << c.stretch;
        if (!c.stretch)
            EXPECT_EQ(PixelOf(shown, c.outside.X, c.outside.Y), clWhite) << c.center;
        // Each case uses a fresh image at the same bounds and deletes it afterwards.
        delete image;
    }
}

TEST(Painting, ASpeedButtonShowsTheFirstGlyphCellWithoutItsTransparentColour) {
    auto form = ShownForm();
    form->SetColor(clWhite);
    auto* button = new TSpeedButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(0, 0, 30, 30);
    button->SetFlat(true);
    // Two cells: red with an olive corner, then blue; olive (the bottom-left pixel) is transparent.
    TBitmap glyph(20, 10);
    glyph.Canvas().Brush = {clRed, bsSolid};
    glyph.Canvas().FillRect(TRect{0, 0, 10, 10});
    glyph.Canvas().Brush = {clBlue, bsSolid};
    glyph.Canvas().FillRect(TRect{10, 0, 20, 10});
    glyph.Canvas().Brush = {clOlive, bsSolid};
    // The olive block covers x 0..4 and y 5..9 of the first cell.
    glyph.Canvas().FillRect(TRect{0, 5, 5, 10});
    button->SetGlyph(glyph);
    // A 20 × 10 glyph splits into two 10 × 10 cells.
    EXPECT_EQ(button->Glyph().NumGlyphs(), 2);
    const QImage shown = Shown(*form);
    // The glyph is centred: cell pixel (x, y) lies at (10 + x, 10 + y).
    EXPECT_EQ(PixelOf(shown, 18, 12), clRed);
    // (18, 12) maps to cell pixel (8, 2) in the red, and (11, 18) maps to (1, 8) inside the olive
    // corner.
    EXPECT_EQ(PixelOf(shown, 11, 18), clWhite) << "the transparent corner shows the form";
}

} // namespace
