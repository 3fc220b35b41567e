#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A growable block of bytes with a read/write position.
class TMemoryStream {
public:
    std::int64_t Size() const { return std::int64_t(data_.size()); }
    // Shrinks or grows with zero bytes; the position stays within the new size.
    void SetSize(std::int64_t size);
    std::int64_t Position() const { return position_; }
    // Clamped to 0..Size.
    void SetPosition(std::int64_t position);

    // Copies up to count bytes from the position on; answers how many were copied.
    std::int64_t Read(void* buffer, std::int64_t count);
    // Writes at the position, growing the stream as needed.
    void Write(const void* buffer, std::int64_t count);
    void WriteText(std::string_view text) { Write(text.data(), std::int64_t(text.size())); }
    // The bytes from the position to the end as text; the position moves to the end.
    std::string ReadRest();
    void Clear();

    // All bytes, regardless of the position.
    std::string_view View() const { return {reinterpret_cast<const char*>(data_.data()), data_.size()}; }

    // Replaces the contents by the file's bytes, position 0; raises EFOpenError when it cannot be read.
    void LoadFromFile(const std::string& path);

private:
    std::vector<std::uint8_t> data_;
    std::int64_t position_ = 0;
};
