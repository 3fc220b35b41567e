#pragma once

#include <string>
#include <vector>

#include "local_day.h"

struct TGridRecord;

enum class TTrendKind {
    Day, // the Sun and Mercury to Pluto
    Hour // the Moon
};

// The trends of the instants at which the place's clock shows the date (LocalDayOf), each at its
// time on that clock, in the order of their moments: "#" and per event "hh:mm", transit,
// three-digit angle, natal, "#", as the kernel's day and hour trends list them. Sets the kernel's
// current zone to the offsets of the day's first instant. The kernel's exceptions pass through.
std::string LocalTrend(TTrendKind kind, const TLocalClock& clock, int day, int month, int year);

// The month's day trends as LocalTrend lists them day by day, in the month trend's text: per event
// "day#transit#angle#natal#", within a day by natal point, transit and angle in the kernel's
// order; the empty text when there is none.
std::string LocalMonthTrend(const TLocalClock& clock, int month, int year);

// The year's events of Jupiter to Pluto among those day trends, in the year trend's text: "#" and
// per event "month#transit#angle#natal#", within a month ordered as in LocalMonthTrend. The year
// trend's own limits hold: the sextile only for Jupiter and Saturn, the ascendant and the
// midheaven only by conjunction.
std::string LocalYearTrend(const TLocalClock& clock, int year);

// Into the month and year trends' order: by period, and within a period by natal point, transit
// and angle in the kernel's order.
void SortAsTheGridTrends(std::vector<TGridRecord>& records);
