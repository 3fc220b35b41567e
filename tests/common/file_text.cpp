/*
 * Reads and writes whole files in binary mode, so bytes pass without newline translation.
 */
#include "file_text.h"

#include <fstream>
#include <sstream>

std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFileText(const std::filesystem::path& path, const std::string& text) {
    // A bare file name has no parent, so no folder is made.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
