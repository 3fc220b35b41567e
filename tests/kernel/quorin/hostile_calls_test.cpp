// Every export that takes numbers, called with hostile values in each numeric argument in turn.
// Run also in the sanitized build: a crash, an overflow or a leak fails there.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "database_error.h"
#include "exceptions.h"
#include "kernel_text.h"
#include "quorin.h"
#include "sql.h"
#include "temp_appointments_db.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Picks the hostile list for an argument: HostileInts for Int, HostileReals for Real.
enum class Kind { Int, Real };

// An export over a valid call: its numeric arguments (ints held exactly in doubles) and the call.
struct NumericExport {
    const char* name;
    // One entry per argument, parallel to valid.
    std::vector<Kind> kinds;
    // All arguments in one vector; ints are stored as doubles and turned back by I.
    std::vector<double> valid;
    // Gets the argument vector and the output pointer that string-returning exports write to.
    std::function<void(const std::vector<double>&, char**)> call;
};

// Truncates toward zero; applied only to Int arguments, whose hostile values all fit in an int.
int I(double value) {
    return static_cast<int>(value);
}

const double Infinity = std::numeric_limits<double>::infinity();
// The extremes of int, plus -1 and 0.
const std::vector<double> HostileInts = {INT_MIN, INT_MAX, -1, 0};
// NaN, the infinities and values far beyond any int; the int extremes, -1 and 0 too.
const std::vector<double> HostileReals = {std::nan(""), Infinity, -Infinity, 1e18, -1e18, INT_MIN, INT_MAX, -1, 0};

// Ann Lee's appointment of 6 August 2004, 09:30, which the stores below write again unchanged.
constexpr int AnnsAppointment = 1;

// Exports with numeric arguments, each with a call that succeeds on its valid values.
const std::vector<NumericExport> Exports = {
    {"CreateUser",
     {Kind::Int, Kind::Int, Kind::Int, Kind::Int, Kind::Int, Kind::Int, Kind::Real, Kind::Real, Kind::Real,
      Kind::Real},
     {6, 8, 1941, 4, 16, 0, -10.13, 56.09, -1.00, 0},
     [](const std::vector<double>& a, char**) {
         // Arguments 7 to 10 are longitude, latitude, zone and summer time, passed through as
         // doubles.
         CreateUser("Ann", "Lee", "Aarhus", I(a[0]), I(a[1]), I(a[2]), I(a[3]), I(a[4]), I(a[5]), a[6], a[7], a[8],
                    a[9]);
     }},
    {"SetCurrentTimeZone", {Kind::Real, Kind::Real}, {-1.00, 1.00},
     [](const std::vector<double>& a, char**) { SetCurrentTimeZone(a[0], a[1]); }},
    {"SetCurrentLocation", {Kind::Real, Kind::Real, Kind::Real, Kind::Real}, {-10.13, 56.09, -1.00, 0},
     [](const std::vector<double>& a, char**) { SetCurrentLocation(a[0], a[1], a[2], a[3]); }},
    {"GetShortTrend", {Kind::Int, Kind::Int, Kind::Int, Kind::Int, Kind::Int, Kind::Int}, {6, 8, 2004, 0, 0, 0},
     [](const std::vector<double>& a, char** out) {
         GetShortTrend(I(a[0]), I(a[1]), I(a[2]), I(a[3]), I(a[4]), I(a[5]), out);
     }},
    {"GetHourTrend", {Kind::Int, Kind::Int, Kind::Int, Kind::Int}, {6, 8, 2004, 1},
     [](const std::vector<double>& a, char** out) { GetHourTrend(I(a[0]), I(a[1]), I(a[2]), out, I(a[3])); }},
    {"GetMonthTrend", {Kind::Int, Kind::Int}, {8, 2004},
     [](const std::vector<double>& a, char** out) { GetMonthTrend(I(a[0]), I(a[1]), out); }},
    {"GetYearTrend", {Kind::Int}, {2004}, [](const std::vector<double>& a, char** out) { GetYearTrend(I(a[0]), out); }},
    {"GetGraph", {Kind::Int, Kind::Int, Kind::Int, Kind::Int, Kind::Int, Kind::Int, Kind::Int, Kind::Int},
     {1004, 1000, 0, 6, 8, 2004, 12, 0},
     [](const std::vector<double>& a, char** out) {
         GetGraph(I(a[0]), I(a[1]), I(a[2]), I(a[3]), I(a[4]), I(a[5]), I(a[6]), I(a[7]), out);
     }},
    {"GetTrendText", {Kind::Int, Kind::Int, Kind::Int}, {1004, 1012, 90},
     [](const std::vector<double>& a, char** out) { GetTrendText(I(a[0]), I(a[1]), I(a[2]), out); }},
    {"GetHourText", {Kind::Int, Kind::Int, Kind::Int}, {1001, 1012, 90},
     [](const std::vector<double>& a, char** out) { GetHourText(I(a[0]), I(a[1]), I(a[2]), out); }},
    {"GetQuestion", {Kind::Int, Kind::Int, Kind::Int, Kind::Int}, {1004, 1012, 90, 1},
     [](const std::vector<double>& a, char** out) { GetQuestion(I(a[0]), I(a[1]), I(a[2]), I(a[3]), out); }},
    {"GetAnswer", {Kind::Int, Kind::Int, Kind::Int, Kind::Int}, {1004, 1012, 90, 1},
     [](const std::vector<double>& a, char** out) { GetAnswer(I(a[0]), I(a[1]), I(a[2]), I(a[3]), out); }},
    {"GetPlanetSignText", {Kind::Int}, {1000},
     [](const std::vector<double>& a, char** out) { GetPlanetSignText(I(a[0]), out); }},
    {"GetPlanetHouseText", {Kind::Int}, {1000},
     [](const std::vector<double>& a, char** out) { GetPlanetHouseText(I(a[0]), out); }},
    {"GetSign", {Kind::Int}, {1000}, [](const std::vector<double>& a, char** out) { GetSign(I(a[0]), out); }},
    {"GetHouse", {Kind::Int}, {1000}, [](const std::vector<double>& a, char** out) { GetHouse(I(a[0]), out); }},
    {"GetPlanetPos", {Kind::Int}, {1000}, [](const std::vector<double>& a, char**) { GetPlanetPos(I(a[0])); }},
    {"GetHousePos", {Kind::Int}, {1}, [](const std::vector<double>& a, char**) { GetHousePos(I(a[0])); }},
    {"GetAppointment", {Kind::Int, Kind::Int, Kind::Int, Kind::Int}, {0, 6, 8, 2004},
     [](const std::vector<double>& a, char** out) { GetAppointment(I(a[0]), I(a[1]), I(a[2]), I(a[3]), out); }},
    {"SetAppointment",
     {Kind::Int, Kind::Int, Kind::Int, Kind::Int, Kind::Int, Kind::Int, Kind::Int, Kind::Int},
     {0, AnnsAppointment, 6, 8, 2004, 9, 30, 0},
     [](const std::vector<double>& a, char**) {
         // Stored under Ann's id with the values of SetUp, so the valid call leaves the row as it
         // was.
         SetAppointment(I(a[0]), I(a[1]), I(a[2]), I(a[3]), I(a[4]), I(a[5]), I(a[6]), I(a[7]), "Bring card",
                        "Dentist");
     }},
    // An id that no row has: the valid call deletes nothing.
    {"DeleteAppointment", {Kind::Int, Kind::Int, Kind::Int, Kind::Int, Kind::Int}, {0, 4711, 6, 8, 2004},
     [](const std::vector<double>& a, char**) { DeleteAppointment(I(a[0]), I(a[1]), I(a[2]), I(a[3]), I(a[4])); }},
    {"GetAppointmentNo", {Kind::Int, Kind::Int, Kind::Int, Kind::Int}, {0, 6, 8, 2004},
     [](const std::vector<double>& a, char**) { GetAppointmentNo(I(a[0]), I(a[1]), I(a[2]), I(a[3])); }},
    {"GetMonthAppInfo", {Kind::Int, Kind::Int, Kind::Int}, {0, 8, 2004},
     [](const std::vector<double>& a, char** out) { GetMonthAppInfo(I(a[0]), I(a[1]), I(a[2]), out); }},
};

// The refusals that an argument outside its range may meet.
const std::set<std::string> ClearRefusals = {"Invalid time zone", "Invalid summer time", "Invalid location",
                                             "Invalid month",     "Invalide day",        "Invalide date",
                                             "Invalid time"};

// All rows in id order, every column joined, so one string comparison reveals any change to the
// table.
std::string Rows(Sql& sql) {
    return sql("SELECT group_concat(AppID || '|' || FirstName || '|' || LastName || '|' || appDate || '|' || "
               "appTime || '|' || appText || '|' || appSbj, '\n') FROM (SELECT * FROM appointment ORDER BY AppID)");
}

class HostileCalls : public testing::Test {
protected:
    // Each test starts with Ann as the current user and exactly one appointment, whose id must be
    // 1.
    void SetUp() override {
        CreateUser("Ann", "Lee", "Aarhus", 6, 8, 1941, 4, 16, 0, -10.13, 56.09, -1.00, 0);
        SetAppointment(0, 0, 6, 8, 2004, 9, 30, 0, "Bring card", "Dentist");
        // Ann's id is assumed by the SetAppointment entry, so the test stops here if it differs.
        ASSERT_EQ(sql("SELECT AppID FROM appointment"), std::to_string(AnnsAppointment));
    }
    // Ends the user SetUp created.
    void TearDown() override { DeleteUser(); }

    // db is declared before sql so that it is built first and db.path() is ready when sql opens
    // it.
    TempAppointmentsDb db;
    Sql sql{db.path()};
};

// A NaN zone reached the ephemeris as a NaN Julian day and crashed it; overflowing arithmetic
// answered garbage dates.
TEST_F(HostileCalls, AnswerOrRaiseAClearRefusalAndLeaveTheRowsAsTheyWere) {
    // Taken once before all calls and compared once at the end.
    const std::string rows = Rows(sql);
    for (const NumericExport& e : Exports) {
        for (std::size_t argument = 0; argument < e.valid.size(); ++argument) {
            // For each argument in turn, every hostile value of its kind, the other arguments left
            // valid.
            for (double value : e.kinds[argument] == Kind::Int ? HostileInts : HostileReals) {
                std::vector<double> arguments = e.valid;
                arguments[argument] = value;
                const std::string what = std::string(e.name) + " argument " + std::to_string(argument + 1) + " = " +
                                         std::to_string(value);
                // A fresh output buffer for each call.
                KernelText answer;
                // Output printed by the call is captured and discarded, so it does not fill the
                // test log.
                CaptureStdout();
                try {
                    e.call(arguments, answer.Out());
                } catch (const CRequire& refusal) {
                    // A refusal is accepted only with one of the listed messages; any other
                    // exception type escapes and fails the test.
                    EXPECT_TRUE(ClearRefusals.contains(refusal.what())) << what << ": " << refusal.what();
                } catch (const CDatabaseError& failure) {
                    // Only a store over an id that is not the person's may fail in the database.
                    EXPECT_STREQ(e.name, "SetAppointment") << what << ": " << failure.what();
                }
                GetCapturedStdout();
            }
        }
    }
    // No call, whether answered, refused or failed, may have changed a row.
    EXPECT_EQ(Rows(sql), rows);
}

// Refusals come before anything is computed or stored: the current user stays as it was.
TEST_F(HostileCalls, ARefusedPlaceOrZoneLeavesTheUserAsItWas) {
    // Sets a valid zone so that the trend below has a frame to be computed in.
    SetCurrentTimeZone(-1.00, 0);
    // Sun position and short trend taken before any refused call, to compare against after each
    // one.
    const std::string trend = KernelText::Of([](char** out) { GetShortTrend(6, 8, 2004, 0, 0, 0, out); });
    const double sun = GetPlanetPos(1000);
    const struct {
        const char* message;
        std::function<void()> call;
    } cases[] = {
        {"Invalid time zone",
         [] { CreateUser("Bo", "Berg", "Oslo", 1, 1, 1970, 12, 0, 0, -10.45, 59.55, std::nan(""), 0); }},
        {"Invalid summer time", [] { CreateUser("Bo", "Berg", "Oslo", 1, 1, 1970, 12, 0, 0, -10.45, 59.55, -1, Infinity); }},
        {"Invalid location", [] { CreateUser("Bo", "Berg", "Oslo", 1, 1, 1970, 12, 0, 0, std::nan(""), 59.55, -1, 0); }},
        {"Invalid location", [] { CreateUser("Bo", "Berg", "Oslo", 1, 1, 1970, 12, 0, 0, -10.45, 90.01, -1, 0); }},
        {"Invalid time zone", [] { SetCurrentTimeZone(std::nan(""), 0); }},
        {"Invalid time zone", [] { SetCurrentTimeZone(1e18, 0); }},
        {"Invalid time zone", [] { SetCurrentLocation(-10.13, 56.09, 14.01, 0); }},
        {"Invalid location", [] { SetCurrentLocation(180.01, 56.09, -1.00, 0); }},
    };
    // Each case must raise CRequire with exactly its message; returning normally is a failure.
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no refusal: " << c.message;
        } catch (const CRequire& refusal) {
            EXPECT_STREQ(refusal.what(), c.message);
        }
        // A refused CreateUser, zone or location must leave the current user's Sun and trend
        // exactly as they were.
        EXPECT_EQ(GetPlanetPos(1000), sun) << c.message;
        EXPECT_EQ(KernelText::Of([](char** out) { GetShortTrend(6, 8, 2004, 0, 0, 0, out); }), trend) << c.message;
    }
}

// Zones reach from 14 hours west to 14 hours east; minutes of 60 and more name no clock.
TEST_F(HostileCalls, ZonesFromFourteenHoursWestToFourteenEastAreTaken) {
    // Zones are hours.minutes: -12.60 has 60 minutes and 0.75 has 75, so both are refused; 14.30
    // is past 14 hours.
    const struct {
        double zone;
        bool taken;
    } cases[] = {{-14.00, true}, {14.00, true}, {-12.45, true}, {-13.00, true}, {5.30, true},
                 {-14.01, false}, {14.30, false}, {-12.60, false}, {0.75, false}};
    // A zone counts as taken when SetCurrentTimeZone returns; any CRequire marks it refused.
    for (const auto& c : cases) {
        bool taken = true;
        try {
            SetCurrentTimeZone(c.zone, 0);
        } catch (const CRequire&) {
            taken = false;
        }
        EXPECT_EQ(taken, c.taken) << c.zone;
    }
}

// A year the dates cannot step on from answered "271121474836450502-2147483648".
TEST_F(HostileCalls, TheLastYearsAreNoDatesToStepFrom) {
    // Dates in the first and last representable year must be refused before any stepping from
    // them.
    for (int year : {INT_MAX, INT_MIN}) {
        // Null, since a refused call is expected to write nothing to it.
        char* out = nullptr;
        EXPECT_THROW(GetGraph(1000, 1000, 0, 31, 12, year, 12, 0, &out), CRequire) << year;
        EXPECT_THROW(GetMonthTrend(12, year, &out), CRequire) << year;
        EXPECT_THROW(GetAppointment(0, 31, 12, year, &out), CRequire) << year;
    }
}

} // namespace
