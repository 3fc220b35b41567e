/*
 * Starts and stops a private cupsd whose files all lie in root_. The constructor writes the two
 * configuration files and a pass-through printer description there, then points both this process
 * and its children at a Unix socket inside the folder. It then spawns the daemon in the
 * foreground, polls the socket until a connect succeeds and adds the queue. Queue commands go
 * through Run, which spawns each one with its output appended to log/commands and throws with
 * Log's text if the exit is not a clean 0. Jobs and AttributesOf ask the daemon through the CUPS
 * library, while DocumentOf only builds the path of a kept spool file.
 */
#include "test_spooler.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cups/cups.h>

// posix_spawn hands environ to the daemon and the commands, so they inherit the CUPS_SERVER that
// the constructor sets.
extern char** environ;

namespace {

// These are absolute paths: posix_spawn takes argv[0] as a path and does no PATH search.
constexpr const char* Daemon = "/usr/sbin/cupsd";
constexpr const char* AdminFolder = "/usr/sbin/";
// A daemon that has not answered by then will not.
constexpr auto StartBound = std::chrono::seconds(30);

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// A printer description whose one filter hands the document on unchanged.
constexpr const char* PassThroughPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PDFFILE.PPD"
*Manufacturer: "Test"
*Product: "(Document file)"
*ModelName: "Document file"
*ShortNickName: "Document file"
*NickName: "Document file"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 gziptoany"
*OpenUI *PageSize: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize A5: "<</PageSize[420 595]>>setpagedevice"
*PageSize Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize Legal: "<</PageSize[612 1008]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion A5: "<</PageSize[420 595]>>setpagedevice"
*PageRegion Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion Legal: "<</PageSize[612 1008]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4: "0 0 595 842"
*ImageableArea A5: "0 0 420 595"
*ImageableArea Letter: "0 0 612 792"
*ImageableArea Legal: "0 0 612 1008"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
*PaperDimension A5: "420 595"
*PaperDimension Letter: "612 792"
*PaperDimension Legal: "612 1008"
)ppd";

// A connect to the socket succeeds only once the daemon listens on it; the probe closes the socket
// straight away.
bool Answers(const std::string& socketPath) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most sizeof - 1 bytes are copied, so the zero left by value-initialising address ends the
    // path; a longer path is cut short.
    socketPath.copy(address.sun_path, sizeof(address.sun_path) - 1);
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return connected;
}

// Starts command with its output appended to log; answers its process.
pid_t Spawn(const std::vector<std::string>& command, const std::string& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stdout is opened on the log for appending and created with mode 0644 if missing. stderr is
    // then duplicated onto it, so both of the child's streams land in one file; the dup2 must
    // follow the open.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The argv pointers point into command's strings, which outlive the call; the vector ends with
    // the null that exec needs.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number rather than setting errno, so strerror is given error.
    if (error != 0)
        throw std::runtime_error("cannot start " + command[0] + ": " + std::strerror(error));
    return pid;
}

int ExitStatus(pid_t pid) {
    int status = 0;
    // waitpid is retried when a signal interrupts it; the raw status is returned for WIFEXITED and
    // WEXITSTATUS to read.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace

// root_ is declared before socket_, so the folder exists by the time socket_ is built from its
// path.
TestSpooler::TestSpooler(const std::string& queue) : socket_((root_ / "cups.sock").string()) {
    const std::filesystem::path& root = root_.path();
    // The filters run as the spooler's own user, which reads the documents below the folder.
    chmod(root.c_str(), 0755);
    // These are the folders that cups-files.conf names below root.
    for (const char* folder : {"spool", "spool/tmp", "cache", "state", "log"})
        std::filesystem::create_directories(root / folder);
    // The daemon listens only on the socket path. PreserveJobFiles keeps each job's document in
    // spool after printing, which DocumentOf relies on. The default policy's single Limit block
    // covers all operations.
    WriteFile(root / "cupsd.conf", "Listen " + socket_ +
                                       "\nBrowsing Off\nLogLevel info\nPreserveJobFiles Yes\n"
                                       "<Policy default>\n<Limit All>\nOrder Allow,Deny\n</Limit>\n</Policy>\n");
    WriteFile(root / "cups-files.conf", "FileDevice Yes\nServerRoot " + root.string() +
                                            "\nPrintcap " + (root / "printcap").string() +
                                            "\nStateDir " + (root / "state").string() +
                                            "\nCacheDir " + (root / "cache").string() +
                                            "\nRequestRoot " + (root / "spool").string() +
                                            "\nTempDir " + (root / "spool/tmp").string() +
                                            "\nAccessLog " + (root / "log/access_log").string() +
                                            "\nErrorLog " + (root / "log/error_log").string() +
                                            "\nPageLog " + (root / "log/page_log").string() + "\n");
    WriteFile(root / "pass-through.ppd", PassThroughPpd);
    // CUPS_SERVER reaches the spawned commands through environ, while cupsSetServer sets the
    // server for this process's own CUPS calls.
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    cupsSetServer(socket_.c_str());
    // -f keeps cupsd in the foreground, so the spawned pid is the daemon itself and kill and
    // waitpid reach it; -c and -s name the two files written above.
    daemon_ = Spawn({Daemon, "-f", "-c", (root / "cupsd.conf").string(), "-s", (root / "cups-files.conf").string()},
                    (root / "log/daemon").string());
    const auto deadline = std::chrono::steady_clock::now() + StartBound;
    while (!Answers(socket_)) {
        int status = 0;
        // WNOHANG checks without blocking whether the daemon has already ended, so a start that
        // fails throws at once with the log instead of waiting out StartBound.
        if (waitpid(daemon_, &status, WNOHANG) == daemon_) {
            daemon_ = -1;
            throw std::runtime_error("the spooler ended at its start:\n" + Log());
        }
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the spooler does not answer:\n" + Log());
        // A poll with no descriptors simply sleeps for 10 ms between probes.
        poll(nullptr, 0, 10);
    }
    // The queue is added only after the socket answers, because lpadmin reaches the daemon through
    // it.
    AddQueue(queue);
}

TestSpooler::~TestSpooler() {
    // SIGTERM is followed by a wait that reaps the daemon while its folder still exists; root_ is
    // destroyed only after this body has run.
    if (daemon_ > 0) {
        kill(daemon_, SIGTERM);
        ExitStatus(daemon_);
    }
    // A null server returns the CUPS library to its default server for any later calls in this
    // process.
    cupsSetServer(nullptr);
    unsetenv("CUPS_SERVER");
}

// The daemon's output, the commands' output and cupsd's error log are joined, each under a "---
// name" header; a missing file adds only its header.
std::string TestSpooler::Log() const {
    std::string log;
    for (const char* name : {"log/daemon", "log/commands", "log/error_log"}) {
        std::ifstream file(root_ / name);
        std::stringstream text;
        text << file.rdbuf();
        log += std::string("--- ") + name + "\n" + text.str();
    }
    return log;
}

void TestSpooler::Run(const std::vector<std::string>& command) const {
    // A signal or any nonzero exit code counts as failure and throws with all the logs.
    const int status = ExitStatus(Spawn(command, (root_ / "log/commands").string()));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(command[0] + " failed:\n" + Log());
}

void TestSpooler::AddQueue(const std::string& queue) {
    // -E enables the queue and makes it accept jobs. -v sends each job to "<queue>.pdf" in root,
    // and -P installs the pass-through description.
    Run({std::string(AdminFolder) + "lpadmin", "-p", queue, "-E", "-v", "file://" + (root_ / (queue + ".pdf")).string(),
         "-P", (root_ / "pass-through.ppd").string()});
}

// Each queue command runs through Run, so a failure throws with the logs.
void TestSpooler::Reject(const std::string& queue) { Run({std::string(AdminFolder) + "cupsreject", queue}); }

void TestSpooler::Accept(const std::string& queue) { Run({std::string(AdminFolder) + "cupsaccept", queue}); }

void TestSpooler::Disable(const std::string& queue) { Run({std::string(AdminFolder) + "cupsdisable", queue}); }

void TestSpooler::Enable(const std::string& queue) { Run({std::string(AdminFolder) + "cupsenable", queue}); }

std::vector<TestSpooler::Job> TestSpooler::Jobs(const std::string& queue, std::size_t earlier) const {
    cups_job_t* jobs = nullptr;
    // With myjobs 0 and CUPS_WHICHJOBS_ALL, the call returns jobs of every user, finished ones
    // included; a count below one leaves the answer empty.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<Job> answer;
    for (int i = 0; i < count; ++i)
        answer.push_back({jobs[i].id, jobs[i].title ? jobs[i].title : "", int(jobs[i].state)});
    cupsFreeJobs(count, jobs);
    // Job ids rise as jobs arrive, so sorting by id puts the oldest first.
    std::sort(answer.begin(), answer.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    // earlier is capped at the count. With three jobs, earlier 1 drops the oldest and earlier 5
    // leaves nothing.
    answer.erase(answer.begin(), answer.begin() + std::ptrdiff_t(std::min(earlier, answer.size())));
    return answer;
}

std::vector<TestSpooler::Job> TestSpooler::JobsTitled(const std::string& queue, const std::string& title) const {
    std::vector<Job> titled;
    // Jobs is called with earlier 0, so finished jobs are compared too.
    for (const Job& job : Jobs(queue))
        if (job.title == title)
            titled.push_back(job);
    return titled;
}

std::string TestSpooler::DocumentOf(int job) const {
    char name[32];
    // %05d pads the id, so job 7 becomes "spool/d00007-001", the spooler's file for the job's
    // first document; 32 bytes are enough for any int id.
    std::snprintf(name, sizeof(name), "spool/d%05d-001", job);
    return (root_ / name).string();
}

std::map<std::string, std::string> TestSpooler::AttributesOf(int job) const {
    // A Get-Job-Attributes request goes to the root resource: job-id picks the job, and the user
    // is the one cupsUser reports.
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // cupsDoRequest takes the request and frees it, so only the response is deleted below.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    std::map<std::string, std::string> attributes;
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        // Only named attributes of the job group are kept; the group separators in the response
        // have no name.
        if (!ippGetName(a) || ippGetGroupTag(a) != IPP_TAG_JOB)
            continue;
        char value[1024];
        // ippAttributeString writes the value, or several values, as one text, cut to fit the
        // 1024-byte buffer.
        ippAttributeString(a, value, sizeof(value));
        attributes[ippGetName(a)] = value;
    }
    ippDelete(response);
    return attributes;
}

int IndexOf(const std::vector<std::string>& printers, const std::string& name) {
    // The first match wins when a name occurs more than once.
    const auto found = std::find(printers.begin(), printers.end(), name);
    return found == printers.end() ? -1 : int(found - printers.begin());
}
