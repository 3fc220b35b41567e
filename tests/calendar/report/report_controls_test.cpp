/*
 * Tests the report controls one at a time on layouts built with ReportFixture. It covers how
 * fields pick their text for each detail row, a counter system field, peeking at a field's next
 * value, label rectangles fitted by FitLabelRect under alignment, word wrap and end ellipsis, the
 * frame of an image without a picture, margin limits, and the printer's design lengths at 96 dots
 * per inch. The drawing tests print into a TBitmap and count non-white pixels to see where ink
 * falls.
 */
#include <gtest/gtest.h>

#include "bitmap.h"
#include "canvas.h"
#include "report_fixture.h"

namespace {

using Rows = std::vector<std::string>;

// The detail band prints three rows, one for each value of the longest field. A field with one
// value repeats it on every row, and a shorter list prints "~" once its values run out. A name
// ending in underscores prints what the field named by the rest prints. A name with no such field,
// or a field without values, prints "~".
TEST(ReportControlsTest, FieldsPrintOneValuePerRowTheSingleValueOnEveryRowAndThenTheEndText) {
    ReportFixture fx;
    tAlBand* detail = fx.Band(alr_Detail, 0, 20);
    auto* three = fx.Add(detail, "three", {0, 0, 60, 16}, {"a", "b", "c"});
    auto* one = fx.Add(detail, "one", {60, 0, 60, 16}, {"only"});
    auto* two = fx.Add(detail, "two", {120, 0, 60, 16}, {"x", "y"});
    auto* mirror = fx.Add(detail, "three__", {180, 0, 60, 16});
    auto* orphan = fx.Add(detail, "nobody_", {240, 0, 60, 16});
    auto* empty = fx.Add(detail, "empty", {300, 0, 60, 16});
    fx.Run();
    EXPECT_EQ(three->Texts(), (Rows{"a", "b", "c"}));
    EXPECT_EQ(one->Texts(), (Rows{"only", "only", "only"}));
    EXPECT_EQ(two->Texts(), (Rows{"x", "y", "~"}));
    EXPECT_EQ(mirror->Texts(), (Rows{"a", "b", "c"})) << "prints what the field it is named after prints";
    EXPECT_EQ(orphan->Texts(), (Rows{"~", "~", "~"}));
    EXPECT_EQ(empty->Texts(), (Rows{"~", "~", "~"}));
}

TEST(ReportControlsTest, ACounterNumbersTheRows) {
    ReportFixture fx;
    tAlBand* detail = fx.Band(alr_Detail, 0, 20);
    fx.Add(detail, "rows", {0, 0, 60, 16}, {"1", "2", "3", "4", "5"});
    auto* counter = fx.Add<Probe<TAlSysField>>(detail, "counter", {100, 0, 40, 16});
    // Before the run the counter shows the placeholder "#Counter#"; during the run it numbers the
    // five rows from 1.
    counter->SetDataType(alr_Counter);
    EXPECT_EQ(counter->Caption(), "#Counter#");
    fx.Run();
    EXPECT_EQ(counter->Texts(), (Rows{"1", "2", "3", "4", "5"}));
}

TEST(ReportControlsTest, PeekingShowsTheValueOfTheNextRow) {
    ReportFixture fx;
    tAlBand* detail = fx.Band(alr_Detail, 0, 20);
    auto* field = fx.Add(detail, "f", {0, 0, 60, 16}, {"a", "b"});
    auto* mirror = fx.Add(detail, "f_", {0, 0, 60, 16});
    field->SetCaption("caption");
    // Peeking does not advance; both the field and its mirror see "b". After NextValue, a peek
    // past the last value gives "~", and once the values are cleared it gives the caption.
    EXPECT_EQ(field->PeekNextValue(), "b");
    EXPECT_EQ(mirror->PeekNextValue(), "b");
    field->NextValue();
    EXPECT_EQ(field->PeekNextValue(), "~");
    field->ClearValues();
    EXPECT_EQ(field->PeekNextValue(), "caption");
}

TEST(ReportControlsTest, ARightAlignedAutoSizeLabelKeepsItsRightEdge) {
    ReportFixture fx;
    auto* label = fx.Add<TAlLabel>(fx.Band(alr_Title, 0, 20), "label", {0, 0, 300, 16});
    label->SetCaption("Page");
    TBitmap surface(400, 100);
    const TRect rect{50, 10, 350, 26};
    label->SetAlignment(taRightJustify);
    // An auto-size label shrinks to its text width and keeps the edge it aligns to: Right stays
    // 350 when right-aligned and Left stays 50 when left-aligned. Without auto size the rectangle
    // comes back as given.
    const TRect right = FitLabelRect(*label, surface.Canvas(), rect);
    EXPECT_EQ(right.Right, 350);
    EXPECT_EQ(right.Width(), surface.Canvas().TextWidth("Page"));
    label->SetAlignment(taLeftJustify);
    EXPECT_EQ(FitLabelRect(*label, surface.Canvas(), rect).Left, 50);
    label->SetAutoSize(false);
    EXPECT_EQ(FitLabelRect(*label, surface.Canvas(), rect), rect);
}

// Before, an appointment body without blanks ran to the paper's edge and its rest was lost.
TEST(ReportControlsTest, AWordWiderThanAWordWrappedLabelIsBrokenBetweenCharacters) {
    ReportFixture fx;
    auto* label = fx.Add<TAlLabel>(fx.Band(alr_Detail, 0, 20), "body", {0, 0, 120, 16});
    label->SetWordWrap(true);
    // After the link the body has no blanks and grows past 400 characters, so the wrapping must
    // break inside words.
    std::string body = "https://example.org/";
    while (body.size() < 400)
        body += "æøå0123456789";
    label->SetCaption(body);
    TBitmap surface(400, 1200);
    TCanvas& canvas = surface.Canvas();
    const TRect fitted = FitLabelRect(*label, canvas, {10, 10, 130, 26});
    EXPECT_LE(fitted.Right, 130) << "measured within the label's width";
    const int lineHeight = canvas.TextHeight("A");
    // More than eight lines tall, yet still within the 1200-pixel surface, so the drawn text can
    // be checked.
    ASSERT_GT(fitted.Height(), 8 * lineHeight);
    ASSERT_LT(fitted.Bottom, surface.Height());

    canvas.Brush = {clWhite, bsSolid};
    canvas.FillRect({0, 0, 400, 1200});
    label->PrintText(canvas, fitted, body);
    // outside counts ink to the right of the fitted rectangle, allowing one pixel; lastLine counts
    // ink in the bottom line, which shows the body's end was printed.
    int outside = 0, lastLine = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < 400; ++x) {
            const bool ink = canvas.Pixels(x, y) != clWhite;
            outside += ink && x > fitted.Right + 1;
            lastLine += ink && y >= fitted.Bottom - lineHeight && y < fitted.Bottom;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(lastLine, 0) << "the end of the body is printed";
}

TEST(ReportControlsTest, ALabelWithAnEndEllipsisPrintsAWideTextInsideItsCell) {
    ReportFixture fx;
    auto* label = fx.Add<TAlLabel>(fx.Band(alr_PageFooter, 0, 20), "name", {0, 0, 120, 16});
    label->SetEndEllipsis(true);
    TBitmap surface(400, 40);
    TCanvas& canvas = surface.Canvas();
    const TRect cell{50, 10, 170, 26};
    const std::string wide = "Ærøskøbingfjordsøstbredsgårdejerenssønnesønnesøn";
    // In both alignments a name that fits is sized to its text, while the wide name fills exactly
    // the cell and its ink stays between Left and Right inclusive.
    for (const TAlignment alignment : {taLeftJustify, taRightJustify}) {
        label->SetAlignment(alignment);
        label->SetCaption("Eva Holm");
        EXPECT_EQ(FitLabelRect(*label, canvas, cell).Width(), canvas.TextWidth("Eva Holm")) << "a name that fits";
        label->SetCaption(wide);
        const TRect fitted = FitLabelRect(*label, canvas, cell);
        EXPECT_EQ(fitted.Left, cell.Left);
        EXPECT_EQ(fitted.Right, cell.Right);

        canvas.Brush = {clWhite, bsSolid};
        canvas.FillRect({0, 0, 400, 40});
        label->PrintText(canvas, fitted, wide);
        int outside = 0, inside = 0;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < 400; ++x)
                (x < cell.Left || x >= cell.Right + 1 ? outside : inside) += canvas.Pixels(x, y) != clWhite;
        EXPECT_EQ(outside, 0) << "alignment " << alignment;
        EXPECT_GT(inside, 100);
    }
    // Word-wrapped labels break their lines instead.
    label->SetAlignment(taLeftJustify);
    label->SetWordWrap(true);
    label->SetCaption("Eva Holm " + wide);
    // With word wrap the same text breaks onto more lines, so the rectangle grows taller than the
    // cell.
    EXPECT_GT(FitLabelRect(*label, canvas, cell).Height(), cell.Height());
}

TEST(ReportControlsTest, AnImageWithoutPicturePrintsADashDotFrame) {
    ReportFixture fx;
    auto* image = fx.Add<tAlImage>(fx.Band(alr_Title, 0, 100), "image", {0, 0, 100, 100});
    TBitmap surface(200, 100);
    image->PrintText(surface.Canvas(), {20, 20, 180, 80}, "");
    int black = 0;
    int gaps = 0;
    // Counts along the frame's top edge, from x 20 to 178: black dashes mixed with gaps, while the
    // middle of the rectangle stays white.
    for (int x = 20; x < 179; ++x)
        (surface.Canvas().Pixels(x, 20) == clBlack ? black : gaps)++;
    EXPECT_GT(black, 60);
    EXPECT_GT(gaps, 10) << "dashes and dots, not a solid line";
    EXPECT_EQ(surface.Canvas().Pixels(100, 50), clWhite);
    EXPECT_EQ(surface.Canvas().Pixels(20, 50), clBlack) << "left edge";
}

TEST(ReportControlsTest, AMarginAsWideAsThePaperIsRefused) {
    ReportFixture fx;
    fx.report->SetLeftMarginMM(20);
    // 210 mm is the full width of A4 and is refused, as is -1, so the margin stays 20; 209 is
    // accepted.
    fx.report->SetLeftMarginMM(210);
    EXPECT_EQ(fx.report->LeftMarginMM(), 20);
    fx.report->SetLeftMarginMM(-1);
    EXPECT_EQ(fx.report->LeftMarginMM(), 20);
    fx.report->SetLeftMarginMM(209);
    EXPECT_EQ(fx.report->LeftMarginMM(), 209);
}

}  // namespace

namespace {

TEST(ReportControlsTest, DesignLengthsAndPagesAreInPixelsAtNinetySixDotsPerInch) {
    TAlPrinter& printer = AlPrinterInstance();
    printer.PaperSize = alr_A4;
    printer.SetOrientation(poPortrait);
    // A4 at 96 dots per inch is 794 by 1123 pixels, and landscape swaps the two.
    EXPECT_EQ(printer.PageWidth(), 794);
    EXPECT_EQ(printer.PageHeight(), 1123);
    printer.SetOrientation(poLandscape);
    EXPECT_EQ(printer.PageWidth(), 1123);
    printer.SetOrientation(poPortrait);
    // Round(v + 0.5) with halves to even: odd lengths grow by one pixel.
    const std::pair<int, int> lengths[] = {{0, 0}, {1, 2}, {2, 2}, {3, 4}, {24, 24}, {25, 26}};
    for (const auto& [design, device] : lengths) {
        EXPECT_EQ(printer.Vertical(design), device) << design;
        EXPECT_EQ(printer.Horizontal(design), device) << design;
    }
    // 10 mm is about 37.8 pixels at 96 dots per inch, which gives 38.
    EXPECT_EQ(printer.LeftMarginPixels(10), 38);
}

}  // namespace
