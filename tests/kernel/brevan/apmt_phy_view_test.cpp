/*
 * Tests the appointment storage view against a temporary database that TempAppointmentsDb sets up
 * for each test. Helpers build a view keyed by first name, last name and day, and hand it a
 * working appointment through a pointer. They then call Insert, Update, UpdateWorking or Delete on
 * it, or Open it and walk its iterator. The checks cover time order, month counts, apostrophes,
 * unique times, missing ids, a missing file and a locked file. For failures they check both the
 * thrown error and the lines printed to stdout, and each view is closed by its handle when it
 * leaves scope.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apmt_phy_view.h"
#include "exceptions.h"
#include "sql.h"
#include "storage_views.h"
#include "temp_appointments_db.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

ViewHandle<CApmtPhyView> DayView(const char* firstName, const char* lastName, const CDate& date) {
    CApmtViewKey key;
    key.SetParams(firstName, lastName, date);
    return MakeView<CApmtPhyView>(key);
}

// The id defaults to 0; tests pass one only for Update and Delete, which name their row by AppID.
CAppointment Record(const CDate& date, const CTimeOfDay& time, const char* text, const char* subject, int id = 0) {
    CAppointment record;
    record.Set(date, time, text, subject);
    record.SetAppID(id);
    return record;
}

void Insert(const char* firstName, const char* lastName, const CDate& date, const CTimeOfDay& time,
            const char* text = "text", const char* subject = "subject") {
    const CAppointment record = Record(date, time, text, subject);
    ViewHandle<CApmtPhyView> view = DayView(firstName, lastName, date);
    view->SetWorkingAppointment(&record);
    view->Insert();
}

// The day's appointments as "id time subject/text", in the order the view reads them.
std::vector<std::string> DayList(const char* firstName, const char* lastName, const CDate& date) {
    ViewHandle<CApmtPhyView> view = DayView(firstName, lastName, date);
    view->Open();
    std::vector<std::string> list;
    CIteratorPtr<CAppointment> it = view->CreateIterator();
    for (it->First(); !it->IsDone(); it->Next()) {
        const CAppointment& a = *it->CurrentItem();
        const CTimeOfDay t = a.GetTime();
        // Time parts are printed without padding, so 9:05 shows as 9:5:0, which is the form the
        // expected lists use.
        list.push_back(std::to_string(a.GetAppID()) + " " + std::to_string(t.GetHour()) + ":" +
                       std::to_string(t.GetMinute()) + ":" + std::to_string(t.GetSecond()) + " " + a.GetSubject() +
                       "/" + a.GetText());
    }
    return list;
}

// Builds the three lines the storage layer prints for a failure; %08x pads the code to eight hex
// digits, so SQLITE_CANTOPEN (14) becomes 0000000e.
std::string ErrorLines(int code, const std::string& message) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", code);
    return std::string("\tcode=") + hex + "\n\tcode meaning= " + message + "\n\tSource =SQLite\n";
}

// CDate takes day, month, year, as the "17/7/2004" note and the stored text "6/8/2004" show.
const CDate Day(6, 8, 2004);

} // namespace

TEST(CApmtPhyView, ApostrophesComeBackAsTyped) {
    TempAppointmentsDb db;
    Insert("Dan", "O'Brien", Day, CTimeOfDay(9, 30, 0), "It's late", "O'Brien's");
    EXPECT_EQ(DayList("Dan", "O'Brien", Day), (std::vector<std::string>{"1 9:30:0 O'Brien's/It's late"}));

    Sql sql(db.path());
    // Reading the table directly shows the stored last name keeps its single apostrophe, and that
    // dates and times are stored unpadded as day/month/year and hour:minute:second.
    EXPECT_EQ(sql("SELECT appDate || ' ' || appTime || ' ' || LastName FROM appointment"), "6/8/2004 9:30:0 O'Brien");
}

TEST(CApmtPhyView, ListsTheUsersDayInTimeOrder) {
    TempAppointmentsDb db;
    for (const CTimeOfDay& t : {CTimeOfDay(10, 0, 0), CTimeOfDay(9, 5, 0), CTimeOfDay(23, 59, 59), CTimeOfDay(0, 0, 0)})
        Insert("Ann", "Lee", Day, t);
    Insert("Ann", "Lea", Day, CTimeOfDay(8, 0, 0));
    Insert("Ann", "Lee", CDate(7, 8, 2004), CTimeOfDay(8, 0, 0));

    // Ids follow insertion order, so 10:00 got 1 and 0:00 got 4, yet the list runs 0:0:0, 9:5:0,
    // 10:0:0, 23:59:59. Times are compared as times, not as text, where "10:0:0" would come before
    // "9:5:0". The Lea row and the 7 August row stay out.
    EXPECT_EQ(DayList("Ann", "Lee", Day),
              (std::vector<std::string>{"4 0:0:0 subject/text", "2 9:5:0 subject/text", "1 10:0:0 subject/text",
                                        "3 23:59:59 subject/text"}));
    EXPECT_TRUE(DayList("Ann", "Lee", CDate(8, 8, 2004)).empty());
}

TEST(CApmtPhyView, CountsTheMonthByDayText) {
    TempAppointmentsDb db;
    for (int hour : {9, 10, 11}) Insert("Ann", "Lee", CDate(2, 7, 2004), CTimeOfDay(hour, 0, 0));
    Insert("Ann", "Lee", CDate(17, 7, 2004), CTimeOfDay(9, 0, 0));
    Insert("Ann", "Lee", CDate(2, 8, 2004), CTimeOfDay(9, 0, 0));
    Insert("Ann", "Lee", CDate(1, 7, 2005), CTimeOfDay(9, 0, 0));
    // Only Ann Lee's July 2004 rows count; the 2 August, July 2005 and Bo rows are left out.
    Insert("Bo", "Lee", CDate(3, 7, 2004), CTimeOfDay(9, 0, 0));

    // 17/7/2004 sorts before 2/7/2004 as text.
    EXPECT_STREQ(DayView("Ann", "Lee", CDate(1, 7, 2004))->GetMonthCounts(), "#1#17#3#2#");
    // After the leading "#", each day adds "count#day#", so 2 July's three rows give "3#2#"; a
    // month with no rows gives just "#".
    EXPECT_STREQ(DayView("Ann", "Lee", CDate(1, 6, 2004))->GetMonthCounts(), "#");
}

TEST(CApmtPhyView, RefusesASecondAppointmentAtTheSameTimeAndLeavesNoLock) {
    TempAppointmentsDb db;
    Insert("Ann", "Lee", Day, CTimeOfDay(9, 0, 0));
    const CAppointment again = Record(Day, CTimeOfDay(9, 0, 0), "again", "again");
    ViewHandle<CApmtPhyView> view = DayView("Ann", "Lee", Day);
    view->SetWorkingAppointment(&again);
    CaptureStdout();
    try {
        view->Insert();
        ADD_FAILURE() << "the second appointment was stored";
    } catch (const CDatabaseError& e) {
        EXPECT_EQ(e.Code(), SQLITE_CONSTRAINT_UNIQUE);
    }
    // The printed code is SQLITE_CONSTRAINT_UNIQUE in hex, the same extended code the exception
    // carries.
    EXPECT_NE(GetCapturedStdout().find("\tcode=00000813\n"), std::string::npos);

    // The refusing view is still open: its transaction must be gone, or this write would be locked out.
    Insert("Ann", "Lee", Day, CTimeOfDay(9, 30, 0));
    // These are the earlier 9:00 row and the new 9:30 row; the refused "again" row is not among
    // them.
    EXPECT_EQ(DayList("Ann", "Lee", Day).size(), 2u);
}

TEST(CApmtPhyView, UpdatesTheRowOfItsIdAndRefusesAMissingId) {
    TempAppointmentsDb db;
    Insert("Ann", "Lee", Day, CTimeOfDay(9, 0, 0));
    Insert("Ann", "Lee", Day, CTimeOfDay(10, 0, 0));

    const CAppointment changed = Record(CDate(7, 8, 2004), CTimeOfDay(8, 15, 0), "It's new", "Dentist", 2);
    {
        ViewHandle<CApmtPhyView> view = DayView("Ann", "Lee", Day);
        view->SetWorkingAppointment(&changed);
        // UpdateWorking moves row 2 to another day and time and rewrites its texts, leaving row 1
        // untouched; the inner scope closes this view before the lists are read.
        view->UpdateWorking();
    }
    EXPECT_EQ(DayList("Ann", "Lee", Day), (std::vector<std::string>{"1 9:0:0 subject/text"}));
    EXPECT_EQ(DayList("Ann", "Lee", CDate(7, 8, 2004)), (std::vector<std::string>{"2 8:15:0 Dentist/It's new"}));

    // An id that no row has: the change would be lost, so it is a failure.
    const CAppointment missing = Record(Day, CTimeOfDay(8, 0, 0), "lost", "lost", 99);
    ViewHandle<CApmtPhyView> view = DayView("Ann", "Lee", Day);
    view->SetWorkingAppointment(&missing);
    CaptureStdout();
    try {
        view->Update();
        ADD_FAILURE() << "update of a missing id reported success";
    } catch (const CDatabaseError& e) {
        EXPECT_EQ(e.Code(), SQLITE_NOTFOUND);
        EXPECT_EQ(e.Message(), "no appointment with AppID=99");
    }
    // Stdout holds exactly the three error lines and no statement text before them.
    EXPECT_EQ(GetCapturedStdout(), ErrorLines(SQLITE_NOTFOUND, "no appointment with AppID=99"));
}

TEST(CApmtPhyView, DeletePrintsItsStatementFirst) {
    TempAppointmentsDb db;
    Insert("Ann", "Lee", Day, CTimeOfDay(9, 0, 0));
    Insert("Ann", "Lee", Day, CTimeOfDay(10, 0, 0));
    // Id 1 exists and id 42 does not; Delete prints its statement, with no line break, for both,
    // and neither call throws.
    for (int id : {1, 42}) {
        const CAppointment record = Record(Day, CTimeOfDay(12, 0, 0), "x", "x", id);
        ViewHandle<CApmtPhyView> view = DayView("Ann", "Lee", Day);
        view->SetWorkingAppointment(&record);
        CaptureStdout();
        view->Delete();
        EXPECT_EQ(GetCapturedStdout(), "Delete from appointment where AppID=" + std::to_string(id));
    }
    // Only row 1 is gone; deleting the absent id 42 changed nothing.
    EXPECT_EQ(DayList("Ann", "Lee", Day), (std::vector<std::string>{"2 10:0:0 subject/text"}));
}

TEST(CApmtPhyView, EmptyDayGivesADoneIterator) {
    TempAppointmentsDb db;
    ViewHandle<CApmtPhyView> view = DayView("Ann", "Lee", Day);
    view->Open();
    CIteratorPtr<CAppointment> it = view->CreateIterator();
    EXPECT_TRUE(it->IsDone());
    // With no rows, CurrentItem gives a null pointer rather than a row, so IsDone has to be
    // checked before reading.
    EXPECT_EQ(it->CurrentItem(), nullptr);
}

TEST(CApmtPhyView, StoredRowThatIsNoValidAppointmentRaisesFromOpen) {
    TempAppointmentsDb db;
    Sql sql(db.path());
    // The raw insert goes past the view and stores hour 24, so the error surfaces from Open as a
    // CRequire, not as a database error.
    sql("INSERT INTO appointment (FirstName, LastName, appDate, appTime, appText, appSbj) "
        "VALUES ('Ann', 'Lee', '6/8/2004', '24:0:0', 't', 's')");
    ViewHandle<CApmtPhyView> view = DayView("Ann", "Lee", Day);
    try {
        view->Open();
        FAIL();
    } catch (const CRequire& e) {
        EXPECT_EQ(e.Message(), "Invalid time");
    }
}

TEST(CApmtPhyView, MissingDatabase) {
    const TempAppointmentsDb db = TempAppointmentsDb::Missing();
    const std::string openFailure = ErrorLines(SQLITE_CANTOPEN, "unable to open database file");
    CaptureStdout();
    // The connection is tried when the view is made, so the failure lines appear here, and that
    // attempt does not create the file.
    ViewHandle<CApmtPhyView> view = DayView("Ann", "Lee", Day);
    EXPECT_EQ(GetCapturedStdout(), openFailure);
    EXPECT_FALSE(std::filesystem::exists(db.path())) << "the view created the database";

    // Unary plus turns each captureless lambda into a function pointer, so the braced list has one
    // element type; both reads refuse with CRequire.
    for (auto query : {+[](CApmtPhyView& v) { v.Open(); }, +[](CApmtPhyView& v) { v.GetMonthCounts(); }}) {
        try {
            query(*view);
            ADD_FAILURE() << "a query ran without a connection";
        } catch (const CRequire& e) {
            EXPECT_EQ(e.Message(), "Can't make connection");
        }
    }

    // Writes end in the database failure, so that the caller knows the appointment was not stored.
    const CAppointment record = Record(Day, CTimeOfDay(9, 0, 0), "t", "s", 1);
    view->SetWorkingAppointment(&record);
    for (auto write : {+[](CApmtPhyView& v) { v.Insert(); }, +[](CApmtPhyView& v) { v.Update(); }}) {
        CaptureStdout();
        // Each write prints the same open failure again and throws CDatabaseError.
        EXPECT_THROW(write(*view), CDatabaseError);
        EXPECT_EQ(GetCapturedStdout(), openFailure);
    }
    CaptureStdout();
    // Delete differs: it prints its statement and then the open failure, but throws nothing.
    EXPECT_NO_THROW(view->Delete());
    EXPECT_EQ(GetCapturedStdout(), "Delete from appointment where AppID=1" + openFailure);
}

TEST(CApmtPhyView, InsertIntoALockedDatabasePrintsRaisesAndLeavesNothing) {
    TempAppointmentsDb db;
    Sql locker(db.path());
    // The exclusive transaction on a second connection keeps the view's write out.
    ASSERT_EQ(locker("BEGIN EXCLUSIVE"), "");

    const CAppointment record = Record(Day, CTimeOfDay(9, 0, 0), "t", "s");
    ViewHandle<CApmtPhyView> view = DayView("Ann", "Lee", Day);
    view->SetWorkingAppointment(&record);
    CaptureStdout();
    try {
        view->Insert();
        ADD_FAILURE() << "insert into a locked database reported success";
    } catch (const CDatabaseError& e) {
        // Masking with 0xff keeps the primary SQLite result code, so an extended busy code still
        // matches SQLITE_BUSY.
        EXPECT_EQ(e.Code() & 0xff, SQLITE_BUSY);
    }
    EXPECT_NE(GetCapturedStdout().find("\tSource =SQLite\n"), std::string::npos);
    ASSERT_EQ(locker("COMMIT"), "");

    // While the failed view still lives, another writer gets in and finds no half-written row.
    Sql other(db.path());
    EXPECT_EQ(other("INSERT INTO appointment (FirstName, LastName, appDate, appTime) VALUES ('Bo', 'Lee', '1/1/2004', '9:0:0')"), "");
    // Zero Ann rows means the failed insert left nothing behind.
    EXPECT_EQ(other("SELECT count(*) FROM appointment WHERE FirstName = 'Ann'"), "0");
}
