#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The texts of one language by token number 0..1500, as read from a token file.
//
// A line counts when an "=" stands within its first 10 characters and the characters before it
// are a decimal number 1..1500; its text lies between the first double quote at character
// positions 2..9 and the last double quote of the line. An empty text leaves the token without
// text; a later line with the same number replaces the earlier one; every other line is ignored.
class TTokenTable {
public:
    static constexpr int MaxToken = 1500;

    TTokenTable();

    // Forgets every text.
    void Clear();
    // Reads one line of a token file (without its line break).
    void ParseLine(std::string_view line);
    // Reads every line; returns the number of lines (0 for an empty text).
    int ParseLines(const std::vector<std::string>& lines);

    bool HasText(int n) const;
    // The text of token n; empty when it has none or n lies outside 0..1500.
    const std::string& Text(int n) const;

private:
    std::array<int, MaxToken + 1> index_;  // position in texts_, or -1
    std::vector<std::string> texts_;       // in file order
};

// The lines of a text as a string list reads them: a line ends at CR LF, LF or CR, and a break
// at the very end opens no further line. A UTF-8 byte order mark at the start is dropped.
std::vector<std::string> SplitLines(std::string_view text);
