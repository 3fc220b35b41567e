/*
 * Checks how TForm's frame, placement and work-area settings reach the Qt top-level window, plus
 * TProgressBar's clamping, Screen's cursor position and Application's OnDeactivate. Forms are
 * created without an owner and read back through Widget()->window(), so the flags and geometry
 * checked are those Qt holds. Tests that set a main form or an Application handler reset it at the
 * end, since Application is shared by later tests.
 */
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTest>
#include <QtGui/qevent.h>

#include "application.h"
#include "forms.h"
#include "progress_bar.h"
#include "screen.h"

namespace {

// Reads the flags from the top-level window, where the form's border and stacking settings are
// expected to land.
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
    // Qt hides a window whose flags are set, so the test also checks that the shown form is still
    // visible afterwards.
    form.SetFormStyle(fsStayOnTop);
    EXPECT_TRUE(FlagsOf(form) & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(FlagsOf(form) & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.Widget()->window()->isVisible()) << "a shown window stays shown when its flags change";
    form.SetBorderStyle(bsDialog);
    EXPECT_FALSE(FlagsOf(form) & Qt::FramelessWindowHint);
    // bsDialog gives a dialog window type, compared after masking out the hint bits.
    EXPECT_EQ(FlagsOf(form) & Qt::WindowType_Mask, Qt::Dialog);
}

TEST(FormFrame, ScreenCentreDecidesThePlaceWhenShown) {
    TForm form(nullptr);
    form.SetBounds(5, 7, 200, 100);
    form.SetPosition(poScreenCenter);
    form.Show();
    // Centred on first show: for a 200 by 100 form, Left is (screen width - 200) / 2, with integer
    // division dropping any half pixel.
    EXPECT_EQ(form.Left(), (Screen->Width() - 200) / 2);
    EXPECT_EQ(form.Top(), (Screen->Height() - 100) / 2);
    // A second Show of a visible form leaves the bounds just set, so centring applies only when
    // the form first appears.
    form.SetBounds(5, 7, 200, 100);
    form.Show();
    EXPECT_EQ(form.Left(), 5) << "a shown window is not moved again";

    // Without poScreenCenter, the set position is kept on show.
    TForm designed(nullptr);
    designed.SetBounds(5, 7, 200, 100);
    designed.Show();
    EXPECT_EQ(designed.Left(), 5);
    EXPECT_EQ(designed.Top(), 7);
}

// A main window placed before it was framed hung with its frame below the screen, and the child
// windows placed in its client then lay partly outside what the window shows.
TEST(FormFrame, AWindowKeptOnTheWorkAreaFitsWithItsFrameAndItsChildrenFollow) {
    TForm main(nullptr);
    main.SetFormStyle(fsMDIForm);
    Application->SetMainForm(&main);
    main.SetBounds(0, 0, 300, 200);
    main.Show();
    // Waits for exposure so the frame exists before the form is made as large as the work area.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.Widget()->window()));
    const TRect desk = Screen->WorkAreaRect();
    // A client area as large as the work area puts the frame past its edges.
    main.SetBounds(0, 0, desk.Width(), desk.Height());
    auto* child = new TForm(&main);
    child->SetFormStyle(fsMDIChild);
    const TRect area = main.MDIClientRect();
    // Places the child flush with the client area's bottom right corner, so shrinking the main
    // form pushes it outside.
    child->SetBounds(area.Width() - 150, area.Height() - 100, 150, 100);

    main.KeepFrameOnWorkArea();
    const TRect frame = main.FrameMargins();
    // The window system may move the window later, so the condition is polled until it holds or
    // qWaitFor times out. The frame margins are added to the client bounds.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return main.Left() >= desk.Left && main.Top() >= desk.Top &&
               main.Left() + main.Width() + frame.Left + frame.Right <= desk.Right &&
               main.Top() + main.Height() + frame.Top + frame.Bottom <= desk.Bottom;
    })) << main.Left() << "," << main.Top() << "," << main.Width() << "," << main.Height();
    const TRect shown = main.MDIClientRect();
    EXPECT_LE(child->Left() + child->Width(), shown.Right);
    EXPECT_LE(child->Top() + child->Height(), shown.Bottom);
    EXPECT_EQ(child->Width(), 150) << "a child that fits is moved, not cut";
    Application->SetMainForm(nullptr);
}

TEST(ProgressBar, PositionStaysBetweenMinAndMax) {
    TForm form(nullptr);
    auto* bar = new TProgressBar(&form);
    bar->SetParent(&form);
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 100);
    bar->SetPosition(20);
    EXPECT_EQ(bar->Position(), 20);
    // 250 is past Max 100, so Position becomes 100; after SetMin(10), 1 becomes 10.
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
        // Sends the state change straight to the application object, so no real focus change is
        // needed.
        QCoreApplication::sendEvent(qApp, &change);
    };
    changeTo(Qt::ApplicationActive);
    // Active to inactive raises once; inactive to hidden raises nothing, as the application was no
    // longer active.
    changeTo(Qt::ApplicationInactive);
    changeTo(Qt::ApplicationHidden);
    EXPECT_EQ(raised, 1) << "only the step away from the active state";
    changeTo(Qt::ApplicationActive);
    changeTo(Qt::ApplicationSuspended);
    EXPECT_EQ(raised, 2);
    // Cleared because Application outlives this test.
    Application->OnDeactivate = nullptr;
}

} // namespace
