/*
 * Checks a popup window. FilledPopup records the client rectangle it is asked to paint and fills
 * it yellow. The test shows it over a form whose edit has the focus. It then checks that the popup
 * stays a separate top-level window placed in screen coordinates, that the form keeps activation
 * and focus, and that the painted area lies inside a one-pixel black border.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "canvas.h"
#include "popup_window.h"
#include "shown_form.h"
#include "text_controls.h"

namespace {

class FilledPopup : public TPopupWindow {
public:
    explicit FilledPopup(TComponent* owner) : TPopupWindow(owner) {}
    TRect painted;

protected:
    void PaintContent() override {
        // The rectangle is kept so the test can compare the area PaintContent was given with the
        // bounds.
        painted = ClientRect();
        Canvas().Brush.Color = clYellow;
        Canvas().FillRect(ClientRect());
    }
};

TEST(PopupWindow, ShowsAboveWithoutTakingTheFocus) {
    auto form = ShownForm();
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetFocus();
    QWidget* window = form->Widget()->window();
    ASSERT_TRUE(edit->Focused());

    auto* popup = new FilledPopup(form.get());
    popup->SetParent(form.get());
    EXPECT_EQ(popup->Parent(), nullptr) << "it stays a window of its own";
    popup->SetBounds(300, 200, 40, 30);
    popup->Show();
    // The short wait lets the show events run before visibility and activation are read.
    QTest::qWait(20);
    EXPECT_TRUE(popup->Widget()->isVisible());
    EXPECT_TRUE(popup->Widget()->isWindow());
    EXPECT_EQ(QApplication::activeWindow(), window);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(popup->Widget()->geometry(), QRect(300, 200, 40, 30)) << "bounds are screen coordinates";

    const QImage shown = popup->Widget()->grab().toImage();
    // Bounds of 40 × 30 leave a client area of 1..39 by 1..29 inside the border. So (0, 0) and
    // (39, 29) are border, and (1, 1) and (38, 28) are fill.
    EXPECT_EQ(popup->painted, (TRect{1, 1, 39, 29}));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(39, 29), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::yellow));
    EXPECT_EQ(shown.pixelColor(38, 28), QColor(Qt::yellow));

    popup->Hide();
    EXPECT_FALSE(popup->Widget()->isVisible());
}

} // namespace
