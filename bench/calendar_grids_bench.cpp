#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <utility>

#include "application.h"
#include "calendar_grids.h"
#include "calendar_tab.h"
#include "containers.h"
#include "date_picker.h"
#include "date_time.h"
#include "flex_grid.h"
#include "grid_records.h"
#include "kernel_binding.h"
#include "kiv_setup.h"
#include "local_trends.h"
#include "main_window.h"
#include "started_before.h"
#include "temp_appointments_db.h"
#include "temp_dir.h"
#include "wheel_window.h"

namespace {

constexpr int BenchYear = 2024;

void SetAnn() {
    CurPersonFirstName = "Ann", CurPersonLastName = "Lee", CurPersonTown = "Aarhus";
    CurPersonDay = 6, CurPersonMonth = 8, CurPersonYear = 1941;
    CurPersonHour = 4, CurPersonMinute = 16, CurPersonSecond = 0;
    CurPersonLongitude = -10.13, CurPersonLatitude = 56.09, CurPersonZone = -1.00, CurPersonSummer = 0;
    HereNowZone = -1.00, HereNowSummer = 0;
}

void RegisterAnn() {
    SetAnn();
    RegisterPerson({CurPersonFirstName, CurPersonLastName, CurPersonTown, CurPersonDay, CurPersonMonth,
                    CurPersonYear, CurPersonHour, CurPersonMinute, CurPersonSecond, CurPersonLongitude,
                    CurPersonLatitude, CurPersonZone, CurPersonSummer},
                   "UK", HereNowZone, HereNowSummer);
}

// Aarhus in winter; the pages shown below read the atlas's clock.
TClockOffsets AarhusInWinter(int, int) {
    return {-1.00, 0};
}

// A copy of the database in which, once a person is registered, the calendar's user gets
// appointments on a few days of every month of the year, so that the counts are real answers.
class AppointmentsOfTheYear {
public:
    void Store() const {
        for (int month = 1; month <= 12; ++month)
            for (auto [day, hour] : {std::pair{3, 10}, {3, 11}, {11, 9}, {17, 14}, {28, 16}})
                StoreAppointment(KernelUserId, 0, day, month, BenchYear, hour, 0, "Body", "Subject");
    }

private:
    TempAppointmentsDb db_;
};

// Whether the month grid shows the counts of the stored appointments.
bool CountsShown(TFlexGrid& grid) {
    grid.SetCol(1);
    grid.SetRow(3);
    return grid.Text() == "2 event(s)";
}

std::unique_ptr<TFlexGrid> Grid(int rows, int cols) {
    auto grid = std::make_unique<TFlexGrid>(nullptr);
    grid->SetRowCount(rows);
    grid->SetColCount(cols);
    return grid;
}

// The grid work of showing a stale Month page: the month's trend marks and its appointment
// counts. The target is well under 1 s per month.
void BM_MonthPageFill(benchmark::State& state) {
    const AppointmentsOfTheYear appointments;
    RegisterAnn();
    appointments.Store();
    const auto grid = Grid(32, 15);
    std::vector<std::string> keys;
    int month = 0;
    for (auto _ : state) {
        month = month % 12 + 1;
        grid->Clear();
        DrawMonthRecords(*grid, SELVARIN_DIST_DIR, ParseGridRecords("#" + LocalMonthTrend(AarhusInWinter, month, BenchYear)), keys);
        WriteMonthAppointments(*grid, KernelUserId, month, BenchYear);
        benchmark::DoNotOptimize(keys.data());
    }
    if (!CountsShown(*grid))
        state.SkipWithError("the counts are not those of the stored appointments");
    DeleteKernelUser();
}
BENCHMARK(BM_MonthPageFill)->Unit(benchmark::kMillisecond);

// The grid work of showing a stale Year page: the year's trend marks. The target is well under 1 s.
void BM_YearPageFill(benchmark::State& state) {
    const TempAppointmentsDb db;
    RegisterAnn();
    const auto grid = Grid(13, 13);
    int year = 2000;
    for (auto _ : state) {
        std::vector<std::string> keys;
        grid->Clear();
        FillYearGrid(*grid, SELVARIN_DIST_DIR, keys, year++, AarhusInWinter);
        benchmark::DoNotOptimize(keys.data());
    }
    DeleteKernelUser();
}
BENCHMARK(BM_YearPageFill)->Unit(benchmark::kMillisecond);

// The program with its wheel window open on the calendar tab, for Ann.
class CalendarWindow {
public:
    CalendarWindow() : settings_(Dist, (home_ / "KIV.INI").string()) {
        SettingsOfAUserWhoStartedBefore(settings_);
        InstallCalendar();
        main_.reset(StartProgram(settings_, Dist));
        if (!main_)
            return;
        SetAnn();
        main_->OpenWheelWindow();
        wheel_ = dynamic_cast<TWheelWin*>(main_->FWheelWin.Form());
        if (!wheel_)
            return;
        wheel_->SetBounds(0, 0, 760, 520);
        wheel_->PageControl1->SetActivePage(wheel_->TabSheet2);
        Application->ProcessMessages();
        calendar_ = dynamic_cast<TCalendarTab*>(wheel_->Calendar());
    }
    ~CalendarWindow() {
        delete wheel_;
        main_.reset();
        Application->ProcessMessages();
    }

    // The calendar tab, or none after telling the benchmark why.
    TCalendarTab* CalendarFor(benchmark::State& state) const {
        if (!calendar_)
            state.SkipWithError("no calendar tab");
        return calendar_;
    }
    TWheelWin& Wheel() const { return *wheel_; }

private:
    static inline const std::string Dist = SELVARIN_DIST_DIR "/";
    TempDir home_;
    TKivSetup settings_;
    std::unique_ptr<TForm_KIV_Main> main_;
    TWheelWin* wheel_ = nullptr;
    TCalendarTab* calendar_ = nullptr;
};

// One choice of a stale page, coming from the Day page with date on the picker: timed from show
// (the tab chosen and its handler) through its worker's call to the painted window.
void ShowStalePage(benchmark::State& state, const CalendarWindow& window, TCalendarTab& c, TDateTime date,
                   bool& stale, const std::function<const TCalendarWorker&()>& show) {
    state.PauseTiming();
    c.PageControl2->SetActivePage(c.TabSheet3);
    c.DateTimePicker1->SetDate(date);
    stale = true;
    state.ResumeTiming();
    const TCalendarWorker& worker = show();
    while (!worker.Finished())
        Application->ProcessMessages();
    Application->ProcessMessages();
    window.Wheel().Widget()->window()->repaint();
}

// Choosing the Month tab with another month on the picker: the page handler with the trend
// marks, the counts worker's call and the painted window. The target is well under 1 s.
void BM_MonthPageShown(benchmark::State& state) {
    const AppointmentsOfTheYear appointments;
    const CalendarWindow window;
    TCalendarTab* c = window.CalendarFor(state);
    if (!c)
        return;
    appointments.Store();
    int month = 0;
    for (auto _ : state) {
        month = month % 12 + 1;
        ShowStalePage(state, window, *c, EncodeDate(BenchYear, month, 1), c->State.MonthGridStale,
                      [c]() -> const TCalendarWorker& {
                          c->PageControl2->SetActivePage(c->TabSheet6);
                          c->TabSheet6Show();
                          return *c->MonthWorker;
                      });
    }
    if (c->State.MonthTrendKeys.empty() || !CountsShown(*c->MSHFlexGrid1))
        state.SkipWithError("the page shows no trends or not the stored appointments");
}
BENCHMARK(BM_MonthPageShown)->Unit(benchmark::kMillisecond);

// Choosing the Year tab with another year on the picker: the page handler, the fill worker's call
// and the painted window. The target is well under 1 s.
void BM_YearPageShown(benchmark::State& state) {
    const TempAppointmentsDb db;
    const CalendarWindow window;
    TCalendarTab* c = window.CalendarFor(state);
    if (!c)
        return;
    int year = 2000;
    for (auto _ : state)
        ShowStalePage(state, window, *c, EncodeDate(year++, 3, 10), c->State.YearGridStale,
                      [c]() -> const TCalendarWorker& {
                          c->PageControl2->SetActivePage(c->TabSheet7);
                          c->TabSheet7Show();
                          return *c->YearWorker;
                      });
    if (c->State.ListBox1.empty())
        state.SkipWithError("the page shows no trends");
}
BENCHMARK(BM_YearPageShown)->Unit(benchmark::kMillisecond);

} // namespace
