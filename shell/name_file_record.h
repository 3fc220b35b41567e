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

// Reads one record into person; the verdict says whether it holds one.
TNameFileVerdict ReadNameFileRecord(const TNameFileBytes& bytes, TNameFilePerson& person);

// The DOS code page of the name bytes (850, with the Danish letters at 0x91 0x9B 0x86 0x92 0x9D
// 0x8F) as UTF-8.
std::string OemToUtf8(std::string_view bytes);
