#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "object.h"

class TMemoryStream;

// An ordered list of text lines.
class TStringList : public TObject {
public:
    TStringList() = default;
    TStringList(const TStringList& other) : lines_(other.lines_) {}
    // Copies the lines only; the handler stays.
    TStringList& operator=(const TStringList& other);

    int Count() const { return int(lines_.size()); }
    // Raises EStringListError for an index outside 0..Count-1.
    const std::string& Strings(int index) const;
    void SetStrings(int index, std::string_view text);
    const std::string& operator[](int index) const { return Strings(index); }

    // The index of the new line.
    int Add(std::string_view text);
    void Insert(int index, std::string_view text);
    void Delete(int index);
    void Clear();
    // The first line equal to text regardless of ASCII case; -1 when none.
    int IndexOf(std::string_view text) const;

    // The lines, each followed by a line feed.
    std::string Text() const;
    // Splits at CR LF, LF or a lone CR; a last line without a break counts.
    void SetText(std::string_view text);
    // The lines of the stream from its position to its end.
    void LoadFromStream(TMemoryStream& stream);
    void SaveToStream(TMemoryStream& stream) const;
    // Raises EFOpenError when the file cannot be read.
    void LoadFromFile(const std::string& path);

    const std::vector<std::string>& Lines() const { return lines_; }

    // Fires after every change of the lines.
    std::function<void(TObject* Sender)> OnChange;

private:
    void Changed();
    void CheckIndex(int index, int limit) const;

    std::vector<std::string> lines_;
};
