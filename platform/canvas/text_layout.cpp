/*
 * Lays out DrawText-style text into lines of positioned runs, underlines for accelerator
 * characters, and a width per line. LayoutText turns '&' prefixes into marks unless DT_NOPREFIX.
 * It then either joins everything into one line (DT_SINGLELINE) or splits paragraphs at breaks
 * and, with DT_WORDBREAK, wraps each one. LineBuilder builds every line, trial lines during
 * wrapping included. It holds the font and metrics by reference, so they must outlive it. Marks
 * move with their characters through Mid and RemoveBreaks.
 */
#include "text_layout.h"

#include <algorithm>

#include "canvas.h"
#include "qt_bridge.h"

namespace {

constexpr int TabStopChars = 8;

// A line's characters (after accelerator processing) and which of them are underlined.
struct MarkedText {
    QString text;
    std::vector<int> marks;  // ascending indexes into text

    MarkedText Mid(int from, int count) const {
        MarkedText part{text.mid(from, count), {}};
        for (int m : marks)
            if (m >= from && m < from + count)
                part.marks.push_back(m - from);
        return part;
    }
};

// "&&" gives a literal '&' without a mark, "&x" marks x, and a final lone '&' is dropped: "&File
// && Exit" becomes "File & Exit" with mark 0.
MarkedText StripPrefixes(const QString& text) {
    MarkedText result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            result.text += text[i];
            continue;
        }
        if (++i == text.size())
            break;
        if (text[i] != u'&')
            result.marks.push_back(int(result.text.size()));
        result.text += text[i];
    }
    return result;
}

class LineBuilder {
public:
    // At least one dot, so the division at tab stops is never by zero.
    LineBuilder(const TFont& font, const QFontMetrics& metrics, bool expandTabs)
        : font_(font), metrics_(metrics), expandTabs_(expandTabs),
          tabWidth_(std::max(1, TabStopChars * metrics.averageCharWidth())) {}

    TextLine Build(const MarkedText& line) const {
        TextLine result;
        int x = 0;
        qsizetype runStart = 0;
        const QString& s = line.text;
        // i reaches s.size() so the text after the last tab closes as a run; without expandTabs a
        // tab stays inside its run.
        for (qsizetype i = 0; i <= s.size(); ++i) {
            if (i < s.size() && !(expandTabs_ && s[i] == u'\t'))
                continue;
            const QString run = s.mid(runStart, i - runStart);
            for (int m : line.marks) {
                if (m < runStart || m >= i)
                    continue;
                // The underline starts after the displayed width of the run's text before the
                // mark.
                const int before = Width(run.left(m - runStart));
                result.underlines.push_back({x + before, Width(run.mid(m - runStart, 1))});
            }
            const QString shown = DisplayText(font_, run);
            result.runs.push_back({x, shown});
            x += metrics_.horizontalAdvance(shown);
            if (i < s.size())
                x = (x / tabWidth_ + 1) * tabWidth_;
            runStart = i + 1;
        }
        result.width = x;
        return result;
    }

    int Width(const QString& text) const { return metrics_.horizontalAdvance(DisplayText(font_, text)); }

private:
    const TFont& font_;
    const QFontMetrics& metrics_;
    bool expandTabs_;
    int tabWidth_;
};

// Splits at CR LF, a lone CR and a lone LF.
std::vector<MarkedText> SplitParagraphs(const MarkedText& text) {
    std::vector<MarkedText> paragraphs;
    qsizetype start = 0;
    const QString& s = text.text;
    // Because i reaches s.size(), a text ending in a break gives a final empty paragraph, and an
    // empty text gives one empty paragraph.
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s[i] != u'\r' && s[i] != u'\n')
            continue;
        paragraphs.push_back(text.Mid(int(start), int(i - start)));
        if (i + 1 < s.size() && s[i] == u'\r' && s[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return paragraphs;
}

MarkedText RemoveBreaks(const MarkedText& text) {
    MarkedText result;
    for (qsizetype i = 0; i < text.text.size(); ++i) {
        if (text.text[i] == u'\r' || text.text[i] == u'\n')
            continue;
        if (std::ranges::find(text.marks, int(i)) != text.marks.end())
            result.marks.push_back(int(result.text.size()));
        result.text += text.text[i];
    }
    return result;
}

// The characters from start on that fit width, at least one; a surrogate pair stays whole.
int FittingCharacters(const MarkedText& paragraph, const LineBuilder& builder, int start, int end, int width) {
    const QString& s = paragraph.text;
    // A high surrogate takes its low half along only when that half lies before end.
    const auto next = [&](int i) { return i + (s[i].isHighSurrogate() && i + 1 < end ? 2 : 1); };
    int count = next(start) - start;
    for (int i = start + count; i < end; i = next(i)) {
        // Each candidate is built as a full line, so tabs and marks count as they will be drawn.
        if (builder.Build(paragraph.Mid(start, next(i) - start)).width > width)
            break;
        count = next(i) - start;
    }
    return count;
}

// Breaks after whole words; a word wider than the width stays alone on its line, or with
// breakWords is broken between characters.
void WrapParagraph(const MarkedText& paragraph, const LineBuilder& builder, int width, bool breakWords,
                   std::vector<TextLine>& lines) {
    const QString& s = paragraph.text;
    const int length = int(s.size());
    int lineStart = 0;
    // The last blank at which the current line may end; below lineStart means none yet.
    int breakAt = -1;
    int pos = 0;
    for (;;) {
        int space = int(s.indexOf(u' ', pos));
        if (space < 0)
            space = length;
        // With room for five characters, "aa bb cc" keeps "aa bb" (breakAt 5), fails on "aa bb
        // cc", emits "aa bb", drops the blank and restarts at 6 with "cc".
        const bool fits = builder.Build(paragraph.Mid(lineStart, space - lineStart)).width <= width;
        if (!fits && breakAt >= lineStart) {
            lines.push_back(builder.Build(paragraph.Mid(lineStart, breakAt - lineStart)));
            lineStart = breakAt + 1;
            breakAt = -1;
            pos = lineStart;
            continue;
        }
        if (!fits && breakWords && space > lineStart) {
            const int count = FittingCharacters(paragraph, builder, lineStart, space, width);
            // When no cut short of the whole word exists, as for one character too wide alone, it
            // falls through and the word stays on its own line.
            if (lineStart + count < space) {
                lines.push_back(builder.Build(paragraph.Mid(lineStart, count)));
                lineStart += count;
                pos = lineStart;
                continue;
            }
        }
        if (space == length) {
            lines.push_back(builder.Build(paragraph.Mid(lineStart, length - lineStart)));
            return;
        }
        // A too-wide word with no earlier blank stays; the next trial then fails and emits it
        // alone.
        breakAt = space;
        pos = space + 1;
    }
}

}  // namespace

std::vector<TextLine> LayoutText(const QString& text, const TFont& font, const QFontMetrics& metrics,
                                 int width, unsigned flags) {
    MarkedText marked = (flags & DT_NOPREFIX) ? MarkedText{text, {}} : StripPrefixes(text);
    const LineBuilder builder(font, metrics, flags & DT_EXPANDTABS);
    std::vector<TextLine> lines;
    // A single line ignores width and drops every CR and LF.
    if (flags & DT_SINGLELINE) {
        lines.push_back(builder.Build(RemoveBreaks(marked)));
        return lines;
    }
    for (const MarkedText& paragraph : SplitParagraphs(marked)) {
        if (flags & DT_WORDBREAK)
            WrapParagraph(paragraph, builder, width, flags & DT_EDITCONTROL, lines);
        else
            lines.push_back(builder.Build(paragraph));
    }
    return lines;
}
