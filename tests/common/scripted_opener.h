#pragma once

#include <string>
#include <vector>

#include "shell_open.h"

// Answers every request to open an address or a document while it lives, keeping the targets,
// so that no browser starts.
class ScriptedOpener {
public:
    ScriptedOpener() {
        InstallShellOpenScript([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
    }
    ~ScriptedOpener() { InstallShellOpenScript(nullptr); }
    ScriptedOpener(const ScriptedOpener&) = delete;
    ScriptedOpener& operator=(const ScriptedOpener&) = delete;

    std::vector<std::string> opened;
};
