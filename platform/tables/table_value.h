#pragma once

#include <string>
#include <string_view>

// One field value as the table layer passes it: null, an integer or a text (memo and blob
// contents are texts of bytes). Booleans travel as the integers 1 and 0.
class TValue {
public:
    enum class Kind { Null, Integer, Text };

    TValue() = default;
    TValue(int value) : kind_(Kind::Integer), integer_(value) {}
    TValue(long long value) : kind_(Kind::Integer), integer_(value) {}
    TValue(bool value) : kind_(Kind::Integer), integer_(value ? 1 : 0) {}
    TValue(const char* value) : kind_(Kind::Text), text_(value) {}
    TValue(std::string value) : kind_(Kind::Text), text_(std::move(value)) {}
    TValue(std::string_view value) : kind_(Kind::Text), text_(value) {}

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    long long integer() const { return integer_; }
    const std::string& text() const { return text_; }

private:
    Kind kind_ = Kind::Null;
    long long integer_ = 0;
    std::string text_;
};
