#pragma once

#include <memory>

class QMainWindow;

// The program's main window until the shell's own main window exists.
std::unique_ptr<QMainWindow> CreatePlaceholderWindow();
