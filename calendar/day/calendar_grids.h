#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "local_day.h"

class TFlexGrid;
class TGraphic;
struct TGridRecord;

// The mark pictures of one grid fill, each read from the program folder's "Buttons" folder at its
// first use.
class TMarkPictures {
public:
    explicit TMarkPictures(std::string programFolder) : folder_(std::move(programFolder)) {}
    // The picture of file; EFOpenError when it cannot be read.
    std::shared_ptr<TGraphic> Get(const std::string& file);

private:
    std::string folder_;
    std::map<std::string, std::shared_ptr<TGraphic>> pictures_;
};

// Draws the month's trend records into the month grid, each in its day's row and its natal point's
// column. keys gets one entry per record, "-1" for a record that falls on the same cell as the one
// before it and is not drawn. A missing picture's file-open error ends the fill; the marks drawn so
// far stay.
void DrawMonthRecords(TFlexGrid& grid, const std::string& programFolder, const std::vector<TGridRecord>& records,
                      std::vector<std::string>& keys);

// The year fill: the year trend of year's days on clock (LocalYearTrend) drawn by DrawYearRecords.
void FillYearGrid(TFlexGrid& grid, const std::string& programFolder, std::vector<std::string>& keys, int year,
                  const TLocalClock& clock);
// Draws the year's trend records into the year grid, each in its month's row (a month 0 in
// January) and its natal point's column, and appends their keys to keys once all are drawn.
void DrawYearRecords(TFlexGrid& grid, const std::string& programFolder, std::vector<TGridRecord> records,
                     std::vector<std::string>& keys);

// The month's appointment counts of user into column 1 as "<count> event(s)"; the days without
// appointments are emptied.
void WriteMonthAppointments(TFlexGrid& grid, int user, int month, int year);
