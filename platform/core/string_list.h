#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "object.h"

class TMemoryStream;

// The order of a sorted list: negative, zero or positive as a sorts before, with or after b.
using TStringListOrder = std::function<int(std::string_view a, std::string_view b)>;

// What the last change of a string list did, for the views that show it line by line.
enum class TStringListChange { Added, Deleted, Changed, ObjectChanged, Reset };

// An ordered list of text lines, each with an object of the caller's that moves with its line. The
// list owns no object.
class TStringList : public TObject {
public:
    TStringList() = default;
    TStringList(const TStringList& other) : lines_(other.lines_), objects_(other.objects_) {}
    // Copies the lines and their objects, sorted when this list is; the handler and order stay.
    TStringList& operator=(const TStringList& other);

    int Count() const { return int(lines_.size()); }
    // Raises EStringListError for an index outside 0..Count-1.
    const std::string& Strings(int index) const;
    // Raises EStringListError in a sorted list.
    void SetStrings(int index, std::string_view text);
    const std::string& operator[](int index) const { return Strings(index); }
    // The object of the line; nullptr when none was given. Raises EStringListError as Strings does.
    TObject* Objects(int index) const;
    void SetObjects(int index, TObject* object);

    // The index of the new line: the last, or in a sorted list after the lines that sort equal to it.
    int Add(std::string_view text);
    int AddObject(std::string_view text, TObject* object);
    // Raises EStringListError in a sorted list, whose order decides every position.
    void Insert(int index, std::string_view text);
    void Delete(int index);
    void Clear();
    // Replaces every line by these, each with the object of its index (none past the objects
    // given), as one change; a sorted list sorts them once into the order that adding them one
    // by one would give.
    void SetLines(std::vector<std::string> lines, std::vector<TObject*> objects = {});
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

    // Keeps the lines in that order from now on (a stable sort, so equal lines keep their order);
    // an empty order leaves them where they are.
    void SetOrder(TStringListOrder order);
    bool Sorted() const { return bool(order_); }

    // Fires after every change of the lines.
    std::function<void(TObject* Sender)> OnChange;
    // Inside OnChange: what changed, and the line it changed (its index after the change; the
    // index it had for Deleted; -1 for Reset, when any number of lines may have changed).
    TStringListChange LastChange() const { return lastChange_; }
    int LastChangeIndex() const { return lastChangeIndex_; }

private:
    void Changed(TStringListChange change = TStringListChange::Reset, int index = -1);
    void CheckIndex(int index, int limit) const;
    void CheckUnsorted() const;
    void Sort();

    std::vector<std::string> lines_;
    std::vector<TObject*> objects_; // one per line
    TStringListOrder order_;
    TStringListChange lastChange_ = TStringListChange::Reset;
    int lastChangeIndex_ = -1;
};
