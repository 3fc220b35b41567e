#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <QDate>

#include "calendar_view.h"

// The week chart of an influence period: the Sunday-to-Saturday week of selected, each day with
// its strength (10 on the selected day, falling in a straight line to 0 at the period's first and
// last day, 0 outside the period). period is the kernel's "DDMMYYYYDDMMYYYY" (first and last
// day); none for anything else.
std::optional<std::array<TWeekChartPoint, 7>> WeekChartOf(std::string_view period, QDate selected);
