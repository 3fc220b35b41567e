#pragma once

#include <functional>
#include <string>
#include <string_view>

// Opens an http or https address in the desktop's browser. False for an empty address, any other
// scheme, or when the desktop could not open it.
bool ShellOpenUrl(std::string_view url);

// Opens a local document with the desktop's program for its kind. False when the desktop could
// not open it.
bool ShellOpenFile(const std::string& path);

// While a script is installed nothing opens: the script gets the address or the path that would
// open and answers for the desktop (tests).
using TShellOpenScript = std::function<bool(const std::string& target)>;
void InstallShellOpenScript(TShellOpenScript script);
