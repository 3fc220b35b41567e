#pragma once

#include <memory>
#include <new>
#include <vector>

#include "exceptions.h"

// A list of records that its holder owns (a view's appointments, a chart's points).
template <class T>
using CRecordList = std::vector<std::unique_ptr<T>>;

// Walks a record list by a 1-based position; positions 0 and count + 1 lie outside the list.
// The count is taken when the iterator is made and by Recount.
template <class T>
class CIterator {
public:
    // Over list (not owned, may be null), at position 1.
    explicit CIterator(const CRecordList<T>* list) : list_(list), count_(Size()), position_(1) {}

    void First() { position_ = 1; }
    void Last() { position_ = count_; }
    void Next() {
        if (!IsDone()) ++position_;
    }
    void Previous() {
        if (!IsDone()) --position_;
    }
    bool IsDone() const { return position_ == 0 || position_ == count_ + 1; }
    // The record at the position; null outside the list.
    T* CurrentItem() const {
        if (position_ <= 0 || position_ > count_ || position_ > Size()) return nullptr;
        return (*list_)[position_ - 1].get();
    }
    // Counts the list again and moves to position 0; answers the count (0 without a list).
    int Recount() {
        count_ = Size();
        position_ = 0;
        return count_;
    }

private:
    int Size() const { return list_ ? static_cast<int>(list_->size()) : 0; }

    const CRecordList<T>* list_;
    int count_;
    int position_;
};

// The owner of an iterator for the length of a walk.
template <class T>
using CIteratorPtr = std::unique_ptr<CIterator<T>>;

// A new iterator over list at position 1; CCheck "NULL iterator" when none can be made.
template <class T>
CIteratorPtr<T> MakeIterator(const CRecordList<T>& list) {
    CIterator<T>* iterator = new (std::nothrow) CIterator<T>(&list);
    if (!iterator) Raise<CCheck>("NULL iterator");
    return CIteratorPtr<T>(iterator);
}
