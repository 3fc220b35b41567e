/*
 * Tests of the text views the factory makes from view keys, and of CQAnsView, each run against a
 * temporary database. AnyCodeKey lets a test ask for any key code, and TextOf turns a missing text
 * into "(null)". QuestionView makes a question-and-answer view in a chosen language. Expected
 * texts are read straight from the database file with StoredText, so the tests check which table
 * and column each view reads rather than fixed strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "exceptions.h"
#include "expect_raise.h"
#include "logical_views.h"
#include "qans_view.h"
#include "temp_appointments_db.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// A key of any code, for the codes that no key class has.
class AnyCodeKey : public CViewKey {
public:
    explicit AnyCodeKey(int code) : CViewKey(code) {}
};

// GetText gives a null pointer for a missing text, and mapping it to "(null)" lets EXPECT_EQ
// compare it as a string.
std::string TextOf(CView& view, int n) {
    const char* text = view.GetText(n);
    return text ? text : "(null)";
}

ViewHandle<CQAnsView> QuestionView(int language) {
    ViewHandle<CQAnsView> view = MakeView<CQAnsView>(CQAnsViewKey());
    view->SetLang(language);
    return view;
}

} // namespace

TEST(ViewFactory, KeysGiveTheViewsOfTheirTablesInTheirLanguage) {
    TempAppointmentsDb db;
    // In these cases language 2 reads the tables ending in _DK, and languages 0 and 1 read the
    // base tables. The planet views are expected to join title and text with " @".
    const struct {
        int code;
        int language;
        const char* sql; // the row's text at position 5 in key order
    } cases[] = {
        {ShortTrendViewKeyCode, 1,
         "SELECT txtTrendText FROM DayShortTremTrend ORDER BY numTrendID LIMIT 1 OFFSET 5"},
        {ShortTrendViewKeyCode, 2,
         "SELECT txtTrendText FROM DayShortTremTrend_DK ORDER BY numTrendID LIMIT 1 OFFSET 5"},
        {HourlyTrendViewKeyCode, 0,
         "SELECT TrendText FROM HourlyTrend ORDER BY HourlyTrendID LIMIT 1 OFFSET 5"},
        {HourlyTrendViewKeyCode, 2,
         "SELECT TrendText FROM HourlyTrend_DK ORDER BY HourlyTrendID LIMIT 1 OFFSET 5"},
        {PlanetSignViewKeyCode, 1,
         "SELECT txtTrendTitle || ' @' || txtTrendText FROM PlanetSign ORDER BY numTrendID LIMIT 1 OFFSET 5"},
        {PlanetSignViewKeyCode, 2,
         "SELECT txtTrendTitle || ' @' || txtTrendText FROM PlanetSign_DK ORDER BY numTrendID LIMIT 1 OFFSET "
         "5"},
        {PlanetHouseViewKeyCode, 1,
         "SELECT txtTrendTitle || ' @' || txtTrendText FROM PlanetHouse ORDER BY numTrendID LIMIT 1 OFFSET "
         "5"},
        {PlanetHouseViewKeyCode, 2,
         "SELECT txtTrendTitle || ' @' || txtTrendText FROM PlanetHouse_DK ORDER BY numTrendID LIMIT 1 "
         "OFFSET 5"},
    };
    for (const auto& c : cases) {
        // ViewHandle<> holds the view as a plain CView, so only the base interface is used here.
        ViewHandle<> view = MakeView(AnyCodeKey(c.code));
        ASSERT_NE(view, nullptr) << c.code;
        view->SetLang(c.language);
        // Open loads the table; GetText is read only after it.
        view->Open();
        EXPECT_EQ(TextOf(*view, 5), StoredText(db.path(), c.sql)) << c.code << " language " << c.language;
    }
}

TEST(ViewFactory, UnknownAndNullKeys) {
    TempAppointmentsDb db;
    // None of these codes has a view, so CreateView returns null instead of raising; only a null
    // key raises.
    for (int code : {0, 501, 503, 509}) {
        const AnyCodeKey key(code);
        EXPECT_EQ(GetFactory()->CreateView(&key), nullptr) << code;
    }
    EXPECT_TRUE(Raises<CRequire>([] { GetFactory()->CreateView(nullptr); }, "Invalide view key"));
}

TEST(TextViews, NoTextBeyondTheTableAndNothingPrinted) {
    TempAppointmentsDb db;
    ViewHandle<> view = MakeView(CHourlyTrendViewKey());
    view->Open();
    CaptureStdout();
    // Row 38 exists and row 39 does not, so 39 and -1 are out of range. For both, GetText returns
    // null and prints nothing.
    EXPECT_EQ(view->GetText(39), nullptr);
    EXPECT_EQ(view->GetText(-1), nullptr);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_NE(view->GetText(38), nullptr);
}

TEST(TextViews, MissingDatabasePassesTheStorageLayersRequireByItsClass) {
    auto db = TempAppointmentsDb::Missing();
    CaptureStdout();
    // Making the view may print; that output is captured and discarded so it does not mix into the
    // test output.
    ViewHandle<> view = MakeView(CShortTrendViewKey());
    GetCapturedStdout();
    // The storage layer's connection failure passes through Open as its own CRequire, and GetText
    // afterwards has no text to give.
    EXPECT_TRUE(Raises<CRequire>([&] { view->Open(); }, "Can't make connection"));
    EXPECT_EQ(view->GetText(0), nullptr);

    ViewHandle<CQAnsView> question = QuestionView(1);
    EXPECT_TRUE(Raises<CRequire>([&] { question->GetText(1, 0, true); }, "Can't make connection"));
}

TEST(QAnsView, ReadsTheQuestionOrAnswerOfTheTrendOnce) {
    TempAppointmentsDb db;
    const struct {
        int language;
        int n;
        int trendId;
        bool isQuestion;
        const char* sql;
    } cases[] = {
        {1, 2, 40, true, "SELECT txtQues2 FROM DayShortTremTrend WHERE numTrendID=40"},
        {1, 2, 40, false, "SELECT txtAns2 FROM DayShortTremTrend WHERE numTrendID=40"},
        {2, 1, 0, true, "SELECT txtQues1 FROM DayShortTremTrend_DK WHERE numTrendID=0"},
        {2, 3, 350, false, "SELECT txtAns3 FROM DayShortTremTrend_DK WHERE numTrendID=350"},
    };
    for (const auto& c : cases) {
        ViewHandle<CQAnsView> view = QuestionView(c.language);
        // The first call reads question or answer number n of the trend from the table for the
        // view's language.
        const std::string first = view->GetText(c.n, c.trendId, c.isQuestion);
        EXPECT_EQ(first, StoredText(db.path(), c.sql)) << c.sql;
        // The storage view is closed after the first query: the view keeps its answer.
        EXPECT_EQ(view->GetText(1, 7, !c.isQuestion), first) << c.sql;
    }
}

TEST(QAnsView, NoSuchTrendLeavesTheTextEmpty) {
    TempAppointmentsDb db;
    ViewHandle<CQAnsView> view = QuestionView(1);
    CaptureStdout();
    // A trend id with no row gives an empty text rather than null, while the storage view prints
    // its failure.
    EXPECT_STREQ(view->GetText(1, 351, true), "");
    EXPECT_NE(GetCapturedStdout(), "") << "the storage view prints its failure";
}
