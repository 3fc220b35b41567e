#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "import_name_data.h"
#include "thread.h"

// The worker of one import: runs the routine once with the chosen folders. Its log lines wait,
// in order, until the main thread takes them; the worker never waits for the main thread.
class TDataImportThread : public TThread {
public:
    // Created suspended.
    TDataImportThread(std::vector<std::string> folders, std::string destDir, std::atomic<int>& progress,
                      TImportRoutine routine);
    ~TDataImportThread() override;

    // The lines logged since the last call, oldest first; on the main thread. Once the worker has
    // ended, they are all of its lines.
    std::vector<std::string> TakeLines();

protected:
    void Execute() override;

private:
    std::vector<std::string> folders_;
    std::string destDir_;
    std::atomic<int>& progress_;
    TImportRoutine routine_;
    std::mutex linesMutex_;
    std::vector<std::string> lines_;
};
