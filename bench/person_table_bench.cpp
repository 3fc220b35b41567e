#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "al_preview.h"
#include "application.h"
#include "ask_dlg.h"
#include "buttons.h"
#include "calendar_tab.h"
#include "kiv_setup.h"
#include "kiv_table_set.h"
#include "list_controls.h"
#include "main_window.h"
#include "person_dlg.h"
#include "print_dialogs.h"
#include "screen.h"
#include "search_dlg.h"
#include "started_before.h"
#include "table_def.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string Dist = SELVARIN_DIST_DIR "/";
constexpr int ManyPersons = 100000, Groups = 50, Appointments = 2000;

// A user's data folder, settings and appointments: a few persons, or 100,000 persons in 50 groups
// with 2,000 appointments.
class UserFolder {
public:
    explicit UserFolder(int persons)
        : home_(dataHome_ / "Tarnwick" / "Selvarin"), appointments_(home_ / "astroAppointments.mdb") {
        // The folder of the settings file holds the user's tables and appointments.
        const fs::path data = home_ / "Data";
        fs::create_directories(data);
        for (const fs::directory_entry& shipped : fs::directory_iterator(Dist + "Data"))
            fs::copy_file(shipped.path(), data / shipped.path().filename());
        std::vector<std::vector<TValue>> names, groups, members;
        for (int g = 0; g < Groups; ++g)
            groups.push_back({"Group" + std::to_string(g)});
        for (int i = 0; i < persons; ++i) {
            // Last names of many spellings, so that the last-name order is no copy of the first-name one.
            const std::string first = "Person" + std::to_string(i), last = Surname(i);
            std::vector<TValue> row(KivTableDef("NAME").Fields.size());
            row[0] = first;
            row[1] = last;
            row[2] = "Denmark";
            row[3] = "Århus";
            row[4] = "19700101";
            row[5] = "120000";
            row[6] = i % 3 == 0;
            row[7] = 5615;
            names.push_back(std::move(row));
            members.push_back({first, last, "Group" + std::to_string(i % Groups)});
        }
        for (const char* table : {"NAME", "GROUPS", "NAMEGRPS"})
            fs::remove(data / (std::string(table) + ".DAT"));
        CreateTableFile((data / "NAME.DAT").string(), KivTableDef("NAME"), names);
        CreateTableFile((data / "GROUPS.DAT").string(), KivTableDef("GROUPS"), groups);
        CreateTableFile((data / "NAMEGRPS.DAT").string(), KivTableDef("NAMEGRPS"), members);
        fs::copy_file(SELVARIN_PRISTINE_APPOINTMENTS_DB, appointments_);
        if (persons >= Appointments)
            AddAppointments();
        TKivSetup settings(Dist, SettingsFile(home_));
        SettingsOfAUserWhoStartedBefore(settings);
        fs::create_directories(kept_);
        for (const char* table : PersonTables)
            fs::copy_file(data / table, kept_ / table);
    }
    // The user data folder as the program finds it: XDG_DATA_HOME and the folder under it.
    const fs::path& DataHome() const { return dataHome_.path(); }
    const fs::path& Home() const { return home_; }
    static std::string SettingsFile(const fs::path& home) { return (home / "KIV.INI").string(); }
    // The person tables as they were made, after a run that deleted a person.
    void Restore() const {
        for (const char* table : PersonTables)
            fs::copy_file(kept_ / table, home_ / "Data" / table, fs::copy_options::overwrite_existing);
    }

    static std::string Surname(int i) {
        static const char* const roots[] = {"Hansen", "Berg", "Dahl", "Alm", "Kjær", "Østergård", "Holm", "Lund"};
        return roots[(i * 7) % 8] + std::to_string((i * 7919) % 1000);
    }

private:
    void AddAppointments() const {
        sqlite3* db = nullptr;
        sqlite3_open(appointments_.c_str(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO appointment (FirstName, LastName, appDate, appTime, appText, appSbj) "
                           "VALUES (?, ?, ?, '12:00', 'Meeting', 'Work')",
                           -1, &insert, nullptr);
        for (int i = 0; i < Appointments; ++i) {
            const std::string first = "Person" + std::to_string(i % 20), last = Surname(i % 20);
            const std::string date = "2026" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) +
                                     (i / 12 % 28 < 9 ? "0" : "") + std::to_string(i / 12 % 28 + 1);
            sqlite3_bind_text(insert, 1, first.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, last.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, date.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    static constexpr const char* PersonTables[] = {"NAME.DAT", "GROUPS.DAT", "NAMEGRPS.DAT"};
    TempDir dataHome_;
    fs::path home_, appointments_;
    fs::path kept_ = dataHome_ / "kept";
};

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// ---- The child: one fresh process that starts the program and opens one window once.

// What the child measured, one "name value" per line, or "error what".
class Report {
public:
    explicit Report(int fd) : out_(fdopen(fd, "w")) {}
    ~Report() {
        if (out_)
            std::fclose(out_);
    }
    void operator()(const std::string& name, double value) {
        std::fprintf(out_, "%s %.3f\n", name.c_str(), value);
        std::fflush(out_);
    }
    void Error(const std::string& what) { std::fprintf(out_, "error %s\n", what.c_str()); }

private:
    std::FILE* out_;
};

double ResidentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the steps on each modal form of type Form that shows while it lives.
template <class Form> class Answer {
public:
    explicit Answer(std::function<void(Form&)> steps) {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [steps = std::move(steps)] {
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (auto* form = dynamic_cast<Form*>(Screen->Forms(i)); form && form->Modal())
                    steps(*form);
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// Waits until the window is mapped (exposed on its screen), then paints it.
void ShowPainted(QWidget* window) {
    const Clock::time_point start = Clock::now();
    while ((!window->windowHandle() || !window->windowHandle()->isExposed()) && MsSince(start) < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    window->repaint();
    Application->ProcessMessages();
}

// The picker's list of all names, filled as the idle pass after its showing fills it; the steps on
// it below are timed on the dialog filled but not shown, its list painted offscreen.
TSearchDlg& NamePicker() {
    TSearchDlg& search = *SearchDlg;
    search.PrepareMode(TSearchDlg::Names);
    search.FillPending();
    return search;
}

// The window or step named by what, timed once; the program's windows are freed before the
// application ends.
void OpenOnce(const std::string& what, TForm_KIV_Main& main, Report& report) {
    if (what == "start") {
        report("cpu_s", CpuSeconds());
        report("resident_MB", ResidentMB());
    } else if (what == "names") {
        const Clock::time_point start = Clock::now();
        main.OpenNamesWindow();
        main.FNamesWin.Form()->Widget()->repaint();
        Application->ProcessMessages();
        report("ms", MsSince(start));
        report("resident_MB", ResidentMB());
    } else if (what == "open") {
        Clock::time_point start, filled;
        int listed = -1;
        Answer<TSearchDlg> picker([&](TSearchDlg& search) {
            if (search.ListPending())
                return;
            search.ListBox1->Repaint();
            filled = Clock::now();
            listed = search.ListBox1->Items().Count();
            search.Button2->Click();
        });
        // The person dialog, which opens the picker, closes once the picker is answered.
        Answer<TNameDlg> person([&](TNameDlg& dialog) {
            if (listed >= 0 && !SearchDlg->Modal())
                dialog.ButtonCancel->Click();
        });
        start = Clock::now();
        main.OpenNameDialog(true, true);
        report("ms", std::chrono::duration<double, std::milli>(filled - start).count());
        if (listed != ManyPersons)
            report.Error("the list was not filled");
    } else if (what == "group") {
        TSearchDlg& search = NamePicker();
        const Clock::time_point start = Clock::now();
        search.ComboBox1->SetItemIndex(1);
        search.ComboBox1->OnChange(search.ComboBox1);
        search.ListBox1->Repaint();
        report("ms", MsSince(start));
        if (search.ListBox1->Items().Count() != ManyPersons / Groups)
            report.Error("not the group's names");
    } else if (what == "swap") {
        TSearchDlg& search = NamePicker();
        for (const char* way : {"swap_ms", "back_ms"}) {
            const Clock::time_point start = Clock::now();
            search.SwapClick();
            search.ListBox1->Repaint();
            report(way, MsSince(start));
        }
        if (search.ListBox1->Items().Count() != ManyPersons)
            report.Error("names are missing");
    } else if (what == "delete") {
        TSearchDlg& search = NamePicker();
        Answer<TAskDlg> yes([](TAskDlg& ask) { ask.Button1->Click(); });
        const int before = search.ListBox1->Items().Count();
        search.ListBox1->SetItemIndex(before / 2);
        const Clock::time_point start = Clock::now();
        search.DeleteClick();
        search.ListBox1->Repaint();
        report("ms", MsSince(start));
        if (search.ListBox1->Items().Count() != before - 1)
            report.Error("the person was not deleted");
    } else {
        report.Error("no such window: " + what);
    }
}

// The program started as its main starts it, on the display in DISPLAY or offscreen without one;
// "painted" follows the painted main window.
int RunChild(const std::string& what, const fs::path& home, int fd) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "selvarin";
    char* argv[] = {name, nullptr};
    GuardedApplication app(argc, argv);
    Report report(fd);
    TKivSetup settings(Dist, UserFolder::SettingsFile(home));
    InstallSettingsHooks(settings);
    InstallCalendar();
    InstallPrintDialogs();
    RegisterMagnifierCursor();
    std::unique_ptr<TForm_KIV_Main> main(StartProgram(settings, Dist));
    if (!main) {
        report.Error("the start ended the program");
        return 1;
    }
    ShowPainted(main->Widget()->window());
    report("painted", 0);
    OpenOnce(what, *main, report);
    main.reset();
    Application->ProcessMessages();
    return 0;
}

// ---- The benchmarks: each figure from a child started afresh.

constexpr const char* ChildFlag = "--person-table-child";
bool AnyFailed = false;

// The child's figures; "start_ms" from before its start to its painted main window.
std::map<std::string, double> RunFresh(const UserFolder& folder, const std::string& what, std::string& error) {
    std::map<std::string, double> figures;
    int channel[2];
    if (pipe(channel) != 0) {
        error = "no pipe";
        return figures;
    }
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        setenv("XDG_DATA_HOME", folder.DataHome().c_str(), 1);
        const std::string fd = std::to_string(channel[1]);
        execl("/proc/self/exe", "bench_person_table", ChildFlag, what.c_str(), folder.Home().c_str(), fd.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(channel[1]);
    std::FILE* in = fdopen(channel[0], "r");
    char line[512];
    while (in && std::fgets(line, sizeof line, in)) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        if (name == "error") {
            std::getline(words >> std::ws, error);
        } else if (name == "painted") {
            figures["start_ms"] = MsSince(start);
        } else {
            double value = 0;
            words >> value;
            figures[name] = value;
        }
    }
    if (in)
        std::fclose(in);
    int status = 0;
    waitpid(child, &status, 0);
    if (error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        error = "the program ended with status " + std::to_string(status);
    return figures;
}

const UserFolder& Folder(bool many) {
    static const UserFolder few(5), hundredThousand(ManyPersons);
    return many ? hundredThousand : few;
}

// Each iteration one fresh process with 100,000 persons; the figure named timed is the iteration's
// time, every figure's mean a counter.
void MeasureFresh(benchmark::State& state, const std::string& what, const std::string& timed) {
    std::map<std::string, double> sums;
    for (auto _ : state) {
        std::string error;
        const auto figures = RunFresh(Folder(true), what, error);
        if (what == "delete")
            Folder(true).Restore();
        if (!error.empty() || !figures.contains(timed)) {
            AnyFailed = true;
            state.SkipWithError(error.empty() ? "no figure" : error.c_str());
            break;
        }
        state.SetIterationTime(figures.at(timed) / 1000);
        for (const auto& [name, value] : figures)
            sums[name] += value;
    }
    for (const auto& [name, sum] : sums)
        state.counters[name] = sum / double(state.iterations());
}

// The start to the painted main window with 100,000 persons (the time reported) and with the few
// persons shipped, alternately in one run so that the machine's load falls on both alike.
void BM_StartToPaintedMainWindow(benchmark::State& state) {
    double few = 0, many = 0, fewCpu = 0, cpu = 0, resident = 0;
    for (auto _ : state) {
        for (const bool large : {false, true}) {
            std::string error;
            const auto figures = RunFresh(Folder(large), "start", error);
            if (!error.empty()) {
                AnyFailed = true;
                state.SkipWithError(error.c_str());
                return;
            }
            (large ? many : few) += figures.at("start_ms");
            (large ? cpu : fewCpu) += figures.at("cpu_s");
            if (large) {
                state.SetIterationTime(figures.at("start_ms") / 1000);
                resident += figures.at("resident_MB");
            }
        }
    }
    const double runs = double(state.iterations());
    state.counters["few_persons_ms"] = few / runs;
    state.counters["many_persons_ms"] = many / runs;
    state.counters["ratio"] = many / few;
    state.counters["few_persons_cpu_s"] = fewCpu / runs;
    state.counters["cpu_s"] = cpu / runs;
    state.counters["resident_MB"] = resident / runs;
}
BENCHMARK(BM_StartToPaintedMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// View > Name List: the names window opened and painted; resident memory with it open.
void BM_NameList(benchmark::State& state) { MeasureFresh(state, "names", "ms"); }
BENCHMARK(BM_NameList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Ctrl+O: from the command to the person picker's list filled and painted.
void BM_OpenNameList(benchmark::State& state) { MeasureFresh(state, "open", "ms"); }
BENCHMARK(BM_OpenNameList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One group's list (2,000 names) chosen in the picker's View box.
void BM_OneGroupList(benchmark::State& state) { MeasureFresh(state, "group", "ms"); }
BENCHMARK(BM_OneGroupList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Swap First and Last Name in the picker (the time reported), and back.
void BM_Swap(benchmark::State& state) { MeasureFresh(state, "swap", "swap_ms"); }
BENCHMARK(BM_Swap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Delete in the picker, the question answered: one person and its membership go, the list follows.
void BM_DeleteOnePerson(benchmark::State& state) { MeasureFresh(state, "delete", "ms"); }
BENCHMARK(BM_DeleteOnePerson)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Every figure is taken in a fresh process, as a user meets the program: this benchmark runs
// itself again as a child that starts the program as its main does, with its own heap and pages;
// the start is timed from before the child's start to its painted main window, a window from its
// command to the window painted. With DISPLAY set the windows are mapped on that display (run
// under Xvfb for figures as on a desktop), else they are offscreen.
int main(int argc, char** argv) {
    if (argc == 5 && std::string_view(argv[1]) == ChildFlag)
        return RunChild(argv[2], argv[3], std::atoi(argv[4]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return AnyFailed ? 1 : 0;
}
