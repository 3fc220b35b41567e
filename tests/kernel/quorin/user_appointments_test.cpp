/*
 * Tests a user's appointment calls against a temporary SQLite database. The fixture makes Ann Lee
 * the current user, and a Sql helper runs raw statements on the same file to seed rows and read
 * back ids. The tests cover the day list's format and order, storing and moving, deleting, stores
 * that must fail with CDatabaseError carrying the SQLite code, argument checks raising CRequire,
 * and behaviour once the file is gone.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

#include "current_user.h"
#include "database_error.h"
#include "exceptions.h"
#include "expect_raise.h"
#include "sql.h"
#include "temp_appointments_db.h"
#include "user.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Dates are CDate(day, month, year) and are stored as text like "6/8/2004".
const CDate Day(6, 8, 2004);

// Every test starts and ends without a current user; the current user is Ann Lee over a database
// of the test's own.
class UserAppointments : public testing::Test {
protected:
    void SetUp() override {
        CreateCurrentUser("Ann", "Lee", "Aarhus", 6, 8, 1941, 4, 16, 0, -10.13, 56.09, -1.00, 0);
    }
    void TearDown() override { DeleteCurrentUser(); }

    const CUser& Ann() const { return *CurrentUser(); }
    // The id that the database gave to the appointment with that subject.
    std::string IdOf(const std::string& subject) {
        // The subject is pasted into the SQL as is, so callers double any quote mark, as with
        // "O''Brien''s" below.
        return sql("SELECT AppID FROM appointment WHERE appSbj = '" + subject + "'");
    }

    // db is declared before sql so it is built first; sql's initialiser reads db.path().
    TempAppointmentsDb db;
    Sql sql{db.path()};
};

} // namespace

TEST_F(UserAppointments, DayListInTimeOrderWithIdsOfAnyLength) {
    ASSERT_EQ(sql("INSERT INTO appointment VALUES (12345, 'Ann', 'Lee', '6/8/2004', '9:30:0', 'Bring card', "
                  "'Dentist')"),
              "");
    ASSERT_EQ(
        sql("INSERT INTO appointment VALUES (2147483000, 'Ann', 'Lee', '6/8/2004', '14:5:7', 'Call', '')"),
        "");
    ASSERT_EQ(sql("INSERT INTO appointment VALUES (7, 'Ann', 'Lee', '6/8/2004', '8:0:0', 'Run', 'Park')"),
              "");
    ASSERT_EQ(sql("INSERT INTO appointment VALUES (8, 'Bo', 'Lee', '6/8/2004', '9:0:0', 'Not hers', 'Bo')"),
              "");

    // The list starts with a space, then gives "##id##subject##hhmmss##text" for each of the
    // user's rows, ordered by time rather than id. '14:5:7' becomes 140507, an empty subject
    // leaves "####", and Bo's row is left out.
    EXPECT_EQ(Ann().GetAppointments(Day),
              " ##7##Park##080000##Run##12345##Dentist##093000##Bring card##2147483000####140507##Call");
    EXPECT_EQ(Ann().GetAppointmentCount(Day), 3);
    EXPECT_EQ(Ann().GetAppointments(CDate(7, 8, 2004)), " ");
    EXPECT_EQ(Ann().GetAppointmentCount(CDate(7, 8, 2004)), 0);
}

TEST_F(UserAppointments, StoreChangeCountAndMonthCounts) {
    Ann().SetAppointment(0, Day, CTimeOfDay(9, 30, 0), "Bring card", "Dentist");
    Ann().SetAppointment(0, Day, CTimeOfDay(11, 0, 0), "It's late", "O'Brien's");
    Ann().SetAppointment(0, Day, CTimeOfDay(12, 0, 0), "Lunch", nullptr);
    Ann().SetAppointment(0, CDate(17, 8, 2004), CTimeOfDay(9, 0, 0), "Pay", "Bank");
    EXPECT_EQ(Ann().GetAppointmentCount(Day), 3);
    // The expected string gives a count and then a day: 1 on the 17th, 3 on the 6th. A month
    // without appointments gives "#".
    EXPECT_EQ(Ann().GetMonthAppointmentInfo(CDate(1, 8, 2004)), "#1#17#3#6#");
    EXPECT_EQ(Ann().GetMonthAppointmentInfo(CDate(1, 9, 2004)), "#");

    const std::string dentist = IdOf("Dentist");
    const std::string obrien = IdOf("O''Brien''s");
    // The store given a null subject saved an empty one, so the lookup by '' finds the lunch row.
    const std::string lunch = IdOf("");
    EXPECT_EQ(Ann().GetAppointments(Day), " ##" + dentist + "##Dentist##093000##Bring card##" + obrien +
                                              "##O'Brien's##110000##It's late##" + lunch +
                                              "####120000##Lunch");

    // A nonzero id changes that row in place, keeping its id. The row moves to 7 August, so the
    // count for Day drops from 3 to 2.
    Ann().SetAppointment(std::stoi(dentist), CDate(7, 8, 2004), CTimeOfDay(8, 15, 0), "New card",
                         "Dentist 2");
    EXPECT_EQ(Ann().GetAppointments(CDate(7, 8, 2004)), " ##" + dentist + "##Dentist 2##081500##New card");
    EXPECT_EQ(Ann().GetAppointmentCount(Day), 2);
}

TEST_F(UserAppointments, DeleteByIdAndUnknownIds) {
    Ann().SetAppointment(0, Day, CTimeOfDay(9, 0, 0), "t", "Keep");
    Ann().SetAppointment(0, Day, CTimeOfDay(10, 0, 0), "t", "Drop");
    const std::string drop = IdOf("Drop");

    CaptureStdout();
    // An id that no row has neither throws nor prints an exception message.
    EXPECT_NO_THROW(Ann().DeleteAppointment(424242, Day));
    // The date only makes the view.
    Ann().DeleteAppointment(std::stoi(drop), CDate(1, 1, 2000));
    const std::string printed = GetCapturedStdout();
    EXPECT_EQ(printed.find("Exception"), std::string::npos) << printed;
    EXPECT_EQ(Ann().GetAppointments(Day), " ##" + IdOf("Keep") + "##Keep##090000##t");
}

TEST_F(UserAppointments, RefusedStoresReachTheCallerAsTheDatabaseFailure) {
    Ann().SetAppointment(0, Day, CTimeOfDay(9, 0, 0), "first", "s");
    const struct {
        const char* what;
        std::function<void()> store;
        int code;
    } cases[] = {
        {"the same user, day and time",
         [&] { Ann().SetAppointment(0, Day, CTimeOfDay(9, 0, 0), "again", "s"); }, SQLITE_CONSTRAINT},
        {"a change of an id that no row has",
         [&] { Ann().SetAppointment(424242, Day, CTimeOfDay(10, 0, 0), "gone", "s"); }, SQLITE_NOTFOUND},
        {"a locked file",
         [&] {
             // A second connection holding an exclusive transaction makes the store's write fail
             // with busy. The lock ends when locker is destroyed at the end of the lambda.
             Sql locker(db.path());
             ASSERT_EQ(locker("BEGIN EXCLUSIVE"), "");
             Ann().SetAppointment(0, Day, CTimeOfDay(11, 0, 0), "locked out", "s");
         },
         SQLITE_BUSY},
    };
    for (const auto& c : cases) {
        CaptureStdout();
        try {
            c.store();
            ADD_FAILURE() << c.what << ": reported as stored";
        } catch (const CDatabaseError& e) {
            // Masking with 0xff reduces an extended SQLite result code to its primary code, so
            // extended constraint or busy codes still match.
            EXPECT_EQ(e.Code() & 0xff, c.code) << c.what;
        }
        const std::string printed = GetCapturedStdout();
        // A refused store must reach the caller as an exception, not only be printed.
        EXPECT_EQ(printed.find("Exception while setting appointment"), std::string::npos) << c.what;
    }
    // Only the first row, from before the cases, remains.
    EXPECT_EQ(Ann().GetAppointmentCount(Day), 1);
}

TEST_F(UserAppointments, InvalidArguments) {
    const struct {
        const char* what;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"store on 31 April",
         [&] { Ann().SetAppointment(0, CDate(31, 4, 2004), CTimeOfDay(9, 0, 0), "t", "s"); },
         "Invalide date"},
        {"store at hour 24", [&] { Ann().SetAppointment(0, Day, CTimeOfDay(24, 0, 0), "t", "s"); },
         "Invalid time"},
        {"store at minute 60", [&] { Ann().SetAppointment(0, Day, CTimeOfDay(9, 60, 0), "t", "s"); },
         "Invalid time"},
        {"store a null text", [&] { Ann().SetAppointment(0, Day, CTimeOfDay(9, 0, 0), nullptr, "s"); },
         "Invalid appointment"},
        {"a date and a time both invalid",
         [&] { Ann().SetAppointment(0, CDate(0, 1, 2004), CTimeOfDay(-1, 0, 0), nullptr, "s"); },
         "Invalide date"},
        {"list 31 June", [&] { Ann().GetAppointments(CDate(31, 6, 2004)); }, "Invalide date"},
        {"count 30 February", [&] { Ann().GetAppointmentCount(CDate(30, 2, 2004)); }, "Invalide date"},
        {"delete on 31 June", [&] { Ann().DeleteAppointment(1, CDate(31, 6, 2004)); }, "Invalide date"},
        {"month counts from day 0", [&] { Ann().GetMonthAppointmentInfo(CDate(0, 8, 2004)); },
         "Invalide date"},
    };
    // Each call must raise CRequire with exactly the given text. Where the date and the time are
    // both bad, the date message is the one raised.
    for (const auto& c : cases)
        EXPECT_TRUE(Raises<CRequire>(c.call, c.message)) << c.what;
    // No failing call left a row behind.
    EXPECT_EQ(sql("SELECT count(*) FROM appointment"), "0");

    // The date check does not test the month.
    Ann().SetAppointment(0, CDate(1, 13, 2004), CTimeOfDay(9, 0, 0), "t", "s");
    // Month 13 passes the check and is stored as day/month/year text.
    EXPECT_EQ(sql("SELECT appDate FROM appointment"), "1/13/2004");
}

TEST_F(UserAppointments, WithoutTheDatabase) {
    // The user's text views stay connected; each appointment call opens its own connection.
    std::filesystem::remove(db.path());
    CaptureStdout();
    // Once the file is gone, the listing raises, the count and month calls fall back to 0 and "#",
    // the store throws CDatabaseError, and the delete stays silent. Only the "Exception in
    // GetAppNo" message may appear in the output.
    EXPECT_TRUE(Raises<CRequire>([&] { Ann().GetAppointments(Day); }, "Can't make connection"));
    EXPECT_EQ(Ann().GetAppointmentCount(Day), 0);
    EXPECT_EQ(Ann().GetMonthAppointmentInfo(CDate(1, 8, 2004)), "#");
    EXPECT_THROW(Ann().SetAppointment(0, Day, CTimeOfDay(9, 0, 0), "t", "s"), CDatabaseError);
    EXPECT_NO_THROW(Ann().DeleteAppointment(1, Day));
    const std::string printed = GetCapturedStdout();
    EXPECT_NE(printed.find("Exception in GetAppNo"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Exception while"), std::string::npos) << printed;
}
