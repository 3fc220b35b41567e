#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "import_name_data.h"
#include "thread.h"

// The worker of one import: runs the routine once with the chosen folders and hands each log
// line to the main thread, in order, before its end notice: a line after a quiet spell at once,
// lines in quick succession together.
class TDataImportThread : public TThread {
public:
    // Created suspended; guard is the window whose log receives the lines.
    TDataImportThread(const TControl* guard, std::vector<std::string> folders, std::string destDir,
                      std::atomic<int>& progress, TImportLog logSink, TImportRoutine routine);
    ~TDataImportThread() override;

protected:
    void Execute() override;

private:
    std::vector<std::string> folders_;
    std::string destDir_;
    std::atomic<int>& progress_;
    TImportLog logSink_;
    TImportRoutine routine_;
};
