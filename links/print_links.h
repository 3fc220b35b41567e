#pragma once

#include <functional>

class TMainWindowLink;

// Creates the print dialogs of the run that are still missing, owned by the main window; their
// unit installs it. Without one they stay nullptr.
extern std::function<void(TMainWindowLink& main)> PrintDialogsFactory;
// The print dialogs' share of the idle pass: the queued print job, then the book excerpt list;
// installed with the factory.
extern std::function<void()> PrintDialogsIdle;
// The print commands of the menu and the tool bar, installed with the factory; unset, a command
// does nothing.
struct TPrintCommands {
    using TCommand = std::function<void(TMainWindowLink& main)>;
    // The wheel layout dialog in its print mode.
    TCommand PrintWheel;
    // The print interpretation dialog, created when missing.
    TCommand PrintInterpretation;
    TCommand PrintBook;
    // A language switch leaves the book excerpt list to be filled again.
    std::function<void()> BookListStale;
};
extern TPrintCommands PrintCommands;
