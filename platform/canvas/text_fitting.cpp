/*
 * Fits UTF-8 text into a width in dots, measured by the caller's TTextWidth. WrapToWidth breaks it
 * into lines, and CutToWidth shortens one line with "...". Both grow candidate prefixes through
 * FittingPrefix one whole UTF-8 character at a time, so a cut never splits a character.
 */
#include "text_fitting.h"

#include "canvas.h"
#include "utf8_text.h"

namespace {

constexpr std::string_view Ellipsis = "...";

// The bytes of the longest run of text's first characters, at least one, for which fits holds.
std::size_t FittingPrefix(std::string_view text, const std::function<bool(std::string_view)>& fits) {
    // The first character is taken untested. For "abc" where two characters fit: cut 1, then "ab"
    // fits so cut 2, then "abc" fails and 2 is returned.
    std::size_t cut = Utf8CharacterLength(text, 0);
    for (std::size_t next = cut; next < text.size(); next += Utf8CharacterLength(text, next)) {
        const std::size_t longer = next + Utf8CharacterLength(text, next);
        if (!fits(text.substr(0, longer)))
            break;
        cut = longer;
    }
    return cut;
}

} // namespace

TTextWidth WidthsIn(const TCanvas& canvas) {
    // The canvas is captured by reference and must outlive the returned function.
    return [&canvas](std::string_view text) { return canvas.TextWidth(text); };
}

std::vector<std::string> WrapToWidth(std::string_view text, int width, const TTextWidth& measure) {
    if (measure(text) <= width)
        return {std::string(text)};
    const auto fits = [&](std::string_view part) { return measure(part) <= width; };
    std::vector<std::string> lines;
    std::string line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        std::string_view word = text.substr(pos, end - pos);
        // After the last word, end equals size, so pos becomes size + 1 and the loop ends.
        // Consecutive blanks give empty words, which are skipped, so runs of blanks collapse to
        // one.
        pos = end + 1;
        if (word.empty())
            continue;
        const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.empty())
            lines.push_back(std::move(line));
        line.clear();
        // Each too-wide piece gets a line of its own; the fitting tail starts the next line.
        while (!word.empty() && !fits(word)) {
            const std::size_t cut = FittingPrefix(word, fits);
            lines.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        line = std::string(word);
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

std::string CutToWidth(std::string_view text, int width, const TTextWidth& measure) {
    if (text.empty() || measure(text) <= width)
        return std::string(text);
    const auto fits = [&](std::string_view part) {
        return measure(std::string(part) + std::string(Ellipsis)) <= width;
    };
    if (!fits({}))
        return {};
    const std::size_t cut = FittingPrefix(text, fits);
    // FittingPrefix keeps one character even when it fails; if that character plus "..." is too
    // wide, only "..." is returned.
    return std::string(text.substr(0, fits(text.substr(0, cut)) ? cut : 0)) + std::string(Ellipsis);
}
