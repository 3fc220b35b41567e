// The appointments-and-texts database as it is shared: with other persons, with ids at the end
// of the interface's range and with other processes that hold its lock.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "database_error.h"
#include "exceptions.h"
#include "held_lock.h"
#include "kernel_text.h"
#include "quorin.h"
#include "sql.h"
#include "temp_appointments_db.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

void CreateAnn() {
    CreateUser("Ann", "Lee", "Aarhus", 6, 8, 1941, 4, 16, 0, -10.13, 56.09, -1.00, 0);
}

void CreateBo() {
    CreateUser("Bo", "Berg", "Oslo", 1, 1, 1970, 12, 0, 0, -10.45, 59.55, -1.00, 0);
}

std::string Appointments(int day, int month, int year) {
    return KernelText::Of([&](char** out) { GetAppointment(0, day, month, year, out); });
}

// Every column of a row, bytes in hexadecimal.
std::string RowBytes(Sql& sql, int id) {
    return sql("SELECT hex(FirstName) || hex(LastName) || hex(appDate) || hex(appTime) || hex(appText) || "
               "hex(appSbj) FROM appointment WHERE AppID = " +
               std::to_string(id));
}

class SharedDatabase : public testing::Test {
protected:
    void TearDown() override { DeleteUser(); }

    TempAppointmentsDb db;
    Sql sql{db.path()};
};

// The update selected by id alone: anyone could rewrite another person's appointment.
TEST_F(SharedDatabase, AStoreOverAnotherPersonsIdRaisesAndChangesNothing) {
    CreateAnn();
    SetAppointment(0, 0, 6, 8, 2004, 9, 30, 0, "Bring card", "Dentist");
    const int annsId = std::stoi(sql("SELECT AppID FROM appointment"));
    const std::string before = RowBytes(sql, annsId);
    CreateBo();
    CaptureStdout();
    EXPECT_THROW(SetAppointment(0, annsId, 7, 8, 2004, 10, 0, 0, "Mine now", "Bo's"), CDatabaseError);
    GetCapturedStdout();
    EXPECT_EQ(RowBytes(sql, annsId), before);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM appointment"), "1");
}

// Ids past 2^31 - 1 came back negative and could then be neither changed nor deleted.
TEST_F(SharedDatabase, NoIdIsHandedOutThatTheInterfaceCannotCarry) {
    CreateAnn();
    ASSERT_EQ(sql("INSERT INTO appointment VALUES (2147483647, 'Ann', 'Lee', '6/8/2004', '9:0:0', 'last', 's')"), "");
    EXPECT_EQ(Appointments(6, 8, 2004), " ##2147483647##s##090000##last");
    CaptureStdout();
    EXPECT_THROW(SetAppointment(0, 0, 6, 8, 2004, 10, 0, 0, "one too many", "s"), CDatabaseError);
    GetCapturedStdout();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM appointment"), "1") << "the refused row is rolled back";

    ASSERT_EQ(sql("INSERT INTO appointment VALUES (2147483648, 'Ann', 'Lee', '6/8/2004', '11:0:0', 'past', 's')"),
              "");
    CaptureStdout();
    EXPECT_EQ(Appointments(6, 8, 2004), " ##2147483647##s##090000##last") << "the row past the range is left out";
    EXPECT_NE(GetCapturedStdout().find("2147483648"), std::string::npos);
    SetAppointment(0, 2147483647, 6, 8, 2004, 9, 0, 0, "changed", "s");
    CaptureStdout();
    EXPECT_EQ(Appointments(6, 8, 2004), " ##2147483647##s##090000##changed");
    GetCapturedStdout();
}

// Without a busy timeout the kernel read an empty day, a count of 0 and empty texts while another
// process wrote.
TEST_F(SharedDatabase, ReadsWaitForAnotherProcessesWrite) {
    CreateAnn();
    SetCurrentTimeZone(-1.00, 0);
    SetAppointment(0, 0, 6, 8, 2004, 9, 30, 0, "Bring card", "Dentist");
    const std::string day = Appointments(6, 8, 2004);
    const std::string signText = KernelText::Of([](char** out) { GetPlanetSignText(1000, out); });
    const std::string trendText = KernelText::Of([](char** out) { GetTrendText(1004, 1012, 90, out); });
    const std::string question = KernelText::Of([](char** out) { GetQuestion(1004, 1012, 90, 1, out); });
    ASSERT_NE(signText, "");
    ASSERT_NE(trendText, "");
    ASSERT_NE(question, "");
    DeleteUser();

    const struct {
        const char* name;
        std::function<std::string()> read;
        std::string expected;
    } reads[] = {
        {"CreateUser and its sign text",
         [] {
             CreateAnn();
             return KernelText::Of([](char** out) { GetPlanetSignText(1000, out); });
         },
         signText},
        {"GetAppointment", [] { return Appointments(6, 8, 2004); }, day},
        {"GetAppointmentNo", [] { return std::to_string(GetAppointmentNo(0, 6, 8, 2004)); }, "1"},
        {"GetTrendText", [] { return KernelText::Of([](char** out) { GetTrendText(1004, 1012, 90, out); }); },
         trendText},
        {"GetQuestion", [] { return KernelText::Of([](char** out) { GetQuestion(1004, 1012, 90, 1, out); }); },
         question},
    };
    for (const auto& r : reads) {
        THeldLock writer(db.path());
        ASSERT_TRUE(writer.Held());
        // Released soon after the read begins to wait, far inside its two seconds, so that a slow
        // machine cannot make the read give up first.
        writer.ReleaseAfter(250);
        EXPECT_EQ(r.read(), r.expected) << r.name;
        EXPECT_EQ(writer.Release(), 0) << r.name;
    }
}

// Two writers at once: each store either lands or reaches its caller as the database failure,
// and a store fails only once it has waited the kernel's two seconds for the other's lock.
TEST_F(SharedDatabase, TwoWritingProcessesStoreEveryAppointment) {
    constexpr int PerWriter = 500;
    static constexpr auto LockWait = std::chrono::seconds(2);
    struct Outcome {
        int failed = 0;
        int failedWithoutWaiting = 0;
    };
    const auto writer = [](int firstHour, int report) {
        return InChild([firstHour, report] {
            CreateAnn();
            Outcome outcome;
            for (int n = 0; n < PerWriter; ++n) {
                const auto start = std::chrono::steady_clock::now();
                try {
                    // Distinct slots: the hours 0-11 belong to one writer, 12-23 to the other.
                    SetAppointment(0, 0, 1 + n / 60 % 28, 1 + n / (60 * 28), 2004, firstHour + n % 12, n / 12 % 5,
                                   0, "stored", "s");
                } catch (const CDatabaseError&) {
                    ++outcome.failed;
                    if (std::chrono::steady_clock::now() - start < LockWait)
                        ++outcome.failedWithoutWaiting;
                }
            }
            DeleteUser();
            return write(report, &outcome, sizeof outcome) == sizeof outcome ? 0 : 1;
        });
    };
    const auto outcomeOf = [](pid_t child, int report) {
        Outcome outcome;
        EXPECT_EQ(read(report, &outcome, sizeof outcome), ssize_t(sizeof outcome));
        EXPECT_EQ(ExitStatus(child), 0);
        close(report);
        return outcome;
    };
    int reports[2][2];
    ASSERT_EQ(pipe(reports[0]), 0);
    ASSERT_EQ(pipe(reports[1]), 0);
    CaptureStdout();
    const pid_t first = writer(0, reports[0][1]);
    const pid_t second = writer(12, reports[1][1]);
    close(reports[0][1]);
    close(reports[1][1]);
    const Outcome a = outcomeOf(first, reports[0][0]);
    const Outcome b = outcomeOf(second, reports[1][0]);
    GetCapturedStdout();
    // A busy machine may keep one writer behind the other's lock for the whole wait.
    EXPECT_EQ(a.failedWithoutWaiting + b.failedWithoutWaiting, 0);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM appointment"), std::to_string(2 * PerWriter - a.failed - b.failed));
}

} // namespace
