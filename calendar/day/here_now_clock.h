#pragma once

#include <map>
#include <set>
#include <string>

#include "local_day.h"

class TDataCollection;
class TKivSetup;
class TLanguage;

// The clock of the Here-and-Now place of the settings, read as Here and Now reads it: the atlas's
// zone and summer-time definitions of that place (London, England when the atlas lacks it), each
// only while the settings switch it on. A period in force that cannot be read counts as none and
// is told once per definition for the clock's life. The offsets of a moment are read once.
class THereNowClock {
public:
    THereNowClock(TDataCollection& data, const TKivSetup& settings, const TLanguage& language);

    // The offsets in force at a local date (YYYYMMDD) and time (HHMMSS).
    TClockOffsets At(int date, int time);

private:
    double InForce(bool zone, int date, int time);

    TDataCollection& data_;
    const TLanguage& language_;
    bool useZone_, useSummer_;
    std::string zoneName_, summerName_;
    std::set<std::string> told_;
    std::map<long long, TClockOffsets> read_;
};
