/*
 * Parses a token file's lines into texts by token number. ParseLine accepts only lines of the
 * header's shape and appends each text to texts_, pointing index_ at it. A repeated number only
 * repoints its index entry. SplitLines cuts a whole file into the lines that ParseLines takes.
 */
#include "token_table.h"

#include <charconv>

namespace {

constexpr std::size_t NumberField = 10;   // the "=" must stand within the first 10 characters
constexpr std::size_t FirstQuoteFrom = 2; // the opening quote stands at character 2..9
constexpr std::size_t FirstQuoteTo = 9;

// UTF-8 continuation bytes (10xxxxxx) start no character, so positions count characters, not
// bytes.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The byte offset of the first double quote at character positions from..to (1-based), or npos.
std::size_t FindOpeningQuote(std::string_view line) {
    std::size_t position = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!StartsCharacter(line[i])) continue;
        ++position;
        // The search stops after character 9.
        if (position > FirstQuoteTo) break;
        if (position >= FirstQuoteFrom && line[i] == '"') return i;
    }
    return std::string_view::npos;
}

} // namespace

TTokenTable::TTokenTable() { index_.fill(-1); }

void TTokenTable::Clear() {
    index_.fill(-1);
    texts_.clear();
}

void TTokenTable::ParseLine(std::string_view line) {
    // Digits are single bytes, so the number field can be searched bytewise.
    const std::size_t equals = line.substr(0, NumberField).find('=');
    // An "=" at byte 0 leaves no digits before it.
    if (equals == std::string_view::npos || equals == 0) return;
    int number = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + equals, number);
    // from_chars must consume every byte up to the "=". A leading "+" or a blank makes the line
    // count as no token.
    if (error != std::errc() || end != line.data() + equals) return;
    if (number < 1 || number > MaxToken) return;

    const std::size_t open = FindOpeningQuote(line);
    if (open == std::string_view::npos) return;
    // If the last quote is the opening one, the line holds a single quote and no text.
    const std::size_t close = line.rfind('"');
    if (close == open) return;

    const std::string_view text = line.substr(open + 1, close - open - 1);
    if (text.empty()) return;
    // An earlier text of the same number stays in texts_ but can no longer be reached.
    index_[number] = static_cast<int>(texts_.size());
    texts_.emplace_back(text);
}

int TTokenTable::ParseLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) ParseLine(line);
    return static_cast<int>(lines.size());
}

bool TTokenTable::HasText(int n) const { return n >= 0 && n <= MaxToken && index_[n] >= 0; }

const std::string& TTokenTable::Text(int n) const {
    static const std::string empty;
    // Absent tokens get a reference to a static empty string, so the reference outlives the call.
    return HasText(n) ? texts_[index_[n]] : empty;
}

std::vector<std::string> SplitLines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // CR LF counts as one break, not two.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Trailing text without a break becomes the last line; a break at the very end adds none.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}
