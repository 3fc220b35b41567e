/*
 * Tests of CAppointmentView against a temporary appointments database that each test creates.
 * DayView builds a view for a person and a day through the factory. Set inserts an appointment
 * when the id is 0 and otherwise changes that row, and Load reads the day. DayList turns the
 * loaded day into strings, while StoredId reads an id straight from the database file. The tests
 * cover ordering, counts, the month summary, deletion, refused arguments, and how database
 * failures reach the caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appointment_view.h"
#include "database_error.h"
#include "exceptions.h"
#include "expect_raise.h"
#include "logical_views.h"
#include "temp_appointments_db.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// The fixed day that most tests write to and read back.
const CDate Day(6, 8, 2004);

// The handle closes the view when it goes out of scope, so each DayView(...)->Call line uses and
// disposes of its own view.
ViewHandle<CAppointmentView> DayView(const CDate& date, const char* firstName = "Ann",
                                     const char* lastName = "Lee") {
    CApmtViewKey key;
    key.SetParams(firstName, lastName, date);
    return MakeView<CAppointmentView>(key);
}

// The loaded day as "id hh:mm:ss subject/text", in the view's order.
std::vector<std::string> DayList(const CDate& date) {
    ViewHandle<CAppointmentView> view = DayView(date);
    view->Load();
    std::vector<std::string> list;
    const auto it = view->CreateIterator();
    for (it->First(); !it->IsDone(); it->Next()) {
        const CAppointment& a = *it->CurrentItem();
        // Sixteen bytes hold "hh:mm:ss" and its terminator with room to spare.
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", a.GetTime().GetHour(), a.GetTime().GetMinute(),
                      a.GetTime().GetSecond());
        list.push_back(std::to_string(a.GetAppID()) + " " + time + " " + a.GetSubject() + "/" + a.GetText());
    }
    return list;
}

// The subject is spliced into the SQL as it stands, so a subject containing a quote must be passed
// with the quote doubled.
int StoredId(const TempAppointmentsDb& db, const char* subject) {
    return std::stoi(
        StoredText(db.path(), std::string("SELECT AppID FROM appointment WHERE appSbj='") + subject + "'"));
}

} // namespace

TEST(CAppointmentView, SetInsertsAndChangesLoadListsInTimeOrder) {
    TempAppointmentsDb db;
    // Id 0 makes Set insert. The database assigns the new id, which StoredId then reads back.
    DayView(Day)->Set(0, Day, CTimeOfDay(10, 0, 0), "Bring card", "Dentist");
    DayView(Day)->Set(0, Day, CTimeOfDay(9, 5, 0), "It's late", "O'Brien's");
    const int dentist = StoredId(db, "Dentist");
    // "O''Brien''s" is the SQL literal spelling of the stored subject O'Brien's.
    const int other = StoredId(db, "O''Brien''s");
    EXPECT_NE(dentist, other);
    // The 10:00 appointment went in first and the 9:05 one second, yet Load lists 9:05 first, so
    // the order is by time, not by insertion.
    EXPECT_EQ(DayList(Day),
              (std::vector<std::string>{std::to_string(other) + " 09:05:00 O'Brien's/It's late",
                                        std::to_string(dentist) + " 10:00:00 Dentist/Bring card"}));

    // A non-zero id changes that row, here moving it to the next day, so the original day keeps
    // only one appointment.
    DayView(Day)->Set(dentist, CDate(7, 8, 2004), CTimeOfDay(8, 0, 0), "Moved", "Dentist");
    EXPECT_EQ(DayList(CDate(7, 8, 2004)),
              std::vector<std::string>{std::to_string(dentist) + " 08:00:00 Dentist/Moved"});
    EXPECT_EQ(DayList(Day).size(), 1u);
}

TEST(CAppointmentView, CountIsOfTheLoadedDay) {
    TempAppointmentsDb db;
    DayView(Day)->Set(0, Day, CTimeOfDay(9, 0, 0), "a", "s");
    DayView(Day)->Set(0, Day, CTimeOfDay(11, 0, 0), "b", "s");
    DayView(CDate(7, 8, 2004))->Set(0, CDate(7, 8, 2004), CTimeOfDay(9, 0, 0), "c", "s");

    ViewHandle<CAppointmentView> view = DayView(Day);
    // Count reports the loaded records, so it is 0 until Load runs, and the 7 August appointment
    // does not count towards 6 August.
    EXPECT_EQ(view->Count(), 0) << "before Load";
    view->Load();
    EXPECT_EQ(view->Count(), 2);
    EXPECT_EQ(DayView(CDate(8, 8, 2004))->Count(), 0);
}

TEST(CAppointmentView, MonthCountsOfTheViewsMonth) {
    TempAppointmentsDb db;
    for (const auto& [day, hour] : {std::pair{2, 9}, {2, 10}, {2, 11}, {17, 9}})
        DayView(CDate(day, 7, 2004))->Set(0, CDate(day, 7, 2004), CTimeOfDay(hour, 0, 0), "t", "s");
    DayView(CDate(2, 8, 2004))->Set(0, CDate(2, 8, 2004), CTimeOfDay(9, 0, 0), "t", "s");
    // Only July is summarised, so the 2 August appointment does not appear, and September, which
    // has no appointments, gives just "#".
    EXPECT_STREQ(DayView(CDate(1, 7, 2004))->GetMonthCounts(), "#1#17#3#2#");
    EXPECT_STREQ(DayView(CDate(1, 9, 2004))->GetMonthCounts(), "#");
}

TEST(CAppointmentView, DeleteRemovesByIdAndCatchesAnInvalidDate) {
    TempAppointmentsDb db;
    DayView(Day)->Set(0, Day, CTimeOfDay(9, 0, 0), "text", "Keep");
    DayView(Day)->Set(0, Day, CTimeOfDay(10, 0, 0), "text", "Drop");
    const int drop = StoredId(db, "Drop");

    CaptureStdout();
    // 31 June is not a valid date. Delete handles the refusal itself, prints "Catch" and deletes
    // nothing.
    DayView(Day)->Delete(drop, CDate(31, 6, 2004));
    EXPECT_EQ(GetCapturedStdout(), "Catch");
    EXPECT_EQ(DayList(Day).size(), 2u) << "nothing deleted";

    CaptureStdout();
    DayView(Day)->Delete(drop, Day);
    // A Delete that runs prints the SQL statement it executed.
    EXPECT_EQ(GetCapturedStdout(), "Delete from appointment where AppID=" + std::to_string(drop));
    EXPECT_EQ(DayList(Day).size(), 1u);

    CaptureStdout();
    // An id with no row runs the same statement and reports no error.
    DayView(Day)->Delete(999999, Day);
    EXPECT_EQ(GetCapturedStdout(), "Delete from appointment where AppID=999999")
        << "an unknown id reports nothing";
    EXPECT_EQ(DayList(Day).size(), 1u);
}

TEST(CAppointmentView, RefusedArgumentsWriteNothing) {
    TempAppointmentsDb db;
    const struct {
        CDate date;
        CTimeOfDay time;
        const char* text;
        const char* message;
    } cases[] = {
        {{31, 4, 2004}, {9, 0, 0}, "t", "Invalide date"},
        {Day, {23, 60, 0}, "t", "Invalid time"},
        {Day, {24, 0, 0}, "t", "Invalid time"},
        {Day, {9, 0, 0}, nullptr, "Invalide Appointment text"},
    };
    for (const auto& c : cases) {
        ViewHandle<CAppointmentView> view = DayView(Day);
        // Each refused Set is expected to raise CRequire with the view's own message text, spelt
        // exactly as the view spells it.
        EXPECT_TRUE(Raises<CRequire>([&] { view->Set(0, c.date, c.time, c.text, "s"); }, c.message));
    }
    // The table stays empty, so every check runs before anything is written.
    EXPECT_EQ(StoredText(db.path(), "SELECT count(*) FROM appointment"), "0");

    // An invalid date is refused as soon as the view is made for it.
    EXPECT_TRUE(Raises<CRequire>([] { DayView(CDate(31, 6, 2004)); }, "Invalide date"));
}

TEST(CAppointmentView, DatabaseFailuresOfWritesPassThroughUntouched) {
    TempAppointmentsDb db;
    DayView(Day)->Set(0, Day, CTimeOfDay(9, 0, 0), "first", "s");
    CaptureStdout();
    // A second appointment at the same time, and a change to an id with no row, both fail in the
    // database. The failure reaches the caller as CDatabaseError without passing through the
    // view's "Catch" handling.
    EXPECT_THROW(DayView(Day)->Set(0, Day, CTimeOfDay(9, 0, 0), "same time", "s"), CDatabaseError);
    EXPECT_THROW(DayView(Day)->Set(424242, Day, CTimeOfDay(9, 0, 0), "no such id", "s"), CDatabaseError);
    const std::string printed = GetCapturedStdout();
    EXPECT_EQ(printed.find("Catch"), std::string::npos) << printed;
    EXPECT_EQ(DayList(Day).size(), 1u);
}

// With no database file, Set raises CDatabaseError and the reads raise CRequire "Can't make
// connection". Delete returns quietly without printing "Catch", and Count stays 0.
TEST(CAppointmentView, MissingDatabase) {
    auto db = TempAppointmentsDb::Missing();
    CaptureStdout();
    ViewHandle<CAppointmentView> view = DayView(Day);
    EXPECT_THROW(view->Set(0, Day, CTimeOfDay(9, 0, 0), "t", "s"), CDatabaseError);
    EXPECT_TRUE(Raises<CRequire>([&] { view->Load(); }, "Can't make connection"));
    EXPECT_TRUE(Raises<CRequire>([&] { view->GetMonthCounts(); }, "Can't make connection"));
    view->Delete(1, Day);
    const std::string printed = GetCapturedStdout();
    EXPECT_EQ(printed.find("Catch"), std::string::npos) << printed;
    EXPECT_EQ(view->Count(), 0);
}
