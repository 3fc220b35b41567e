#include "data_import_thread.h"

#include <chrono>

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
    // Lines that come in quick succession go over together: one wait for the main thread and one
    // repaint of the log per batch, not per line.
    using Clock = std::chrono::steady_clock;
    constexpr auto BatchTime = std::chrono::milliseconds(50);
    std::vector<std::string> pending;
    Clock::time_point handedOver{};
    const auto handOver = [&] {
        Synchronize([&] {
            for (const std::string& line : pending)
                logSink_(line);
        });
        pending.clear();
        handedOver = Clock::now();
    };
    routine_(folders_, destDir_, progress_, [&](const std::string& line) {
        pending.push_back(line);
        if (Clock::now() - handedOver >= BatchTime)
            handOver();
    });
    if (!pending.empty())
        handOver();
}
