/*
 * Tests the glyph list, which keeps images of one fixed size in numbered slots, each with a mask.
 * Deleting frees a slot without shrinking the image store, so Count falls while ImageCount stays
 * the same. The next Add takes the freed number before growing. Images of another size end up at
 * the list's size, and AddMasked marks the pixels of the given colour white in the mask.
 */
#include <gtest/gtest.h>

#include "bitmap.h"
#include "glyph_list.h"
#include "pixel_helpers.h"

namespace {

// A bitmap of one colour.
class Solid : public TBitmap {
public:
    // Fills the whole bitmap with one solid brush, so every pixel has the given colour.
    Solid(int width, int height, TColor colour) : TBitmap(width, height) {
        Canvas().Brush = {colour, bsSolid};
        Canvas().FillRect({0, 0, width, height});
    }
};

TEST(GlyphList, DeletedSlotIsHandedOutByTheNextAdd) {
    TGlyphList list(8, 8);
    const TColor colours[] = {clRed, clLime, clBlue, clYellow};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.Add(Solid(8, 8, colours[i]), nullptr), i);
    list.Delete(2);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ImageCount(), 4);
    // Slot 2 is free again, so it is reused. Only the Add after that takes the new number 4.
    EXPECT_EQ(list.Add(Solid(8, 8, clFuchsia), nullptr), 2);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.ImageCount(), 4);
    EXPECT_EQ(list.Image(2).Canvas().Pixels(4, 4), clFuchsia);
    // Slot 3 kept its yellow image, so reuse touched only slot 2.
    EXPECT_EQ(list.Image(3).Canvas().Pixels(4, 4), clYellow);
    EXPECT_EQ(list.Add(Solid(8, 8, clGray), nullptr), 4);
}

TEST(GlyphList, DeletingAFreeOrUnknownSlotChangesNothing) {
    TGlyphList list(4, 4);
    list.Add(Solid(4, 4, clRed), nullptr);
    list.Delete(0);
    // A second delete of slot 0 and deletes of slots that never existed, including -1, must be
    // ignored.
    list.Delete(0);
    list.Delete(7);
    list.Delete(-1);
    EXPECT_EQ(list.Count(), 0);
    // With every slot free, the lowest number is handed out again.
    EXPECT_EQ(list.AllocateIndex(), 0);
}

TEST(GlyphList, ImagesTakeTheListSize) {
    TGlyphList list(4, 3);
    const int big = list.Add(Solid(6, 6, clRed), nullptr);
    EXPECT_EQ(list.Image(big).Width(), 4);
    EXPECT_EQ(list.Image(big).Height(), 3);
    // The 6 x 6 image ends up 4 x 3, with all 12 pixels red.
    EXPECT_EQ(PixelsOf(list.Image(big), clRed).size(), 12u);
    const int small = list.Add(Solid(2, 2, clRed), nullptr);
    // A 2 x 2 image is not stretched: only its 4 pixels are red in the 4 x 3 slot.
    EXPECT_EQ(PixelsOf(list.Image(small), clRed).size(), 4u);
}

TEST(GlyphList, MaskMarksTheTransparentPixels) {
    TGlyphList list(3, 1);
    Solid image(3, 1, clRed);
    image.Canvas().SetPixels(1, 0, clOlive);
    const int masked = list.AddMasked(image, clOlive);
    // Only the olive pixel is white in the mask, and the image itself keeps the olive.
    EXPECT_EQ(PixelsOf(list.Mask(masked), clWhite), (PixelSet{{1, 0}}));
    EXPECT_EQ(list.Image(masked).Canvas().Pixels(1, 0), clOlive);
    // Add with no mask gives a mask with no white pixel.
    const int opaque = list.Add(image, nullptr);
    EXPECT_TRUE(PixelsOf(list.Mask(opaque), clWhite).empty());
}

}  // namespace
