#pragma once

#include <vector>

#include <QFontMetrics>
#include <QString>

#include "font.h"

// The lines of a formatted text (DrawText): breaks, accelerator marks, tabs and word wrap,
// measured in the font's metrics. Private to the canvas library.
struct TextRun {
    int x = 0;  // from the line's left
    QString shown;
};

struct TextUnderline {
    int x = 0;
    int width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    std::vector<TextUnderline> underlines;
    int width = 0;
};

std::vector<TextLine> LayoutText(const QString& text, const TFont& font, const QFontMetrics& metrics,
                                 int width, unsigned flags);
