/*
 * Reads the whole file into one Line record per line, each keeping its original text next to what
 * it parsed: a section header, an entry's key, or neither. Reads find the section's header with
 * FindSection and then its key with FindKey, which looks up to the next header. Writes replace or
 * insert single Line records and set modified_. UpdateFile joins the texts again with the byte
 * order mark, line end and final line end that the file had, and swaps a temporary file into
 * place.
 */
#include "ini_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Trims only blanks and tabs; an all-blank text gives an empty one.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// Folds only ASCII letters, so other bytes of a name must match exactly.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Only entry lines are passed here, and they hold an '='. The value starts after the first '=':
// "a=b=c" reads "b=c".
std::string_view ValueOf(std::string_view entryLine) { return Trim(entryLine.substr(entryLine.find('=') + 1)); }

// The message names the action, the file and the system's text for the error number.
[[noreturn]] void Fail(const std::string& what, const std::string& fileName, int error) {
    throw EIniFileException(what + " " + fileName + ": " + std::strerror(error));
}

// The suffix of a temporary file that UpdateFile makes with mkstemp.
constexpr std::string_view TemporarySuffix = ".XXXXXX";

// Removes temporary files of fileName left by saves that were killed before their rename. Only
// old ones: a younger one may belong to a save of another process that is still running.
void RemoveStaleTemporaries(const std::filesystem::path& fileName) {
    namespace fs = std::filesystem;
    // A match is the file name, a dot and six letters or digits: "app.ini" matches
    // "app.ini.a1B2c3". The size check subtracts one because the prefix already holds the suffix's
    // dot.
    const std::string prefix = fileName.filename().string() + ".";
    const auto staleBefore = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code ec;
    const fs::path folder = fileName.has_parent_path() ? fileName.parent_path() : fs::path(".");
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const bool temporary = name.size() == prefix.size() + TemporarySuffix.size() - 1 &&
                               name.compare(0, prefix.size(), prefix) == 0 &&
                               std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(),
                                           [](unsigned char c) { return std::isalnum(c) != 0; });
        std::error_code entryError;
        // Errors on a single entry skip that entry, and a removal that fails is ignored.
        if (temporary && entry.is_regular_file(entryError) && entry.last_write_time(entryError) < staleBefore)
            fs::remove(entry.path(), entryError);
    }
}

// The file that a save replaces: the target of a symbolic link, through a chain of them, so that
// a link to the settings stays a link.
std::filesystem::path LinkTarget(std::filesystem::path path) {
    namespace fs = std::filesystem;
    // The 40-hop limit ends a cycle of links; the last path reached is used.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(path, ec)) break;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) break;
        // A relative target is taken relative to the folder of the link.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// Writes all of text to fd; false with errno set on failure.
bool WriteAll(int fd, std::string_view text) {
    // Loops because write may take only part of the text; an interrupted call is repeated.
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(std::size_t(n));
    }
    return true;
}

} // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {
    std::error_code ec;
    // A file whose existence cannot be checked is also treated as missing, so every read gives its
    // default.
    if (!std::filesystem::exists(fileName_, ec)) return;
    std::ifstream in(fileName_, std::ios::binary);
    if (!in) Fail("Cannot read", fileName_, errno);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string content = buffer.str();
    // The mark is stripped so that the first line parses, and it is kept to be written back.
    if (content.starts_with(Utf8ByteOrderMark)) {
        byteOrderMark_ = Utf8ByteOrderMark;
        content.erase(0, Utf8ByteOrderMark.size());
    }
    // Only the first line decides: CR before the first LF makes every written line end in CR LF.
    if (const auto lf = content.find('\n'); lf != std::string::npos && lf > 0 && content[lf - 1] == '\r')
        lineEnd_ = "\r\n";
    // Whether the last line had a break; an empty file counts as having one.
    finalLineEnd_ = content.empty() || content.back() == '\n';
    std::size_t start = 0;
    while (start < content.size()) {
        auto end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::size_t stop = end;
        // A CR before each LF is dropped whatever style was chosen, and so is a CR that ends the
        // last line.
        if (stop > start && content[stop - 1] == '\r') --stop;
        lines_.push_back(ParseLine(content.substr(start, stop - start)));
        start = end + 1;
    }
}

// "[ Main ] ; note" is the header of section Main, and the text after ']' is ignored. A '['
// without a ']' makes a plain line. A line starting with '=' is no entry, and comment lines never
// are.
TIniFile::Line TIniFile::ParseLine(std::string text) {
    Line line;
    const std::string_view t = Trim(text);
    if (t.starts_with('[')) {
        if (const auto close = t.find(']'); close != std::string_view::npos) {
            line.header = true;
            line.section = Trim(t.substr(1, close - 1));
        }
    } else if (!t.starts_with(';') && !t.starts_with('#')) {
        if (const auto eq = t.find('='); eq != std::string_view::npos && eq > 0) {
            line.entry = true;
            line.key = Trim(t.substr(0, eq));
        }
    }
    line.text = std::move(text);
    return line;
}

std::size_t TIniFile::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].header && SameText(lines_[i].section, section)) return i;
    // lines_.size() means not found; FindKey passes it through.
    return lines_.size();
}

// A section runs until the next header; lines before the first header belong to no section.
std::size_t TIniFile::SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && !lines_[i].header) ++i;
    return i;
}

std::size_t TIniFile::FindKey(std::size_t header, std::string_view key) const {
    if (header >= lines_.size()) return lines_.size();
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (lines_[i].entry && SameText(lines_[i].key, key)) return i;
    return lines_.size();
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
    const std::size_t i = FindKey(FindSection(section), key);
    return std::string(i < lines_.size() ? ValueOf(lines_[i].text) : defaultValue);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    // "+5" reads 5, " -3 " reads -3 since values are trimmed, and "12abc" or a number out of int
    // range reads 0.
    const std::string text = ReadString(section, key, "");
    if (text.empty()) return defaultValue;
    std::string_view digits = text;
    // from_chars takes a '-' but not a '+', so the plus is skipped here.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    // "yes" reads 0 and so false; "2" is true.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(std::string_view section) const { return FindSection(section) < lines_.size(); }

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    return FindKey(FindSection(section), key) < lines_.size();
}

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSectionValues(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> values;
    const std::size_t header = FindSection(section);
    if (header == lines_.size()) return values;
    for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
        if (lines_[i].entry) values.emplace_back(lines_[i].key, ValueOf(lines_[i].text));
    return values;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    std::string oneLine(value);
    for (char& c : oneLine)
        if (c == '\r' || c == '\n') c = ' ';
    std::size_t header = FindSection(section);
    if (header == lines_.size()) {
        // A blank line is put before a new section unless the file is empty or already ends in a
        // blank line.
        if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(ParseLine(""));
        lines_.push_back(ParseLine("[" + std::string(section) + "]"));
        header = lines_.size() - 1;
    }
    const std::size_t at = FindKey(header, key);
    if (at < lines_.size()) {
        // The key keeps the file's spelling but loses the blanks around '=': "Width = 10" written
        // as 10 becomes "Width=10", and this does count as a change.
        const std::string text = lines_[at].key + "=" + oneLine;
        // A write that changes nothing leaves modified_ unset, so UpdateFile does not write.
        if (text == lines_[at].text) return;
        lines_[at] = ParseLine(text);
    } else {
        std::size_t after = header;
        // The new key goes after the section's last entry, so comments and blank lines that end
        // the section stay below it; a section without entries gets it right after its header.
        for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
            if (lines_[i].entry) after = i;
        lines_.insert(lines_.begin() + std::ptrdiff_t(after + 1), ParseLine(std::string(key) + "=" + oneLine));
    }
    modified_ = true;
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
    const std::size_t at = FindKey(FindSection(section), key);
    if (at == lines_.size()) return;
    lines_.erase(lines_.begin() + std::ptrdiff_t(at));
    modified_ = true;
}

void TIniFile::UpdateFile() {
    // A file that was only read is never touched.
    if (!modified_) return;
    std::string content = byteOrderMark_;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        content += lines_[i].text;
        // Breaks go between lines, and after the last line only if the file ended with one.
        if (i + 1 < lines_.size() || finalLineEnd_) content += lineEnd_;
    }

    const std::filesystem::path path = LinkTarget(fileName_);
    const std::string written = path.string();
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) Fail("Cannot create the folder of", fileName_, ec.value());
    }
    struct stat old {};
    // Keeps all permission bits of the replaced file; a new file gets 0644, which fchmod applies
    // to the private temporary.
    const mode_t mode = ::stat(written.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;

    RemoveStaleTemporaries(path);
    std::string temporary = written + std::string(TemporarySuffix);
    // mkstemp replaces the X's in temporary with a unique name. The temporary lies in the target's
    // folder, so the rename stays within one file system.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) Fail("Cannot write", fileName_, errno);
    // errno is saved before close and unlink can change it. fsync puts the bytes on disk before
    // the new name points at them.
    if (!WriteAll(fd, content) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        Fail("Cannot write", fileName_, error);
    }
    // close can report a write that failed late; rename then replaces the old file in one step.
    if (::close(fd) != 0 || ::rename(temporary.c_str(), written.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail("Cannot write", fileName_, error);
    }
    // Cleared only after success, so after a failure the next UpdateFile tries again.
    modified_ = false;
}
