/*
 * Checks the text forms of the stored layout records and how a window placement is fitted to a
 * desktop. Each parser is given a fallback record, and every malformed or out-of-range text must
 * return that fallback unchanged. Each writer must give back text its parser reads as the same
 * record. A record that is not valid must be written as an empty text.
 */
#include <gtest/gtest.h>

#include "layout_records.h"

namespace {

// Not valid, so an empty text, a wrong field count or an out-of-range value shows up in the
// results as exactly this record.
const TWindowPlacementRec FallbackPlacement{.Valid = false, .Top = 20, .Left = 20, .Width = 400, .Height = 200};

TEST(LayoutRecords, PlacementTexts) {
    struct Case {
        const char* text;
        TWindowPlacementRec expected;
    };
    // Fields are read as Left, Top, Width, Height, State: "10,20,300,400,2" gives Left 10 and Top
    // 20. Spaces around a number are accepted, and a field such as "x" reads as 0. A state outside
    // the known ones becomes wsNormal. The extreme cases set the bounds: -32767 and 32767 pass,
    // while -32768, 60000 and -40000 fall back, and so does any negative width or height.
    const Case cases[] = {
        {"10,20,300,400,2", {.Valid = true, .Top = 20, .Left = 10, .Width = 300, .Height = 400, .WindowState = wsMaximized}},
        {"-4, 5 ,x,400,1", {.Valid = true, .Top = 5, .Left = -4, .Width = 0, .Height = 400, .WindowState = wsMinimized}},
        {"1,2,3,4,9", {.Valid = true, .Top = 2, .Left = 1, .Width = 3, .Height = 4, .WindowState = wsNormal}},
        {"20,20,400", FallbackPlacement},
        {"1,2,3,4,0,6", FallbackPlacement},
        {"", FallbackPlacement},
        // Extents no window has overflowed the rectangle arithmetic or asked for gigabytes.
        {"0,0,2147483647,2147483647,0", FallbackPlacement},
        {"0,0,60000,60000,0", FallbackPlacement},
        {"-40000,0,300,200,0", FallbackPlacement},
        {"0,0,-300,200,0", FallbackPlacement},
        {"0,0,300,-1,2", FallbackPlacement},
        // The smallest int was negated to be compared, which is undefined.
        {"-2147483648,-2147483648,800,600,0", FallbackPlacement},
        {"-32768,0,800,600,0", FallbackPlacement},
        {"-32767,32767,32767,0,0", {.Valid = true, .Top = 32767, .Left = -32767, .Width = 32767, .Height = 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlacementFromText(c.text, FallbackPlacement), c.expected) << c.text;

    const TWindowPlacementRec p{.Valid = true, .Top = 7, .Left = 8, .Width = 90, .Height = 60, .WindowState = wsMaximized};
    EXPECT_EQ(PlacementToText(p), "8,7,90,60,2");
    EXPECT_EQ(PlacementFromText(PlacementToText(p), FallbackPlacement), p);
    // An invalid record writes nothing, so it is never stored as though it had a real place.
    EXPECT_EQ(PlacementToText(FallbackPlacement), "");
}

TEST(LayoutRecords, APlacementIsFittedToTheDesktop) {
    const TRect desktop{0, 30, 1600, 1000};
    struct Case {
        const char* what;
        int left, top, width, height;
        int fittedLeft, fittedTop, fittedWidth, fittedHeight;
    };
    // Desktop {0,30,1600,1000} is left, top, right, bottom. In "off at the right and bottom" the
    // window is pushed back in, so Left = 1600 - 640 = 960 and Top = 1000 - 480 = 520. A size
    // larger than the desktop is cut to 1600 x 970 and moved to the desktop's corner.
    const Case cases[] = {
        {"on the desktop", 100, 200, 640, 480, 100, 200, 640, 480},
        {"filling it", 0, 30, 1600, 970, 0, 30, 1600, 970},
        {"larger than it", 50, 50, 32767, 5000, 0, 30, 1600, 970},
        {"off at the right and bottom", 5000, 3000, 640, 480, 960, 520, 640, 480},
        {"off at the left and top", -900, -10, 640, 480, 0, 30, 640, 480},
        {"partly off", 1500, 900, 200, 200, 1400, 800, 200, 200},
        {"too small", 10, 40, 3, 0, 10, 40, MinPlacementWidth, MinPlacementHeight},
    };
    for (const Case& c : cases) {
        // The state is stored as wsMaximized on purpose: fitting changes only position and size,
        // and the state and Valid must pass through unchanged.
        const TWindowPlacementRec stored{.Valid = true, .Top = c.top, .Left = c.left, .Width = c.width,
                                         .Height = c.height, .WindowState = wsMaximized};
        const TWindowPlacementRec expected{.Valid = true, .Top = c.fittedTop, .Left = c.fittedLeft,
                                           .Width = c.fittedWidth, .Height = c.fittedHeight,
                                           .WindowState = wsMaximized};
        EXPECT_EQ(FitPlacement(stored, desktop), expected) << c.what;
    }
    // A desktop smaller than the least size keeps the least size at its corner.
    const TWindowPlacementRec tiny = FitPlacement({.Valid = true, .Top = 5, .Left = 5, .Width = 500, .Height = 500},
                                                  {0, 0, 40, 20});
    // Neither the desktop's 40 x 20 size nor any clamp to it wins over the least size. The window
    // stays at 0,0 with MinPlacementWidth x MinPlacementHeight.
    EXPECT_EQ(tiny, (TWindowPlacementRec{.Valid = true, .Width = MinPlacementWidth, .Height = MinPlacementHeight}));
}

TEST(LayoutRecords, PrintBoxTexts) {
    const TPrintBoxRec fallback{.Visible = true, .X = 40, .Y = 27, .Width = 140, .Height = 140};
    const TPrintBoxRec hidden{.Visible = false, .X = 1, .Y = 2, .Width = 3, .Height = 4};
    // Fields are X, Y, Width, Height, Visible. Any nonzero last field means visible, so "5" counts
    // as visible too.
    EXPECT_EQ(PrintBoxFromText("1,2,3,4,0", fallback), hidden);
    EXPECT_EQ(PrintBoxToText(hidden), "1,2,3,4,0");
    EXPECT_EQ(PrintBoxToText(fallback), "40,27,140,140,1");
    EXPECT_TRUE(PrintBoxFromText("1,2,3,4,5", fallback).Visible);
    // A box dragged past the text area's top left corner keeps its negative position.
    EXPECT_EQ(PrintBoxFromText("-1000,-30,1000,1,1", fallback),
              (TPrintBoxRec{.Visible = true, .X = -1000, .Y = -30, .Width = 1000, .Height = 1}));
    // Boxes no page holds once asked the preview for terabytes of image and printed nothing.
    for (const char* bad : {"1,2,3,4", "1,2,3,4,1,1", "", "0,0,2000000,2000000,1", "-100,-100,-50,-50,1",
                            "1001,0,10,10,1", "0,-1001,10,10,1", "0,0,0,10,1", "0,0,10,1001,1",
                            "-2147483648,0,10,10,1"})
        EXPECT_EQ(PrintBoxFromText(bad, fallback), fallback) << bad;
}

TEST(LayoutRecords, FontTexts) {
    const TFontRec fallback{.Valid = true, .Name = "Arial", .Size = 9, .Color = 0, .Style = 0};
    struct Case {
        const char* text;
        TFontRec expected;
    };
    // The name must be in double quotes and may contain commas, and nothing may stand between the
    // closing quote and the next comma. The size must be a nonzero number from -200 to 200, and a
    // non-numeric size falls back. The style keeps only its low four bits, so 31 is stored as 15.
    const Case cases[] = {
        {"\"Times New Roman\",10,255,3", {.Valid = true, .Name = "Times New Roman", .Size = 10, .Color = 255, .Style = 3}},
        {"\"Sans, Bold\",12,-16777208,31", {.Valid = true, .Name = "Sans, Bold", .Size = 12, .Color = -16777208, .Style = 15}},
        {"\"\",x,1,0", fallback},
        {"\"\",-200,1,0", {.Valid = true, .Name = "", .Size = -200, .Color = 1, .Style = 0}},
        {"\"Arial\",200,0,0", {.Valid = true, .Name = "Arial", .Size = 200, .Color = 0, .Style = 0}},
        // Size 0 printed the text invisibly, a huge size drew every character as an empty box.
        {"\"Arial\",0,0,0", fallback},
        {"\"Arial\",2000000,255,3", fallback},
        {"\"Arial\",201,0,0", fallback},
        {"\"Arial\",-201,0,0", fallback},
        {"\"Arial\",16,0", fallback},
        {"\"Arial\",16,0,0,1", fallback},
        {"Arial,16,0,0", fallback},
        {"\"Arial\" ,16,0,0", fallback},
        {"\"Arial,16,0,0", fallback},
        {"", fallback},
    };
    for (const Case& c : cases) EXPECT_EQ(FontFromText(c.text, fallback), c.expected) << c.text;

    const std::string longName(50, 'n');
    // A name longer than 40 characters is cut to 40 rather than refused.
    EXPECT_EQ(FontFromText("\"" + longName + "\",9,0,0", fallback).Name, std::string(40, 'n'));
    // Writing masks the style the same way, so 0x22 is written as 2.
    EXPECT_EQ(FontToText({.Valid = true, .Name = "Arial", .Size = 16, .Color = 0, .Style = 0x22}), "\"Arial\",16,0,2");
    EXPECT_EQ(FontToText(TFontRec{}), "");
}

} // namespace
