#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTest>
#include <QtGui/qevent.h>

#include "application.h"
#include "forms.h"
#include "progress_bar.h"
#include "screen.h"

namespace {

Qt::WindowFlags FlagsOf(TForm& form) {
    return form.Widget()->window()->windowFlags();
}

TEST(FormFrame, BorderStyleAndStayOnTopReachTheWindow) {
    TForm form(nullptr);
    EXPECT_EQ(form.BorderStyle(), bsSizeable);
    form.SetBorderStyle(bsNone);
    EXPECT_TRUE(FlagsOf(form) & Qt::FramelessWindowHint);
    EXPECT_FALSE(FlagsOf(form) & Qt::WindowStaysOnTopHint);
    form.Show();
    form.SetFormStyle(fsStayOnTop);
    EXPECT_TRUE(FlagsOf(form) & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(FlagsOf(form) & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.Widget()->window()->isVisible()) << "a shown window stays shown when its flags change";
    form.SetBorderStyle(bsDialog);
    EXPECT_FALSE(FlagsOf(form) & Qt::FramelessWindowHint);
    EXPECT_EQ(FlagsOf(form) & Qt::WindowType_Mask, Qt::Dialog);
}

TEST(FormFrame, ScreenCentreDecidesThePlaceWhenShown) {
    TForm form(nullptr);
    form.SetBounds(5, 7, 200, 100);
    form.SetPosition(poScreenCenter);
    form.Show();
    EXPECT_EQ(form.Left(), (Screen->Width() - 200) / 2);
    EXPECT_EQ(form.Top(), (Screen->Height() - 100) / 2);
    form.SetBounds(5, 7, 200, 100);
    form.Show();
    EXPECT_EQ(form.Left(), 5) << "a shown window is not moved again";

    TForm designed(nullptr);
    designed.SetBounds(5, 7, 200, 100);
    designed.Show();
    EXPECT_EQ(designed.Left(), 5);
    EXPECT_EQ(designed.Top(), 7);
}

TEST(ProgressBar, PositionStaysBetweenMinAndMax) {
    TForm form(nullptr);
    auto* bar = new TProgressBar(&form);
    bar->SetParent(&form);
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 100);
    bar->SetPosition(20);
    EXPECT_EQ(bar->Position(), 20);
    bar->SetPosition(250);
    EXPECT_EQ(bar->Position(), 100);
    bar->SetMin(10);
    bar->SetPosition(1);
    EXPECT_EQ(bar->Position(), 10);
    bar->SetSmooth(true);
    EXPECT_TRUE(bar->Smooth());
}

TEST(ScreenCursor, CursorPosIsTheMouseInScreenCoordinates) {
    QCursor::setPos(123, 45);
    EXPECT_EQ(Screen->CursorPos(), (TPoint{123, 45}));
}

TEST(ApplicationDeactivation, LosingTheFocusToAnotherProgramRaisesOnDeactivate) {
    int raised = 0;
    Application->OnDeactivate = [&](TObject*) { ++raised; };
    const auto changeTo = [](Qt::ApplicationState state) {
        QApplicationStateChangeEvent change(state);
        QCoreApplication::sendEvent(qApp, &change);
    };
    changeTo(Qt::ApplicationActive);
    changeTo(Qt::ApplicationInactive);
    changeTo(Qt::ApplicationHidden);
    EXPECT_EQ(raised, 1) << "only the step away from the active state";
    changeTo(Qt::ApplicationActive);
    changeTo(Qt::ApplicationSuspended);
    EXPECT_EQ(raised, 2);
    Application->OnDeactivate = nullptr;
}

} // namespace
