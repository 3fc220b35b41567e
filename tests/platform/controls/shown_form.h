#pragma once

#include <memory>

#include <QTest>

#include "forms.h"

// A form on the screen, with its window active, for tests that send mouse and key events.
inline std::unique_ptr<TForm> ShownForm(int width = 400, int height = 300) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(10, 10, width, height);
    form->Show();
    QWidget* window = form->Widget()->window();
    window->activateWindow();
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window);
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window);
    return form;
}
