/*
 * Writes the position of a language code into the "Selected" key of two settings files.
 * SetLanguageSelection opens both files through SettingsFile and reads both [Languages] sections
 * before writing either. It counts positions with LanguagePosition, which looks only at "Country"
 * + digits keys. WriteSelection then writes each result, skipping a file that could not be opened
 * and swallowing a failed write.
 */
#include "language_selection.h"

#include <algorithm>
#include <optional>

#include "file_lookup.h"
#include "ini_file.h"
#include "same_text.h"

namespace {

constexpr const char* Section = "Languages";
constexpr const char* SelectedKey = "Selected";

// "Country" and a number: a line of the language list, whatever other keys stand among them.
bool IsCountryKey(std::string_view key) {
    // Needs at least one digit after the prefix, and the prefix is compared without case:
    // "country12" counts, while "Country" and "Country1a" do not.
    constexpr std::string_view Prefix = "Country";
    return key.size() > Prefix.size() && SameText(key.substr(0, Prefix.size()), Prefix) &&
           std::all_of(key.begin() + Prefix.size(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool HasOwnLanguageLines(const TLanguageLines& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const auto& line) { return IsCountryKey(line.first); });
}

// The settings file of the folder, or none for an empty folder.
std::optional<TIniFile> SettingsFile(const std::string& folder, const char* fileName) {
    if (folder.empty())
        return std::nullopt;
    try {
        // A file that cannot be opened yields none, so both its reading and its writing are
        // skipped.
        return TIniFile(ResolvePathCase(folder, fileName));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void WriteSelection(std::optional<TIniFile>& file, int position) {
    if (!file)
        return;
    try {
        file->WriteString(Section, SelectedKey, std::to_string(position));
        file->UpdateFile();
    } catch (const std::exception&) {
        // The installer has no way to hear of it; the program then starts in its first language.
    }
}

} // namespace

// Example: code "de" with lines Country1="UK=English", Note="x", Country2="DE=Deutsch" gives 2.
// Note is not counted, and only the text before the first "=" is compared.
int LanguagePosition(const TLanguageLines& lines, std::string_view code) {
    int position = 0;
    for (const auto& [key, value] : lines) {
        if (!IsCountryKey(key))
            continue;
        ++position;
        const std::size_t equals = value.find('=');
        if (equals != std::string::npos && SameText(std::string_view(value).substr(0, equals), code))
            return position;
    }
    return 0;
}

void SetLanguageSelection(const std::string& appDir, const std::string& stdDir, std::string_view code) {
    std::optional<TIniFile> user = SettingsFile(appDir, "KIV.INI");
    std::optional<TIniFile> standard = SettingsFile(stdDir, "KIV.STD");
    const TLanguageLines standardLines = standard ? standard->ReadSectionValues(Section) : TLanguageLines{};
    const TLanguageLines userLines = user ? user->ReadSectionValues(Section) : TLanguageLines{};
    const int standardPosition = LanguagePosition(standardLines, code);
    // A user file with country lines of its own keeps its own position, which is 0 when its list
    // lacks the code.
    WriteSelection(user, HasOwnLanguageLines(userLines) ? LanguagePosition(userLines, code) : standardPosition);
    WriteSelection(standard, standardPosition);
}
