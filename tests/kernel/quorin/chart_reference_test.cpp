// Kernel charts against the Swiss Ephemeris: live through swetest, and against a stored table of
// the same cases (chart_reference.txt) with a looser tolerance. Setting
// SELVARIN_WRITE_CHART_REFERENCE to a path makes the live test write that table there.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "horoscope.h"

namespace {

// One birth moment and place in the units CHoroscope takes. Compute feeds it to the kernel, and
// ReferenceJulianDay and FromSwetest convert the same fields for swetest, so editing a case
// changes both sides at once. The label keys both the live map and the stored table.
struct ChartCase {
    const char* label;
    int day, month, year, hour, minute, second;
    // For example, -12.30 is 12°30' east; Decimal turns these into degrees for swetest.
    double longitude, latitude; // D.MM, west and north positive
    double zone, summer;        // H.MM, zone west positive
};

// Labels must stay unique because both tables are keyed by them. Cases cover clock hours past 24,
// UT days before the clock day, half-hour and double summer time, zones with odd minutes and years
// before 1800. Changing any input here changes its InputLine, so the stored-table test refuses the
// table until it is rewritten.
const ChartCase Cases[] = {
    {"Copenhagen-1941", 6, 8, 1941, 4, 16, 0, -12.30, 55.41, -1.00, 1.00},
    {"London-2000-previous-UT-day", 1, 1, 2000, 0, 30, 0, 0.10, 51.30, 0, 1.00},
    {"NewYork-1976", 4, 7, 1976, 9, 45, 30, 74.00, 40.43, 5.00, 1.00},
    {"LosAngeles-1955", 15, 3, 1955, 23, 10, 0, 118.15, 34.03, 8.00, 0},
    {"Sydney-1988", 26, 1, 1988, 12, 0, 0, -151.13, -33.52, -10.00, 1.00},
    {"BuenosAires-1816", 9, 7, 1816, 15, 20, 0, 58.23, -34.36, 3.53, 0},
    {"Delhi-1947", 15, 8, 1947, 0, 0, 0, -77.13, 28.39, -5.30, 0},
    {"Tokyo-1923", 1, 9, 1923, 11, 58, 44, -139.45, 35.41, -9.00, 0},
    {"CapeTown-1990", 11, 2, 1990, 16, 15, 0, -18.25, -33.55, -2.00, 0},
    {"Reykjavik-1944", 17, 6, 1944, 14, 0, 0, 21.56, 64.09, 1.00, 1.00},
    {"Rio-1700", 22, 4, 1700, 7, 30, 0, 43.12, -22.54, 2.53, 0},
    {"Paris-1789", 14, 7, 1789, 15, 30, 0, -2.20, 48.52, -0.09, 0},
    {"Berlin-2099", 31, 12, 2099, 23, 59, 59, -13.24, 52.31, -1.00, 0},
    {"Anchorage-2100", 31, 12, 2100, 22, 0, 0, 149.54, 61.13, 9.00, 0},
    {"Auckland-2050", 1, 1, 2050, 3, 0, 0, -174.46, -36.52, -12.00, 1.00},
    {"Honolulu-1941", 7, 12, 1941, 7, 55, 0, 157.51, 21.18, 10.30, 0},
    {"Santiago-1973", 11, 9, 1973, 9, 10, 0, 70.40, -33.27, 4.00, 1.00},
    {"Quito-1822", 24, 5, 1822, 10, 0, 0, 78.30, -0.13, 5.00, 0},
    {"London-1944-double-summer", 1, 7, 1944, 12, 0, 0, 0.10, 51.30, 0, 2.00},
    {"Kathmandu-2010", 1, 3, 2010, 6, 45, 0, -85.19, 27.42, -5.45, 0},
    {"LordHowe-2020-half-hour-summer", 1, 1, 2020, 0, 20, 0, -159.05, -31.33, -10.30, 0.30},
    {"Greenwich-1800-past-midnight", 28, 2, 1800, 26, 10, 0, 0, 51.29, 0, 0},
    {"Ushuaia-1883", 12, 10, 1883, 18, 5, 0, 68.18, -54.48, 4.33, 0},
    // The zones farthest east, with the places as the shipped atlas has them.
    {"Apia-2015-thirteen-hours-east", 1, 6, 2015, 9, 30, 0, 171.46, -13.50, -13.00, 0},
    {"Kiritimati-2015-fourteen-hours-east", 1, 6, 2015, 9, 30, 0, 157.20, 1.52, -14.00, 0},
    {"Chatham-2015-twelve-45-east", 1, 6, 2015, 9, 30, 0, 176.33, -43.57, -12.45, 0},
};

// Reference values for one case, in degrees and degrees per day. Body slots follow swetest's order
// for bodies 0 to 9 then m, and cusps run from house 1 to 12. A default one is all zeros, which is
// what FromSwetest answers when swetest fails.
struct Positions {
    std::array<double, 11> longitude{}; // Sun .. mean node
    std::array<double, 11> speed{};
    std::array<double, 12> cusp{};
    double ascendant = 0, midheaven = 0;
};

// Converts D.MM to degrees, keeping the sign through trunc. For -12.30, whole is -12 and the
// fraction -0.30, so the result is -12 - 0.5 = -12.5; 5.45 gives 5.75.
double Decimal(double degMin) {
    const double whole = std::trunc(degMin);
    return whole + (degMin - whole) * 100 / 60;
}

// The instant as the chart defines it (clock minutes less summer time, plus the zone), as a Julian
// day by the Gregorian formula of Meeus' Astronomical Algorithms.
double ReferenceJulianDay(const ChartCase& c) {
    // Summer time in minutes, from H.MM: 0.30 rounds to 30 and stays 30 minutes, 1.00 becomes 100
    // and so 60 minutes, and 2.00 gives 120. llround keeps 0.30 * 100 from landing just under 30.
    const long long summer = std::llround(c.summer * 100);
    // UT hours, which may fall outside 0..24; the day fraction below carries the overflow into the
    // day. Example: 04:16 with summer 1.00 and zone -1.00 gives (256 - 60) / 60 - 1 ≈ 2.27 h.
    // Example: 00:30 with an hour of summer time gives -0.5 h, which lands on the previous UT day.
    const double hours =
        (60.0 * c.hour + c.minute - (60.0 * (summer / 100) + summer % 100)) / 60 + Decimal(c.zone);
    int year = c.year, month = c.month;
    // The formula counts January and February as months 13 and 14 of the year before.
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    // Gregorian century correction: for year 1999, a = 19 and b = 2 - 19 + 4 = -13.
    const int a = year / 100;
    const int b = 2 - a + a / 4;
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + c.day + hours / 24 + b -
           1524.5;
}

// Answers everything the shell command printed on stdout; callers append 2>&1 to get stderr as
// well. It answers empty when popen fails. pclose is the deleter, so the pipe is closed on every
// return.
std::string RunCommand(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return {};
    std::string out;
    char buffer[4096];
    // fread answers 0 at end of output or on error, which ends the loop.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        out.append(buffer, n);
    return out;
}

// Lines "longitude, speed" of the eleven bodies, then the twelve cusps, ascendant and midheaven.
Positions FromSwetest(const ChartCase& c) {
    // The -house longitude is passed negated, because cases are west positive. The -ut flag marks
    // the Julian day as universal time.
    char command[512];
    std::snprintf(command, sizeof command,
                  "swetest -bj%.9f -ut -p0123456789m -fls -g, -head -edir%s -house%.10f,%.10f,P 2>&1",
                  ReferenceJulianDay(c), SELVARIN_SWE_EPHE_DIR, -Decimal(c.longitude), Decimal(c.latitude));
    std::istringstream lines(RunCommand(command));
    std::vector<std::pair<double, double>> rows;
    // Only lines that parse as two comma-separated numbers are kept, so headers, messages and
    // blank lines drop out. Rows stay in output order.
    for (std::string line; std::getline(lines, line);) {
        double first = 0, second = 0;
        if (std::sscanf(line.c_str(), " %lf , %lf", &first, &second) == 2)
            rows.emplace_back(first, second);
    }
    Positions p;
    // A full answer has 25 rows: eleven bodies, twelve cusps, the ascendant and the midheaven.
    // With fewer, the failure is recorded and the zeroed Positions is still compared by the
    // caller.
    if (rows.size() < 25) {
        ADD_FAILURE() << c.label << ": swetest answered " << rows.size() << " rows to: " << command;
        return p;
    }
    for (int i = 0; i < 11; ++i)
        std::tie(p.longitude[i], p.speed[i]) = rows[i];
    // For cusps and axes only the first number, the longitude, is kept, and rows past the 25th are
    // ignored.
    for (int i = 0; i < 12; ++i)
        p.cusp[i] = rows[11 + i].first;
    p.ascendant = rows[23].first;
    p.midheaven = rows[24].first;
    return p;
}

// The smallest angle between two longitudes, in 0..180, whatever range the inputs have. Example:
// 359.9 and 0.1 give fmod 359.8, which folds to 0.2. This is why an expectation above 360, such as
// north node + 180, still compares right.
double ArcDistance(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// Passes the raw D.MM and H.MM values, unconverted, unlike the swetest side. Calculate runs after
// every setter, so the chart sees the whole input.
std::unique_ptr<CHoroscope> Compute(const ChartCase& c) {
    auto chart = std::make_unique<CHoroscope>();
    chart->SetBirthDate(CDate(c.day, c.month, c.year));
    chart->SetBirthTime(CTimeOfDay(c.hour, c.minute, c.second));
    chart->SetCoordinates(c.longitude, c.latitude);
    chart->SetZone(c.zone);
    chart->SetSummerTime(c.summer);
    chart->Calculate();
    return chart;
}

// Largest position difference in degrees and largest speed difference in degrees per day over a
// chart or a whole run.
struct Deviation {
    double position = 0, speed = 0;
};

// Before 1800 the installed data files give way to the library's analytical fallback, whose Moon
// speed depends on what the process computed before (swetest computes nutation first): 1e-5 deg/day.
double SpeedTolerance(const ChartCase& c, double tolerance) {
    // This only widens the tolerance. The stored test's 1e-4 is already above 2e-5, so it changes
    // only the live run at 1e-6.
    return c.year < 1800 ? std::max(tolerance, 2e-5) : tolerance;
}

// Compares the chart of c with the reference; answers the largest deviations.
Deviation ExpectAgrees(const ChartCase& c, const Positions& ref, double tolerance) {
    const auto chart = Compute(c);
    Deviation worst;
    // Every distance goes into worst, passing or not, so the printed maximum also covers failures.
    const auto position = [&](const char* what, int n, double actual, double expected) {
        const double d = ArcDistance(actual, expected);
        worst.position = std::max(worst.position, d);
        EXPECT_LE(d, tolerance) << c.label << " " << what << " " << n << ": expected " << expected
                                << ", came " << actual;
    };
    // Kernel point codes 1000 to 1010 line up with the eleven swetest rows. A missing point is
    // reported and leaves worst untouched.
    for (int i = 0; i < 11; ++i) {
        const CPlanet* point = chart->FindPoint(1000 + i);
        if (!point) {
            ADD_FAILURE() << c.label << ": no point " << 1000 + i;
            continue;
        }
        position("longitude of point", 1000 + i, point->GetDegree(), ref.longitude[i]);
        // Speed is compared as a plain difference, not as an arc.
        const double d = std::fabs(point->GetSpeed() - ref.speed[i]);
        worst.speed = std::max(worst.speed, d);
        EXPECT_LE(d, SpeedTolerance(c, tolerance))
            << c.label << " speed of point " << 1000 + i << ": expected " << ref.speed[i] << ", came "
            << point->GetSpeed();
    }
    // The reference has no South Node row, so it is expected 180 degrees from the mean node. The
    // ascendant and midheaven are read as codes 1012 and 1013 through PointLongitude.
    position("South Node", 1011, chart->PointLongitude(1011), ref.longitude[10] + 180);
    position("ascendant", 1012, chart->PointLongitude(1012), ref.ascendant);
    position("midheaven", 1013, chart->PointLongitude(1013), ref.midheaven);
    // Kernel houses are numbered 1 to 12, reference cusps 0 to 11.
    for (int i = 0; i < 12; ++i) {
        const CHouse* house = chart->FindHouse(i + 1);
        if (!house) {
            ADD_FAILURE() << c.label << ": no house " << i + 1;
            continue;
        }
        position("cusp", i + 1, house->GetDegree(), ref.cusp[i]);
    }
    return worst;
}

// The inputs as written into the table and compared when reading it back. %.2f keeps the two
// minute digits of every D.MM value: -12.30 stays -12.30 and 0 becomes 0.00. Changing a case or
// this format makes the stored test refuse the table.
std::string InputLine(const ChartCase& c) {
    char line[256];
    std::snprintf(line, sizeof line, "input %d %d %d %d %d %d %.2f %.2f %.2f %.2f", c.day, c.month, c.year,
                  c.hour, c.minute, c.second, c.longitude, c.latitude, c.zone, c.summer);
    return line;
}

// Lists the .se1 files with their sizes, sorted by name so the header is stable. The
// directory_iterator constructor throws if the directory cannot be opened.
std::string EphemerisFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SELVARIN_SWE_EPHE_DIR))
        if (entry.path().extension() == ".se1")
            names.push_back(entry.path().filename().string() + " (" + std::to_string(entry.file_size()) +
                            " bytes)");
    std::sort(names.begin(), names.end());
    std::string text;
    for (const auto& name : names)
        text += " " + name;
    return text;
}

// Writes what ReadReference parses: a header of # lines with the swetest version and data files,
// then one block per case in Cases order. Each block has the lines case, input, bodies (longitude
// and speed pairs), cusps and axes. live must hold every label, or at throws.
void WriteReference(const std::string& path, const std::map<std::string, Positions>& live) {
    std::ofstream out(path);
    const std::string help = RunCommand("swetest -h 2>&1");
    // The version text runs from Version: to the end of its line; without a later newline, the
    // rest of the help is taken.
    const std::size_t at = help.find("Version:");
    out << "# Swiss Ephemeris reference positions of the kernel chart cases, made by swetest\n"
        << "# " << (at == std::string::npos ? "version unknown" : help.substr(at, help.find('\n', at) - at))
        << "\n"
        << "# ephemeris files in " << SELVARIN_SWE_EPHE_DIR << ":" << EphemerisFiles() << "\n";
    char number[32];
    const auto put = [&](double value) {
        // Seven decimals round to within 5e-8 degrees, far inside the stored test's 1e-4.
        std::snprintf(number, sizeof number, " %.7f", value);
        out << number;
    };
    for (const ChartCase& c : Cases) {
        const Positions& p = live.at(c.label);
        out << "case " << c.label << "\n" << InputLine(c) << "\nbodies";
        for (int i = 0; i < 11; ++i) {
            put(p.longitude[i]);
            put(p.speed[i]);
        }
        out << "\ncusps";
        for (double cusp : p.cusp)
            put(cusp);
        out << "\naxes";
        put(p.ascendant);
        put(p.midheaven);
        out << "\n";
    }
}

// The stored table: per label, its input line and positions.
std::map<std::string, std::pair<std::string, Positions>> ReadReference(const std::string& path) {
    // Parses line by line, keyed on the first word; # header lines match no key and are skipped.
    // The label of the latest case line applies to the lines that follow it. A missing file gives
    // an empty table.
    std::map<std::string, std::pair<std::string, Positions>> table;
    std::ifstream in(path);
    std::string line, label;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        if (key == "case") {
            fields >> label;
        } else if (key == "input") {
            // The whole line is kept so it can be matched exactly against InputLine.
            table[label].first = line;
        } else if (key == "bodies") {
            for (int i = 0; i < 11; ++i)
                fields >> table[label].second.longitude[i] >> table[label].second.speed[i];
        } else if (key == "cusps") {
            for (double& cusp : table[label].second.cusp)
                fields >> cusp;
        } else if (key == "axes") {
            fields >> table[label].second.ascendant >> table[label].second.midheaven;
        }
    }
    return table;
}

} // namespace

TEST(ChartReference, AgreesWithSwetestLive) {
    // If the command produced no output at all, the test stops here. Otherwise every case is
    // compared with swetest at 1e-6 degrees and 1e-6 degrees per day.
    ASSERT_FALSE(RunCommand("swetest -h 2>&1").empty())
        << "swetest is not installed (scripts/install-deps.sh)";
    std::map<std::string, Positions> live;
    Deviation worst, worstBefore1800;
    for (const ChartCase& c : Cases) {
        live[c.label] = FromSwetest(c);
        const Deviation d = ExpectAgrees(c, live[c.label], 1e-6);
        // Cases before 1800 keep a maximum of their own, since their speeds follow the wider
        // SpeedTolerance.
        Deviation& w = c.year < 1800 ? worstBefore1800 : worst;
        w.position = std::max(w.position, d.position);
        w.speed = std::max(w.speed, d.speed);
    }
    std::printf(
        "largest deviation from swetest: %.2e deg, %.2e deg/day; before 1800: %.2e deg, %.2e deg/day\n",
        worst.position, worst.speed, worstBefore1800.position, worstBefore1800.speed);
    // The table is written from whatever swetest answered, even when comparisons above failed.
    if (const char* path = std::getenv("SELVARIN_WRITE_CHART_REFERENCE"))
        WriteReference(path, live);
}

TEST(ChartReference, AgreesWithTheStoredTable) {
    // This test runs no swetest: the stored values are compared at 1e-4, so the kernel is still
    // checked where swetest is absent.
    const auto table =
        ReadReference(std::string(SELVARIN_SOURCE_DIR) + "/tests/kernel/quorin/chart_reference.txt");
    for (const ChartCase& c : Cases) {
        const auto it = table.find(c.label);
        // ASSERT stops at the first case that is missing or has changed inputs, since its stored
        // positions would not belong to the chart.
        ASSERT_NE(it, table.end()) << c.label << " is not in the stored table";
        ASSERT_EQ(it->second.first, InputLine(c)) << c.label << ": the stored table is of other inputs";
        ExpectAgrees(c, it->second.second, 1e-4);
    }
}
