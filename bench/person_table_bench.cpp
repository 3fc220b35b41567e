#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QTimer>
#include <QWidget>

#include "application.h"
#include "ask_dlg.h"
#include "buttons.h"
#include "kiv_main.h"
#include "kiv_setup.h"
#include "kiv_table_set.h"
#include "list_controls.h"
#include "name_dlg.h"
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
    explicit UserFolder(int persons) : appointments_(home_ / "astroAppointments.mdb") {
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
        settings_ = std::make_unique<TKivSetup>(Dist, (home_ / "KIV.INI").string());
        SettingsOfAUserWhoStartedBefore(*settings_);
    }
    TKivSetup& Settings() const { return *settings_; }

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

    TempDir home_;
    fs::path appointments_;
    std::unique_ptr<TKivSetup> settings_;
};

const UserFolder& Folder(bool many) {
    static const UserFolder few(5), hundredThousand(ManyPersons);
    return many ? hundredThousand : few;
}

std::unique_ptr<TForm_KIV_Main> StartAndPaint(const UserFolder& folder) {
    std::unique_ptr<TForm_KIV_Main> main(StartProgram(folder.Settings(), Dist));
    if (main) {
        main->Widget()->window()->repaint();
        Application->ProcessMessages();
    }
    return main;
}

// Start to the painted main window with 100,000 persons (the time reported) and with a few
// persons, alternately in one run so that the machine's load falls on both alike; the counters
// give both means and their ratio.
void BM_StartToPaintedMainWindow(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double few = 0, many = 0;
    for (auto _ : state) {
        for (const bool large : {false, true}) {
            const Clock::time_point start = Clock::now();
            auto main = StartAndPaint(Folder(large));
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (!main)
                state.SkipWithError("the start ended the program");
            main.reset();
            Application->ProcessMessages();
            (large ? many : few) += seconds;
            if (large)
                state.SetIterationTime(seconds);
        }
    }
    const double runs = double(state.iterations());
    state.counters["few_persons_ms"] = few / runs * 1000;
    state.counters["many_persons_ms"] = many / runs * 1000;
    state.counters["ratio"] = many / few;
}
BENCHMARK(BM_StartToPaintedMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The program with 100,000 persons, started once for the lists below.
TForm_KIV_Main& Started() {
    static std::unique_ptr<TForm_KIV_Main> main = StartAndPaint(Folder(true));
    return *main;
}

// Resident memory after the start and with the names window open; run alone (a filter of
// "Resident"), so that no other benchmark's memory is counted.
void BM_ResidentMemory(benchmark::State& state) {
    for (auto _ : state) {
        TForm_KIV_Main& main = Started();
        state.counters["after_start_MB"] = double(ResidentKiB()) / 1024;
        main.OpenNamesWindow();
        main.FNamesWin.Form()->Widget()->repaint();
        Application->ProcessMessages();
        state.counters["names_window_MB"] = double(ResidentKiB()) / 1024;
    }
}
BENCHMARK(BM_ResidentMemory)->Iterations(1);

// View > Name List: the names window opened and painted, closed outside the timing.
void BM_NameList(benchmark::State& state) {
    TForm_KIV_Main& main = Started();
    for (auto _ : state) {
        main.OpenNamesWindow();
        TForm* names = main.FNamesWin.Form();
        names->Widget()->repaint();
        Application->ProcessMessages();
        state.PauseTiming();
        names->Close();
        Application->ProcessMessages();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NameList)->Unit(benchmark::kMillisecond)->Iterations(3);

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

// Ctrl+O: from the command to the person picker's list filled.
void BM_OpenNameList(benchmark::State& state) {
    TForm_KIV_Main& main = Started();
    using Clock = std::chrono::steady_clock;
    Clock::time_point start, filled;
    int listed = 0;
    Answer<TSearchDlg> picker([&](TSearchDlg& search) {
        if (search.ListPending())
            return;
        filled = Clock::now();
        listed = search.ListBox1->Items().Count();
        search.Button2->Click();
    });
    Answer<TNameDlg> person([&](TNameDlg& dialog) {
        if (!SearchDlg->Modal())
            dialog.ButtonCancel->Click();
    });
    for (auto _ : state) {
        start = Clock::now();
        main.OpenNameDialog(true, true);
        state.SetIterationTime(std::chrono::duration<double>(filled - start).count());
    }
    if (listed != ManyPersons)
        state.SkipWithError("the list was not filled");
}
BENCHMARK(BM_OpenNameList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The picker's list of all names, filled as the idle pass after its showing fills it.
TSearchDlg& NamePicker() {
    Started();
    TSearchDlg& search = *SearchDlg;
    search.PrepareMode(TSearchDlg::Names);
    search.FillPending();
    return search;
}

// One group's list (2,000 names) chosen in the View box, and back to all names outside the timing.
void BM_OneGroupList(benchmark::State& state) {
    TSearchDlg& search = NamePicker();
    int group = 0;
    bool listed = true;
    for (auto _ : state) {
        search.ComboBox1->SetItemIndex(1 + group++ % Groups);
        search.ComboBox1->OnChange(search.ComboBox1);
        state.PauseTiming();
        listed = listed && search.ListBox1->Items().Count() == ManyPersons / Groups;
        search.ComboBox1->SetItemIndex(0);
        search.ComboBox1->OnChange(search.ComboBox1);
        state.ResumeTiming();
    }
    if (!listed)
        state.SkipWithError("not the group's names");
}
BENCHMARK(BM_OneGroupList)->Unit(benchmark::kMillisecond)->Iterations(3);

// Swap First and Last Name: to last names first (0), and back (1).
void BM_Swap(benchmark::State& state) {
    TSearchDlg& search = NamePicker();
    const bool back = state.range(0) != 0;
    bool listed = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (back)
            search.SwapClick();
        state.ResumeTiming();
        search.SwapClick();
        state.PauseTiming();
        listed = listed && search.ListBox1->Items().Count() == ManyPersons;
        if (!back)
            search.SwapClick();
        state.ResumeTiming();
    }
    if (!listed)
        state.SkipWithError("names are missing");
}
BENCHMARK(BM_Swap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Delete in the picker, the question answered: one person and its membership go, the list follows.
void BM_DeleteOnePerson(benchmark::State& state) {
    TSearchDlg& search = NamePicker();
    Answer<TAskDlg> yes([](TAskDlg& ask) { ask.Button1->Click(); });
    bool deleted = true;
    for (auto _ : state) {
        state.PauseTiming();
        const int before = search.ListBox1->Items().Count();
        search.ListBox1->SetItemIndex(before / 2);
        state.ResumeTiming();
        search.DeleteClick();
        state.PauseTiming();
        deleted = deleted && search.ListBox1->Items().Count() == before - 1;
        state.ResumeTiming();
    }
    if (!deleted)
        state.SkipWithError("the person was not deleted");
}
BENCHMARK(BM_DeleteOnePerson)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
