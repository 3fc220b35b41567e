#include "string_list.h"

#include "exceptions.h"
#include "memory_stream.h"
#include "same_text.h"

TStringList& TStringList::operator=(const TStringList& other) {
    if (this != &other) {
        lines_ = other.lines_;
        Changed();
    }
    return *this;
}

const std::string& TStringList::Strings(int index) const {
    CheckIndex(index, Count() - 1);
    return lines_[std::size_t(index)];
}

void TStringList::SetStrings(int index, std::string_view text) {
    CheckIndex(index, Count() - 1);
    lines_[std::size_t(index)] = text;
    Changed();
}

int TStringList::Add(std::string_view text) {
    lines_.emplace_back(text);
    Changed();
    return Count() - 1;
}

void TStringList::Insert(int index, std::string_view text) {
    CheckIndex(index, Count());
    lines_.emplace(lines_.begin() + index, text);
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index, Count() - 1);
    lines_.erase(lines_.begin() + index);
    Changed();
}

void TStringList::Clear() {
    if (lines_.empty())
        return;
    lines_.clear();
    Changed();
}

int TStringList::IndexOf(std::string_view text) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(lines_[std::size_t(i)], text))
            return i;
    return -1;
}

std::string TStringList::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += '\n';
    }
    return text;
}

void TStringList::SetText(std::string_view text) {
    lines_.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines_.emplace_back(text.substr(start));
            break;
        }
        lines_.emplace_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    Changed();
}

void TStringList::LoadFromStream(TMemoryStream& stream) {
    SetText(stream.ReadRest());
}

void TStringList::SaveToStream(TMemoryStream& stream) const {
    stream.WriteText(Text());
}

void TStringList::LoadFromFile(const std::string& path) {
    TMemoryStream stream;
    stream.LoadFromFile(path);
    LoadFromStream(stream);
}

void TStringList::Changed() {
    if (OnChange)
        OnChange(this);
}

void TStringList::CheckIndex(int index, int limit) const {
    if (index < 0 || index > limit)
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}
