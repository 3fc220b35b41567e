/*
 * Prints the wheel page of a horoscope. PrintWheelPage sets up the page and canvas, then draws
 * each visible box of the print settings into a rectangle placed in millimetres from the page
 * origin. Each box method splits its rectangle into equal cells with Edge, draws the inner lines,
 * and fills the cells with text or glyphs through helpers that first shrink a text and then cut it
 * to fit its cell. The houses and planets boxes share one 12-row table drawer and differ only in
 * column edges and cell texts. Fonts switch between body and symbol font per cell, and
 * PrintWheelPage puts font, pen and brush back after each box.
 */
#include "kiv_printer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "astro_utils.h"
#include "canvas.h"
#include "horoscope.h"
#include "kiv_setup.h"
#include "language.h"
#include "language_tokens.h"
#include "printer.h"
#include "symbol_font.h"
#include "text_fitting.h"
#include "utf8_text.h"
#include "wheel.h"

namespace {

// Width in characters of one slot of the WeekdayNames token; day d starts after 10*(d-1)
// characters.
constexpr int WeekdayCharacters = 10;
// One row per symbol index 0..37 of the symbol box.
constexpr int SymbolRows = 38;
// One row per house cusp or per planet.
constexpr int TableRows = 12;
// The aspect grid is 15 by 15: row 0 and column 0 hold the glyphs of points 1..14, so only 14
// points have a cell.
constexpr int AspectCells = 15;

// The edge i of n equal parts of length: truncated, as every box measure.
int Edge(int length, int i, int n) { return int(std::int64_t(length) * i / n); }

void DrawLine(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// The text as it fits width: in the canvas's font, or where that is too wide in a smaller one down
// to four fifths of its height, and where even that is too wide cut with "...". A long name would
// run over its neighbours; a birth time or a symbol name a little too wide keeps its last characters.
// Leaves the font to draw it in on the canvas.
std::string FitToCell(TCanvas& canvas, std::string_view text, int width) {
    const int height = canvas.Font.Height();
    // Integer division truncates: a height of 21 may shrink to 16, not 16.8.
    const int smallest = height * 4 / 5;
    // Each pass guesses the height in proportion to the excess, lowers it by at least one unit and
    // never below smallest, so the loop ends; e.g. height 20, smallest 16, text 110 wide in a
    // 100-wide cell: h = max(16, min(19, 20*100/110 = 18)) = 18, then the text is measured again.
    for (int h = height, w = canvas.TextWidth(text); w > width && h > smallest; w = canvas.TextWidth(text)) {
        h = std::max(smallest, std::min(h - 1, int(std::int64_t(h) * width / w)));
        canvas.Font.SetHeight(h);
    }
    // CutToWidth removes whatever is still too wide, measured with the height the loop left on the
    // canvas.
    return CutToWidth(text, width, WidthsIn(canvas));
}

void DrawCentred(TCanvas& canvas, const TRect& cell, std::string_view text) {
    // Constructed before FitToCell changes the font height, so that change falls inside its scope.
    const TCanvasStateScope restore(canvas);
    const std::string shown = FitToCell(canvas, text, cell.Width());
    // Nothing to measure or draw for an empty text.
    if (shown.empty())
        return;
    const TSize size = canvas.TextExtent(shown);
    canvas.TextOut(cell.Left + (cell.Width() - size.cx) / 2, cell.Top + (cell.Height() - size.cy) / 2, shown);
}

// Right-aligned one dot inside the cell's right edge, vertically centred.
void DrawRightAligned(TCanvas& canvas, const TRect& cell, std::string_view text) {
    const TCanvasStateScope restore(canvas);
    // One less than the cell width, so the text can end at Right - 1.
    const std::string shown = FitToCell(canvas, text, cell.Width() - 1);
    const TSize size = canvas.TextExtent(shown);
    canvas.TextOut(cell.Right - 1 - size.cx, cell.Top + (cell.Height() - size.cy) / 2, shown);
}

// From the cell's left edge, vertically centred.
void DrawLeftAligned(TCanvas& canvas, const TRect& cell, std::string_view text) {
    const TCanvasStateScope restore(canvas);
    const std::string shown = FitToCell(canvas, text, cell.Width());
    canvas.TextOut(cell.Left, cell.Top + (cell.Height() - canvas.TextHeight(shown)) / 2, shown);
}

// Lines between the rows and at the inner column edges of a table of equal rows.
void DrawTableLines(TCanvas& canvas, const TRect& box, int rows, std::span<const int> innerColumns) {
    // Only the lines between rows; the outer frame is the rectangle PrintWheelPage draws around
    // each box.
    for (int r = 1; r < rows; ++r) {
        const int y = box.Top + Edge(box.Height(), r, rows);
        DrawLine(canvas, box.Left, y, box.Right, y);
    }
    for (const int x : innerColumns)
        DrawLine(canvas, x, box.Top, x, box.Bottom);
}

// The % 12 turns the sign 12 that InSign gives for exactly 360 into the glyph of sign 0.
std::string SignGlyph(int sign) { return GlyphText(TLanguageTexts::GetSignGlyph(sign % 12)); }

// The degrees within the sign of a D.MM longitude, and the sign 0..11 (12 at exactly 360).
struct SignDegrees {
    int sign;
    std::string degrees;
};
SignDegrees InSign(double longitude) {
    // E.g. 45.30 gives sign 1 and degrees 15.30; the minutes after the point pass through the
    // subtraction unchanged.
    const int sign = int(std::trunc(longitude / 30));
    // The trailing blank leaves a space between the right-aligned figures and the column line.
    return {sign, FormatTwoDecimals(longitude - 30.0 * sign) + " "};
}

// The 12-row position table of the houses and planets boxes: edges in parts of the width, the
// cells of each row as texts; column 1 holds the degrees, in the smaller font.
void DrawPositionTable(TCanvas& canvas, const TRect& box, std::span<const int> edges, int parts,
                       const std::function<std::string(int row, int column)>& text) {
    std::vector<int> xs;
    for (const int e : edges)
        xs.push_back(box.Left + Edge(box.Width(), e, parts));
    // The first and last edges are the box's own sides, which the frame already draws, so edges
    // needs at least two entries.
    DrawTableLines(canvas, box, TableRows, std::span(xs).subspan(1, xs.size() - 2));
    const int columns = int(xs.size()) - 1;
    for (int row = 0; row < TableRows; ++row) {
        const int top = box.Top + Edge(box.Height(), row, TableRows);
        const int bottom = box.Top + Edge(box.Height(), row + 1, TableRows);
        for (int c = 0; c < columns; ++c) {
            const TRect cell{xs[std::size_t(c)], top, xs[std::size_t(c + 1)], bottom};
            const bool degrees = c == 1;
            // Set per cell, since the degrees column uses a smaller height; e.g. a box 360 high
            // has rows of 30, degrees at 15 and other cells at 20.
            canvas.Font.SetHeight(box.Height() / (degrees ? 24 : 18));
            if (degrees)
                DrawRightAligned(canvas, cell, text(row, c));
            else
                DrawCentred(canvas, cell, text(row, c));
        }
    }
}

} // namespace

TRect TKivPrinter::BoxRect(const TPrintBoxRec& box) const {
    // Box position and size are in millimetres; MmAcross and MmDown turn them into device units
    // from the page's top-left.
    const int left = metrics_.LeftX + MmAcross(box.X);
    const int top = metrics_.TopY + MmDown(box.Y);
    return {left, top, left + MmAcross(box.Width), top + MmDown(box.Height)};
}

void TKivPrinter::PrintWheelPage() {
    // Page 2 when bit value 4 of PrintContent is set, otherwise page 1.
    SetPage(PrintContent & 4 ? 2 : 1);
    PagePending = false;
    // The contents entry is added before the range check, so the contents list this page even when
    // it is not printed.
    AddContents(Token(Tok::WheelPageContents));
    if (!PageInRange())
        return;
    TCanvas& canvas = printer_.Canvas();
    // Defaults for the first box; after each box the loop sets pen and brush back to these.
    canvas.Pen = TPen{clBlack, 1};
    canvas.Brush.Style = bsClear;
    canvas.Font = TFont();
    canvas.Font.Name = std::string(SymbolFontName);
    canvas.Font.Color = clBlack;

    const TPrintBoxes& boxes = settings_.PrintBoxes;
    // Drawn in this order, so where boxes overlap a later box is drawn over an earlier one.
    const std::pair<const TPrintBoxRec*, void (TKivPrinter::*)(const TRect&)> parts[] = {
        {&boxes.Wheel, &TKivPrinter::DrawWheelBox},     {&boxes.Information, &TKivPrinter::DrawInformationBox},
        {&boxes.Symbol, &TKivPrinter::DrawSymbolBox},   {&boxes.Houses, &TKivPrinter::DrawHousesBox},
        {&boxes.Aspects, &TKivPrinter::DrawAspectsBox}, {&boxes.Planets, &TKivPrinter::DrawPlanetsBox},
    };
    for (const auto& [box, draw] : parts) {
        if (!box->Visible)
            continue;
        const TRect rect = BoxRect(*box);
        // Saved per box because the box methods change font name, height and charset.
        const TFont font = canvas.Font;
        // The wheel box goes unframed only when a picture will fill it; an empty wheel box still
        // gets its frame.
        if (box != &boxes.Wheel || !Wheel)
            canvas.Rectangle(rect);
        (this->*draw)(rect);
        canvas.Font = font;
        canvas.Pen = TPen{clBlack, 1};
        canvas.Brush.Style = bsClear;
    }
}

void TKivPrinter::DrawWheelBox(const TRect& box) {
    if (Wheel)
        printer_.Canvas().StretchDraw(box, Wheel->Picture());
}

void TKivPrinter::UseTextFont(int height) {
    TCanvas& canvas = printer_.Canvas();
    // Names and places in the symbol font would turn some of their characters into glyphs.
    canvas.Font.Name = BodyFont.Name;
    canvas.Font.SetHeight(height);
    // Without a Language the charset keeps whatever value it had.
    if (Language)
        canvas.Font.Charset = std::uint8_t(Language->Charset());
}

void TKivPrinter::UseSymbolFont(int height) {
    TCanvas& canvas = printer_.Canvas();
    canvas.Font.Name = std::string(SymbolFontName);
    canvas.Font.SetHeight(height);
    // A fixed charset whatever the language, unlike UseTextFont.
    canvas.Font.Charset = 1;
}

void TKivPrinter::DrawInformationBox(const TRect& box) {
    TCanvas& canvas = printer_.Canvas();
    const int w = box.Width(), h = box.Height();
    const auto x = [&](int i) { return box.Left + Edge(w, i, 4); };
    const auto y = [&](int i) { return box.Top + Edge(h, i, 3); };
    for (int i = 1; i < 4; ++i)
        DrawLine(canvas, x(i), box.Top, x(i), box.Bottom);
    // Row lines start at the second column, so the first column, holding first and last name, has
    // no lines between its rows.
    for (int i = 1; i < 3; ++i)
        DrawLine(canvas, x(1), y(i), box.Right, y(i));
    // Without a horoscope only the grid is printed.
    if (!Horoscope)
        return;
    const THoroscope& hs = *Horoscope;
    // The tiny addend keeps a product that falls just short of a whole number, as floating point
    // can, from truncating to the day before.
    const int yyyymmdd = int(std::trunc(hs.BirthDate() * 10000 + 0.0000001));
    std::string weekday;
    if (Language) {
        // 0 Sunday at the Julian day's noon.
        const int d = int(std::lround(std::floor(JulianDayFromYMD(yyyymmdd, true) + 1.5))) % 7 + 1;
        // Slots of 10 characters, not bytes: "Søndag" takes 11 bytes.
        const std::string days = Token(Tok::WeekdayNames);
        // from is a byte offset found by cutting whole characters, so slot boundaries hold for
        // multibyte names; e.g. d = 3 skips 20 characters.
        const std::size_t from = CutToCharacters(days, std::size_t(WeekdayCharacters * (d - 1))).size();
        weekday = TrimRightBlanks(CutToCharacters(std::string_view(days).substr(from), WeekdayCharacters));
    }
    std::string orbs = settings_.OrbisName + Token(Tok::OrbSetSuffix);
    std::string cells[3][4] = {
        {hs.FirstName(), weekday, Language ? Language->GetHouseSystemName(hs.HouseSystem()) : "", orbs},
        {hs.LastName(), DateTimeText(hs.BirthDate(), hs.BirthTime(), DateFormats),
         Token(Tok::ZonePrefix) + (Language ? Language->FormatZone(hs.ZoneTime()) : ""),
         Token(Tok::SummerTimePrefix) + TLanguageTexts::FormatHours(hs.SummerTime())},
        {"", hs.PlaceName(), hs.StateName(),
         Language ? Language->FormatLatitude(hs.Latitude()) + " " + Language->FormatLongitude(hs.Longitude()) : ""},
    };
    // One height for every cell, from the box width: a box 700 wide gives 20, and FitToCell
    // shrinks it per cell where needed.
    UseTextFont(w / 35);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            DrawCentred(canvas, {x(c), y(r), x(c + 1), y(r + 1)}, cells[r][c]);
}

void TKivPrinter::DrawSymbolBox(const TRect& box) {
    TCanvas& canvas = printer_.Canvas();
    const int w = box.Width(), h = box.Height();
    // The glyph column takes 7/22 of the width, the names the rest.
    const int line = box.Left + Edge(w, 7, 22);
    const int columns[] = {line};
    DrawTableLines(canvas, box, SymbolRows, columns);
    for (int i = 0; i < SymbolRows; ++i) {
        const int top = box.Top + Edge(h, i, SymbolRows);
        const int bottom = box.Top + Edge(h, i + 1, SymbolRows);
        // Set on each row because the previous row's name switched to the text font; e.g. h = 1140
        // gives rows of 30, glyphs of height 20 and names of height 15.
        UseSymbolFont(h / 57);
        DrawCentred(canvas, {box.Left, top, line, bottom}, GlyphText(TLanguageTexts::GetSymbolGlyph(i)));
        // Without a language only the glyph column is filled.
        if (!Language)
            continue;
        UseTextFont(h / 76);
        // The leading blank keeps the name off the column line.
        DrawLeftAligned(canvas, {line, top, box.Right, bottom}, " " + Language->GetSymbolName(i));
    }
}

void TKivPrinter::DrawHousesBox(const TRect& box) {
    static constexpr int Edges[] = {0, 7, 16, 23};
    // Sets font name and charset; DrawPositionTable sets the heights per cell. The columns are
    // label, degrees and sign glyph, in widths 7:9:7 of 23 parts.
    UseSymbolFont(box.Height() / 18);
    DrawPositionTable(printer_.Canvas(), box, Edges, 23, [this](int row, int column) -> std::string {
        // Without a horoscope the cells stay empty but the grid is still drawn.
        if (!Horoscope)
            return {};
        // Row r shows cusp r + 1, cusps 1..12.
        const SignDegrees position = InSign(Horoscope->GetCuspPos(row + 1));
        switch (column) {
        case 0: return TLanguageTexts::GetCuspLabel(row + 1);
        case 1: return position.degrees;
        default: return SignGlyph(position.sign);
        }
    });
}

void TKivPrinter::DrawPlanetsBox(const TRect& box) {
    // Columns: planet glyph, degrees, sign glyph, retrograde mark and house, in widths 7:9:7:7:7
    // of 37 parts.
    static constexpr int Edges[] = {0, 7, 16, 23, 30, 37};
    UseSymbolFont(box.Height() / 18);
    DrawPositionTable(printer_.Canvas(), box, Edges, 37, [this](int row, int column) -> std::string {
        if (!Horoscope)
            return {};
        // Position and retrograde take planet numbers 1..12, while the glyph and the house take
        // the row index 0..11.
        const int planet = row + 1;
        const SignDegrees position = InSign(Horoscope->GetPlanetPos(planet));
        switch (column) {
        case 0: return GlyphText(TLanguageTexts::GetPlanetGlyph(row));
        case 1: return position.degrees;
        case 2: return SignGlyph(position.sign);
        case 3: return Horoscope->GetRetrograde(planet) ? GlyphText(RetrogradeGlyph) : std::string();
        default: return std::to_string(Horoscope->GetPlanetHouse(TPlanet(row)));
        }
    });
}

void TKivPrinter::DrawAspectsBox(const TRect& box) {
    TCanvas& canvas = printer_.Canvas();
    const int w = box.Width(), h = box.Height();
    const auto x = [&](int i) { return box.Left + Edge(w, i, AspectCells); };
    const auto y = [&](int i) { return box.Top + Edge(h, i, AspectCells); };
    for (int i = 1; i < AspectCells; ++i) {
        DrawLine(canvas, x(i), box.Top, x(i), box.Bottom);
        DrawLine(canvas, box.Left, y(i), box.Right, y(i));
    }
    UseSymbolFont(h / 24);
    // Point p heads column p in row 0 and row p in column 0; cell (0,0) stays empty.
    for (int p = 1; p < AspectCells; ++p) {
        const std::string glyph = GlyphText(TLanguageTexts::GetPointGlyph(p));
        DrawCentred(canvas, {x(p), y(0), x(p + 1), y(1)}, glyph);
        DrawCentred(canvas, {x(0), y(p), x(1), y(p + 1)}, glyph);
    }
    if (!Horoscope)
        return;
    // Aspects are numbered from 1 and read until GetAspect answers false; two aspects of the same
    // pair draw into the same cell.
    for (int k = 1;; ++k) {
        int a = 0, b = 0, step = 0;
        double deviation = 0;
        if (!Horoscope->GetAspect(k, a, b, step, deviation))
            break;
        // Puts each aspect above the diagonal, with the lower point as row and the higher as
        // column: a pair (5, 2) goes to row 2, column 5.
        if (a > b)
            std::swap(a, b);
        // Points outside 1..14 have no row or column in the grid.
        if (a < 1 || b >= AspectCells)
            continue;
        const int top = y(a), bottom = y(a + 1);
        // The glyph takes the top two thirds of the cell and the deviation the rest; a row 30 high
        // gives 20 and 10.
        const int glyphBottom = top + (bottom - top) * 2 / 3;
        UseSymbolFont((bottom - top) * 2 / 3);
        DrawCentred(canvas, {x(b), top, x(b + 1), glyphBottom},
                    GlyphText(TLanguageTexts::GetAspectGlyph(step)));
        UseTextFont(bottom - glyphBottom);
        DrawCentred(canvas, {x(b), glyphBottom, x(b + 1), bottom},
                    FormatTwoDecimals(DecimalToDegMin(deviation / 60)));
    }
}
