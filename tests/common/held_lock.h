#pragma once

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

// Runs work in a child process, which ends with work's result and never returns here; answers its id.
inline pid_t InChild(const std::function<int()>& work) {
    const pid_t child = fork();
    if (child == 0)
        _exit(work());
    return child;
}

// Waits for a child; its exit status, −1 when it did not exit normally.
inline int ExitStatus(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Another process that holds a lock of the database file for holdMs and then commits
// (exit status 0); answers its id once the lock is held, −1 when it could not take it. begin is
// how the lock is taken: "BEGIN IMMEDIATE" holds a write transaction that readers pass. Tests that
// include it link SQLite.
inline pid_t HoldTheLock(const std::filesystem::path& path, int holdMs, const char* begin = "BEGIN EXCLUSIVE") {
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = InChild([&] {
        close(ready[0]);
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const bool held = sqlite3_exec(db, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
        const char signal = held ? 1 : 0;
        if (write(ready[1], &signal, 1) != 1 || !held)
            return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        const int result = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return result == SQLITE_OK ? 0 : 2;
    });
    close(ready[1]);
    char signal = 0;
    const bool held = read(ready[0], &signal, 1) == 1 && signal == 1;
    close(ready[0]);
    if (!held) {
        ExitStatus(child);
        return -1;
    }
    return child;
}
