/*
 * Converts values into the storage form of a table field's type before they are bound to SQLite
 * statement slots. Integer texts are parsed, texts are cut to the field's character count, and
 * blobs are bound as raw bytes. BindFieldKey reuses BindFieldValue with no size, so a key can
 * still match a stored text that is longer than the field.
 */
#include "field_binding.h"

#include <charconv>
#include <sqlite3.h>

#include "exceptions.h"

long long ParseFieldInteger(const std::string& text) {
    std::string_view s = text;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // Only spaces are trimmed. from_chars takes no plus sign, so it is dropped here, while a minus
    // stays for from_chars: " +42 " gives 42, and "4 2" fails because parsing stops at the blank.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size())
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

std::string CutToFieldSize(std::string_view text, int maxChars) {
    std::size_t i = 0;
    // Counts characters by lead bytes: each step takes one byte and skips the continuation bytes
    // (10xxxxxx) after it, so maxChars 2 on "aé b" keeps "aé", which is 3 bytes; maxChars 0 or
    // less keeps nothing.
    for (int n = 0; i < text.size() && n < maxChars; ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return std::string(text.substr(0, i));
}

void BindFieldValue(sqlite3_stmt* stmt, int slot, TFieldType type, int size, const TValue& value) {
    if (value.isNull()) {
        sqlite3_bind_null(stmt, slot);
    } else if (type == TFieldType::Integer || type == TFieldType::Boolean) {
        // An Integer value binds as it is; a text is parsed, so "yes" for a Boolean field raises
        // EConvertError.
        sqlite3_bind_int64(stmt, slot, value.kind() == TValue::Kind::Integer ? value.integer() : ParseFieldInteger(value.text()));
    } else if (type == TFieldType::Blob) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the local text may go away after the
        // call.
        sqlite3_bind_blob(stmt, slot, value.text().data(), int(value.text().size()), SQLITE_TRANSIENT);
    } else {
        std::string text = value.kind() == TValue::Kind::Integer ? std::to_string(value.integer()) : value.text();
        if (size > 0) text = CutToFieldSize(text, size);
        sqlite3_bind_text(stmt, slot, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
}

bool BindFieldKey(sqlite3_stmt* stmt, int slot, TFieldType type, int size, const TValue& value) {
    // Size 0 binds the whole text. The answer is true only for a text value in a text-typed field
    // whose cut form would be shorter.
    BindFieldValue(stmt, slot, type, 0, value);
    const bool text = type != TFieldType::Integer && type != TFieldType::Boolean && type != TFieldType::Blob;
    return text && size > 0 && value.kind() == TValue::Kind::Text &&
           CutToFieldSize(value.text(), size).size() != value.text().size();
}

std::string SqlName(std::string_view identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        // Doubles inner quotes: my"col gives "my""col".
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}
