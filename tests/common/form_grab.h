#pragma once

#include <filesystem>

class TForm;

// The form's window as it shows, under a title bar with its caption, written as a PNG (missing
// folders created); false when it cannot be written.
bool SaveFormGrab(TForm& form, const std::filesystem::path& file);
