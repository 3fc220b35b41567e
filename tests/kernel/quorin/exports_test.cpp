/*
 * Drives the C exports of the quorin library as a caller would. CreateUser sets a current user and
 * SetLang a language. Text answers come back through a char** out parameter, released with
 * ClearMem or through a KernelText holder, and appointments are kept in a database. The Exports
 * fixture gives each test its own temporary appointment database and a Sql handle to count rows,
 * and removes the user and the language afterwards. The tests cover calls without a user, user
 * replacement, refused arguments, database failures, and, per language, a full sequence whose
 * trend lists Events parses and LanguageTexts checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "database_error.h"
#include "exceptions.h"
#include "expect_raise.h"
#include "kernel_text.h"
#include "quorin.h"
#include "sql.h"
#include "temp_appointments_db.h"

using testing::Contains;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

using TextCall = std::function<void(char**)>;

// Shorthand so a test reads one answer as a string in a single expression.
std::string Answer(const TextCall& call) {
    return KernelText::Of(call);
}

// Ann Lee, born in Aarhus (10°13' E, 56°09' N, zone one hour east) on 6 August 1941 at 04:16.
void CreateAnn() {
    CreateUser("Ann", "Lee", "Aarhus", 6, 8, 1941, 4, 16, 0, -10.13, 56.09, -1.00, 0);
}

// Every test ends without a current user, in English, over a database of its own.
class Exports : public testing::Test {
protected:
    // TearDown runs even after a failed assertion, so a user or Danish left behind never reaches
    // the next test.
    void TearDown() override {
        DeleteUser();
        SetLang("UK");
    }

    TempAppointmentsDb db;
    // Declared after db, so db is built first and its path is valid here.
    Sql sql{db.path()};
};

} // namespace

// This test has no fixture, so it sets the language back itself. Every code except DK in any
// letter case answers 1, including null, empty and DKK.
TEST(SetLang, DanishForDKInAnyLetterCaseEnglishOtherwise) {
    const struct {
        const char* code;
        int language;
    } cases[] = {{"DK", 2}, {"dk", 2}, {"dK", 2}, {"UK", 1}, {"", 1}, {"DE", 1}, {"DKK", 1}, {nullptr, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(SetLang(c.code), c.language) << (c.code ? c.code : "null");
    SetLang("UK");
}

TEST_F(Exports, WithoutAUserEveryExportAnswersItsEmptyTextInANewBuffer) {
    // Releasing null must be harmless.
    ClearMem(nullptr);
    // Dates that would raise with a user: without one, nothing is done at all.
    const struct {
        const char* name;
        TextCall call;
        const char* text;
    } texts[] = {
        {"GetShortTrend", [](char** out) { GetShortTrend(32, 13, 2004, 0, 0, 0, out); }, "#"},
        {"GetHourTrend", [](char** out) { GetHourTrend(32, 13, 2004, out, 1); }, "#"},
        {"GetMonthTrend", [](char** out) { GetMonthTrend(13, 2004, out); }, ""},
        {"GetYearTrend", [](char** out) { GetYearTrend(2004, out); }, "#"},
        {"GetGraph", [](char** out) { GetGraph(1000, 1000, 0, 32, 13, 2004, 12, 0, out); }, "#"},
        {"GetTrendText", [](char** out) { GetTrendText(1004, 1012, 90, out); }, ""},
        {"GetHourText", [](char** out) { GetHourText(1001, 1012, 90, out); }, ""},
        {"GetQuestion", [](char** out) { GetQuestion(1004, 1012, 90, 1, out); }, ""},
        {"GetAnswer", [](char** out) { GetAnswer(1004, 1012, 90, 1, out); }, ""},
        {"GetPlanetSignText", [](char** out) { GetPlanetSignText(1000, out); }, ""},
        {"GetPlanetHouseText", [](char** out) { GetPlanetHouseText(1000, out); }, ""},
        {"GetSign", [](char** out) { GetSign(1000, out); }, ""},
        {"GetHouse", [](char** out) { GetHouse(1000, out); }, ""},
        {"GetAppointment", [](char** out) { GetAppointment(0, 0, 0, 0, out); }, " "},
        {"GetMonthAppInfo", [](char** out) { GetMonthAppInfo(0, 13, 2004, out); }, "#"},
    };
    // The body runs twice: before any user exists, and after a user was created and deleted twice,
    // which checks that a second DeleteUser is harmless.
    for (const char* when : {"no user yet", "after DeleteUser"}) {
        for (const auto& t : texts) {
            // Each text export must hand back a freshly allocated answer even without a user; it
            // is freed with ClearMem like any other answer.
            char* buffer = nullptr;
            t.call(&buffer);
            ASSERT_NE(buffer, nullptr) << when << ": " << t.name;
            EXPECT_STREQ(buffer, t.text) << when << ": " << t.name;
            ClearMem(buffer);
        }
        EXPECT_EQ(GetPlanetPos(1000), -1) << when;
        EXPECT_EQ(GetHousePos(1), -1) << when;
        EXPECT_EQ(GetAppointmentNo(0, 0, 0, 0), 0) << when;
        KernelText monthTrend;
        EXPECT_EQ(GetMonthTrend(8, 2004, monthTrend.Out()), 0) << when;
        KernelText hourText;
        EXPECT_EQ(GetHourText(1001, 1012, 90, hourText.Out()), 0) << when;
        // Without a user these state-changing calls must store nothing, so the appointment count
        // stays 0.
        SetCurrentTimeZone(-1.00, 1.00);
        SetCurrentLocation(-10.13, 56.09, -1.00, 1.00);
        SetAppointment(0, 0, 6, 8, 2004, 9, 30, 0, "Bring card", "Dentist");
        DeleteAppointment(0, 1, 0, 0, 0);
        EXPECT_EQ(sql("SELECT COUNT(*) FROM appointment"), "0") << when;

        CreateAnn();
        DeleteUser();
        DeleteUser();
    }
}

// The Sun longitude is compared exactly: a second CreateUser, with no DeleteUser before it, must
// give the same chart as a fresh one. The inequality shows the two births differ at all.
TEST_F(Exports, ASecondCreateUserReplacesTheFirst) {
    const auto createBo = [] {
        CreateUser("Bo", "Berg", "Oslo", 1, 1, 1970, 12, 0, 0, -10.45, 59.55, -1.00, 0);
    };
    createBo();
    const double sunOfBo = GetPlanetPos(1000);
    DeleteUser();
    CreateAnn();
    const double sunOfAnn = GetPlanetPos(1000);
    createBo();
    EXPECT_EQ(GetPlanetPos(1000), sunOfBo);
    EXPECT_NE(sunOfAnn, sunOfBo);
}

TEST_F(Exports, InvalidArgumentsRaiseTheirRequireAndLeaveANullOutParameter) {
    CreateAnn();
    // The current zone equal to the birth zone: the day window starts on the given date.
    SetCurrentTimeZone(-1.00, 0);
    // answersText marks the exports with an out parameter. For them the pointer must become null
    // before the raise. The messages are matched exactly as the library writes them. Invalid dates
    // include day 32, month 13, 31 April, 30 February, 29 February of a non-leap year and day 0;
    // hour 24 is an invalid time.
    const struct {
        const char* name;
        TextCall call;
        const char* message;
        bool answersText;
    } cases[] = {
        {"GetShortTrend", [](char** out) { GetShortTrend(32, 1, 2004, 0, 0, 0, out); }, "Invalide day", true},
        {"GetHourTrend", [](char** out) { GetHourTrend(1, 13, 2004, out, 1); }, "Invalid month", true},
        {"GetMonthTrend", [](char** out) { GetMonthTrend(13, 2004, out); }, "Invalid month", true},
        {"GetGraph", [](char** out) { GetGraph(1000, 1000, 0, 31, 4, 2004, 12, 0, out); }, "Invalide day",
         true},
        {"GetAppointment", [](char** out) { GetAppointment(0, 30, 2, 2004, out); }, "Invalide date", true},
        {"SetAppointment (date)", [](char**) { SetAppointment(0, 0, 31, 4, 2004, 9, 0, 0, "t", "s"); },
         "Invalide date", false},
        {"SetAppointment (time)", [](char**) { SetAppointment(0, 0, 6, 8, 2004, 24, 0, 0, "t", "s"); },
         "Invalid time", false},
        {"SetAppointment (text)", [](char**) { SetAppointment(0, 0, 6, 8, 2004, 9, 0, 0, nullptr, "s"); },
         "Invalid appointment", false},
        {"DeleteAppointment", [](char**) { DeleteAppointment(0, 1, 0, 8, 2004); }, "Invalide date", false},
        {"GetAppointmentNo", [](char**) { GetAppointmentNo(0, 29, 2, 2005); }, "Invalide date", false},
        {"CreateUser (first name)",
         [](char**) { CreateUser(nullptr, "Lee", "Aarhus", 6, 8, 1941, 4, 16, 0, -10.13, 56.09, -1.00, 0); },
         "Invalid name", false},
        {"CreateUser (last name)",
         [](char**) { CreateUser("Ann", nullptr, "Aarhus", 6, 8, 1941, 4, 16, 0, -10.13, 56.09, -1.00, 0); },
         "Invalide name", false},
        {"CreateUser (place)",
         [](char**) { CreateUser("Ann", "Lee", nullptr, 6, 8, 1941, 4, 16, 0, -10.13, 56.09, -1.00, 0); },
         "Invalide place", false},
    };
    for (const auto& c : cases) {
        // A stack array stands in for an already released answer, so a pointer left unchanged
        // shows up in the null check and is never freed.
        char released[] = "a text released before";
        char* out = released;
        EXPECT_TRUE(Raises<CRequire>([&] { c.call(&out); }, c.message)) << c.name;
        if (c.answersText)
            EXPECT_EQ(out, nullptr) << c.name << " leaves the stale pointer";
    }
    // None of the refused SetAppointment calls stored anything.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM appointment"), "0");
}

TEST_F(Exports, ARefusedStoreReachesTheCallerAsTheDatabaseFailure) {
    CreateAnn();
    SetAppointment(0, 0, 6, 8, 2004, 9, 30, 0, "Bring card", "Dentist");
    // Whatever the failing call prints on stdout is captured and dropped.
    CaptureStdout();
    try {
        SetAppointment(0, 0, 6, 8, 2004, 9, 30, 0, "Again", "Dentist");
        ADD_FAILURE() << "a second appointment at the same time was stored";
    } catch (const CDatabaseError& e) {
        // The low byte of an SQLite extended result code is its primary code, so every constraint
        // variant passes.
        EXPECT_EQ(e.Code() & 0xff, SQLITE_CONSTRAINT);
        EXPECT_EQ(e.Source(), "SQLite");
        EXPECT_STRNE(e.what(), "");
    }
    GetCapturedStdout();
    // The first appointment survives the refused second one.
    EXPECT_EQ(GetAppointmentNo(0, 6, 8, 2004), 1);
}

TEST(ExportsWithoutTheDatabase, CreateUserRaisesAndLeavesNoUser) {
    // CreateUser must raise without making anyone current, so the answers afterwards are those of
    // no user: # and -1. This test uses no fixture, so there is nothing to undo.
    const TempAppointmentsDb missing = TempAppointmentsDb::Missing();
    EXPECT_TRUE(Raises<CRequire>(CreateAnn, "Can't make connection"));
    EXPECT_EQ(Answer([](char** out) { GetShortTrend(6, 8, 2004, 0, 0, 0, out); }), "#");
    EXPECT_EQ(GetPlanetPos(1000), -1);
}

TEST_F(Exports, TheHolderReleasesEveryAnswerOnce) {
    CreateAnn();
    // One holder serves several calls, and each Out() releases the answer it held. After a raise
    // the holder reads empty, because the export left a null pointer.
    KernelText text;
    GetAppointment(0, 6, 8, 2004, text.Out());
    EXPECT_EQ(text.Text(), " ");
    // The next call releases the first answer.
    GetMonthAppInfo(0, 8, 2004, text.Out());
    EXPECT_EQ(text.Text(), "#");
    EXPECT_THROW(GetAppointment(0, 0, 8, 2004, text.Out()), CRequire);
    EXPECT_EQ(text.Text(), "");
    // In the test person's chart the Sun, code 1000, is in Leo.
    EXPECT_EQ(KernelText::Of([](char** out) { GetSign(1000, out); }), "Leo");
}

namespace {

// What the generated trend texts of a language say of an event.
struct LanguageTexts {
    const char* code;
    const char* pointNames[14]; // by point code − 1000
    const char* verbs[3];       // conjunction, soft (60, 120), hard (90, 180)
    // A day trend names its transit as transitBefore + name, its natal point as verb + natalBefore +
    // name + natalAfter.
    std::string transitBefore;
    const char* natalBefore;
    const char* natalAfter;
    const char* inSign; // between a point's name and its sign or house in a title
};

// For transit 1004, natal 1012 and angle 90, the trend text must contain ": Transiting Mars makes
// a hard aspect to your natal Ascendant".
const LanguageTexts English{
    "UK",
    {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto",
     "North Node", "South Node", "Ascendant", "Midheaven"},
    {"conjoins", "makes a soft aspect to", "makes a hard aspect to"},
    "Transiting ",
    " your natal ",
    "",
    " in ",
};

// For the same event the Danish text must contain ": Transit-Mars danner et hårdt aspekt til
// Ascendant i dit horoskop".
const LanguageTexts Danish{
    "DK",
    {"Solen", "Månen", "Merkur", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptun", "Pluto",
     "Nordlige Måneknude", "Sydlige Måneknude", "Ascendant", "MC"},
    {"står i konjunktion med", "danner et blødt aspekt til", "danner et hårdt aspekt til"},
    "Transit-",
    " ",
    " i dit horoskop",
    " i ",
};

// Makes gtest print a parameter as its language code rather than as raw bytes.
void PrintTo(const LanguageTexts& texts, std::ostream* os) {
    *os << texts.code;
}

// The English names that GetSign answers in every language, "Capricon" as callers expect it.
const std::vector<std::string> SignNames = {"Aries",       "Taurus",   "Gemini",   "Cancer",
                                            "Leo",         "Virgo",    "Libra",    "Scorpio",
                                            "Sagittarius", "Capricon", "Aquarius", "Pisces"};

// Point codes and the angle in degrees, as parsed from one trend record.
struct Event {
    int transit, angle, natal;
};

// The events of a day or hour trend list, after checking its records.
std::vector<Event> Events(const std::string& list) {
    // Each record is 17 characters: HH:MM, the transit code, a three-digit angle, the natal code
    // and #. So 09:30100409001012# gives transit 1004, angle 90 and natal 1012. Groups 2, 4 and 5
    // are read; 3 and 6 are the inner groups of the codes. The regex is compiled once.
    static const std::regex record(
        R"(([01][0-9]|2[0-3]):[0-5][0-9](10(0[0-9]|1[0-3]))(000|060|090|120|180)(10(0[0-9]|1[0-3]))#)");
    std::vector<Event> events;
    EXPECT_THAT(list, StartsWith("#"));
    std::string previousTime;
    // Records begin after the leading #, so the list # alone gives no events. A short or malformed
    // record fails the match and ends the scan. Zero-padded times compare correctly as strings,
    // and they must not go backwards.
    for (std::size_t at = 1; at < list.size(); at += 17) {
        const std::string text = list.substr(at, 17);
        std::smatch parts;
        if (!std::regex_match(text, parts, record)) {
            ADD_FAILURE() << "record \"" << text << "\" of " << list;
            break;
        }
        EXPECT_LE(previousTime, text.substr(0, 5)) << list;
        previousTime = text.substr(0, 5);
        events.push_back({std::stoi(parts[2]), std::stoi(parts[4]), std::stoi(parts[5])});
    }
    return events;
}

// Adds the language parameter to Exports, so each language runs over its own temporary database.
class CalendarSequence : public Exports, public testing::WithParamInterface<LanguageTexts> {
protected:
    const LanguageTexts& texts() const { return GetParam(); }
    // The code must lie in 1000 to 1013, the range of pointNames.
    std::string Name(int code) const { return texts().pointNames[code - 1000]; }
    std::string NatalPhrase(const Event& e) const {
        // Angle 0 picks the conjunction verb, 60 and 120 the soft one, and any other angle the
        // hard one.
        const int group = e.angle == 0 ? 0 : e.angle == 60 || e.angle == 120 ? 1 : 2;
        return std::string(texts().verbs[group]) + texts().natalBefore + Name(e.natal) + texts().natalAfter;
    }
};

} // namespace

TEST_P(CalendarSequence, RegistersThePersonAndReadsTrendsTextsAndAppointments) {
    // Registration whenever the person changes; the user lives where clocks are an hour ahead of
    // the birth zone, so the day window starts at 23:00 of the day before in the charts' frame.
    DeleteUser();
    SetLang(texts().code);
    CreateAnn();
    SetCurrentTimeZone(-1.00, 1.00);

    // The apostrophes check that text and subject come back unchanged.
    SetAppointment(0, 0, 6, 8, 2004, 9, 30, 0, "Bring card", "Dentist");
    SetAppointment(0, 0, 6, 8, 2004, 14, 0, 0, "It's late", "O'Brien");
    SetAppointment(0, 0, 17, 8, 2004, 8, 0, 0, "Pay", "Bank");
    const std::string day = Answer([](char** out) { GetAppointment(0, 6, 8, 2004, out); });
    std::smatch ids;
    // A day answers a space, then one ##id##subject##HHMMSS##text block per appointment in time
    // order. The two ids are captured so the next steps can edit and delete by them.
    ASSERT_TRUE(std::regex_match(
        day, ids,
        std::regex(" ##([0-9]+)##Dentist##093000##Bring card##([0-9]+)##O'Brien##140000##It's late")))
        << day;
    EXPECT_EQ(GetAppointmentNo(0, 6, 8, 2004), 2);
    EXPECT_EQ(Answer([](char** out) { GetMonthAppInfo(0, 8, 2004, out); }), "#1#17#2#6#");
    // A nonzero id rewrites that appointment: the id stays, and the time and text change.
    SetAppointment(0, std::stoi(ids[2]), 6, 8, 2004, 15, 0, 0, "It's later", "O'Brien");
    DeleteAppointment(0, std::stoi(ids[1]), 6, 8, 2004);
    EXPECT_EQ(Answer([](char** out) { GetAppointment(0, 6, 8, 2004, out); }),
              " ##" + ids[2].str() + "##O'Brien##150000##It's later");

    const std::string dayTrend = Answer([](char** out) { GetShortTrend(6, 8, 2004, 0, 0, 0, out); });
    EXPECT_EQ(Answer([](char** out) { GetShortTrend(6, 8, 2004, 13, 0, 0, out); }), dayTrend)
        << "the time of day is not read";
    const std::vector<Event> dayEvents = Events(dayTrend);
    ASSERT_FALSE(dayEvents.empty()) << dayTrend;
    // Day trends never list the Moon as transit or the South Node as natal point. Each event's
    // text must use the language's phrase, and all three questions and answers must be non-empty.
    for (const Event& e : dayEvents) {
        EXPECT_NE(e.transit, 1001) << dayTrend;
        EXPECT_NE(e.natal, 1011) << dayTrend;
        EXPECT_THAT(Answer([&](char** out) { GetTrendText(e.transit, e.natal, e.angle, out); }),
                    HasSubstr(": " + texts().transitBefore + Name(e.transit) + " " + NatalPhrase(e)))
            << e.transit << " " << e.angle << " " << e.natal;
        for (int n = 1; n <= 3; ++n) {
            const std::string question =
                Answer([&](char** out) { GetQuestion(e.transit, e.natal, e.angle, n, out); });
            EXPECT_NE(question, "") << n;
            EXPECT_NE(Answer([&](char** out) { GetAnswer(e.transit, e.natal, e.angle, n, out); }), "") << n;
            if (n == 2)
                EXPECT_THAT(question, HasSubstr(Name(e.transit) + " ")) << question;
        }
    }

    const std::string hourTrend = Answer([](char** out) { GetHourTrend(6, 8, 2004, out, 1); });
    const std::vector<Event> hourEvents = Events(hourTrend);
    ASSERT_FALSE(hourEvents.empty()) << hourTrend;
    for (const Event& e : hourEvents) {
        // Hour trends list only Moon transits.
        EXPECT_EQ(e.transit, 1001) << hourTrend;
        KernelText text;
        const int length = GetHourText(e.transit, e.natal, e.angle, text.Out());
        // The answered length counts the terminating null, so it is one more than the text.
        EXPECT_EQ(length, static_cast<int>(text.Text().size()) + 1);
        EXPECT_THAT(text.Text(), MatchesRegex("[^+]*\\+[^+]*")) << "one plus sign";
        EXPECT_THAT(text.Text(), HasSubstr(NatalPhrase(e)));
    }

    // The month and year grids, and the influence window of a fast transit around its event.
    KernelText monthTrend;
    // August answers 31. Each entry reads day#transit#angle#natal#, with transits from the Sun and
    // from Mercury to Pluto, never the Moon or the nodes. The year grid uses month numbers and
    // only Jupiter to Pluto.
    EXPECT_EQ(GetMonthTrend(8, 2004, monthTrend.Out()), 31);
    EXPECT_THAT(
        monthTrend.Text(),
        MatchesRegex("(([1-9]|[12][0-9]|3[01])#(1000|100[2-9])#(0|60|90|120|180)#10(0[0-9]|1[0-3])#)+"));
    EXPECT_THAT(Answer([](char** out) { GetYearTrend(2004, out); }),
                MatchesRegex("#(([1-9]|1[0-2])#100[5-9]#(0|60|90|120|180)#10(0[0-9]|1[0-3])#)+"));
    // The Sun moves about a degree a day: two days or so each side of its event.
    EXPECT_THAT(Answer([](char** out) { GetGraph(1000, 1012, 90, 6, 8, 2004, 12, 0, out); }),
                MatchesRegex("0[1-5]0820040[7-9]082004"));
    // For the same aspect and day these transits answer the empty graph #.
    for (int transit : {1001, 1005, 1009})
        EXPECT_EQ(Answer([transit](char** out) { GetGraph(transit, 1012, 90, 6, 8, 2004, 12, 0, out); }), "#")
            << transit;

    for (int point = 1000; point <= 1011; ++point) {
        const std::string sign = Answer([point](char** out) { GetSign(point, out); });
        const std::string signText = Answer([point](char** out) { GetPlanetSignText(point, out); });
        EXPECT_THAT(signText, MatchesRegex(Name(point) + texts().inSign + ".* @.*")) << point;
        EXPECT_THAT(SignNames, Contains(sign)) << point;
        EXPECT_THAT(Answer([point](char** out) { GetPlanetHouseText(point, out); }),
                    MatchesRegex(Name(point) + texts().inSign + ".* @.*"))
            << point;
        EXPECT_THAT(Answer([point](char** out) { GetHouse(point, out); }),
                    MatchesRegex("(1st|[2-9]th|1[0-2]th) House"))
            << point;
        const double longitude = GetPlanetPos(point);
        EXPECT_TRUE(longitude >= 0 && longitude < 360) << point << ": " << longitude;
    }
    // Codes past the range answer -1. The Ascendant gets no sign text and a South Node natal point
    // no trend text.
    EXPECT_EQ(GetPlanetPos(1014), -1);
    EXPECT_EQ(GetHousePos(13), -1);
    EXPECT_EQ(Answer([](char** out) { GetPlanetSignText(1012, out); }), "");
    EXPECT_EQ(Answer([](char** out) { GetTrendText(1004, 1011, 90, out); }), "");

    DeleteUser();
    // Once the user is deleted the answers are empty again; TearDown then deletes once more.
    EXPECT_EQ(Answer([](char** out) { GetHourTrend(6, 8, 2004, out, 1); }), "#");
}

// Test names take the language code, UK or DK.
INSTANTIATE_TEST_SUITE_P(EnglishAndDanish, CalendarSequence, testing::Values(English, Danish),
                         [](const testing::TestParamInfo<LanguageTexts>& info) {
                             return std::string(info.param.code);
                         });
