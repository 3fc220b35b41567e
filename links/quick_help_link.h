#pragma once

#include <string>

// The quick-help window as the dialogs below the shell reach it; the window implements it.
class TQuickHelpLink {
public:
    // Shows help text N.
    virtual void ShowHelp(int N) = 0;
    // Shows the book text under Key (book, chapter, a blank, code 3, code 4) under Caption.
    virtual void ShowTitledBookText(const std::string& Caption, const std::string& Key) = 0;

protected:
    ~TQuickHelpLink() = default;
};

// The quick-help window of the running program; nullptr while there is none. The window installs
// the lookup when it is made.
TQuickHelpLink* RunningQuickHelp();
void SetQuickHelpLookup(TQuickHelpLink* (*lookup)());

// What every Help button does: the quick-help window shows help text N, when there is one.
void ShowQuickHelp(int N);
