#pragma once

#include <filesystem>

// Copies the bytes of the regular file from into to, created with from's permissions or
// replaced. A failure raises std::filesystem::filesystem_error naming both files with the
// system's own reason (a full disk is ENOSPC, not an input/output error), and leaves no
// partial copy under to.
void CopyFileBytes(const std::filesystem::path& from, const std::filesystem::path& to);
