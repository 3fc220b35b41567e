#pragma once

#include <filesystem>

// A folder only this user can enter, in the system's temporary folder, for the copies of personal
// data; removed with the object. While the object lives the folder is locked, so that another
// import tells it from the folder of an import that was killed. Making one first removes this
// user's folders of that kind that no import holds.
class PrivateTempFolder {
public:
    // Raises std::system_error when no folder can be made, its text naming the folder that could
    // not be written and the system's reason.
    PrivateTempFolder();
    ~PrivateTempFolder();
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // The folders' name pattern for mkdtemp, and the file inside whose lock marks a folder in use.
    static constexpr const char* NamePattern = "ondrix-XXXXXX";
    static constexpr const char* LockFile = "in-use";

private:
    std::filesystem::path path_;
    int lock_ = -1;
};
