/*
 * Implements a growable in-memory byte stream whose position always stays within 0..Size.
 */
#include "memory_stream.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "exceptions.h"

void TMemoryStream::SetSize(std::int64_t size) {
    // A negative size empties the buffer, and a position past the new end is pulled back to it.
    data_.resize(std::size_t(std::max<std::int64_t>(0, size)));
    position_ = std::min(position_, Size());
}

void TMemoryStream::SetPosition(std::int64_t position) {
    position_ = std::clamp<std::int64_t>(position, 0, Size());
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
    // Reads at most what lies after the position: with size 10 and position 8, a request for 5
    // copies 2 bytes and leaves the position at 10. A negative count reads nothing.
    const std::int64_t n = std::clamp<std::int64_t>(count, 0, Size() - position_);
    if (n > 0)
        std::memcpy(buffer, data_.data() + position_, std::size_t(n));
    position_ += n;
    return n;
}

void TMemoryStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0)
        return;
    // Writing past the end grows the buffer; bytes before the end are overwritten.
    if (position_ + count > Size())
        data_.resize(std::size_t(position_ + count));
    std::memcpy(data_.data() + position_, buffer, std::size_t(count));
    position_ += count;
}

std::string TMemoryStream::ReadRest() {
    // Returns the bytes from the position to the end and moves the position to the end.
    std::string text(View().substr(std::size_t(position_)));
    position_ = Size();
    return text;
}

void TMemoryStream::Clear() {
    data_.clear();
    position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw EFOpenError("Cannot open file \"" + path + "\"");
    // Replaces the whole contents and rewinds. A file that cannot be opened throws before anything
    // changes.
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    position_ = 0;
}
