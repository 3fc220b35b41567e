/*
 * Checks CopyFileBytes: it replaces a longer target's bytes, gives a new file the source's
 * permissions, refuses to overwrite in NewOnly mode, and on failure throws
 * std::filesystem::filesystem_error with the errno and both paths, removing any partial copy.
 * Failures are made with /dev/full, a process file size limit, a FIFO, a folder, missing paths and
 * a copy onto itself, each inside a TempDir.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>

#include "file_copy.h"
#include "file_size_limit.h"
#include "file_text.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

TEST(CopyFileBytes, CopiesTheBytesOverALongerFileAndKeepsThePermissions) {
    TempDir dir;
    std::string bytes(200000, '\0');
    // 7 has no common factor with 256, so char(i * 7) runs through every byte value, zero
    // included, and any lost or changed byte shows.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    WriteFileText(dir / "from", bytes);
    fs::permissions(dir / "from", fs::perms(0640));
    // The target is 100000 bytes longer than the source, so an equal result shows the target was
    // cut to the source's length.
    WriteFileText(dir / "to", std::string(300000, 'x'));
    CopyFileBytes(dir / "from", dir / "to");
    EXPECT_EQ(ReadFileText(dir / "to"), bytes);
    CopyFileBytes(dir / "from", dir / "new");
    EXPECT_EQ(ReadFileText(dir / "new"), bytes);
    EXPECT_EQ(fs::status(dir / "new").permissions(), fs::perms(0640));
}

// A copy that must make a new file leaves one that appeared meanwhile as it was.
TEST(CopyFileBytes, ANewOnlyCopyNeverTouchesAnExistingFile) {
    TempDir dir;
    WriteFileText(dir / "from", "document");
    WriteFileText(dir / "taken", "kept");
    try {
        CopyFileBytes(dir / "from", dir / "taken", TCopyTarget::NewOnly);
        ADD_FAILURE() << "copied over an existing file";
    } catch (const fs::filesystem_error& e) {
        // The code is checked for EEXIST, and the existing file's content stays "kept".
        EXPECT_EQ(e.code().value(), EEXIST) << e.code().message();
    }
    EXPECT_EQ(ReadFileText(dir / "taken"), "kept");
    CopyFileBytes(dir / "from", dir / "free", TCopyTarget::NewOnly);
    EXPECT_EQ(ReadFileText(dir / "free"), "document");
}

// A copy cut short by a full disk was reported as an input/output error, a hardware fault.
TEST(CopyFileBytes, AFailureGivesTheSystemsReasonAndLeavesNoPartialCopy) {
    TempDir dir;
    const std::string bytes(300000, 'b');
    WriteFileText(dir / "from", bytes);
    fs::create_directory(dir / "folder");
    // mkfifo makes a named pipe; reading one would block until a writer opens it.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    // A name that leads to a device whose every write finds the disk full.
    fs::create_symlink("/dev/full", dir / "full");
    const struct {
        const char* what;
        fs::path from, to;
        std::function<void()> limit;  // a file size limit while it copies
        int error;
        bool partialCopyRemoved;
    } cases[] = {
        {"full disk", dir / "from", dir / "full", nullptr, ENOSPC, true},
        {"file size limit", dir / "from", dir / "to", [] {}, EFBIG, true},
        {"missing source", dir / "none", dir / "to", nullptr, ENOENT, false},
        {"a folder", dir / "folder", dir / "to", nullptr, EISDIR, false},
        {"a pipe, not waited for", dir / "pipe", dir / "to", nullptr, EINVAL, false},
        {"the file itself", dir / "from", dir / "from", nullptr, EINVAL, false},
        {"a target folder that does not exist", dir / "from", dir / "none" / "to", nullptr, ENOENT, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<FileSizeLimit> limit;
        // The limit is half the source, 150000 bytes, so the copy fails partway with EFBIG.
        if (c.limit)
            limit.emplace(bytes.size() / 2);
        try {
            CopyFileBytes(c.from, c.to);
            ADD_FAILURE() << "copied";
        } catch (const fs::filesystem_error& e) {
            EXPECT_EQ(e.code().value(), c.error) << e.code().message();
            EXPECT_EQ(e.path1(), c.from);
            EXPECT_EQ(e.path2(), c.to);
        }
        // The limit is dropped before the next case so its writes are not capped.
        limit.reset();
        // symlink_status looks at the name itself, so in the full-disk case the link named "full"
        // must be gone as well.
        if (c.partialCopyRemoved)
            EXPECT_FALSE(fs::exists(fs::symlink_status(c.to)));
        // The source stays whole in every case, including copying a file onto itself.
        EXPECT_EQ(ReadFileText(dir / "from"), bytes);
    }
    // Removing the partial copy took away the link, never the device it points to.
    EXPECT_TRUE(fs::exists("/dev/full"));
}
