#include "language_selection.h"

#include <optional>

#include "file_lookup.h"
#include "ini_file.h"
#include "same_text.h"

namespace {

constexpr const char* Section = "Languages";
constexpr const char* SelectedKey = "Selected";

bool HasOwnLanguageLines(const TLanguageLines& lines) {
    for (const auto& [key, value] : lines)
        if (!SameText(key, SelectedKey))
            return true;
    return false;
}

// The settings file of the folder, or none for an empty folder.
std::optional<TIniFile> SettingsFile(const std::string& folder, const char* fileName) {
    if (folder.empty())
        return std::nullopt;
    try {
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

int LanguagePosition(const TLanguageLines& lines, std::string_view code) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        const std::string text = last ? lines[i].first + "=" + lines[i].second : lines[i].second;
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos && SameText(std::string_view(text).substr(0, equals), code))
            return int(i) + 1;
    }
    return 0;
}

void SetLanguageSelection(const std::string& appDir, const std::string& stdDir, std::string_view code) {
    std::optional<TIniFile> user = SettingsFile(appDir, "KIV.INI");
    std::optional<TIniFile> standard = SettingsFile(stdDir, "KIV.STD");
    const TLanguageLines standardLines = standard ? standard->ReadSectionValues(Section) : TLanguageLines{};
    const TLanguageLines userLines = user ? user->ReadSectionValues(Section) : TLanguageLines{};
    const int standardPosition = LanguagePosition(standardLines, code);
    WriteSelection(user, HasOwnLanguageLines(userLines) ? LanguagePosition(userLines, code) : standardPosition);
    WriteSelection(standard, standardPosition);
}
