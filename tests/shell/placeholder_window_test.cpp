/*
 * Tests the window that CreatePlaceholderWindow builds. One test checks that it shows with the
 * program title. The other checks that its central control holds exactly one wheel showing
 * aspects. That wheel's horoscope must be active for London at the current moment, with London's
 * current offset from UTC. WheelOf walks from the central widget to that single wheel and returns
 * null for any other shape, so the test can assert on it.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QMainWindow>
#include <QTimeZone>

#include <cmath>

#include "astro_utils.h"
#include "controls.h"
#include "placeholder_window.h"
#include "wheel.h"

namespace {

TWheel* WheelOf(QMainWindow& window) {
    auto* client = dynamic_cast<TWinControl*>(TControl::ControlOf(window.centralWidget()));
    return client && client->ControlCount() == 1 ? dynamic_cast<TWheel*>(client->Controls(0)) : nullptr;
}

TEST(PlaceholderWindow, HasTheProgramTitle) {
    auto window = CreatePlaceholderWindow();
    window->show();
    EXPECT_EQ(window->windowTitle(), "Kiv Selvarin");
    EXPECT_TRUE(window->isVisible());
}

TEST(PlaceholderWindow, ShowsTheChartOfNowAtLondonWithItsAspects) {
    auto window = CreatePlaceholderWindow(SELVARIN_DIST_DIR "/");
    window->show();
    TWheel* wheel = WheelOf(*window);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->Width(), window->centralWidget()->width());
    EXPECT_TRUE(wheel->GetShowAspects());
    const THoroscope* h = wheel->Horoscope();
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(h->Active());
    EXPECT_EQ(h->PlaceName().str(), "London");
    EXPECT_NEAR(h->Latitude(), 51.31, 0.005);
    EXPECT_NEAR(h->Longitude(), 0.08, 0.005);
    EXPECT_GT(h->Aspects().Count(), 0) << "orbs of the shipped set";

    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Unix seconds divided by 86400 give days since 1970-01-01 00:00 UTC, which is Julian day
    // 2440587.5; an epoch of 0 gives exactly 2440587.5.
    const double julianNow = now.toSecsSinceEpoch() / 86400.0 + 2440587.5;
    EXPECT_NEAR(h->JulianDay(), julianNow, 2.0 / 1440) << "within two minutes";
    // Both times are in degree-minute form; their difference in decimal hours times 3600 gives
    // seconds, so a difference of 1.00 gives 3600.
    const int offset = int(std::lround((DegMinToDecimal(h->SummerTime()) - DegMinToDecimal(h->ZoneTime())) * 3600));
    EXPECT_EQ(offset, QTimeZone("Europe/London").offsetFromUtc(now)) << "London's clock by the tz database";
}

} // namespace
