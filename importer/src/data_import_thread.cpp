/*
 * The worker hands its folders, its destination and the shared progress counter to the routine.
 * Each line the routine logs is appended under a mutex and waits there until TakeLines swaps the
 * lines out.
 */
#include "data_import_thread.h"

#include <utility>

TDataImportThread::TDataImportThread(std::vector<std::string> folders, std::string destDir,
                                     std::atomic<int>& progress, TImportRoutine routine)
    : folders_(std::move(folders)), destDir_(std::move(destDir)), progress_(progress), routine_(std::move(routine)) {}

TDataImportThread::~TDataImportThread() {
    // Execute reads the fields above: they must outlive it.
    Terminate();
    // Terminate and then WaitFor, so the destructor returns only once Execute has ended.
    WaitFor();
}

std::vector<std::string> TDataImportThread::TakeLines() {
    std::lock_guard lock(linesMutex_);
    // exchange leaves an empty vector behind, so each line is handed over exactly once.
    return std::exchange(lines_, {});
}

void TDataImportThread::Execute() {
    routine_(folders_, destDir_, progress_, [this](const std::string& line) {
        std::lock_guard lock(linesMutex_);
        lines_.push_back(line);
    });
}
