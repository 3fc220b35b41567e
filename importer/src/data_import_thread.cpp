#include "data_import_thread.h"

TDataImportThread::TDataImportThread(const TControl* guard, std::vector<std::string> folders, std::string destDir,
                                     std::atomic<int>& progress, TImportLog logSink, TImportRoutine routine)
    : TThread(guard), folders_(std::move(folders)), destDir_(std::move(destDir)), progress_(progress),
      logSink_(std::move(logSink)), routine_(std::move(routine)) {}

TDataImportThread::~TDataImportThread() {
    // Execute reads the fields above: they must outlive it.
    Terminate();
    WaitFor();
}

void TDataImportThread::Execute() {
    routine_(folders_, destDir_, progress_, [this](const std::string& line) { Synchronize([&] { logSink_(line); }); });
}
