#pragma once

// Lets the main window's start-up create the print dialogs of the run: the page layout dialog,
// the print progress box and the book excerpt dialog.
void InstallPrintDialogs();
