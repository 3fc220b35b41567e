/*
 * Keeps one lookup function for the running quick-help window. Every query and every ShowQuickHelp
 * call goes through it, and each does nothing while no lookup is set or the lookup yields nullptr.
 */
#include "quick_help_link.h"

namespace {

TQuickHelpLink* (*QuickHelpLookup)() = nullptr;

} // namespace

TQuickHelpLink* RunningQuickHelp() {
    return QuickHelpLookup ? QuickHelpLookup() : nullptr;
}

void SetQuickHelpLookup(TQuickHelpLink* (*lookup)()) {
    QuickHelpLookup = lookup;
}

void ShowQuickHelp(int N) {
    if (TQuickHelpLink* help = RunningQuickHelp())
        help->ShowHelp(N);
}
