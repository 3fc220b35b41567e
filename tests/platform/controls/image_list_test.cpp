/*
 * Checks that TImageList cuts a strip bitmap into pictures with the mask colour made transparent,
 * and that tab sheets and popup menu items show the picture of their ImageIndex. ThreePictures
 * builds the list the tests share. The tests grab the painted tab bar or menu and count pixels of
 * each picture colour inside each tab or item rectangle. Image indexes are set both before and
 * after the list is attached, and the checks expect the same result either way.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "bitmap.h"
#include "canvas.h"
#include "containers.h"
#include "image_list.h"
#include "menus.h"
#include "shown_form.h"

namespace {

// The picture colours in strip order, so picture i is Pictures[i].
const TColor Pictures[] = {clRed, clLime, clBlue};

// Three 16 x 16 pictures in one strip: a square of each colour on olive, the list's mask colour.
TImageList* ThreePictures(TComponent* owner) {
    // Each 16-pixel slot gets a 10 by 10 square from 3 to 13, leaving a 3-pixel olive border that
    // AddMasked makes transparent, so each picture has 100 coloured pixels.
    TBitmap strip(48, 16);
    strip.Canvas().Brush = {clOlive, bsSolid};
    strip.Canvas().FillRect(TRect{0, 0, 48, 16});
    for (int i = 0; i < 3; ++i) {
        strip.Canvas().Brush = {Pictures[i], bsSolid};
        strip.Canvas().FillRect(TRect{16 * i + 3, 3, 16 * i + 13, 13});
    }
    auto* images = new TImageList(owner);
    EXPECT_EQ(images->AddMasked(strip, clOlive), 0);
    EXPECT_EQ(images->Count(), 3);
    return images;
}

// How many pixels of colour the rectangle of the image holds.
int PixelsOf(const QImage& image, const QRect& rect, TColor colour) {
    // Alpha is masked off on both sides and points outside the image are skipped; QRect's right
    // and bottom are inclusive, hence the <=.
    const QRgb wanted = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
    return count;
}

TEST(ImageList, CutsAStripIntoPicturesAndLeavesTheMaskColourOut) {
    TImageList* images = ThreePictures(nullptr);
    const QImage blue = images->Icon(2).pixmap(16, 16).toImage();
    EXPECT_EQ(PixelsOf(blue, blue.rect(), clBlue), 100);
    EXPECT_EQ(qAlpha(blue.pixel(0, 0)), 0);
    // Index 3 is past the three pictures and gives a null icon.
    EXPECT_TRUE(images->Icon(3).isNull());
    // Changing the picture size empties the list.
    images->SetSize(20, 20);
    EXPECT_EQ(images->Count(), 0);
    // With no owner, the list is deleted here.
    delete images;
}

TEST(ImageList, TabsShowThePictureOfTheirImageIndex) {
    auto form = ShownForm(300, 120);
    TImageList* images = ThreePictures(form.get());
    auto* pages = new TPageControl(form.get());
    pages->SetParent(form.get());
    pages->SetBounds(0, 0, 300, 120);
    const char* captions[] = {"Wheel", "Calendar", "Notes"};
    // Sheet 0 starts on lime and sheet 1 on red; sheet 2 has -1 and so no picture.
    const int indexes[] = {1, 0, -1};
    for (int i = 0; i < 3; ++i) {
        auto* sheet = new TTabSheet(form.get());
        sheet->SetCaption(captions[i]);
        sheet->SetPageControl(pages);
        sheet->SetImageIndex(indexes[i]);
    }
    pages->SetImages(images); // shows the indexes set before
    pages->Pages(0)->SetImageIndex(2); // and one set after

    auto* bar = static_cast<QTabWidget*>(pages->Widget())->tabBar();
    const QImage shown = bar->grab().toImage();
    // Tab 0 shows the blue from the index changed after SetImages, and none of its earlier lime.
    EXPECT_GT(PixelsOf(shown, bar->tabRect(0), clBlue), 50);
    EXPECT_EQ(PixelsOf(shown, bar->tabRect(0), clLime), 0);
    EXPECT_GT(PixelsOf(shown, bar->tabRect(1), clRed), 50);
    const QRect notes = bar->tabRect(2);
    for (TColor colour : Pictures)
        EXPECT_EQ(PixelsOf(shown, notes, colour), 0);
}

TEST(ImageList, MenuItemsShowThePictureOfTheirImageIndex) {
    auto form = ShownForm();
    TImageList* images = ThreePictures(form.get());
    auto* menu = new TPopupMenu(form.get());
    const int indexes[] = {2, 0, 1, -1};
    for (int index : indexes) {
        auto* item = new TMenuItem(menu);
        item->SetCaption("Sun conjoins Moon");
        item->SetImageIndex(index); // before the item is in the menu
        menu->Items()->Add(item);
    }
    menu->SetImages(images);
    auto* late = new TMenuItem(menu);
    late->SetCaption("Mars challenges Venus");
    menu->Items()->Add(late);
    late->SetImageIndex(1); // after

    menu->Popup(100, 100);
    QMenu* shown = menu->Menu();
    // The grab only has content once the menu window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    const QImage grab = shown->grab().toImage();
    // The indexes 2, 0, 1 and -1 give blue, red, lime and none, and the late item's index 1 gives
    // lime.
    const TColor expected[] = {clBlue, clRed, clLime, clNone, clLime};
    for (int i = 0; i < 5; ++i) {
        const QRect row = shown->actionGeometry(menu->Items()->Items(i)->Action());
        for (TColor colour : Pictures)
            EXPECT_EQ(PixelsOf(grab, row, colour) > 50, colour == expected[i]) << "item " << i;
    }
    shown->close();
}

} // namespace
