#pragma once

#include <string>
#include <string_view>

// The data set from which the language component reads a language's token text when its token
// file is missing: the language's HELP table, whose record 11000 holds the text.
class THelpDataSet {
public:
    virtual ~THelpDataSet() = default;
    virtual void Open() = 0;
    // Makes the record whose field holds the value the current one; false when none does.
    virtual bool Locate(std::string_view field, std::string_view value) = 0;
    // The current record's field (a memo) as text.
    virtual std::string FieldText(std::string_view field) = 0;
};
