#include "private_temp_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path TempRoot() {
    std::error_code error;
    fs::path root = fs::temp_directory_path(error);
    return error ? fs::path("/tmp") : root;
}

// The pattern with its X's as mkdtemp fills them: letters and digits.
bool NamedLikeAPrivateFolder(std::string_view name) {
    const std::string_view pattern = PrivateTempFolder::NamePattern;
    if (name.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (pattern[i] == 'X' ? !std::isalnum(static_cast<unsigned char>(name[i])) : name[i] != pattern[i])
            return false;
    return true;
}

// The folder's lock, taken without waiting: its descriptor, or -1 with errno EWOULDBLOCK when
// another import holds it, ENOENT when the folder has just been removed. Both sides of a race
// open the same lock file, so that exactly one of them holds the folder.
int TakeLock(const fs::path& folder) {
    const int fd = ::open((folder / PrivateTempFolder::LockFile).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat info {};
    int error = 0;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        error = errno;
    else if (::fstat(fd, &info) != 0)
        error = errno;
    else if (info.st_nlink == 0)
        error = ENOENT;  // the lock of a folder that its remover has just let go
    if (error == 0)
        return fd;
    ::close(fd);
    errno = error;
    return -1;
}

// This user's folders named like private folders, which no running import holds: the copies of
// imports that were killed.
void RemoveLeftovers(const fs::path& root) {
    std::vector<fs::path> candidates;
    std::error_code error;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        if (NamedLikeAPrivateFolder(it->path().filename().string()))
            candidates.push_back(it->path());
    for (const fs::path& folder : candidates) {
        struct stat info {};
        if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        const int lock = TakeLock(folder);
        if (lock < 0)
            continue;
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        ::close(lock);
    }
}

} // namespace

PrivateTempFolder::PrivateTempFolder() {
    const fs::path root = TempRoot();
    RemoveLeftovers(root);
    // An import starting at the same moment may take the new folder for a leftover before it is
    // locked; it then removes the folder, and another one is made.
    for (;;) {
        std::string folder = (root / NamePattern).string();
        if (!mkdtemp(folder.data()))
            throw std::system_error(errno, std::generic_category(), "cannot create a folder in " + root.string());
        lock_ = TakeLock(folder);
        if (lock_ >= 0) {
            path_ = folder;
            return;
        }
        if (errno != EWOULDBLOCK && errno != ENOENT) {
            const std::error_code cause(errno, std::generic_category());
            std::error_code ignored;
            fs::remove_all(folder, ignored);
            throw std::system_error(cause, "cannot lock the folder " + folder);
        }
    }
}

PrivateTempFolder::~PrivateTempFolder() {
    // Removed while still locked, so that no other import sees it unheld.
    std::error_code error;
    fs::remove_all(path_, error);
    ::close(lock_);
}
