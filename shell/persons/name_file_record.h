#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One person of a name file of the older program: fixed records of 35 bytes, no header.
inline constexpr int NameFileRecordSize = 35;
using TNameFileBytes = std::array<std::uint8_t, NameFileRecordSize>;

// A record's person in the texts and numbers the person table stores.
struct TNameFilePerson {
    std::string FirstName, LastName;
    std::string BirthDate;  // "YYYYMMDD"
    std::string BirthTime;  // "HHMMSS"
    std::string TimeZone;   // "HHMM" and "W" or "E"
    int Latitude = 0;       // degrees*100 + minutes, north positive
    int Longitude = 0;      // degrees*100 + minutes, west positive
};

enum class TNameFileVerdict {
    Person,      // a person to store
    NoMarker,    // no name file, or not from here on
    NoName,      // a name without a blank between first and last name: skipped silently
    Impossible,  // birth data that no horoscope can take: skipped and counted
};

// A name file opened for its records. Only a regular file opens: a folder would read nothing
// and a pipe could wait for ever.
class TNameFile {
public:
    enum class TRead {
        Record,   // a whole record
        End,      // the end of the file
        Partial,  // the file ends within a record
        Failed,   // the system could not read it
    };

    TNameFile() = default;
    ~TNameFile();
    TNameFile(const TNameFile&) = delete;
    TNameFile& operator=(const TNameFile&) = delete;

    // False when path names no regular file or cannot be opened.
    bool Open(const std::string& path);
    TRead Next(TNameFileBytes& bytes);

private:
    int fd_ = -1;
};

// Reads one record into person; the verdict says whether it holds one.
TNameFileVerdict ReadNameFileRecord(const TNameFileBytes& bytes, TNameFilePerson& person);

// The DOS code page of the name bytes (850, with the Danish letters at 0x91 0x9B 0x86 0x92 0x9D
// 0x8F) as UTF-8.
std::string OemToUtf8(std::string_view bytes);
