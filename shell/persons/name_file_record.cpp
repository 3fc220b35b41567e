/*
 * Reads the person records of a name file of the older program and turns each into the texts and
 * numbers the person table stores. TNameFile opens a path only when it is a regular file, then
 * hands out one 35-byte record per Next call until the file ends, stops within a record or cannot
 * be read. ReadNameFileRecord checks a record's marker, splits its name field into first and last
 * name, converts both to UTF-8 through OemToUtf8, and checks the birth data before encoding it.
 */
#include "name_file_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "birth_encodings.h"

namespace {

// The first byte of a record; a record starting with anything else reads as NoMarker.
constexpr std::uint8_t Marker = 0x22;
constexpr int NameOffset = 1, NameLength = 20;
constexpr std::uint8_t LongitudeWest = 1, LatitudeSouth = 2, ZoneWest = 4;

// The characters 0x80..0xFF of code page 850.
constexpr char16_t UpperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// One UTF-8 sequence per character: one byte below 0x80, two below 0x800, three otherwise; 0x00E9,
// for one, gives 0xC3 0xA9.
void AppendUtf8(std::string& out, char16_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// What the person dialog accepts: degrees or hours up to the limit, minutes below 60, and not
// beyond the limit together.
bool WithinLimit(int whole, int minutes, int limit) {
    // Compared as whole*100+minutes, so the limit itself passes and nothing past it: with 14, 14
    // hours 00 passes (1400), 14 hours 01 fails (1401), 13 hours 59 passes.
    return minutes <= 59 && whole * 100 + minutes <= limit * 100;
}

} // namespace

std::string OemToUtf8(std::string_view bytes) {
    std::string out;
    for (const char b : bytes) {
        const auto c = static_cast<std::uint8_t>(b);
        // Bytes below 0x80 pass unchanged and the rest index the table by byte - 0x80, so each
        // byte yields one character.
        AppendUtf8(out, c < 0x80 ? char16_t(c) : UpperHalf[c - 0x80]);
    }
    return out;
}

TNameFileVerdict ReadNameFileRecord(const TNameFileBytes& bytes, TNameFilePerson& person) {
    if (bytes[0] != Marker)
        return TNameFileVerdict::NoMarker;
    // The blank and its place are found in the bytes: the code page's blank is the ASCII one.
    // Control bytes (NUL padding, escape sequences, DEL) are blanks too, so that they never reach a
    // name; the blanks after the first one do not begin the last name.
    std::string nameBytes(reinterpret_cast<const char*>(bytes.data()) + NameOffset, NameLength);
    for (char& c : nameBytes)
        if (static_cast<std::uint8_t>(c) < 0x20 || static_cast<std::uint8_t>(c) == 0x7F)
            c = ' ';
    const std::string_view name(nameBytes);
    const std::size_t blank = name.find(' ');
    // A leading blank or 20 bytes without a blank give NoName; a first name followed only by
    // padding still reads, with an empty last name.
    if (blank == 0 || blank == std::string_view::npos)
        return TNameFileVerdict::NoName;
    const std::size_t lastStart = name.find_first_not_of(' ', blank);
    const std::size_t lastEnd = name.find_last_not_of(' ');
    person.FirstName = OemToUtf8(name.substr(0, blank));
    // Inner blanks of the last name are kept and trailing ones cut: "Anna  van Berg" and padding
    // give "Anna" (blank at 4) and "van Berg" (from 6 to 13).
    person.LastName =
        lastStart == std::string_view::npos ? std::string() : OemToUtf8(name.substr(lastStart, lastEnd + 1 - lastStart));

    // The year is two bytes, century and year within it: 19 and 75 give 1975. Every value is an
    // unsigned byte, so none is below zero.
    const int day = bytes[21], month = bytes[22], year = bytes[23] * 100 + bytes[24];
    const int hour = bytes[25], minute = bytes[26], second = bytes[27];
    const int zoneHours = bytes[28], zoneMinutes = bytes[29];
    const int latDegrees = bytes[30], latMinutes = bytes[31], lonDegrees = bytes[32], lonMinutes = bytes[33];
    const std::uint8_t flags = bytes[34];
    if (!IsBirthDate({year, month, day}) || hour > 23 || minute > 59 || second > 59 ||
        !WithinLimit(zoneHours, zoneMinutes, 14) || !WithinLimit(latDegrees, latMinutes, 90) ||
        !WithinLimit(lonDegrees, lonMinutes, 180))
        return TNameFileVerdict::Impossible;

    // Reached only with possible data; on Impossible the names above are already set while these
    // fields keep what they held.
    person.BirthDate = BirthDateText({year, month, day});
    person.BirthTime = BirthTimeText({hour, minute, second});
    person.TimeZone = ZoneText({zoneHours, zoneMinutes, (flags & ZoneWest) != 0});
    person.Latitude = CoordinateValue({latDegrees, latMinutes, (flags & LatitudeSouth) != 0});
    // The flag passed marks the negative side: South for latitude, and for longitude a clear West
    // bit, so West comes out positive as the person's Longitude holds.
    person.Longitude = CoordinateValue({lonDegrees, lonMinutes, (flags & LongitudeWest) == 0});
    return TNameFileVerdict::Person;
}

TNameFile::~TNameFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Any failed step closes the descriptor and leaves fd_ at -1, so the destructor closes nothing.
bool TNameFile::Open(const std::string& path) {
    // Without O_NONBLOCK the open itself would wait for a pipe's writer.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK) != 0) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

TNameFile::TRead TNameFile::Next(TNameFileBytes& bytes) {
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd_, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return TRead::Failed;
        if (n == 0)
            return got == 0 ? TRead::End : TRead::Partial;
        got += std::size_t(n);
    }
    return TRead::Record;
}
