/*
 * Converts the window placement, print box and font records to and from the comma-separated texts
 * of the settings file. Each reader splits its fields with SplitIntegers and checks the ranges
 * that keep a restored window, preview or font usable. On any failure it returns the caller's
 * fallback whole, never a partly read record. All three writers join their numbers with
 * JoinIntegers, so the field counts match what the readers expect. FitPlacement is a separate step
 * that moves a read placement onto the current desktop.
 */
#include "layout_records.h"

#include <array>
#include <optional>

#include "astro_utils.h"

namespace {

// The integers of exactly N comma-separated fields; nothing when the count differs.
template <std::size_t N>
std::optional<std::array<int, N>> SplitIntegers(std::string_view text) {
    std::array<int, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t comma = text.find(',');
        // A missing comma must coincide with the last field. A missing comma earlier means too few
        // fields, and a comma at the last field means too many. For example, "1,2,3" with N = 2
        // finds a comma at i = 1, so it gives nothing.
        if ((comma == std::string_view::npos) != (i + 1 == N)) return std::nullopt;
        // Blanks around each field are dropped before conversion.
        values[i] = StrToIntOrZero(TrimRightBlanks(TrimLeftBlanks(text.substr(0, comma))));
        // On the last field there is no comma, so the text is left as it is.
        if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
    }
    return values;
}

std::string JoinIntegers(std::initializer_list<int> values) {
    std::string text;
    for (int v : values) {
        if (!text.empty()) text += ',';
        text += std::to_string(v);
    }
    return text;
}

} // namespace

std::string PlacementToText(const TWindowPlacementRec& p) {
    if (!p.Valid) return "";
    // The state is written as its integer, so that the reader can check it against
    // wsNormal..wsMaximized.
    return JoinIntegers({p.Left, p.Top, p.Width, p.Height, int(p.WindowState)});
}

TWindowPlacementRec PlacementFromText(std::string_view text, const TWindowPlacementRec& fallback) {
    const auto v = SplitIntegers<5>(text);
    if (!v) return fallback;
    // The binding order follows the written order: Left, Top, Width, Height, State.
    const auto [left, top, width, height, state] = *v;
    // Huge values overflowed the window's rectangle and asked for gigabytes of window.
    if (width < 0 || height < 0) return fallback;
    // Compared both ways: negating the smallest int is undefined.
    for (int value : {left, top, width, height})
        if (value > MaxPlacementCoordinate || value < -MaxPlacementCoordinate) return fallback;
    // A state outside the enumeration becomes wsNormal instead of being cast to a value the
    // enumeration lacks.
    return {.Valid = true,
            .Top = top,
            .Left = left,
            .Width = width,
            .Height = height,
            .WindowState = state >= wsNormal && state <= wsMaximized ? TWindowState(state) : wsNormal};
}

TWindowPlacementRec FitPlacement(TWindowPlacementRec p, const TRect& desktop) {
    // The placement is turned into a rectangle for FitRect and back into a width and height. Valid
    // and WindowState pass through untouched on the copy.
    const TRect fitted = FitRect({p.Left, p.Top, p.Left + p.Width, p.Top + p.Height}, desktop, MinPlacementWidth,
                                 MinPlacementHeight);
    p.Left = fitted.Left;
    p.Top = fitted.Top;
    p.Width = fitted.Width();
    p.Height = fitted.Height();
    return p;
}

std::string PrintBoxToText(const TPrintBoxRec& b) {
    // Visible is written as 1 or 0; the reader takes any value other than 0 as visible.
    return JoinIntegers({b.X, b.Y, b.Width, b.Height, b.Visible ? 1 : 0});
}

TPrintBoxRec PrintBoxFromText(std::string_view text, const TPrintBoxRec& fallback) {
    const auto v = SplitIntegers<5>(text);
    if (!v) return fallback;
    const auto [x, y, width, height, visible] = *v;
    // A box no page holds asked the preview for terabytes of image and printed nothing.
    const auto onPage = [](int value) { return value >= -MaxPrintBoxMillimetres && value <= MaxPrintBoxMillimetres; };
    // Positions may be negative, but a width or height must be at least 1 millimetre.
    const auto extent = [](int value) { return value >= 1 && value <= MaxPrintBoxMillimetres; };
    if (!onPage(x) || !onPage(y) || !extent(width) || !extent(height)) return fallback;
    return {.Visible = visible != 0, .X = x, .Y = y, .Width = width, .Height = height};
}

std::string FontToText(const TFontRec& f) {
    if (!f.Valid) return "";
    // The name stands in quotes so that a comma inside it does not split the fields. The style is
    // cut to its four bits.
    return "\"" + f.Name.str() + "\"," + JoinIntegers({f.Size, f.Color, f.Style & FontStyleBits});
}

TFontRec FontFromText(std::string_view text, const TFontRec& fallback) {
    if (!text.starts_with('"')) return fallback;
    const std::size_t close = text.find('"', 1);
    // The byte right after the closing quote must be a comma. substr of length 1 is empty at the
    // end of the text, so a text ending at the quote gives the fallback.
    if (close == std::string_view::npos || text.substr(close + 1, 1) != ",") return fallback;
    // close + 2 skips the closing quote and its comma.
    const auto v = SplitIntegers<3>(text.substr(close + 2));
    if (!v) return fallback;
    // Size 0 printed invisibly and a huge size drew every character as an empty box.
    const int size = (*v)[0];
    // Negative sizes pass when they lie within MaxFontPoints; only 0 and values beyond the limit
    // are refused.
    if (size == 0 || size > MaxFontPoints || size < -MaxFontPoints) return fallback;
    // The name is the text between the quotes. Style bits above FontStyleBits are dropped again on
    // reading.
    return {.Valid = true,
            .Name = text.substr(1, close - 1),
            .Size = size,
            .Color = (*v)[1],
            .Style = std::uint8_t((*v)[2] & FontStyleBits)};
}
