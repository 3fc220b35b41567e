#include <QMainWindow>

#include "application.h"
#include "placeholder_window.h"

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    auto window = CreatePlaceholderWindow();
    window->show();
    return app.exec();
}
