#include "placeholder_window.h"

#include <QMainWindow>

std::unique_ptr<QMainWindow> CreatePlaceholderWindow() {
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle("Kiv Selvarin");
    window->resize(1024, 720);
    return window;
}
