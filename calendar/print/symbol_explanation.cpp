/*
 * Prints the symbol explanation page from a help record. Its first line is the title and contents
 * entry. The remaining tab-separated lines are printed in aligned columns, whose start positions
 * are measured over all those lines before any is drawn. A first field of at most two characters
 * is drawn in the symbol font, as the glyph its code names, or as itself when it names none.
 */
#include "kiv_printer.h"

#include <algorithm>
#include <array>

#include "canvas.h"
#include "interpretation.h"
#include "language.h"
#include "language_tokens.h"
#include "printer.h"
#include "string_list.h"
#include "symbol_font.h"
#include "utf8_text.h"

namespace {

constexpr int SymbolHelpRecord = 11001;
constexpr int MaxSymbolFields = 11;
constexpr std::size_t MaxSymbolCodeCharacters = 2;
constexpr const char* FieldGap = "   ";

// The glyph that a symbol code names: "$" and a step ("0" to "<" for steps 0 to 12), "@" and a
// sign or "§" and a planet ("1" to "<" for 1 to 12); nothing for any other text.
std::optional<TGlyphCode> SymbolCodeGlyph(std::string_view code) {
    // Maps the code's last character to an offset from `from`. For example, "$3" gives step 3,
    // "@1" passes 0 and "@<" passes 11.
    const auto last = [&](char from, char to) -> std::optional<int> {
        const char c = code.back();
        if (c < from || c > to)
            return std::nullopt;
        return c - from;
    };
    if (code.size() == 2 && code[0] == '$')
        if (const auto step = last('0', '<'))
            return TLanguageTexts::GetAspectGlyph(*step);
    if (code.size() == 2 && code[0] == '@')
        if (const auto sign = last('1', '<'))
            return TLanguageTexts::GetSignGlyph(*sign);
    // The size test counts bytes, so "§" followed by one character makes three.
    if (code.size() == 3 && code.starts_with("§"))
        if (const auto planet = last('1', '<'))
            return TLanguageTexts::GetPlanetGlyph(*planet);
    return std::nullopt;
}

} // namespace

void TKivPrinter::PrintSymbolExplanation() {
    NewPage();
    if (Interpretation && Interpretation->Interptype() == itNone)
        CurrentPage = FirstTextPage();
    HeaderTitle = Token(Tok::SymbolExplanation);
    const LayoutScope layout(*this);
    Columns = 1;
    metrics_.ColumnWidth = metrics_.RightX - metrics_.LeftX;

    TStringList lines;
    lines.SetText(HelpText(SymbolHelpRecord));
    if (lines.Count() == 0)
        return;
    AddContents(lines[0]);
    PrintMainTitle(lines[0]);

    TCanvas& canvas = printer_.Canvas();
    canvas.Font = BodyFont;
    std::array<int, MaxSymbolFields> starts{};
    std::array<int, MaxSymbolFields> widths{};
    // Every line below the title sets the tab stops, the heading too: "Symbol" is wider than
    // the codes under it.
    for (int i = 1; i < lines.Count(); ++i) {
        // Each measured width includes `FieldGap`, which keeps the columns apart.
        const int fields = std::min(TabCount(lines[i]), MaxSymbolFields);
        for (int k = 0; k < fields; ++k)
            widths[std::size_t(k)] =
                std::max(widths[std::size_t(k)], canvas.TextWidth(TextField(lines[i], k) + FieldGap));
    }
    // Field starts accumulate the widths: widths 40, 120 and 90 give starts 0, 40 and 160.
    for (int k = 1; k < MaxSymbolFields; ++k)
        starts[std::size_t(k)] = starts[std::size_t(k - 1)] + widths[std::size_t(k - 1)];

    for (int i = 1; i < lines.Count(); ++i) {
        PrintSymbolLine(lines[i], starts);
        y_ += metrics_.BodyLine;
        // A new column starts once less than one body line remains above the bottom.
        if (metrics_.BottomY - y_ < metrics_.BodyLine)
            NewColumn();
    }
}

void TKivPrinter::PrintSymbolLine(std::string_view line, std::span<const int> starts) {
    TCanvas& canvas = printer_.Canvas();
    // A line has one more field than tabs, capped at the number of start positions.
    const int fields = std::min(TabCount(line) + 1, int(starts.size()));
    for (int k = 0; k < fields; ++k) {
        const std::string field = TextField(line, k);
        if (field.empty())
            continue;
        const int x = ColumnLeft(column_) + starts[std::size_t(k)];
        canvas.Font = BodyFont;
        // `MaxSymbolCodeCharacters` counts characters rather than bytes, so a three-byte code such
        // as "§1" still takes this path.
        if (k == 0 && CountCharacters(field) <= MaxSymbolCodeCharacters) {
            canvas.Font.Name = std::string(SymbolFontName);
            canvas.Font.Charset = 1;
            const std::optional<TGlyphCode> glyph = SymbolCodeGlyph(field);
            StartPageIfNeeded();
            DrawInRange(x, y_, glyph ? GlyphText(*glyph) : field);
            MarkOutput();
            continue;
        }
        TextOutAt(x, y_, field);
    }
    // The body font is restored so that text printed after this line is not drawn in the symbol
    // font.
    canvas.Font = BodyFont;
}
