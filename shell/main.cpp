#include <QApplication>
#include <QMainWindow>

#include "placeholder_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto window = CreatePlaceholderWindow();
    window->show();
    return app.exec();
}
