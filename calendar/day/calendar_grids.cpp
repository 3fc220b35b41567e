/*
 * Fills the calendar's month and year grids with trend mark pictures and writes the month's
 * appointment counts into the month grid. Each draw first moves the grid's current cell with
 * SetRow and SetCol, then places a picture or text there. A TMarkPictures made per fill loads each
 * picture file once and hands the same graphic to every later cell that uses it. The month fill
 * skips a record that lands on the cell drawn just before it, while the year fill draws every
 * record it can place and then appends all keys.
 */
#include "calendar_grids.h"

#include "bitmap.h"
#include "file_lookup.h"
#include "flex_grid.h"
#include "grid_records.h"
#include "kernel_binding.h"
#include "local_trends.h"

namespace {

constexpr int LastDayRow = 31;
constexpr int CountColumn = 1;

// Alignment is set even when file is null; such a record leaves the cell with no new picture.
void PlaceMark(TFlexGrid& grid, TMarkPictures& pictures, const char* file) {
    grid.SetCellPictureAlignment(caCenterCenter);
    if (file)
        grid.SetCellPicture(pictures.Get(file));
}

} // namespace

// operator[] inserts an empty entry on the first lookup; if LoadFromFile throws, that entry stays
// empty, so the next Get for the same file tries to load it again.
std::shared_ptr<TGraphic> TMarkPictures::Get(const std::string& file) {
    auto& picture = pictures_[file];
    if (!picture) {
        auto bitmap = std::make_shared<TBitmap>();
        bitmap->LoadFromFile(ResolvePathCase(folder_, "Buttons/" + file));
        picture = std::move(bitmap);
    }
    return picture;
}

void DrawMonthRecords(TFlexGrid& grid, const std::string& programFolder, const std::vector<TGridRecord>& records,
                      std::vector<std::string>& keys) {
    // Every record starts at "-1", so a skipped record keeps it and keys stays index-aligned with
    // records.
    keys.assign(records.size(), "-1");
    TMarkPictures pictures(programFolder);
    int lastRow = -1, lastCol = -1;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TGridRecord& record = records[i];
        // A negative column means the natal point has no month column; the record is skipped and
        // its key stays "-1".
        const int col = MonthGridColumn(record.Natal);
        if (col < 0 || (record.Period == lastRow && col == lastCol))
            continue;
        grid.SetRow(record.Period);
        grid.SetCol(col);
        // The grid clamps: the next record is compared with the cell actually drawn.
        lastRow = grid.Row();
        lastCol = grid.Col();
        PlaceMark(grid, pictures, MonthMarkFile(record.Angle));
        keys[i] = record.Key();
    }
}

void FillYearGrid(TFlexGrid& grid, const std::string& programFolder, std::vector<std::string>& keys, int year,
                  const TLocalClock& clock) {
    DrawYearRecords(grid, programFolder, ParseGridRecords(LocalYearTrend(clock, year)), keys);
}

void DrawYearRecords(TFlexGrid& grid, const std::string& programFolder, std::vector<TGridRecord> records,
                     std::vector<std::string>& keys) {
    TMarkPictures pictures(programFolder);
    for (TGridRecord& record : records) {
        if (record.Period == 0)
            record.Period = 1;
        // Unlike the month fill, a record skipped here for a negative column still gets its real
        // key appended below.
        const int col = MonthGridColumn(record.Natal) - YearColumnOffset;
        if (col < 0)
            continue;
        grid.SetRow(record.Period);
        grid.SetCol(col);
        PlaceMark(grid, pictures, YearMarkFile(record.Angle));
    }
    // Keys are appended, not replaced, so whatever keys held before the call stays in front of
    // them.
    for (const TGridRecord& record : records)
        keys.push_back(record.Key());
}

void WriteMonthAppointments(TFlexGrid& grid, int user, int month, int year) {
    grid.SetCol(CountColumn);
    // Counts come only for days with appointments: a day whose last one went must show none.
    for (int row = 1; row <= LastDayRow; ++row) {
        grid.SetRow(row);
        grid.SetText("");
    }
    // Only days the kernel reports are written; the loop above has already blanked rows 1 to 31.
    for (const TDayCount& day : ParseMonthAppInfo(MonthAppInfo(user, month, year))) {
        grid.SetRow(day.Day);
        grid.SetText(day.Count + " event(s)");
    }
}
