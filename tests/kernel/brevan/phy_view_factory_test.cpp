/*
 * Tests the storage view factory: which key codes it turns into views, that a null key is refused,
 * and which database file the connection string names. Each view it makes is checked by reading a
 * known text from the temporary database, and codes with no view give a null pointer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "apmt_phy_view.h"
#include "exceptions.h"
#include "qans_phy_view.h"
#include "storage_views.h"
#include "temp_appointments_db.h"

TEST(CPhyViewFactory, MakesAViewForEachCodeAndNoneForOthers) {
    TempAppointmentsDb db;
    CApmtViewKey apmtKey;
    apmtKey.SetParams("Ann", "Lee", CDate(6, 8, 2004));
    // Each view shows itself by what it reads (the classes' type information stays in the library).
    EXPECT_STREQ(MakeView<CApmtPhyView>(apmtKey)->GetMonthCounts(), "#");
    EXPECT_STREQ(MakeView<QAnsPhyView>(CQAnsViewKey())->Query(1, 0, 0), "How can your sense of purpose help your sense of purpose today?");

    struct Case { int code; int n; const char* text; };
    const Case cases[] = {
        {ShortTrendViewKeyCode, 154, "Transiting Mars makes a hard aspect to your natal Ascendant."},
        {HourlyTrendViewKeyCode, 16, "the Moon makes a soft aspect to your natal Venus"},
        {PlanetSignViewKeyCode, 4, "Sun in Leo @"},
        {PlanetHouseViewKeyCode, 108, "Pluto in the 1st house @"},
    };
    for (const Case& c : cases) {
        // AnyCodeKey carries only a code, so the factory has to choose the view by code alone.
        ViewHandle<> view = MakeView(AnyCodeKey(c.code));
        ASSERT_NE(view, nullptr) << c.code;
        view->Open();
        ASSERT_NE(view->GetText(c.n), nullptr) << c.code;
        EXPECT_NE(std::string(view->GetText(c.n)).find(c.text), std::string::npos) << view->GetText(c.n);
    }

    for (int code : {0, -1, 501, 503, 509})
        EXPECT_EQ(GetPhyFactory()->CreateView(std::make_unique<AnyCodeKey>(code).get()), nullptr) << code;
}

TEST(CPhyViewFactory, RefusesANullKey) {
    try {
        GetPhyFactory()->CreateView(nullptr);
        FAIL();
    } catch (const CRequire& e) {
        EXPECT_EQ(e.Message(), "Invalide view key");
    }
}

TEST(Brevan, ConnectionStringNamesTheDatabaseInUse) {
    {
        TempAppointmentsDb db;
        // While a TempAppointmentsDb exists, the connection string names its file. Afterwards it
        // names astroAppointments.mdb beside the running executable, found through /proc/self/exe.
        EXPECT_EQ(std::string(GetPathMdb()), "Provider=SQLite;Data Source=" + db.path().string() + ";");
    }
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(std::string(GetPathMdb()),
              "Provider=SQLite;Data Source=" + (executable.parent_path() / "astroAppointments.mdb").string() + ";");
}
