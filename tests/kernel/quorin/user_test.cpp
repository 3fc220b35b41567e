/*
 * Tests the current user's lifecycle and chart queries. Creating a user replaces any earlier one.
 * Null names or place raise CRequire yet leave a user whose positions read -1, and a missing
 * database leaves no user at all. An invalid birth date falls back to a chart with only the birth
 * time set, and further tests check the zone fields and the -1 answers for unknown point or house
 * codes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "current_user.h"
#include "exceptions.h"
#include "expect_raise.h"
#include "temp_appointments_db.h"
#include "user.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Every test starts and ends without a current user, over a database of its own.
class KernelUser : public testing::Test {
protected:
    // Deleting the current user here lets the next test start without one; the db member gives
    // each test its own database file.
    void TearDown() override { DeleteCurrentUser(); }

    TempAppointmentsDb db;
};

void CreateAnn(const char* place = "Aarhus", double summer = 0) {
    CreateCurrentUser("Ann", "Lee", place, 6, 8, 1941, 4, 16, 0, -10.13, 56.09, -1.00, summer);
}

} // namespace

TEST_F(KernelUser, CreateReplacesTheUser) {
    CreateAnn();
    const double firstSun = CurrentUser()->GetPlanetPos(1000);
    CreateCurrentUser("Bo", "Holm", "Oslo", 1, 1, 1990, 12, 0, 0, -10.45, 59.55, -1.00, 0);

    const CUser* user = CurrentUser();
    ASSERT_NE(user, nullptr);
    EXPECT_STREQ(user->GetFirstName(), "Bo");
    EXPECT_STREQ(user->GetLastName(), "Holm");
    EXPECT_NE(user->GetPlanetPos(1000), firstSun);
    // A Sun near 280.5 degrees on 1 January 1990 shows that the chart was recomputed for Bo.
    EXPECT_NEAR(user->GetPlanetPos(1000), 280.5, 0.5) << "the Sun of 1 January 1990";
}

TEST_F(KernelUser, NullNamesAndPlaceRaiseAndLeaveAnUncomputedUser) {
    const struct {
        const char *first, *last, *place, *message;
    } cases[] = {
        {nullptr, "Lee", "Aarhus", "Invalid name"},
        {"Ann", nullptr, "Aarhus", "Invalide name"},
        {"Ann", "Lee", nullptr, "Invalide place"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Raises<CRequire>(
            [&] { CreateCurrentUser(c.first, c.last, c.place, 6, 8, 1941, 4, 16, 0, 0, 51.30, 0, 0); },
            c.message));
        ASSERT_NE(CurrentUser(), nullptr) << c.message;
        // A position of -1 means the chart was never computed after the failure.
        EXPECT_EQ(CurrentUser()->GetPlanetPos(1000), -1) << c.message;
        EXPECT_EQ(CurrentUser()->GetHousePos(1), -1) << c.message;
    }
    // The last name set before the place check failed is still there.
    EXPECT_STREQ(CurrentUser()->GetLastName(), "Lee") << "what was set before the failure stays";
    DeleteCurrentUser();
    EXPECT_EQ(CurrentUser(), nullptr);
    // A second delete with no current user must not fail.
    DeleteCurrentUser();
}

TEST(KernelUserWithoutDatabase, MissingDatabaseLeavesNoUser) {
    {
        TempAppointmentsDb db;
        CreateAnn();
    }
    auto missing = TempAppointmentsDb::Missing();
    CaptureStdout();
    EXPECT_TRUE(Raises<CRequire>([] { CreateAnn(); }, "Can't make connection"));
    GetCapturedStdout();
    // When creation fails for want of a connection, no current user remains.
    EXPECT_EQ(CurrentUser(), nullptr);
}

TEST_F(KernelUser, InvalidBirthDateIsIgnored) {
    CreateCurrentUser("Ann", "Lee", "Aarhus", 30, 2, 2004, 12, 0, 0, 0, 51.30, 0, 0);
    CHoroscope undated;
    undated.SetBirthTime(CTimeOfDay(12, 0, 0));
    // The date 30 February 2004 is ignored, so the natal Julian day equals that of a chart given
    // only the 12:00 birth time.
    EXPECT_EQ(CurrentUser()->NatalChart().JulianDayUt(), undated.JulianDayUt());
    EXPECT_NE(CurrentUser()->GetPlanetPos(1000), -1) << "the chart is computed all the same";
}

TEST_F(KernelUser, BirthSummerTimeIsTheChartsTheTransitFrameKeepsNone) {
    CreateAnn("Aarhus", 1.00);
    const double withSummer = CurrentUser()->NatalChart().JulianDayUt();
    EXPECT_EQ(CurrentUser()->LocationZone(), -1.00);
    EXPECT_EQ(CurrentUser()->LocationSummer(), 0);
    EXPECT_EQ(CurrentUser()->CurrentZone(), 0);
    EXPECT_EQ(CurrentUser()->CurrentSummer(), 0);

    CreateAnn("Aarhus", 0);
    // Birth summer time 1.00 makes the natal Julian day one hour, 1/24 day, earlier than without
    // it. The location and current zone fields keep none of it.
    EXPECT_NEAR(CurrentUser()->NatalChart().JulianDayUt() - withSummer, 1.0 / 24, 1e-9);
}

TEST_F(KernelUser, LocationAndCurrentZoneSetters) {
    CreateAnn();
    CUser& user = *CurrentUser();
    const double sun = user.GetPlanetPos(1000);
    user.SetCurrentLocation(100.00, -40.00, 5.00, 1.00);
    EXPECT_EQ(user.LocationZone(), 5.00);
    EXPECT_EQ(user.LocationSummer(), 1.00);
    EXPECT_EQ(user.GetPlanetPos(1000), sun) << "the natal chart stays";
    user.SetCurrentTimeZone(3.30, 1.00);
    EXPECT_EQ(user.CurrentZone(), 3.30);
    EXPECT_EQ(user.CurrentSummer(), 1.00);
}

TEST_F(KernelUser, PositionsOfAbsentPointsAndHouses) {
    CreateAnn();
    const CUser& user = *CurrentUser();
    EXPECT_EQ(user.GetPlanetPos(1014), -1);
    EXPECT_EQ(user.GetPlanetPos(999), -1);
    EXPECT_EQ(user.GetHousePos(13), -1);
    EXPECT_EQ(user.GetHousePos(0), -1);
    // House 1 matches point 1012 and house 10 matches point 1013. Codes 999, 1014, and houses 0
    // and 13 give -1.
    EXPECT_EQ(user.GetHousePos(1), user.GetPlanetPos(1012));
    EXPECT_EQ(user.GetHousePos(10), user.GetPlanetPos(1013));
}
