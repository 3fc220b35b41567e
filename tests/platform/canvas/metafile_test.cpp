#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bitmap.h"
#include "metafile.h"
#include "pdf_page.h"
#include "pixel_helpers.h"
#include "temp_dir.h"

namespace {

constexpr int ScreenDpi = 96;

// An A4 page picture at 96 per inch with a black square one inch wide, one inch from the
// top-left corner, and a line of text below it.
void RecordPage(TMetafile& page) {
    page.SetSize(794, 1123);
    TCanvas& canvas = page.BeginDrawing();
    canvas.Brush.Color = clBlack;
    canvas.Pen.Color = clBlack;
    canvas.Rectangle(ScreenDpi, ScreenDpi, 2 * ScreenDpi, 2 * ScreenDpi);
    canvas.Font.SetSize(12);
    canvas.Brush.Style = bsClear;
    canvas.TextOut(ScreenDpi, 3 * ScreenDpi, "Page text");
    page.EndDrawing();
}

// The ink of rows [fromRow, toRow) of a greyscale PGM raster (as pdftoppm writes it): pixels
// darker than mid grey.
InkBox InkOfGreymap(const std::string& path, int fromRow, int toRow) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    std::vector<unsigned char> pixels(std::size_t(width) * height);
    in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size()));
    InkBox box{width, height, -1, -1};
    for (int y = fromRow; y < std::min(toRow, height); ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[std::size_t(y) * width + x] < 128) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box.right < 0 ? InkBox{} : box;
}

// The ink of the text line of RecordPage, one inch high from three inches down.
InkBox TextInk(const TBitmap& bitmap, int scale) {
    TBitmap band(bitmap.Width(), ScreenDpi * scale);
    band.Canvas().CopyRect({0, 0, band.Width(), band.Height()}, bitmap.Canvas(),
                           {0, 3 * ScreenDpi * scale, bitmap.Width(), 4 * ScreenDpi * scale});
    return InkBounds(band);
}

TEST(Metafile, StretchedOntoA300DpiPdfPageKeepsItsSize) {
    TMetafile page;
    RecordPage(page);

    TempDir dir;
    const std::string pdf = (dir / "page.pdf").string();
    DrawPdfPage(pdf, [&](TCanvas& printer, int width, int height) {
        EXPECT_EQ(printer.PixelsPerInch(), 300);
        printer.StretchDraw({0, 0, width, height}, page);
    });
    const std::string raster = RasterisePdfPage(pdf, (dir / "page").string());
    ASSERT_FALSE(raster.empty());
    const InkBox ink = InkOfGreymap(raster, 0, 800);
    // One inch at 300 dots per inch, within two dots.
    EXPECT_NEAR(ink.left, 300, 2) << ink;
    EXPECT_NEAR(ink.top, 300, 2) << ink;
    EXPECT_NEAR(ink.right - ink.left + 1, 300, 3) << ink;
    EXPECT_NEAR(ink.bottom - ink.top + 1, 300, 3) << ink;

    // The text keeps its size too: 300/96 times its size on a picture drawn at 96 per inch.
    TBitmap screen(794, 1123);
    screen.Canvas().StretchDraw({0, 0, 794, 1123}, page);
    const InkBox onScreen = TextInk(screen, 1);
    const InkBox onPaper = InkOfGreymap(raster, 900, 1200);
    const double scale = 300.0 / ScreenDpi;
    EXPECT_NEAR(onPaper.left, 300, 6) << onPaper;
    EXPECT_NEAR(onPaper.right - onPaper.left, scale * (onScreen.right - onScreen.left), 10) << onPaper << onScreen;
    EXPECT_NEAR(onPaper.bottom - onPaper.top, scale * (onScreen.bottom - onScreen.top), 6) << onPaper << onScreen;
}

TEST(Metafile, TextScalesWithThePicture) {
    TMetafile page;
    RecordPage(page);
    TBitmap small(794, 1123);
    small.Canvas().StretchDraw({0, 0, 794, 1123}, page);
    TBitmap twice(1588, 2246);
    twice.Canvas().StretchDraw({0, 0, 1588, 2246}, page);
    const InkBox one = TextInk(small, 1);
    const InkBox two = TextInk(twice, 2);
    ASSERT_FALSE(one.Empty());
    EXPECT_NEAR(two.right - two.left, 2 * (one.right - one.left), 4) << one << " " << two;
    EXPECT_NEAR(two.bottom - two.top, 2 * (one.bottom - one.top), 3) << one << " " << two;
}

TEST(Metafile, DrawsNothingWhileRecordingAndRecordsAnewEachTime) {
    TMetafile page(100, 100);
    TCanvas& canvas = page.BeginDrawing();
    EXPECT_TRUE(page.Drawing());
    canvas.Brush.Color = clRed;
    canvas.FillRect({0, 0, 100, 100});
    TBitmap target(50, 50);
    target.Canvas().StretchDraw({0, 0, 50, 50}, page);
    EXPECT_TRUE(InkBounds(target).Empty());

    page.EndDrawing();
    target.Canvas().StretchDraw({0, 0, 50, 50}, page);
    EXPECT_EQ(target.Canvas().Pixels(25, 25), clRed);

    page.BeginDrawing().Rectangle(0, 0, 10, 10);
    page.EndDrawing();
    TBitmap again(50, 50);
    again.Canvas().StretchDraw({0, 0, 50, 50}, page);
    EXPECT_EQ(again.Canvas().Pixels(25, 25), clWhite);
    EXPECT_FALSE(page.Drawing());
}

}  // namespace
