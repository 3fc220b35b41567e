#pragma once

#include <memory>
#include <string>

#include "astro_utils.h"

class QMainWindow;

// The program's main window until the shell's own main window exists: the chart wheel of the
// current moment at London with its aspects, from the planetary table, the atlas and the orb
// sets in programFolder (with a trailing "/"). Without them the wheel shows the empty chart.
std::unique_ptr<QMainWindow> CreatePlaceholderWindow(const std::string& programFolder = GetProgramFolder());
