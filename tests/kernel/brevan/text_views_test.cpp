/*
 * Tests the text views for trends, planet signs and houses, and the question-and-answer view,
 * against the temporary database. Text views are given a language, opened, then read by row
 * position. The question view is queried directly with a question number, an answer number and a
 * trend id. The checks cover language switching, out-of-range positions, missing rows, cutting
 * long texts, a missing file, a held lock and a text table replaced by a view, together with the
 * error lines printed to stdout.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "exceptions.h"
#include "held_lock.h"
#include "qans_phy_view.h"
#include "storage_views.h"
#include "temp_appointments_db.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Language is set before Open, because the tests show it takes effect only when a query runs.
ViewHandle<> OpenedTextView(int code, int language) {
    ViewHandle<> view = MakeView(AnyCodeKey(code));
    view->SetLang(language);
    view->Open();
    return view;
}

std::string TextOf(CPhyView& view, int n) {
    const char* text = view.GetText(n);
    // Null becomes "(null)", so a missing text can be compared and printed without building a
    // string from a null pointer.
    return text ? text : "(null)";
}

// The question view is returned unopened; the tests call Query on it directly.
ViewHandle<QAnsPhyView> QuestionView(int language) {
    ViewHandle<QAnsPhyView> view = MakeView<QAnsPhyView>(CQAnsViewKey());
    view->SetLang(language);
    return view;
}

void RunSql(const TempAppointmentsDb& db, const char* sql) {
    sqlite3* handle = nullptr;
    // SQLITE_OPEN_READWRITE without SQLITE_OPEN_CREATE means a missing file is not created here.
    sqlite3_open_v2(db.path().c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    sqlite3_close(handle);
}

} // namespace

TEST(TextViews, AnswerTextsByPositionInEitherLanguage) {
    TempAppointmentsDb db;
    struct Case { int code; int language; int rows; const char* first; const char* last; };
    const Case cases[] = {
        {ShortTrendViewKeyCode, 1, 351, "Purpose, Unity, Purpose: Transiting Sun conjoins your natal Sun.",
         "Change, Tension, Career: Transiting Pluto makes a hard aspect to your natal Midheaven."},
        {ShortTrendViewKeyCode, 2, 351, "Vilje, Enhed, Vilje: Transit-Solen står i konjunktion med Solen",
         "Forvandling, Spænding, Karriere: Transit-Pluto danner et hårdt aspekt til MC"},
        {HourlyTrendViewKeyCode, 0, 39, "Feelings, Unity, Purpose + For a few hours the Moon conjoins your natal Sun",
         "Feelings, Tension, Career + "},
        {HourlyTrendViewKeyCode, 2, 39, "Følelser, Enhed, Vilje + Månen står i konjunktion med Solen",
         "Følelser, Spænding, Karriere + "},
        {PlanetSignViewKeyCode, 1,  144,
         "Sun in Aries @Your sense of purpose expresses itself with courage and directness.",
         "South Node in Pisces @"},
        {PlanetSignViewKeyCode, 2, 144, "Solen i Vædderen @Din livsvilje", "Sydlige Måneknude i Fiskene @"},
        {PlanetHouseViewKeyCode, 1, 144, "Sun in the 1st house @", "South Node in the 12th house @"},
        {PlanetHouseViewKeyCode, 2, 144, "Solen i 1. hus @", "Sydlige Måneknude i 12. hus @"},
    };
    for (const Case& c : cases) {
        ViewHandle<> view = OpenedTextView(c.code, c.language);
        SCOPED_TRACE(std::to_string(c.code) + " language " + std::to_string(c.language));
        // rfind(prefix, 0) can only match at position 0, so this checks that the text starts with
        // the prefix; positions run from 0 to rows - 1.
        EXPECT_EQ(TextOf(*view, 0).rfind(c.first, 0), 0u) << TextOf(*view, 0);
        EXPECT_EQ(TextOf(*view, c.rows - 1).rfind(c.last, 0), 0u) << TextOf(*view, c.rows - 1);
        // One before the first row and one past the last both give null, and the last check shows
        // such a miss does not spoil the view.
        EXPECT_EQ(view->GetText(-1), nullptr);
        EXPECT_EQ(view->GetText(c.rows), nullptr);
        EXPECT_EQ(TextOf(*view, 0).rfind(c.first, 0), 0u) << "the view broke after a failed text";
    }
}

TEST(TextViews, LanguageTakesEffectWhenTheQueryRuns) {
    TempAppointmentsDb db;
    ViewHandle<> view = MakeView(CShortTrendViewKey());
    EXPECT_EQ(view->GetText(0), nullptr) << "a text before any query";
    view->Open();
    // SetLang after Open leaves the loaded texts in their old language; only the next Open reads
    // the new one.
    view->SetLang(2);
    EXPECT_EQ(TextOf(*view, 0).rfind("Purpose", 0), 0u);
    view->Open();
    EXPECT_EQ(TextOf(*view, 0).rfind("Vilje", 0), 0u);
}

TEST(TextViews, TextsGoByPositionQuestionsByKey) {
    TempAppointmentsDb db;
    RunSql(db, "DELETE FROM DayShortTremTrend WHERE numTrendID = 0");
    ViewHandle<> view = OpenedTextView(ShortTrendViewKeyCode, 1);
    // With trend 0 deleted, position 0 holds what was the next row, so text views read by position
    // and ignore numTrendID.
    EXPECT_EQ(TextOf(*view, 0).rfind("Purpose, Unity, Feelings:", 0), 0u) << TextOf(*view, 0);

    CaptureStdout();
    // The question view looks up numTrendID 0 itself, finds no row, returns an empty text and
    // prints a not-found error.
    EXPECT_STREQ(QuestionView(1)->Query(1, 0, 0), "");
    EXPECT_EQ(GetCapturedStdout(), "\tcode=0000000c\n\tcode meaning= no day trend with numTrendID=0\n\tSource =SQLite\n");
}

TEST(QAnsPhyView, ReadsTheChosenQuestionOrAnswer) {
    TempAppointmentsDb db;
    // Trend 40 is transiting Mercury conjoining the natal Moon.
    struct Case { int language, question, answer; const char* text; };
    const Case cases[] = {
        {1, 2, 0, "What does transiting Mercury ask of you while it conjoins your natal Moon?"},
        {1, 0, 2, "The conjunction of Mercury asks you to bring both forces together in one aim."},
        {1, 1, 3, "Watch where your emotional life is touched by Mercury, and act there first."},
        {0, 1, 0, "How can your thinking help your emotional life today?"},
        {2, 1, 0, "Hvordan kan din tænkning hjælpe dit følelsesliv i dag?"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(QuestionView(c.language)->Query(c.question, c.answer, 40), c.text)
            << c.language << " " << c.question << " " << c.answer;

    // With neither number the column of the previous query is read again.
    ViewHandle<QAnsPhyView> view = QuestionView(1);
    view->Query(3, 0, 40);
    // Query(0, 0, 41) names no column, so it reads question 3 again, now for trend 41.
    EXPECT_STREQ(view->Query(0, 0, 41), "Where in your life do you notice your thinking most at the moment?");
}

TEST(QAnsPhyView, KeepsItsTextWhenNoRowAnswers) {
    TempAppointmentsDb db;
    ViewHandle<QAnsPhyView> view = QuestionView(1);
    const std::string first = view->Query(1, 0, 40);
    CaptureStdout();
    // Trend 351 has no row, so the text from trend 40 comes back unchanged and the not-found lines
    // are printed.
    EXPECT_EQ(view->Query(1, 0, 351), first);
    EXPECT_EQ(GetCapturedStdout(), "\tcode=0000000c\n\tcode meaning= no day trend with numTrendID=351\n\tSource =SQLite\n");
}

TEST(QAnsPhyView, CutsTextsTo299CharactersOnACharacterBoundary) {
    TempAppointmentsDb db;
    // hex(zeroblob(200)) is 400 zeros, so the replace yields 200 "æø" pairs, which is 400
    // characters.
    RunSql(db, "UPDATE DayShortTremTrend SET txtAns1 = replace(hex(zeroblob(200)), '00', 'æø') WHERE numTrendID = 5");
    const std::string text = QuestionView(1)->Query(0, 1, 5);
    std::string expected;
    for (int i = 0; i < 299; ++i) expected += i % 2 ? "ø" : "æ";
    // The result keeps 299 characters, 598 bytes of two-byte UTF-8 ending on æ, so no character is
    // split.
    EXPECT_EQ(text, expected);
}

TEST(TextViews, MissingDatabase) {
    const TempAppointmentsDb db = TempAppointmentsDb::Missing();
    CaptureStdout();
    ViewHandle<> view = MakeView(CPlanetSignViewKey());
    ViewHandle<QAnsPhyView> questions = QuestionView(1);
    // Each view tries to connect when it is made, so each prints the open failure once.
    EXPECT_EQ(GetCapturedStdout(),
              "\tcode=0000000e\n\tcode meaning= unable to open database file\n\tSource =SQLite\n"
                  "\tcode=0000000e\n\tcode meaning= unable to open database file\n\tSource =SQLite\n");
    try {
        view->Open();
        ADD_FAILURE();
    } catch (const CRequire& e) {
        EXPECT_EQ(e.Message(), "Can't make connection");
    }
    EXPECT_THROW(questions->Query(1, 0, 40), CRequire);
    // After the refused Open, no text exists.
    EXPECT_EQ(view->GetText(0), nullptr);
}

// A read that met a lock held past the wait left a view's texts empty for its whole life.
TEST(TextViews, AReadThatALockKeptAwayRunsAgainAtTheNextText) {
    TempAppointmentsDb db;
    ViewHandle<> view = MakeView(CPlanetSignViewKey());
    // THeldLock keeps the database locked beyond the view's wait, so Open prints the lock error
    // instead of throwing.
    THeldLock writer(db.path());
    ASSERT_TRUE(writer.Held());
    CaptureStdout();
    view->Open();
    EXPECT_NE(GetCapturedStdout().find("database is locked"), std::string::npos);
    EXPECT_EQ(writer.Release(), 0);
    // There is no second Open; GetText itself runs the read again once the lock is gone.
    EXPECT_EQ(TextOf(*view, 0).rfind("Sun in Aries @", 0), 0u);
}

// A text table replaced by an endless recursive view made CreateUser run for ever.
TEST(TextViews, ATextTableThatIsAViewIsRefused) {
    TempAppointmentsDb db;
    // The replacement view yields rows without end, so the text view has to refuse it before
    // reading.
    RunSql(db, "DROP TABLE PlanetSign; CREATE VIEW PlanetSign AS WITH RECURSIVE n(numTrendID) AS "
               "(SELECT 0 UNION ALL SELECT numTrendID + 1 FROM n) "
               "SELECT numTrendID, 'title' AS txtTrendTitle, 'text' AS txtTrendText FROM n");
    ViewHandle<> view = MakeView(CPlanetSignViewKey());
    CaptureStdout();
    view->Open();
    EXPECT_EQ(GetCapturedStdout(), "\tcode=00000001\n\tcode meaning= PlanetSign is not a table\n\tSource =SQLite\n");
    CaptureStdout();
    EXPECT_EQ(view->GetText(0), nullptr);
    // Ends the capture, whatever GetText printed.
    GetCapturedStdout();
}
