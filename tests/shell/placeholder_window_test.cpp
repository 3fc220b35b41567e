#include <gtest/gtest.h>

#include <QMainWindow>

#include "placeholder_window.h"

TEST(PlaceholderWindow, HasTheProgramTitle) {
    auto window = CreatePlaceholderWindow();
    window->show();
    EXPECT_EQ(window->windowTitle(), "Kiv Selvarin");
    EXPECT_TRUE(window->isVisible());
}
