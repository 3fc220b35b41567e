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

// Another process that holds a lock of the database file until the test lets it go, and then
// commits. begin is how the lock is taken: "BEGIN IMMEDIATE" holds a write transaction that
// readers pass. Tests that include it link SQLite.
class THeldLock {
public:
    explicit THeldLock(const std::filesystem::path& path, const char* begin = "BEGIN EXCLUSIVE") {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        if (pipe(letGo_) != 0) {
            close(ready[0]);
            close(ready[1]);
            return;
        }
        child_ = InChild([&] {
            close(ready[0]);
            close(letGo_[1]);
            sqlite3* db = nullptr;
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
            const bool held = sqlite3_exec(db, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
            const char signal = held ? 1 : 0;
            if (write(ready[1], &signal, 1) != 1 || !held)
                return 1;
            // The test's word, or its end: the pipe's other side closes with it.
            int delayMs = 0;
            if (read(letGo_[0], &delayMs, sizeof delayMs) == sizeof delayMs && delayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            const int result = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            return result == SQLITE_OK ? 0 : 2;
        });
        close(ready[1]);
        close(letGo_[0]);
        char signal = 0;
        held_ = read(ready[0], &signal, 1) == 1 && signal == 1;
        close(ready[0]);
        if (!held_)
            Release();
    }
    ~THeldLock() { Release(); }
    THeldLock(const THeldLock&) = delete;
    THeldLock& operator=(const THeldLock&) = delete;

    // Whether the other process took the lock.
    bool Held() const { return held_; }

    // Lets the lock go delayMs after now without waiting here: for a test of a wait that the
    // lock's end lets through, started while this test goes on to wait.
    void ReleaseAfter(int delayMs) {
        if (letGo_[1] < 0)
            return;
        // A holder that took no lock has gone already: nobody reads the word.
        if (held_ && write(letGo_[1], &delayMs, sizeof delayMs) != sizeof delayMs)
            held_ = false;
        close(letGo_[1]);
        letGo_[1] = -1;
    }

    // Lets the lock go (at once, unless ReleaseAfter came first) and answers the holder's exit
    // status: 0 when it committed, −1 when there was no holder.
    int Release() {
        ReleaseAfter(0);
        if (child_ <= 0)
            return -1;
        const int status = ExitStatus(child_);
        child_ = -1;
        return status;
    }

private:
    pid_t child_ = -1;
    int letGo_[2] = {-1, -1};
    bool held_ = false;
};
