#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exceptions.h"

// Raised when a settings file exists but cannot be read, or cannot be written.
class EIniFileException : public Exception {
public:
    using Exception::Exception;
};

// An INI file (sections in brackets, lines key=value) held in memory and written back so that
// the file stays as it was around what changed: comments, blank lines, order, unknown sections
// and keys are kept byte for byte, and a changed key rewrites only its own line.
// Sections and keys compare without regard to ASCII case; values are read trimmed. Where a
// section or key occurs twice, the first one counts. Writes stay in memory until UpdateFile.
class TIniFile {
public:
    // Reads the file; a missing file is an empty one. Raises EIniFileException when the file
    // exists and cannot be read.
    explicit TIniFile(std::string fileName);

    const std::string& FileName() const { return fileName_; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // Absent or empty value: the default; a value that is not a decimal integer reads as 0.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // True when the integer read (as ReadInteger) is not 0.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // The section's key=value lines as (key, value) pairs, in file order.
    std::vector<std::pair<std::string, std::string>> ReadSectionValues(std::string_view section) const;

    // An existing key keeps its line and spelling; a new key follows the last entry of its
    // section; a new section goes to the end of the file. Line breaks in a value become blanks,
    // so that a value cannot start lines of its own.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    // Written as "1" or "0".
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void DeleteKey(std::string_view section, std::string_view key);

    // Writes the file when anything changed since it was read or last written: into a temporary
    // file beside it, which then replaces the old one, so a failure leaves the old file whole.
    // A symbolic link is written through: its target is replaced and the link stays.
    // Missing folders are created, and temporary files of this file left for more than a minute
    // by a save that never finished are removed. Raises EIniFileException on failure.
    void UpdateFile();

private:
    struct Line {
        std::string text;      // as in the file, without the line end
        std::string section;   // header line: the section's name
        std::string key;       // entry line: the key, trimmed
        bool header = false;
        bool entry = false;
    };

    static Line ParseLine(std::string text);
    // Index of the section's header line, or lines_.size().
    std::size_t FindSection(std::string_view section) const;
    // Index of the key's line within the section starting at header, or lines_.size().
    std::size_t FindKey(std::size_t header, std::string_view key) const;
    std::size_t SectionEnd(std::size_t header) const;

    std::string fileName_;
    std::vector<Line> lines_;
    std::string byteOrderMark_;
    std::string lineEnd_ = "\n";
    bool finalLineEnd_ = true;
    bool modified_ = false;
};
