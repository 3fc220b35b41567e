/*
 * Keeps a plain function pointer that finds the running main window, and sends menu drawing and
 * dialog idle work to whatever window that lookup returns at the time.
 */
#include "main_window_link.h"

#include "application.h"
#include "menus.h"

namespace {

TMainWindowLink* (*MainWindowLookup)() = nullptr;

} // namespace

TMainWindowLink* RunningMainWindow() {
    return MainWindowLookup ? MainWindowLookup() : nullptr;
}

void SetMainWindowLookup(TMainWindowLink* (*lookup)()) {
    MainWindowLookup = lookup;
}

void DrawWithMainWindow(TMenuItem& item) {
    // Looked up when drawn: a dialog's menu can outlive the main window.
    item.OnDrawItem = [](TObject* sender, TCanvas& canvas, bool selected, const TRect& rect) {
        if (TMainWindowLink* main = RunningMainWindow())
            main->DrawMenuItem(sender, canvas, selected, rect);
    };
}

void QueueDialogIdleWork(bool mainWindowsDialog, const std::shared_ptr<bool>& alive, std::function<void()> work) {
    TMainWindowLink* main = RunningMainWindow();
    // With no main window, or for a dialog the main window does not keep, the work is queued with
    // a copy of the shared flag and runs only if the flag still reads true.
    if (main && mainWindowsDialog)
        main->RequestIdlePass();
    else
        Application->QueueIdleWork([alive, work = std::move(work)] {
            if (*alive)
                work();
        });
}
