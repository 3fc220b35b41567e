#pragma once

#include <filesystem>
#include <string>

// The whole file as bytes; empty when it cannot be read.
std::string ReadFileText(const std::filesystem::path& path);
// Writes the bytes, creating missing folders.
void WriteFileText(const std::filesystem::path& path, const std::string& text);
