/*
 * Calendar worker threads whose real work runs on the main thread through a synchronised call that
 * first checks a stop flag. Stop sets that flag, asks for termination and waits, and each worker's
 * destructor calls it, so resetting a worker's unique_ptr halts the old worker before its fields
 * go. ScrollTrends loops, sleeping 100 ms and handing over one ScrollStep per tick. LoadYearImages
 * and MonthAppoint each hand over a single grid fill.
 */
#include "calendar_workers.h"

#include "calendar_grids.h"
#include "flex_grid.h"
#include "rich_view.h"

namespace {

constexpr int ScrollInterval = 100; // ms
constexpr int ScrollUnits = 6;

} // namespace

void TCalendarWorker::Stop() {
    // The flag is set before terminating, so that a synchronised call already queued finds it set.
    stopped_ = true;
    Terminate();
    // A call waiting meanwhile runs here, and does nothing.
    WaitFor();
}

void TCalendarWorker::SynchronizeUnlessStopped(const std::function<void()>& call) {
    Synchronize([this, &call] {
        if (!stopped_)
            call();
    });
}

ScrollTrends::ScrollTrends(TRichView* View, int Direction) : TCalendarWorker(View), View(View), Direction(Direction) {}

// Execute reads the fields: the worker ends before they go.
ScrollTrends::~ScrollTrends() {
    Stop();
}

void ScrollTrends::Execute() {
    for (;;) {
        Sleep(ScrollInterval);
        // Terminated is checked after the sleep, so a stop during the sleep ends the loop with no
        // further step.
        if (Terminated())
            return;
        SynchronizeUnlessStopped([this] { ScrollStep(*View, Direction); });
    }
}

void ScrollStep(TRichView& view, int direction) {
    const int position = view.VScrollPos();
    if (direction == 1) {
        // Down gives up only past VScrollMax, and up only below zero. Otherwise the position moves
        // by 6 units, e.g. 40 becomes 46 down or 34 up.
        if (position > view.VScrollMax())
            return;
        view.SetVScrollPos(position + ScrollUnits);
    } else {
        if (position < 0)
            return;
        view.SetVScrollPos(position - ScrollUnits);
    }
    view.Repaint();
}

LoadYearImages::LoadYearImages(TFlexGrid* Grid, std::string Folder, std::string AspectList, std::string PlanetList,
                               std::vector<std::string>* ListBox, int Year, TLocalClock Clock)
    : TCalendarWorker(Grid), Grid(Grid), Year(Year), Clock(std::move(Clock)), ListBox(ListBox),
      AspectList(std::move(AspectList)),
      Folder(std::move(Folder)), PlanetList(std::move(PlanetList)) {}

LoadYearImages::~LoadYearImages() {
    Stop();
}

void LoadYearImages::Execute() {
    SynchronizeUnlessStopped([this] { FillYearGrid(*Grid, Folder, *ListBox, Year, Clock); });
}

MonthAppoint::MonthAppoint(int UserNo, int Month, int Year, std::vector<std::string>* ListBox, TFlexGrid* Grid)
    : TCalendarWorker(Grid), Grid(Grid), UserNo(UserNo), Month(Month), Year(Year), ListBox(ListBox) {}

MonthAppoint::~MonthAppoint() {
    Stop();
}

// The whole work is one call: a terminate request that comes after the start does not skip it.
void MonthAppoint::Execute() {
    SynchronizeUnlessStopped([this] { WriteMonthAppointments(*Grid, UserNo, Month, Year); });
}
