/*
 * Holds the print hooks that the print dialogs' unit installs; until then they stay empty.
 */
#include "print_links.h"

std::function<void(TMainWindowLink& main)> PrintDialogsFactory;
std::function<void()> PrintDialogsIdle;
TPrintCommands PrintCommands;
