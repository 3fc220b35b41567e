#pragma once

#include <filesystem>

// ctest runs the cases of one test program as parallel processes that share the program's
// XDG_DATA_HOME; each process moves to a folder of its own under it, removed at the end, so that
// one case's files never change under another.
class ProcessDataHome {
public:
    ProcessDataHome();
    ~ProcessDataHome();
    ProcessDataHome(const ProcessDataHome&) = delete;
    ProcessDataHome& operator=(const ProcessDataHome&) = delete;

private:
    std::filesystem::path path_;
};
