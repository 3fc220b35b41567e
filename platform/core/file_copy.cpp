/*
 * Copies one regular file through POSIX descriptors. The source is opened and checked to be a
 * regular file, and the target is opened with the source's permission bits. A target that is the
 * source itself is refused. Otherwise the target is truncated and filled in 64 KiB reads and
 * writes. Any failure after that point removes the target name before throwing.
 */
#include "file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Closes the descriptor once; close may report a write that failed late (a full disk on NFS).
class TDescriptor {
public:
    // Owns a file descriptor. The destructor ignores close's result; callers that need the result
    // call Close themselves.
    explicit TDescriptor(int fd) : fd_(fd) {}
    ~TDescriptor() { Close(); }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return fd_; }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        // Returns true when the descriptor was already closed, so a second Close succeeds without
        // calling close.
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, std::size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that accepts no bytes would repeat forever, so it is reported as a full
            // disk.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

void CopyFileBytes(const fs::path& from, const fs::path& to, TCopyTarget existing) {
    const auto failure = [&](int error) {
        return fs::filesystem_error("cannot copy the file", from, to, std::error_code(error, std::generic_category()));
    };
    // Not blocking on a pipe or a device under the name of a table file.
    TDescriptor in(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // The source is checked through its descriptor rather than its name, so the file read is the
    // one checked.
    struct stat source {};
    if (in.Get() < 0 || ::fstat(in.Get(), &source) != 0)
        throw failure(errno);
    if (!S_ISREG(source.st_mode))
        throw failure(S_ISDIR(source.st_mode) ? EISDIR : EINVAL);
    const int exclusive = existing == TCopyTarget::NewOnly ? O_EXCL : 0;
    // The mode applies only when the file is created, and only the permission bits are taken.
    TDescriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | exclusive | O_CLOEXEC, source.st_mode & 0777));
    struct stat target {};
    if (out.Get() < 0 || ::fstat(out.Get(), &target) != 0)
        throw failure(errno);
    // The same device and inode means to names the source, for example through a link. Truncating
    // it would empty the source, so this throws before any truncation and before the unlink.
    if (target.st_dev == source.st_dev && target.st_ino == source.st_ino)
        throw failure(EINVAL);
    int error = 0;
    // Only a regular target is truncated; other targets are written without truncation.
    if (S_ISREG(target.st_mode) && ::ftruncate(out.Get(), 0) != 0) {
        error = errno;
    } else {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(in.Get(), buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            // A failed write leaves its reason in errno, and it is captured here before anything
            // else can change it.
            if (got < 0 || (got > 0 && !WriteAll(out.Get(), buffer, got))) {
                error = errno;
                break;
            }
            if (got == 0)
                break;
        }
    }
    // Close is checked explicitly because close may report a write that failed late; the first
    // error is kept.
    if (!out.Close() && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(to.c_str());
        throw failure(error);
    }
}
