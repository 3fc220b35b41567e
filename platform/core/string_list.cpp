/*
 * Keeps two index-aligned vectors, the lines and one object per line, and routes every change
 * through Changed, which records what changed and where before calling OnChange. A list with an
 * order is sorted: AddObject places each line by binary search, SetLines and SetOrder sort the
 * whole list, and Insert and SetStrings refuse to run. Text, streams and files all go through
 * SetText into SetLines, so a load is one Reset change rather than one change per line.
 */
#include "string_list.h"

#include <algorithm>
#include <numeric>

#include "exceptions.h"
#include "memory_stream.h"
#include "same_text.h"

TStringList& TStringList::operator=(const TStringList& other) {
    // Self-assignment is skipped; it would otherwise still fire a Reset change.
    if (this != &other)
        SetLines(other.lines_, other.objects_);
    return *this;
}

const std::string& TStringList::Strings(int index) const {
    CheckIndex(index, Count() - 1);
    return lines_[std::size_t(index)];
}

void TStringList::SetStrings(int index, std::string_view text) {
    CheckUnsorted();
    CheckIndex(index, Count() - 1);
    lines_[std::size_t(index)] = text;
    Changed(TStringListChange::Changed, index);
}

TObject* TStringList::Objects(int index) const {
    CheckIndex(index, Count() - 1);
    return objects_[std::size_t(index)];
}

void TStringList::SetObjects(int index, TObject* object) {
    CheckIndex(index, Count() - 1);
    objects_[std::size_t(index)] = object;
    Changed(TStringListChange::ObjectChanged, index);
}

int TStringList::Add(std::string_view text) {
    return AddObject(text, nullptr);
}

int TStringList::AddObject(std::string_view text, TObject* object) {
    auto at = lines_.end();
    // upper_bound finds the first line that sorts after text, so the new line follows its equals:
    // adding "b" to a, b, b, c gives index 3.
    if (order_)
        at = std::upper_bound(lines_.begin(), lines_.end(), text,
                              [this](std::string_view a, const std::string& b) { return order_(a, b) < 0; });
    // The index is taken before emplace, which invalidates the iterator at.
    const auto index = at - lines_.begin();
    lines_.emplace(at, text);
    // The object goes in at the same index, which keeps objects_ aligned with lines_.
    objects_.insert(objects_.begin() + index, object);
    Changed(TStringListChange::Added, int(index));
    return int(index);
}

void TStringList::Insert(int index, std::string_view text) {
    CheckUnsorted();
    // The limit is Count, not Count-1, so a line can be inserted after the last one.
    CheckIndex(index, Count());
    lines_.emplace(lines_.begin() + index, text);
    objects_.insert(objects_.begin() + index, nullptr);
    Changed(TStringListChange::Added, index);
}

void TStringList::Delete(int index) {
    CheckIndex(index, Count() - 1);
    lines_.erase(lines_.begin() + index);
    objects_.erase(objects_.begin() + index);
    Changed(TStringListChange::Deleted, index);
}

void TStringList::Clear() {
    // Clearing an empty list fires no change.
    if (lines_.empty())
        return;
    lines_.clear();
    objects_.clear();
    Changed();
}

void TStringList::SetLines(std::vector<std::string> lines, std::vector<TObject*> objects) {
    // Pads with nullptr or drops extras: 3 lines with 1 object give {object, nullptr, nullptr}.
    objects.resize(lines.size(), nullptr);
    lines_ = std::move(lines);
    objects_ = std::move(objects);
    // A stable sort keeps equal lines in their given order, the same order that adding them one by
    // one through upper_bound gives.
    if (order_)
        Sort();
    Changed();
}

int TStringList::IndexOf(std::string_view text) const {
    // A linear scan, even in a sorted list, because the match ignores case while the order may
    // not.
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
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // CR LF takes two bytes and a lone CR or LF takes one, so "a\r\nb" gives a, b and "a\n\nb"
        // gives a, an empty line, b. A trailing break adds no empty line, so Text's output reads
        // back unchanged.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    SetLines(std::move(lines));
}

void TStringList::LoadFromStream(TMemoryStream& stream) {
    // ReadRest leaves the stream's position at its end.
    SetText(stream.ReadRest());
}

void TStringList::SaveToStream(TMemoryStream& stream) const {
    stream.WriteText(Text());
}

void TStringList::LoadFromFile(const std::string& path) {
    TMemoryStream stream;
    stream.LoadFromFile(path);
    // A file that cannot be read raises before the list is touched, so its lines stay.
    LoadFromStream(stream);
}

void TStringList::SetOrder(TStringListOrder order) {
    order_ = std::move(order);
    // Setting an order on an empty list, or clearing the order, moves no line and fires no change.
    if (order_ && !lines_.empty()) {
        Sort();
        Changed();
    }
}

void TStringList::Sort() {
    // Lines that come in order, as a table's rows often do, need no moving.
    if (std::is_sorted(lines_.begin(), lines_.end(),
                       [this](const std::string& a, const std::string& b) { return order_(a, b) < 0; }))
        return;
    // Sorts the positions instead of the lines, so that each object can then be taken from the
    // same position as its line.
    std::vector<std::size_t> positions(lines_.size());
    std::iota(positions.begin(), positions.end(), std::size_t(0));
    std::stable_sort(positions.begin(), positions.end(),
                     [this](std::size_t a, std::size_t b) { return order_(lines_[a], lines_[b]) < 0; });
    std::vector<std::string> lines;
    std::vector<TObject*> objects;
    lines.reserve(positions.size());
    objects.reserve(positions.size());
    for (std::size_t p : positions) {
        // The moved-from lines_ are replaced whole below. Sort fires no change itself; its callers
        // do.
        lines.push_back(std::move(lines_[p]));
        objects.push_back(objects_[p]);
    }
    lines_ = std::move(lines);
    objects_ = std::move(objects);
}

void TStringList::Changed(TStringListChange change, int index) {
    // Recorded before the handler runs, so OnChange can read LastChange and LastChangeIndex.
    lastChange_ = change;
    lastChangeIndex_ = index;
    if (OnChange)
        OnChange(this);
}

void TStringList::CheckIndex(int index, int limit) const {
    // The limit is inclusive: with 3 lines, index 3 passes for Insert (limit 3) and fails for
    // Strings (limit 2).
    if (index < 0 || index > limit)
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TStringList::CheckUnsorted() const {
    if (order_)
        throw EStringListError("Operation not allowed on sorted list");
}
