/*
 * Lays text out onto printer pages in one to four columns. PageMetrics converts margins in
 * millimetres into device dots and resets the cursor (column_, y_). The print methods then draw
 * titles, sub-titles and body text at the cursor and move it on, breaking to a new column or page
 * when room runs out. Pages outside FromPage..ToPage are laid out and numbered but not drawn.
 * PagePending and FirstPage decide when a sheet is started: only before the first output of a
 * later page. GetNextLine splits body text into lines using cached character widths and reads #1
 * to #4 codes.
 */
#include "kiv_printer.h"
#include "document_scope.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "application.h"
#include "canvas.h"
#include "graphic_controls.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "memory_stream.h"
#include "printer.h"
#include "text_collation.h"
#include "text_controls.h"
#include "text_fitting.h"
#include "utf8_text.h"

TKivPrinter* KivPrinter = nullptr;

namespace {

// Upper bound on characters in one laid-out line, counted in UTF-8 characters, independent of
// width.
constexpr int MaxLineCharacters = 255;
constexpr int MaxNameCharacters = 80;
// Added to the widest contents entry to place the column of contents page numbers.
constexpr const char* ContentsGap = "              ";  // 14 blanks
constexpr const char* LayoutSampleTitle = "Tarnwick - Print Layout";

constexpr int PageToken = 100;
constexpr int PrintingToken = 101;
constexpr int SampleTitleToken = 135;

// Counts UTF-8 characters rather than bytes. For example, "Zürich" gives 6 characters in 7 bytes.
int CharacterCount(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); i += Utf8CharacterLength(text, i))
        ++count;
    return count;
}

void DrawLine(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

} // namespace

// A line being taken from the text, with the last place where it may be cut back.
struct TKivPrinter::Line {
    std::string& text;
    int width = 0;
    int characters = 0;
    // Set once a blank or hyphen has been taken into the line.
    bool cuttable = false;
    std::size_t cutBytes = 0;   // the line's length when cut there
    std::size_t cutResume = 0;  // where the text goes on after the cut

    void Add(std::string_view piece, int pieceWidth, int pieceCharacters) {
        text += piece;
        width += pieceWidth;
        characters += pieceCharacters;
    }
};

TKivPrinter::TKivPrinter(TPrinter& printer, const TKivSetup& settings)
    : FooterText(settings.FooterText), printer_(printer), settings_(settings) {}

// Yields an empty string when no Language is set.
std::string TKivPrinter::Token(int n) const { return Language ? Language->GetToken(n) : std::string(); }

// Normalises the page range before a job: a negative start becomes 0, and an end before the start
// opens the range up to 9999 (FromPage 5, ToPage 3 gives 5..9999). Readiness needs a selected
// printer and a Language.
bool TKivPrinter::CheckReady() {
    if (FromPage < 0)
        FromPage = 0;
    if (ToPage < FromPage)
        ToPage = 9999;
    return printer_.PrinterIndex() >= 0 && Language != nullptr;
}

std::string TKivPrinter::GetPrinterName() const {
    const int index = printer_.PrinterIndex();
    return index < 0 ? std::string("<missing printer>") : printer_.Printers().at(std::size_t(index));
}

int TKivPrinter::LineHeight(const TFont& font, int numerator, int denominator) {
    TCanvas& canvas = printer_.Canvas();
    canvas.Font = font;
    // In integers, so that the truncation is that of the exact product.
    return int(std::int64_t(LineSpace) * canvas.TextHeight("A") * numerator / (100 * denominator));
}

// The product of millimetres and the exact quotient of dots and millimetres, in integers.
int TKivPrinter::MmAcross(int mm) const {
    // For example, 20 mm on a page 4960 dots and 210 mm wide gives 99200/210 = 472. The max keeps
    // a zero paper size from dividing by zero.
    return int(std::int64_t(mm) * metrics_.PageWidth / std::max(1, metrics_.PaperWidthMm));
}

int TKivPrinter::MmDown(int mm) const {
    return int(std::int64_t(mm) * metrics_.PageHeight / std::max(1, metrics_.PaperHeightMm));
}

// Called in each job after the document starts and before any output. It clamps the spacing
// settings, recomputes every page measure, empties the width cache so widths are measured anew,
// and puts the cursor at the top of column 0 of a pending first page.
void TKivPrinter::PageMetrics() {
    // ColumnSpace and LineSpace are percents: values under 100 rise to 100, and values beyond the
    // upper bound fall back to 105.
    if (ColumnSpace < 100)
        ColumnSpace = 100;
    else if (ColumnSpace > 200)
        ColumnSpace = 105;
    if (LineSpace < 100)
        LineSpace = 100;
    else if (LineSpace > 300)
        LineSpace = 105;
    Columns = std::clamp(Columns, 1, 4);

    TPageMetrics& m = metrics_;
    m = TPageMetrics();
    m.PageWidth = printer_.PageWidth();
    m.PageHeight = printer_.PageHeight();
    m.PaperWidthMm = std::max(1, printer_.DeviceCaps(HORZSIZE));
    m.PaperHeightMm = std::max(1, printer_.DeviceCaps(VERTSIZE));
    m.DotsPerMmAcross = double(m.PageWidth) / m.PaperWidthMm;
    m.DotsPerMmDown = double(m.PageHeight) / m.PaperHeightMm;
    const auto across = [this](int mm) { return MmAcross(mm); };
    const auto down = [this](int mm) { return MmDown(mm); };
    m.LeftX = across(LeftMargin);
    // The right, bottom and footer edges are the last dot inside their margin, hence the + 1.
    m.RightX = m.PageWidth - (across(RgtMargin) + 1);
    m.HeaderY = down(HeaderMargin);
    m.TopY = down(TopMargin);
    m.BottomY = m.PageHeight - (down(BottomMargin) + 1);
    m.FooterY = m.PageHeight - (down(FooterMargin) + 1);
    m.Tick = across(2);
    const int textWidth = m.RightX - m.LeftX;
    // The gaps between n columns take (n - 1) x (ColumnSpace - 100) percent of a column.
    m.ColumnWidth = Columns > 1
                        ? int(std::int64_t(100) * textWidth / (100 * Columns + (Columns - 1) * (ColumnSpace - 100)))
                        : textWidth;
    m.TitleLine = LineHeight(TitleFont, 12, 10);
    m.SubTitleLine = LineHeight(SubTitleFont, 1, 1);
    m.BodyLine = LineHeight(BodyFont, 1, 1);
    m.HeaderLine = LineHeight(HeaderFont, 1, 1);
    m.EntryHeight = 3 * m.BodyLine + m.SubTitleLine;
    m.EntryHeightTwoTitles = 3 * m.BodyLine + 2 * m.SubTitleLine;
    m.MeterHeight = down(12) + m.BodyLine;
    m.MeterWidth = std::min(across(80), m.ColumnWidth);
    // The picture takes half the text width, or a third in landscape, is centred, and keeps its
    // aspect ratio in PictureHeight.
    m.PictureWidth = textWidth / (printer_.Orientation() == poLandscape ? 3 : 2);
    m.PictureLeft = m.LeftX + (textWidth - m.PictureWidth) / 2;
    if (PrintPicture && PrintPicture->Width() > 0)
        m.PictureHeight = int(std::int64_t(m.PictureWidth) * PrintPicture->Height() / PrintPicture->Width());
    charWidths_.clear();

    TCanvas& canvas = printer_.Canvas();
    canvas.Font = BodyFont;
    // Texts are drawn on the paper as it is; only boxes fill.
    canvas.Brush.Style = bsClear;
    column_ = 0;
    y_ = m.TopY;
    // With FirstPage set, the first page's output goes on the sheet the document began with,
    // without a NewPage.
    PagePending = true;
    FirstPage = true;
}

int TKivPrinter::ColumnLeft(int column) const {
    return metrics_.LeftX + column * metrics_.ColumnWidth * ColumnSpace / 100;
}

bool TKivPrinter::PageInRange() const { return FromPage <= CurrentPage && CurrentPage <= ToPage; }

// FirstPage is cleared only when an in-range page's header is drawn. So when a range starts after
// page 1, its first printed page still uses the opening sheet, and out-of-range pages never take a
// sheet.
bool TKivPrinter::StartPageIfNeeded() {
    if (!PagePending || FirstPage || !PageInRange())
        return false;
    printer_.NewPage();
    return true;
}

// Moves to the top of the next column. Past the last column it finishes the page (header, footer,
// number) and marks the next page pending.
void TKivPrinter::NewColumn() {
    y_ = metrics_.TopY;
    if (++column_ < Columns)
        return;
    column_ = 0;
    // A page without output is not finished: the next output goes on it under the same number.
    if (PagePending)
        return;
    PrintHeaderFooter();
    ++CurrentPage;
    PagePending = true;
}

void TKivPrinter::NewPage() {
    // Pretends the last column is full, so a page with output is finished. A page with none stays
    // current.
    column_ = Columns;
    NewColumn();
}

void TKivPrinter::EnsureSpace(int h) {
    if (metrics_.BottomY - y_ < h)
        NewColumn();
}

void TKivPrinter::DrawInRange(int x, int y, std::string_view text) {
    if (PageInRange())
        printer_.Canvas().TextOut(x, y, text);
}

// The first output on a pending page reports its number through SetPage. Clearing PagePending lets
// the next column break finish this page.
void TKivPrinter::MarkOutput() {
    if (PagePending)
        SetPage(CurrentPage);
    PagePending = false;
}

void TKivPrinter::TextOutAt(int x, int y, std::string_view text) {
    // The canvas keeps its font over a new sheet, so the caller's font stays.
    StartPageIfNeeded();
    if (Language)
        printer_.Canvas().Font.Charset = std::uint8_t(Language->Charset());
    DrawInRange(x, y, text);
    MarkOutput();
}

void TKivPrinter::PrintMainTitle(std::string_view text) {
    // Draws a filled box across the column with the title centred in it, then leaves a body line
    // below. Callers reserve the room beforehand with EnsureSpace.
    StartPageIfNeeded();
    if (PageInRange()) {
        TCanvas& canvas = printer_.Canvas();
        const int left = ColumnLeft(column_);
        canvas.Pen = TPen{clBlack, 1};
        canvas.Brush = TBrush{TColor(settings_.TitleBoxColor), bsSolid};
        canvas.Rectangle(left, y_, left + metrics_.ColumnWidth, y_ + metrics_.TitleLine);
        canvas.Brush.Style = bsClear;
        canvas.Font = TitleFont;
        const TSize size = canvas.TextExtent(text);
        canvas.TextOut(left + (metrics_.ColumnWidth - size.cx) / 2, y_ + (metrics_.TitleLine - size.cy) / 2, text);
    }
    MarkOutput();
    y_ += metrics_.TitleLine + metrics_.BodyLine;
}

void TKivPrinter::PrintSubTitle(std::string_view text) {
    TCanvas& canvas = printer_.Canvas();
    canvas.Font = SubTitleFont;
    const int width = metrics_.ColumnWidth;
    std::vector<std::string_view> parts{text};
    const std::size_t comma = text.find(',');
    // A too-wide sub-title containing a comma is split after the comma, leading blanks of the rest
    // are dropped, and each part wraps on its own. For example, "Sun square Moon, Mars in Leo"
    // becomes "Sun square Moon," and "Mars in Leo".
    if (comma != text.npos && canvas.TextWidth(text) > width) {
        std::string_view rest = text.substr(comma + 1);
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        parts = {text.substr(0, comma + 1), rest};
    }
    bool first = true;
    for (const std::string_view part : parts)
        for (const std::string& line : WrapToWidth(part, width, WidthsIn(canvas))) {
            // Only a sub-title of more lines than its caller made room for reaches the bottom.
            if (!first && metrics_.BottomY - y_ < metrics_.SubTitleLine) {
                NewColumn();
                // NewColumn may draw a header and footer in HeaderFont, so the sub-title font is
                // set again.
                canvas.Font = SubTitleFont;
            }
            first = false;
            StartPageIfNeeded();
            MarkOutput();
            DrawInRange(ColumnLeft(column_), y_, line);
            y_ += metrics_.SubTitleLine;
        }
}

void TKivPrinter::PrintTitledText(std::string_view title, std::string_view keyWords, std::string_view text) {
    // Reserves one entry height so that a title is not left alone at the bottom of a column.
    EnsureSpace(metrics_.EntryHeight);
    PrintSubTitle(title);
    PrintText(keyWords);
    PrintText(text);
    // A blank line separates texts, except at the top of a column.
    if (y_ > metrics_.TopY)
        AdvanceLine();
}

void TKivPrinter::AdvanceLine() {
    y_ += metrics_.BodyLine;
    if (metrics_.BottomY - y_ < metrics_.BodyLine)
        NewColumn();
}

// Widths are measured in BodyFont whatever the canvas font is, restoring it afterwards. The cache
// lives until the next PageMetrics.
int TKivPrinter::CharWidth(std::string_view character) {
    const auto known = charWidths_.find(std::string(character));
    if (known != charWidths_.end())
        return known->second;
    TCanvas& canvas = printer_.Canvas();
    const TFont current = canvas.Font;
    canvas.Font = BodyFont;
    const int width = canvas.TextWidth(character);
    canvas.Font = current;
    charWidths_.emplace(std::string(character), width);
    return width;
}

// Sums the cached per-character widths, the same measure GetNextLine uses when it fills lines.
int TKivPrinter::TextWidthByChars(std::string_view text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, i);
        width += CharWidth(text.substr(i, length));
        i += length;
    }
    return width;
}

// Prints text line by line at the cursor in BodyFont. Each line that is taken, including an empty
// one or one holding only codes, advances the cursor.
void TKivPrinter::PrintText(std::string_view text) {
    printer_.Canvas().Font = BodyFont;
    std::size_t pos = 0;
    std::string line;
    while (GetNextLine(text, pos, line)) {
        // Empty lines at the top of a column would only push the text down.
        if (line.empty() && y_ <= metrics_.TopY)
            continue;
        if (!line.empty())
            TextOutAt(ColumnLeft(column_), y_, line);
        AdvanceLine();
    }
}

// Reads a '#' followed by up to nine digits. It returns false, leaving pos at the '#', when there
// are no digits or the value is outside 1..4, and the caller then prints '#' as text. Code 1
// inserts the upper-case person's name; 2 draws the figure and moves down FigureHeight; 3 emits
// the next contents line with its page number; 4 breaks columns.
bool TKivPrinter::TakeCode(std::string_view text, std::size_t& pos, Line& line, bool& lineEnds) {
    std::size_t end = pos + 1;
    int code = 0;
    while (end < text.size() && end - pos <= 9 && text[end] >= '0' && text[end] <= '9')
        code = code * 10 + (text[end++] - '0');
    if (end == pos + 1 || code < 1 || code > 4)
        return false;
    // A code that moves the text or starts a line of its own ends the line before it.
    const bool startsLine = code != 1 && code != 3;
    // pos stays at the '#', so the code is read again at the start of the next line.
    if (startsLine && !line.text.empty()) {
        lineEnds = true;
        return true;
    }
    switch (code) {
    case 1: {
        std::string name = UpperCaseText(CutToCharacters(PersonName, MaxNameCharacters));
        const int width = TextWidthByChars(name);
        const int characters = CharacterCount(name);
        // A name that does not fit the current line ends the line before it, and pos stays so it
        // is retried on a fresh line.
        if (!line.text.empty() &&
            (line.width + width > metrics_.ColumnWidth || line.characters + characters > MaxLineCharacters)) {
            lineEnds = true;
            return true;
        }
        // A name wider than the column is wrapped: its first lines are drawn here, its last one
        // begins the line.
        if (width > metrics_.ColumnWidth) {
            const TTextWidth measure = [this](std::string_view text) { return TextWidthByChars(text); };
            std::vector<std::string> parts = WrapToWidth(name, metrics_.ColumnWidth, measure);
            name = std::move(parts.back());
            parts.pop_back();
            for (const std::string& part : parts) {
                TextOutAt(ColumnLeft(column_), y_, part);
                AdvanceLine();
            }
        }
        line.Add(name, TextWidthByChars(name), CharacterCount(name));
        pos = end;
        return true;
    }
    case 2:
        pos = end;
        StartPageIfNeeded();
        MarkOutput();
        if (PageInRange())
            DrawFigure();
        printer_.Canvas().Font = BodyFont;
        y_ += FigureHeight;
        return true;
    case 3: {
        // Only entries that have both a text and a page are listed.
        const int count = std::min(ContentsList.Count(), int(ContentsPages.size()));
        if (ContentsIndex >= count) {
            pos = end;
            return true;
        }
        // The tab is computed once per listing. For example, a widest entry of 900 dots plus 14
        // blanks of 20 dots gives 1180.
        if (ContentsIndex == 0) {
            int widest = 0;
            for (int i = 0; i < count; ++i)
                widest = std::max(widest, TextWidthByChars(ContentsList[i]));
            ContentsTab = widest + TextWidthByChars(ContentsGap);
        }
        const std::string& entry = ContentsList[ContentsIndex];
        line.Add(entry, TextWidthByChars(entry), CharacterCount(entry));
        // The page number is drawn here at once; the entry text is returned as the line and drawn
        // by PrintText at the column's left.
        TextOutAt(ColumnLeft(column_) + ContentsTab, y_, std::to_string(ContentsPages[std::size_t(ContentsIndex)]));
        ++ContentsIndex;
        lineEnds = true;
        return true;
    }
    default:
        pos = end;
        // In the first column it moves on to the next one, which is a new page when there is one
        // column. In a later column the code is dropped.
        if (column_ == 0)
            NewColumn();
        return true;
    }
}

// Takes the next line from pos into lineText, returning false only at the end of the text. Leading
// blanks and hyphens are skipped, '\r' ends the line, and other control characters are dropped.
// When a character no longer fits, the line is cut back to the last blank (dropped) or hyphen
// (kept). For example, with "abc defg" where "abc def" would be too wide, the line is "abc" and
// pos resumes at "defg".
bool TKivPrinter::GetNextLine(std::string_view text, std::size_t& pos, std::string& lineText) {
    lineText.clear();
    if (pos >= text.size())
        return false;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '-'))
        ++pos;
    Line line{lineText};
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '\r') {
            ++pos;
            return true;
        }
        if (static_cast<unsigned char>(c) < ' ') {
            ++pos;
            continue;
        }
        if (c == '#') {
            bool lineEnds = false;
            if (TakeCode(text, pos, line, lineEnds)) {
                if (lineEnds)
                    return true;
                continue;
            }
        }
        const std::size_t length = Utf8CharacterLength(text, pos);
        const std::string_view character = text.substr(pos, length);
        const int width = CharWidth(character);
        const bool fits = line.width + width <= metrics_.ColumnWidth && line.characters < MaxLineCharacters;
        // A character wider than the column still makes a line of its own.
        if (fits || line.text.empty()) {
            line.Add(character, width, 1);
            pos += length;
            if (c == ' ' || c == '-') {
                line.cuttable = true;
                line.cutBytes = c == ' ' ? line.text.size() - 1 : line.text.size();
                line.cutResume = pos;
            }
            continue;
        }
        // A blank that does not fit simply ends the line; the skip of leading blanks removes it on
        // the next call.
        if (c != ' ' && line.cuttable) {
            line.text.resize(line.cutBytes);
            pos = line.cutResume;
        }
        return true;
    }
    // The last line of a text may lack a '\r'.
    return true;
}

// For in-range pages, draws the centred header title, the footer's left text, the centred footer
// text, the page number on the right, and rules under the header and over the footer. PrintContent
// of exactly 8 or 16 leaves all of these off.
void TKivPrinter::PrintHeaderFooter() {
    if (!PageInRange())
        return;
    // The sheet is used also when only the header and footer are left out, so the next page
    // gets a sheet of its own.
    FirstPage = false;
    if (PrintContent == 8 || PrintContent == 16)
        return;
    TCanvas& canvas = printer_.Canvas();
    const TPageMetrics& m = metrics_;
    canvas.Font = HeaderFont;
    canvas.Pen = TPen{clBlack, 1};
    canvas.Brush.Style = bsClear;
    const int textWidth = m.RightX - m.LeftX;
    // A long person's name or footer setting is cut, not drawn beyond the margins.
    const auto fitted = [&](std::string_view text) { return CutToWidth(text, textWidth, WidthsIn(canvas)); };
    const std::string header = fitted(HeaderTitle);
    canvas.TextOut(m.LeftX + (textWidth - canvas.TextWidth(header)) / 2, m.HeaderY, header);
    const int footerTop = m.FooterY - m.HeaderLine;
    canvas.TextOut(m.LeftX, footerTop, fitted(FooterLeft));
    const std::string footer = fitted(FooterText);
    canvas.TextOut(m.LeftX + (textWidth - canvas.TextWidth(footer)) / 2, footerTop, footer);
    const std::string pageText = PageWord + std::to_string(CurrentPage);
    canvas.TextOut(m.RightX - canvas.TextWidth(pageText), footerTop, pageText);
    canvas.Pen = TPen{TColor(settings_.PageLineColor), 3};
    DrawLine(canvas, m.LeftX, m.HeaderY + m.HeaderLine, m.RightX, m.HeaderY + m.HeaderLine);
    DrawLine(canvas, m.LeftX, footerTop, m.RightX, footerTop);
    canvas.Pen = TPen{clBlack, 1};
    if (ShowLayoutFrame)
        DrawLayoutFrame();
}

// Outlines the page, ticks each margin line at the paper edges and frames every column.
// TCanvasStateScope puts the canvas settings back afterwards.
void TKivPrinter::DrawLayoutFrame() {
    TCanvas& canvas = printer_.Canvas();
    const TCanvasStateScope restore(canvas);
    const TPageMetrics& m = metrics_;
    canvas.Brush.Style = bsClear;
    canvas.Pen = TPen{clBlue, 1};
    canvas.Rectangle(0, 0, m.PageWidth - 1, m.PageHeight - 2);
    canvas.Pen = TPen{clBlack, 3};
    for (const int y : {m.HeaderY, m.TopY, m.BottomY, m.FooterY}) {
        DrawLine(canvas, 0, y, m.Tick, y);
        DrawLine(canvas, m.PageWidth - m.Tick, y, m.PageWidth, y);
    }
    for (const int x : {m.LeftX, m.RightX}) {
        DrawLine(canvas, x, 0, x, m.Tick);
        DrawLine(canvas, x, m.PageHeight - m.Tick, x, m.PageHeight);
    }
    canvas.Pen = TPen{clBlue, 1};
    for (int column = 0; column < Columns; ++column) {
        const int left = ColumnLeft(column);
        canvas.Rectangle(left, m.TopY, left + m.ColumnWidth, m.BottomY);
    }
}

// Prints a one-page sample of the current layout: the range is fixed to page 1, the frame and one
// sample chapter are drawn, and there is no cancel flag.
bool TKivPrinter::PrintLayoutSample() {
    if (!CheckReady())
        return false;
    FromPage = 1;
    ToPage = 1;
    PageWord = Token(PageToken);
    HeaderTitle = LayoutSampleTitle;
    FooterText = settings_.FooterText;
    printer_.SetTitle(HeaderTitle);
    const DocumentScope document(*this);
    PageMetrics();
    SetPage(1);
    DrawLayoutFrame();
    if (Tables) {
        std::string attitude;
        TMemoryStream text;
        Tables->GetChapter(nullptr, "09", "12", "01", "10", attitude, text);
        if (text.Size() > 0)
            PrintTitledText(Token(SampleTitleToken), attitude, text.View());
    }
    // Called without the PagePending check used by the other jobs, so header and footer appear
    // even when the chapter is missing.
    PrintHeaderFooter();
    return true;
}

void TKivPrinter::SetPage(int n) {
    CurrentPage = n;
    SetStatus(Token(PrintingToken) + Token(PageToken) + std::to_string(n));
}

// A sink lent by a job takes precedence. Otherwise the label is repainted only when its caption
// changes.
void TKivPrinter::SetStatus(std::string_view text) {
    if (statusSink_) {
        statusSink_(text);
        return;
    }
    if (!StatusLabel || StatusLabel->Caption() == text)
        return;
    StatusLabel->SetCaption(text);
    StatusLabel->Repaint();
}

bool TKivPrinter::JobCancelled() { return cancel_ && IsCancelled(*cancel_); }

void TKivPrinter::AddContents(std::string_view text) {
    ContentsList.Add(std::string(text));
    ContentsPages.push_back(CurrentPage);
}

void TKivPrinter::ClearContents() {
    ContentsList.Clear();
    ContentsPages.clear();
    ContentsIndex = 0;
}

// While the flag is clear, pending application messages are processed. The flag is then read
// again, so a change made while messages are handled counts at once.
bool TKivPrinter::IsCancelled(const bool& cancel) {
    if (!cancel)
        Application->ProcessMessages();
    return cancel;
}
