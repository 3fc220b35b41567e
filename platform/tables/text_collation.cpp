/*
 * Gives every table file one text order that ignores letter case and does not depend on the
 * process locale. Each text is decoded from UTF-8 into code points. A byte that starts no valid
 * sequence is kept as MalformedBase plus the byte. Each code point is uppercased through a fixed
 * C.UTF-8 locale, and the results are then compared, gathered into a sort key, or encoded back to
 * UTF-8. CompareTextNoCase, TextSortKey, UpperCaseText and the SQLite collation callback all go
 * through decode and upperOf, so they fold a text in the same way.
 */
#include "text_collation.h"
#include "text_sort_key.h"

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <sqlite3.h>

namespace {

// Malformed bytes stand for themselves, above every code point.
constexpr char32_t MalformedBase = 0x110000;

// Case mapping from the built-in UTF-8 locale, so that the order of an index never depends on
// the locale the program happens to run in.
locale_t caseLocale() {
    // The locale is made once, on first use. If it cannot be made the value is null, and upperOf
    // then leaves every non-ASCII code point unchanged.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return locale;
}

char32_t upperOf(char32_t c) {
    if (c >= MalformedBase) return c;
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    locale_t locale = caseLocale();
    if (!locale) return c;
    return char32_t(towupper_l(wint_t(c), locale));
}

// One code point; advances i past its bytes.
char32_t decode(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (b < 0x80) {
        ++i;
        return b;
    }
    // A stray continuation byte, or a sequence cut off by the end of the text, yields its lead
    // byte alone and moves on by one byte. For example, "\xC3" at the end gives 0x1100C3.
    if (b < 0xC0 || i + extra >= s.size()) {
        ++i;
        return MalformedBase + b;
    }
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(i + k);
        // Only the lead byte is consumed on a bad continuation byte, so the byte that follows it
        // is decoded afresh on the next call.
        if ((next & 0xC0) != 0x80) {
            ++i;
            return MalformedBase + b;
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += extra + 1;
    return c;
}

void encode(char32_t c, std::string& out) {
    if (c >= MalformedBase) {
        // A malformed byte goes back out as the same byte, so UpperCaseText keeps invalid input
        // byte for byte.
        out += char(c - MalformedBase);
    } else if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

int collate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return CompareTextNoCase(std::string_view(static_cast<const char*>(a), std::size_t(lengthA)),
                             std::string_view(static_cast<const char*>(b), std::size_t(lengthB)));
}

}  // namespace

int CompareTextNoCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Two ASCII characters, as most of a name is, compare without decoding.
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[j]);
        if (x < 0x80 && y < 0x80) {
            const char32_t ux = upperOf(x), uy = upperOf(y);
            // For example, 'a' against 'B' compares 'A' with 'B', so "abc" sorts before "B".
            if (ux != uy) return ux < uy ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        char32_t ca = upperOf(decode(a, i));
        char32_t cb = upperOf(decode(b, j));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter one sorts first: "ab" comes before
    // "abc".
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

std::u32string TextSortKey(std::string_view text) {
    std::u32string key;
    key.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) key += upperOf(decode(text, i));
    return key;
}

std::string UpperCaseText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) encode(upperOf(decode(text, i)), out);
    return out;
}

void RegisterTextCollation(sqlite3* db) {
    // With SQLITE_UTF8, SQLite hands the callback UTF-8 bytes with their byte lengths. No user
    // data is registered.
    sqlite3_create_collation(db, TextCollationName, SQLITE_UTF8, nullptr, collate);
}
