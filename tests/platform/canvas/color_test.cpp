/*
 * Checks TColor values: system colours equal the negative numbers the settings file stores, and
 * plain colours pack red in the low byte. ColorToRGB resolves only system colours, the edge shades
 * all differ, and a brush set to a system colour paints its resolved value.
 */
#include <gtest/gtest.h>

#include "bitmap.h"
#include "color.h"

namespace {

// The settings file stores colours in decimal, system colours as these negative numbers.
TEST(Colors, SystemColoursAreTheStoredNegativeNumbers) {
    EXPECT_EQ(clBtnFace, -16777201);
    EXPECT_EQ(clWindow, -16777211);
    EXPECT_EQ(clWindowText, -16777208);
    EXPECT_EQ(clBtnHighlight, -16777196);
    EXPECT_EQ(clInfoBk, -16777192);
    EXPECT_EQ(clNone, 0x1FFFFFFF);
}

TEST(Colors, PlainValuesAreBlueGreenRed) {
    // Red is the lowest byte: red 0x12, green 0x34 and blue 0x56 read back as 0x563412.
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(GetRValue(clRed), 255);
    EXPECT_EQ(GetBValue(clBlue), 255);
    EXPECT_EQ(GetGValue(clLime), 255);
}

TEST(Colors, ColorToRgbResolvesOnlySystemColours) {
    for (TColor plain : {clBlack, clWhite, RGB(1, 2, 3), clNone})
        EXPECT_EQ(ColorToRGB(plain), plain);
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    for (TColor system : {clBtnFace, clBtnShadow, clBtnHighlight, cl3DLight, cl3DDkShadow, clInfoBk, clHighlight}) {
        // Each resolved system colour is a plain 24-bit value and is no longer negative.
        EXPECT_GE(ColorToRGB(system), 0) << system;
        EXPECT_LE(ColorToRGB(system), 0xFFFFFF) << system;
    }
    EXPECT_EQ(ColorToRGB(SystemColor(200)), clBlack);
}

TEST(Colors, TheFourEdgeShadesDiffer) {
    const TColor shades[] = {ColorToRGB(clBtnHighlight), ColorToRGB(cl3DLight), ColorToRGB(clBtnFace),
                             ColorToRGB(clBtnShadow), ColorToRGB(cl3DDkShadow)};
    for (std::size_t i = 0; i < std::size(shades); ++i)
        for (std::size_t j = i + 1; j < std::size(shades); ++j)
            EXPECT_NE(shades[i], shades[j]) << i << " " << j;
}

TEST(Colors, SystemColoursPaintWithTheirTableValue) {
    TBitmap bitmap(2, 2);
    bitmap.Canvas().Brush.Color = clBtnFace;
    bitmap.Canvas().FillRect({0, 0, 2, 2});
    EXPECT_EQ(bitmap.Canvas().Pixels(1, 1), ColorToRGB(clBtnFace));
}

}  // namespace
