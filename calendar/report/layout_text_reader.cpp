/*
 * Parses the text form of a form description into a LayoutObject tree by recursive descent over
 * one string_view. Reader keeps a position and a 1-based line counter, and every fault it throws
 * carries that line. ReadRoot reads a single object and accepts nothing after it but blanks.
 * ReadObject loops over properties and nested objects until "end", and ReadValue picks a value
 * reader by the first character. Each reader leaves pos_ just past what it consumed; look-ahead
 * saves pos_ and line_ in a mark and restores them to rewind.
 */
#include "layout_text_reader.h"

#include <cctype>

#include <QString>

#include "same_text.h"

namespace {

// Encodes one code point as UTF-8 through QString; used for the #n characters of strings.
void AppendUtf8(std::string& out, char32_t code) { out += QString::fromUcs4(&code, 1).toStdString(); }

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Gives the value of one hexadecimal digit in either case, or -1. The hex and binary readers use
// the -1 as their stop or error test.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // The whole text must be one object. Spaces, tabs, CR and LF may come before and after it, and
    // anything else after its final "end" is a fault.
    LayoutObject ReadRoot() {
        SkipBlanks();
        LayoutObject root = ReadObject(1);
        SkipBlanks();
        if (!AtEnd())
            Fail("text after the last \"end\"");
        return root;
    }

private:
    // The line reported is the one the reader has reached when it fails, which may be later than
    // the line where the faulty object began.
    [[noreturn]] void Fail(const std::string& what) const { throw ELayoutError(line_, what); }
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    // Only spaces, tabs, CR and LF are skipped, and each LF adds one to line_. No comment syntax
    // is recognised.
    void SkipBlanks() {
        while (!AtEnd()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else {
                break;
            }
        }
    }

    // A name starts with a letter or underscore and goes on through letters, digits and
    // underscores, so in "Font.Name" it stops at the dot.
    std::string ReadName() {
        SkipBlanks();
        if (AtEnd())
            Fail("unexpected end of the file");
        if (!IsNameStart(Peek()))
            Fail("a name was expected");
        const std::size_t start = pos_;
        while (!AtEnd() && IsNameChar(Peek()))
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    // A property name, its parts joined by dots.
    std::string ReadDottedName() {
        std::string name = ReadName();
        while (Peek() == '.') {
            ++pos_;
            name += '.' + ReadName();
        }
        return name;
    }

    void Expect(char c, const std::string& what) {
        SkipBlanks();
        if (AtEnd())
            Fail("unexpected end of the file, " + what + " expected");
        if (Peek() != c)
            Fail(what + " expected");
        ++pos_;
    }

    // The root is read at depth 1, so with MaxLayoutDepth at 32 an object at the 33rd level fails.
    LayoutObject ReadObject(int depth) {
        if (depth > MaxLayoutDepth)
            Fail("objects are nested too deeply (more than " + std::to_string(MaxLayoutDepth) + " levels)");
        LayoutObject object;
        object.line = line_;
        const std::string keyword = ReadName();
        if (!SameText(keyword, "object"))
            Fail("\"object\" expected, found \"" + keyword + "\"");
        object.name = ReadName();
        Expect(':', "\":\"");
        object.className = ReadName();
        while (true) {
            SkipBlanks();
            if (AtEnd())
                Fail("unexpected end of the file, \"end\" of \"" + object.name + "\" expected");
            // The mark lets the loop read the next word and then rewind, so a nested object or a
            // property is read again from its first character. Every word is tested against "end"
            // and "object" first, in any case, so a property cannot have either of those names.
            const std::size_t mark = pos_;
            const int markLine = line_;
            const std::string word = ReadName();
            if (SameText(word, "end"))
                return object;
            if (SameText(word, "object")) {
                pos_ = mark;
                line_ = markLine;
                object.children.push_back(ReadObject(depth + 1));
                continue;
            }
            pos_ = mark;
            LayoutProperty property;
            property.line = line_;
            property.name = ReadDottedName();
            Expect('=', "\"=\" after \"" + property.name + "\"");
            property.value = ReadValue();
            object.properties.push_back(std::move(property));
        }
    }

    // Fail never returns, so the function needs no return statement after its last line.
    LayoutValue ReadValue() {
        SkipBlanks();
        if (AtEnd())
            Fail("unexpected end of the file, a value expected");
        const char c = Peek();
        if (c == '\'' || c == '#')
            return ReadStringValue();
        if (c == '[')
            return ReadSet();
        if (c == '{')
            return ReadBinary();
        if (c == '$')
            return ReadHex();
        if (IsDigit(c) || c == '-' || c == '+')
            return ReadNumber();
        if (IsNameStart(c)) {
            LayoutValue value;
            value.kind = LayoutValue::Identifier;
            value.text = ReadDottedName();
            return value;
        }
        Fail(std::string("a value expected, found \"") + c + "\"");
    }

    // A sign may only come first. After it, digits, dots and e/E are taken greedily, and any dot
    // or e makes the value a float. So "42" is an Integer and "1e5" and "1.5e-3" are Floats.
    // "1.2.3" is scanned whole and fails, because stod uses only "1.2".
    LayoutValue ReadNumber() {
        const std::size_t start = pos_;
        if (Peek() == '-' || Peek() == '+')
            ++pos_;
        if (!IsDigit(Peek()))
            Fail("a number expected");
        bool isFloat = false;
        while (!AtEnd() && (IsDigit(Peek()) || Peek() == '.' || Peek() == 'e' || Peek() == 'E')) {
            if (!IsDigit(Peek())) {
                isFloat = true;
                if ((Peek() == 'e' || Peek() == 'E') && (pos_ + 1 < text_.size()) &&
                    (text_[pos_ + 1] == '-' || text_[pos_ + 1] == '+'))
                    ++pos_;
            }
            ++pos_;
        }
        const std::string digits(text_.substr(start, pos_ - start));
        LayoutValue value;
        try {
            std::size_t used = 0;
            if (isFloat) {
                value.kind = LayoutValue::Float;
                value.number = std::stod(digits, &used);
            } else {
                value.kind = LayoutValue::Integer;
                value.integer = std::stoll(digits, &used);
            }
            if (used != digits.size())
                Fail("\"" + digits + "\" is not a number");
        } catch (const std::logic_error&) {
            Fail("\"" + digits + "\" is not a number");
        }
        return value;
    }

    // Reads at most 16 digits. The value is built unsigned and then cast, so $10 gives 16 and
    // $FFFFFFFFFFFFFFFF gives -1.
    LayoutValue ReadHex() {
        ++pos_;
        LayoutValue value;
        value.kind = LayoutValue::Integer;
        int digits = 0;
        std::uint64_t n = 0;
        while (!AtEnd() && HexDigit(Peek()) >= 0) {
            n = n * 16 + std::uint64_t(HexDigit(Peek()));
            ++pos_;
            if (++digits > 16)
                Fail("hexadecimal number too long");
        }
        if (digits == 0)
            Fail("hexadecimal digits expected after \"$\"");
        value.integer = std::int64_t(n);
        return value;
    }

    // Quoted parts and #n characters side by side, parts joined by "+" across lines.
    LayoutValue ReadStringValue() {
        LayoutValue value;
        value.kind = LayoutValue::String;
        while (true) {
            ReadStringParts(value.text);
            // Blanks and line breaks may come before the "+". Without a "+", the reader rewinds to
            // the end of the last part, so line_ does not move past lines it has not used.
            const std::size_t mark = pos_;
            const int markLine = line_;
            SkipBlanks();
            if (Peek() != '+') {
                pos_ = mark;
                line_ = markLine;
                return value;
            }
            ++pos_;
            SkipBlanks();
            if (Peek() != '\'' && Peek() != '#')
                Fail("a string expected after \"+\"");
        }
    }

    // Reads parts that touch, with no blanks between them: 'ab'#65'c' gives abAc. It returns at
    // the first character that is neither a quote nor "#".
    void ReadStringParts(std::string& out) {
        while (!AtEnd()) {
            if (Peek() == '\'') {
                ++pos_;
                while (true) {
                    if (AtEnd() || Peek() == '\n')
                        Fail("string not closed on its line");
                    // A doubled quote stands for one quote, so 'it''s' gives it's. The line below
                    // appends the second quote of the pair.
                    if (Peek() == '\'') {
                        ++pos_;
                        if (Peek() != '\'')
                            break;
                    }
                    out += text_[pos_++];
                }
            } else if (Peek() == '#') {
                ++pos_;
                char32_t code = 0;
                int digits = 0;
                while (!AtEnd() && IsDigit(Peek())) {
                    code = code * 10 + char32_t(Peek() - '0');
                    ++pos_;
                    // The loop stops after eight digits. Codes above 1114111 and the surrogate
                    // range D800 to DFFF fail.
                    if (++digits > 7)
                        break;
                }
                if (digits == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    Fail("a character code from #0 to #1114111 expected");
                AppendUtf8(out, code);
            } else {
                return;
            }
        }
    }

    // Items are plain names separated by commas, with blanks allowed. "[]" gives no items and "[a,
    // b]" gives a and b.
    LayoutValue ReadSet() {
        ++pos_;
        LayoutValue value;
        value.kind = LayoutValue::Set;
        SkipBlanks();
        if (Peek() == ']') {
            ++pos_;
            return value;
        }
        while (true) {
            value.items.push_back(ReadName());
            SkipBlanks();
            if (Peek() == ']') {
                ++pos_;
                return value;
            }
            Expect(',', "\",\" or \"]\"");
        }
    }

    // Each pair of hex digits makes one byte, and blanks and line breaks between digits are
    // skipped, so "{0A 1b}" gives 0x0A, 0x1B. A "}" after a lone digit fails.
    LayoutValue ReadBinary() {
        ++pos_;
        LayoutValue value;
        value.kind = LayoutValue::Binary;
        int high = -1;
        while (true) {
            SkipBlanks();
            if (AtEnd())
                Fail("unexpected end of the file, \"}\" expected");
            const char c = text_[pos_++];
            if (c == '}')
                break;
            const int digit = HexDigit(c);
            if (digit < 0)
                Fail(std::string("hexadecimal digit expected in binary data, found \"") + c + "\"");
            if (high < 0) {
                high = digit;
            } else {
                value.bytes.push_back(std::uint8_t(high * 16 + digit));
                high = -1;
            }
        }
        if (high >= 0)
            Fail("binary data with an odd number of digits");
        return value;
    }

    // A view only, so the text must outlive the Reader; ReadLayoutText builds and uses the Reader
    // within one call.
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

LayoutObject ReadLayoutText(std::string_view text) { return Reader(text).ReadRoot(); }
