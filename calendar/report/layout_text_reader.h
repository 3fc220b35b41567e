#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exceptions.h"

// A fault in a layout file, at a line (1 = the first).
class ELayoutError : public Exception {
public:
    ELayoutError(int line, const std::string& what) : Exception(what), Line(line) {}
    int Line;
};

// One property value of the text form of a form description.
struct LayoutValue {
    enum Kind { Integer, Float, String, Identifier, Set, Binary };
    Kind kind = Integer;
    std::int64_t integer = 0;
    double number = 0;
    std::string text;                // String (UTF-8) and Identifier
    std::vector<std::string> items;  // Set
    std::vector<std::uint8_t> bytes; // Binary
};

struct LayoutProperty {
    std::string name;  // may be dotted: "Font.Name"
    LayoutValue value;
    int line = 0;
};

// "object Name: TClass" with its properties and the objects nested in it.
struct LayoutObject {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<LayoutProperty> properties;
    std::vector<LayoutObject> children;
};

// The deepest nesting of objects a layout may have.
constexpr int MaxLayoutDepth = 32;

// Reads the text form of one form description: integers, $hex, floats, strings ('' for a quote,
// #n for the character U+n, + to join), identifiers, sets in brackets, binary data in braces and
// nested objects. Throws ELayoutError at the first fault.
LayoutObject ReadLayoutText(std::string_view text);
