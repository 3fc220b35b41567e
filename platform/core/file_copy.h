#pragma once

#include <filesystem>

// What a copy does with a file already under its target's name.
enum class TCopyTarget { Replace, NewOnly };

// Copies the bytes of the regular file from into to, created with from's permissions or, with
// Replace, replaced; NewOnly never touches an existing file and fails with EEXIST. A failure
// raises std::filesystem::filesystem_error naming both files with the system's own reason (a
// full disk is ENOSPC, not an input/output error), and leaves no partial copy under to.
void CopyFileBytes(const std::filesystem::path& from, const std::filesystem::path& to,
                   TCopyTarget existing = TCopyTarget::Replace);
