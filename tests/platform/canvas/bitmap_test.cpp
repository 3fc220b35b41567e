/*
 * Exercises TBitmap and its TCanvas against pixel snapshots. It covers saving and loading by
 * extension or by contents, failures that throw and keep the picture, copy modes, stretched and
 * overlapping CopyRect, transparent drawing, flood fill, resizing, and empty and monochrome
 * bitmaps. PaintCorners builds the shared 6 × 4 picture. Rectangles are left, top, right, bottom,
 * with the right and bottom edges excluded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bitmap.h"
#include "pixel_helpers.h"
#include "temp_dir.h"

namespace {

// A 6 x 4 picture with a distinct colour in each corner.
void PaintCorners(TBitmap& bitmap) {
    bitmap.SetSize(6, 4);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = RGB(10, 200, 30);
    // Fills the whole 6 × 4 picture first, so the corner pixels set afterwards overwrite the fill.
    canvas.FillRect({0, 0, 6, 4});
    canvas.SetPixels(0, 0, clRed);
    canvas.SetPixels(5, 0, clBlue);
    canvas.SetPixels(0, 3, clYellow);
    canvas.SetPixels(5, 3, clBlack);
}

struct FileCase {
    // Lossless formats must match pixel for pixel; lossy JPEG is checked only at the centre,
    // within 40 per channel.
    const char* name;
    bool exact;
};

class BitmapFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(BitmapFiles, SaveAndLoadKeepThePicture) {
    TempDir dir;
    // The extension, in either letter case, chooses the format written.
    const std::string path = (dir / GetParam().name).string();
    TBitmap saved;
    PaintCorners(saved);
    saved.SaveToFile(path);

    TBitmap loaded;
    loaded.LoadFromFile(path);
    ASSERT_EQ(loaded.Width(), 6);
    ASSERT_EQ(loaded.Height(), 4);
    if (GetParam().exact) {
        EXPECT_EQ(Snapshot(loaded), Snapshot(saved));
        return;
    }
    const TColor centre = loaded.Canvas().Pixels(2, 2);
    EXPECT_NEAR(GetRValue(centre), 10, 40);
    EXPECT_NEAR(GetGValue(centre), 200, 40);
    EXPECT_NEAR(GetBValue(centre), 30, 40);
}

INSTANTIATE_TEST_SUITE_P(Formats, BitmapFiles,
                         ::testing::Values(FileCase{"picture.bmp", true}, FileCase{"picture.BMP", true},
                                           FileCase{"picture.png", true}, FileCase{"picture.jpg", false},
                                           FileCase{"picture.JPEG", false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "picture.bmp" becomes "picture_bmp".
                             std::string name = info.param.name;
                             std::ranges::replace(name, '.', '_');
                             return name;
                         });

TEST(BitmapFiles, LoadingReadsTheFormatFromTheContents) {
    TempDir dir;
    TBitmap saved;
    PaintCorners(saved);
    saved.SaveToFile((dir / "picture.png").string());
    // The file keeps PNG contents under a BMP name, so an exact match shows that the loader went
    // by the contents.
    std::filesystem::rename(dir / "picture.png", dir / "SIGN01.BMP");
    TBitmap loaded;
    loaded.LoadFromFile((dir / "SIGN01.BMP").string());
    EXPECT_EQ(Snapshot(loaded), Snapshot(saved));
}

TEST(BitmapFiles, FailuresRaiseAndLeaveTheBitmapAsItWas) {
    TempDir dir;
    TBitmap bitmap;
    PaintCorners(bitmap);
    const auto before = Snapshot(bitmap);

    EXPECT_THROW(bitmap.LoadFromFile((dir / "missing.bmp").string()), EFOpenError);
    std::ofstream(dir / "broken.bmp") << "not a picture";
    EXPECT_THROW(bitmap.LoadFromFile((dir / "broken.bmp").string()), EInvalidGraphic);
    EXPECT_THROW(bitmap.SaveToFile((dir / "no folder" / "x.bmp").string()), EFOpenError);
    EXPECT_EQ(Snapshot(bitmap), before);
}

struct CopyCase {
    const char* name;
    TCopyMode mode;
    TColor expected;
};

// With these values, cmSrcAnd gives red 0x3C & 0xF0 = 0x30, green 0x3C & 0x0F = 0x0C and blue 0x55
// & 0xAA = 0x00. The inverted case masks ~Source to the low 24 bits, which hold the colour.
constexpr TColor Under = RGB(0xF0, 0x0F, 0xAA);
constexpr TColor Source = RGB(0x3C, 0x3C, 0x55);

class CopyModes : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyModes, CombineSourceAndDestination) {
    TBitmap source(4, 4);
    source.Canvas().Brush.Color = Source;
    source.Canvas().FillRect({0, 0, 4, 4});
    TBitmap dest(8, 8);
    TCanvas& canvas = dest.Canvas();
    canvas.Brush.Color = Under;
    canvas.FillRect({0, 0, 8, 8});
    canvas.CopyMode = GetParam().mode;
    // The 4 × 4 source covers dest (2, 2) to (5, 5). (3, 3) lies inside, (6, 6) just past the
    // excluded edge and (1, 1) before it.
    canvas.CopyRect({2, 2, 6, 6}, source.Canvas(), {0, 0, 4, 4});
    EXPECT_EQ(canvas.Pixels(3, 3), GetParam().expected);
    EXPECT_EQ(canvas.Pixels(6, 6), Under);
    EXPECT_EQ(canvas.Pixels(1, 1), Under);
}

INSTANTIATE_TEST_SUITE_P(Modes, CopyModes,
                         ::testing::Values(CopyCase{"copy", cmSrcCopy, Source},
                                           CopyCase{"and", cmSrcAnd, Source & Under},
                                           CopyCase{"paint", cmSrcPaint, Source | Under},
                                           CopyCase{"inverted", cmNotSrcCopy, ~Source & 0xFFFFFF}),
                         [](const auto& info) { return std::string(info.param.name); });

// 2 × 1 to 4 × 2 doubles both axes, so each source pixel becomes a 2 × 2 block.
TEST(CopyRect, StretchesByRepeatingPixels) {
    TBitmap source(2, 1);
    source.Canvas().SetPixels(0, 0, clRed);
    source.Canvas().SetPixels(1, 0, clBlue);
    TBitmap dest(4, 2);
    dest.Canvas().CopyRect({0, 0, 4, 2}, source.Canvas(), {0, 0, 2, 1});
    EXPECT_EQ(PixelsOf(dest, clRed), (PixelSet{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(PixelsOf(dest, clBlue), (PixelSet{{2, 0}, {3, 0}, {2, 1}, {3, 1}}));
}

TEST(CopyRect, OverlappingCopyWithinOneBitmapUsesTheOriginalPixels) {
    TBitmap bitmap(6, 1);
    for (int x = 0; x < 6; ++x)
        bitmap.Canvas().SetPixels(x, 0, RGB(x * 40, 0, 0));
    // Shifts the row right by one; a copy that read pixels it had already overwritten would spread
    // pixel 0 along the row.
    bitmap.Canvas().CopyRect({1, 0, 6, 1}, bitmap.Canvas(), {0, 0, 5, 1});
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(bitmap.Canvas().Pixels(x, 0), RGB((x - 1) * 40, 0, 0)) << x;
}

TEST(BitmapDraw, TransparentBitmapLeavesItsTransparentColourOut) {
    TBitmap glyph(5, 5);
    glyph.Canvas().Brush.Color = clFuchsia;
    glyph.Canvas().FillRect({0, 0, 5, 5});
    glyph.Canvas().SetPixels(2, 2, clBlack);
    EXPECT_EQ(glyph.TransparentColor(), clFuchsia);  // the bottom-left pixel

    TBitmap target(10, 10);
    target.Canvas().Brush.Color = clGreen;
    target.Canvas().FillRect({0, 0, 10, 10});
    // The glyph is not transparent yet, so Draw copies its fuchsia as well.
    target.Canvas().Draw(1, 1, glyph);
    EXPECT_EQ(target.Canvas().Pixels(1, 1), clFuchsia);

    glyph.SetTransparent(true);
    target.Canvas().FillRect({0, 0, 10, 10});
    // Stretching 5 × 5 to 10 × 10 doubles each pixel, so the black centre covers (4, 4) to (5, 5),
    // and the fuchsia is left out, keeping the green.
    target.Canvas().StretchDraw({0, 0, 10, 10}, glyph);
    EXPECT_EQ(PixelsOf(target, clBlack), (PixelSet{{4, 4}, {5, 4}, {4, 5}, {5, 5}}));
    EXPECT_EQ(target.Canvas().Pixels(0, 0), clGreen);

    // With black as the transparent colour, the centre is left out and the fuchsia is drawn
    // instead.
    glyph.SetTransparentColor(clBlack);
    target.Canvas().FillRect({0, 0, 10, 10});
    target.Canvas().Draw(0, 0, glyph);
    EXPECT_EQ(target.Canvas().Pixels(2, 2), clGreen);
    EXPECT_EQ(target.Canvas().Pixels(0, 0), clFuchsia);
}

TEST(FloodFill, FillsTheConnectedSurfaceOnly) {
    TBitmap bitmap(20, 20);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Style = bsClear;
    // With bsClear, only the black outline from 5 to 14 is drawn, leaving an 8 × 8 white interior.
    canvas.Rectangle(5, 5, 15, 15);
    canvas.Brush = {clRed, bsSolid};
    // The third argument is the colour of the surface to fill: red spreads over the white pixels
    // connected to (10, 10), and the outline stops it.
    canvas.FloodFill(10, 10, clWhite);
    EXPECT_EQ(PixelsOf(bitmap, clRed).size(), 8u * 8u);
    EXPECT_EQ(canvas.Pixels(2, 2), clWhite);
    EXPECT_EQ(canvas.Pixels(5, 10), clBlack);

    // Starting on a pixel of another colour fills nothing.
    canvas.Brush.Color = clBlue;
    canvas.FloodFill(2, 2, clRed);
    EXPECT_TRUE(PixelsOf(bitmap, clBlue).empty());
}

TEST(FloodFill, ReachesAroundCorners) {
    TBitmap bitmap(10, 10);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clBlack;
    // The wall covers x = 3 for rows 0 to 7, so the fill reaches (9, 0) only by passing below it
    // through rows 8 and 9.
    canvas.FillRect({3, 0, 4, 8});  // a wall open at the bottom
    canvas.Brush.Color = clRed;
    canvas.FloodFill(0, 0, clWhite);
    EXPECT_EQ(canvas.Pixels(9, 0), clRed);
    EXPECT_EQ(PixelsOf(bitmap, clWhite).size(), 0u);
}

TEST(Bitmaps, PixelsOutsideAreNoneAndResizingKeepsTheCommonPart) {
    TBitmap bitmap;
    PaintCorners(bitmap);
    EXPECT_EQ(bitmap.Canvas().Pixels(-1, 0), clNone);
    EXPECT_EQ(bitmap.Canvas().Pixels(6, 0), clNone);
    // Widening keeps the old pixels and pads with white; shrinking the height then drops row 3.
    bitmap.SetWidth(8);
    EXPECT_EQ(bitmap.Canvas().Pixels(0, 0), clRed);
    EXPECT_EQ(bitmap.Canvas().Pixels(5, 0), clBlue);
    EXPECT_EQ(bitmap.Canvas().Pixels(7, 0), clWhite);
    bitmap.SetHeight(2);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.Canvas().Pixels(0, 3), clNone);
}

TEST(Bitmaps, EmptyBitmapTakesDrawingAndShowsNothing) {
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_NO_THROW(bitmap.Canvas().Rectangle(0, 0, 5, 5));
    EXPECT_EQ(bitmap.Canvas().Pixels(0, 0), clNone);
    TBitmap target(4, 4);
    target.Canvas().Draw(0, 0, bitmap);
    EXPECT_TRUE(InkBounds(target).Empty());
}

TEST(Bitmaps, MonochromeKeepsWhiteAndBlackensTheRest) {
    TBitmap bitmap;
    PaintCorners(bitmap);
    bitmap.Canvas().SetPixels(1, 1, clWhite);
    bitmap.SetMonochrome(true);
    EXPECT_TRUE(bitmap.Monochrome());
    EXPECT_EQ(PixelsOf(bitmap, clWhite), (PixelSet{{1, 1}}));
    // All 24 pixels except the white one turn black, including the yellow, blue, red and green
    // ones.
    EXPECT_EQ(PixelsOf(bitmap, clBlack).size(), 23u);
}

}  // namespace
