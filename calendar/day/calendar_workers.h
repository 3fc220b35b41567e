#pragma once

#include <functional>
#include <string>
#include <vector>

#include "local_day.h"
#include "thread.h"

class TFlexGrid;
class TRichView;

// A calendar worker: its work on the main thread runs through SynchronizeUnlessStopped, so that a
// worker that is replaced or whose window goes does nothing more.
class TCalendarWorker : public TThread {
public:
    explicit TCalendarWorker(const TControl* guard) : TThread(guard) {}
    // Drops the synchronised call that has not run yet, asks the worker to end and waits for it.
    // Main thread only.
    void Stop();

protected:
    // Runs call on the main thread unless Stop came first.
    void SynchronizeUnlessStopped(const std::function<void()>& call);

private:
    // Read and written on the main thread only.
    bool stopped_ = false;
};

// Scrolls a trend view while its scroll picture is held: every 100 ms one step of 6 units, down
// (Direction 1) or up (0), until asked to terminate.
class ScrollTrends final : public TCalendarWorker {
public:
    ScrollTrends(TRichView* View, int Direction);
    ~ScrollTrends() override;

    TRichView* const View;
    const int Direction;

protected:
    void Execute() override;
};

// One step of a held scroll picture: 6 units down or up, and a repaint.
void ScrollStep(TRichView& view, int direction);

// Fills the year grid for Year, whose days run by Clock: the pictures from Folder, the keys into
// ListBox. The enabled transit aspects and planets come along as "#"-terminated lists; the fill
// does not read them.
class LoadYearImages final : public TCalendarWorker {
public:
    LoadYearImages(TFlexGrid* Grid, std::string Folder, std::string AspectList, std::string PlanetList,
                   std::vector<std::string>* ListBox, int Year, TLocalClock Clock);
    ~LoadYearImages() override;

    TFlexGrid* const Grid;
    const int Year;
    const TLocalClock Clock;
    std::vector<std::string>* const ListBox;
    const std::string AspectList;
    const std::string Folder;
    const std::string PlanetList;

protected:
    void Execute() override;
};

// Writes the appointment counts of UserNo for Month of Year into the month grid.
class MonthAppoint final : public TCalendarWorker {
public:
    MonthAppoint(int UserNo, int Month, int Year, std::vector<std::string>* ListBox, TFlexGrid* Grid);
    ~MonthAppoint() override;

    TFlexGrid* const Grid;
    const int UserNo, Month, Year;
    std::vector<std::string>* const ListBox;

protected:
    void Execute() override;
};
