#pragma once

#include <functional>

#include "modal_result.h"

class TPBookDlg;
class TPWhlDlg;
class TPIntDlg;
class TPageDlg;
class TPrintProgress;

// The print dialogs that start-up creates once and keeps for the run; nullptr before.
extern TPBookDlg* PBookDlg;
extern TPWhlDlg* PWhlDlg;
extern TPIntDlg* PIntDlg;
extern TPageDlg* PageDlg;
extern TPrintProgress* PrintProgress;

// How the wheel-layout and print-interpretation dialogs reach the page layout dialog and the
// print progress box: start-up links PageDlg and PrintProgress; tests may run a job directly.
// While one is unset, the page layout buttons do nothing and a print request queues no job (it
// counts as cancelled).
struct TPrintDialogLinks {
    // Shows the page layout dialog modally.
    std::function<void()> ShowPageLayout;
    // Queues the job set up in the page printer and shows the progress box modally; answers its
    // modal result.
    std::function<TModalResult()> ExecutePrintJob;
};

extern TPrintDialogLinks PrintDialogLinks;

// Answers the modal result of the queued job, mrCancel when no progress box is linked.
TModalResult RunLinkedPrintJob();

// Lets the main window's start-up create the print dialogs of the run: the page layout dialog,
// the print progress box, the book excerpt, print interpretation and wheel layout dialogs.
void InstallPrintDialogs();
