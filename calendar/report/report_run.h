#pragma once

#include "al_printer.h"

class TAlReport;

// Runs the report of a layout form into pages (which the list then owns): every field back to its
// first value, then the bands page by page.
void RenderReportToPreview(TAlReport& report, TReportPages& pages);
