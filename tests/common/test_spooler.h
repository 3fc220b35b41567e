#pragma once

#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

#include "temp_dir.h"

// A print spooler of the test's own: the system's spooler daemon with a configuration, spool,
// log and socket in a temporary folder, never the machine's. This process and the commands it
// runs reach it (CUPS_SERVER); its queues write each job into a file of their own. The daemon
// keeps the documents of its jobs, so that a test reads what a job holds without waiting for
// it to be printed. Construct it before anything in the process asks for printers.
class TestSpooler {
public:
    // Starts the daemon with the one queue, which accepts jobs and prints each into the file
    // "<queue>.pdf" of the spooler's folder as it received it. Throws std::runtime_error with
    // the daemon's log when it does not start, as the commands below do when they fail.
    explicit TestSpooler(const std::string& queue);
    ~TestSpooler();
    TestSpooler(const TestSpooler&) = delete;
    TestSpooler& operator=(const TestSpooler&) = delete;

    // The queue refuses new jobs, or takes them again.
    void Reject(const std::string& queue);
    void Accept(const std::string& queue);
    // The queue stops, keeping the jobs it takes, or starts again.
    void Disable(const std::string& queue);
    void Enable(const std::string& queue);

    struct Job {
        int id = 0;
        std::string title;
        int state = 0;  // ipp_jstate_t
    };
    // Every job of the queue the spooler knows, done or not, oldest first, without the first
    // `earlier` ones.
    std::vector<Job> Jobs(const std::string& queue, std::size_t earlier = 0) const;
    // The jobs of the queue with this title.
    std::vector<Job> JobsTitled(const std::string& queue, const std::string& title) const;
    // The job's document as the spooler received it.
    std::string DocumentOf(int job) const;
    // The job's attributes, each as the spooler states it, by name.
    std::map<std::string, std::string> AttributesOf(int job) const;

    // The socket this process reaches the spooler through.
    const std::string& Socket() const { return socket_; }
    std::string Log() const;

private:
    void AddQueue(const std::string& queue);
    void Run(const std::vector<std::string>& command) const;

    TempDir root_;
    std::string socket_;
    pid_t daemon_ = -1;
};

// The place of name among printers, or -1.
int IndexOf(const std::vector<std::string>& printers, const std::string& name);
