/*
 * Checks how CUser turns a transiting point, a natal point and an aspect angle into text numbers.
 * It also reads the current user's day-trend, question, answer, hourly, sign and house texts, the
 * sign and house names, and the house a point falls in. Most tests make the current user through
 * CreateAnnAt and read from it; the fixture deletes that user and restores language 1 afterwards.
 * The last test shows that some texts follow the language current when the user was made and
 * others the language current when they are read, so the order of SetCurrentLanguage and
 * CreateCurrentUser matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "current_user.h"
#include "exceptions.h"
#include "temp_appointments_db.h"
#include "user.h"

using testing::HasSubstr;
using testing::StartsWith;

namespace {

// Every test starts and ends in English without a current user, over a database of its own.
class UserTexts : public testing::Test {
protected:
    void TearDown() override {
        DeleteCurrentUser();
        // TearDown runs even after a failed assertion, so a test that switched to language 2
        // midway cannot leave that language, or its user, for the next test.
        SetCurrentLanguage(1);
    }

    TempAppointmentsDb db;
};

// Born in Aarhus (10°13' E, 56°09' N, zone one hour east) on 6 August 1941 at a local clock time.
CUser& CreateAnnAt(int hour, int minute) {
    // Longitude and zone are negative for east, and the longitude is written as degrees and
    // minutes, so 10°13' becomes 10.13.
    CreateCurrentUser("Ann", "Lee", "Aarhus", 6, 8, 1941, hour, minute, 0, -10.13, 56.09, -1.00, 0);
    return *CurrentUser();
}

// Point codes start at 1000, as the test messages name them: 1000 Sun, 1001 Moon, 1002 Mercury,
// 1003 Venus, 1004 Mars, 1009 Pluto, 1010 and 1011 the North and South Node, 1012 ascendant, 1013
// midheaven.
std::unique_ptr<CPlanet> Point(int code, double longitude) {
    auto point = std::make_unique<CPlanet>();
    point->SetId(code);
    point->SetDegree(longitude);
    return point;
}

// A chart of the given cusps (house 1 first) and one point per longitude, codes from the Sun on.
CHoroscope FixtureChart(const std::vector<double>& cusps, const std::vector<double>& points) {
    CHoroscope chart;
    for (std::size_t i = 0; i < cusps.size(); ++i) {
        auto house = std::make_unique<CHouse>();
        house->SetNumber(static_cast<int>(i) + 1);
        house->SetDegree(cusps[i]);
        chart.AddHouse(std::move(house));
    }
    // The first longitude gets code 1000, so a chart built from one longitude holds only 1000, and
    // asking it for 1001 finds no point.
    for (std::size_t i = 0; i < points.size(); ++i)
        chart.AddPlanet(Point(1000 + static_cast<int>(i), points[i]));
    return chart;
}

} // namespace

TEST_F(UserTexts, DayTrendNumbersReadTheTextsOfTheirEvent) {
    CUser& user = CreateAnnAt(4, 16);
    // The expected numbers fit (transit index × 3 + group) × 13 + natal index. The transit index
    // skips the Moon (Sun 0, Mercury 1, Venus 2, Mars 3, Pluto 8). The group is 0 for a
    // conjunction or the 45 of the last case, 1 for 60 and 120, and 2 for 90 and 180. The natal
    // index is 0 to 10 for 1000 to 1010 and 11, 12 for 1012, 1013. Mars hard to the ascendant
    // gives (3 × 3 + 2) × 13 + 11 = 154.
    const struct {
        int transit, natal, angle, number;
        const char* event;
    } cases[] = {
        {1004, 1012, 90, 154, "Transiting Mars makes a hard aspect to your natal Ascendant."},
        {1000, 1013, 0, 12, "Transiting Sun conjoins your natal Midheaven."},
        {1009, 1000, 180, 338, "Transiting Pluto makes a hard aspect to your natal Sun."},
        {1000, 1000, 0, 0, "Transiting Sun conjoins your natal Sun."},
        {1009, 1013, 90, 350, "Transiting Pluto makes a hard aspect to your natal Midheaven."},
        {1002, 1010, 120, 62, "Transiting Mercury makes a soft aspect to your natal North Node."},
        {1003, 1001, 45, 79, "Transiting Venus conjoins your natal Moon."}, // no aspect angle: group 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CUser::TextIdForAspect(c.transit, c.natal, c.angle), c.number) << c.event;
        EXPECT_THAT(user.GetTrendText(c.transit, c.natal, c.angle), HasSubstr(c.event)) << c.number;
    }
    // The South Node, 1011, has no natal index for a day trend: its number is -1, and reading its
    // text gives an empty string rather than an error.
    EXPECT_EQ(CUser::TextIdForAspect(1004, 1011, 90), -1);
    EXPECT_EQ(user.GetTrendText(1004, 1011, 90), "") << "the South Node has no day trend";
}

TEST_F(UserTexts, QuestionsAndAnswersOfTheEvent) {
    const CUser& user = CreateAnnAt(4, 16);
    // Every case asks about the first day-trend event, Mars hard to the ascendant, and varies only
    // n and question or answer; unlike the trend texts, these must match whole.
    const struct {
        int n;
        bool question;
        const char* text;
    } cases[] = {
        {1, true, "How can your drive help the way you meet the world today?"},
        {2, true,
         "What does transiting Mars ask of you while it makes a hard aspect to your natal Ascendant?"},
        {3, true, "Where in your life do you notice the way you meet the world most at the moment?"},
        {1, false, "Let your drive work through the way you meet the world in small and deliberate steps."},
        {2, false, "The hard aspect of Mars asks you to face the friction and turn it into progress."},
        {3, false, "Watch where the way you meet the world is touched by Mars, and act there first."},
    };
    for (const auto& c : cases) {
        const std::string text =
            c.question ? user.GetQuestion(1004, 1012, 90, c.n) : user.GetAnswer(1004, 1012, 90, c.n);
        EXPECT_EQ(text, c.text) << (c.question ? "question " : "answer ") << c.n;
    }
}

TEST_F(UserTexts, HourlyNumbersReadTheTextsOfTheMoonsEvent) {
    const CUser& user = CreateAnnAt(4, 16);
    // The numbers fit group × 13 + natal index, with the groups and indices of the day trend and
    // no transit index, since the Moon is the only transiting point. Venus soft gives 13 + 3 = 16
    // for both 60 and 120, and the midheaven hard gives 26 + 12 = 38.
    const struct {
        int natal, angle, number;
        const char* event;
    } cases[] = {
        {1003, 60, 16, "For a few hours the Moon makes a soft aspect to your natal Venus:"},
        {1003, 120, 16, "For a few hours the Moon makes a soft aspect to your natal Venus:"},
        {1000, 0, 0, "For a few hours the Moon conjoins your natal Sun:"},
        {1013, 180, 38, "For a few hours the Moon makes a hard aspect to your natal Midheaven:"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CUser::HourTextIdForAspect(c.natal, c.angle), c.number) << c.event;
        EXPECT_THAT(user.GetHourText(c.natal, c.angle), HasSubstr(c.event)) << c.number;
    }
}

// The numbers fit point index × 12 plus sign code minus 100 or house minus 1, with the South Node
// counted as 11. The North Node in Pisces gives 10 × 12 + 11 = 131, and Pluto in house 1 gives 9 ×
// 12 + 0 = 108.
TEST(TextNumbers, PointInSignAndHouse) {
    EXPECT_EQ(CUser::SignTextId(1000, 104), 4) << "Sun in Leo";
    EXPECT_EQ(CUser::SignTextId(1010, 111), 131) << "North Node in Pisces";
    EXPECT_EQ(CUser::SignTextId(1011, 111), 143) << "South Node in Pisces";
    EXPECT_EQ(CUser::HouseTextId(1000, 12), 11) << "Sun in house 12";
    EXPECT_EQ(CUser::HouseTextId(1009, 1), 108) << "Pluto in house 1";
}

TEST_F(UserTexts, NatalPointsInTheirSignsAndHouses) {
    // Positions from swetest: at 03:30 Pluto (124.2) lies just below the ascendant (122.0), in
    // house 1; at 06:16 the Sun (133.3) has risen into house 12 (122.6 to 149.4). The mean North
    // Node of 1 January 2007 is at 349.6, in Pisces.
    const struct {
        int day, month, year, hour, minute, point;
        const char *sign, *house;
    } cases[] = {
        {6, 8, 1941, 3, 30, 1009, "Pluto in Leo @", "Pluto in the 1st house @"},
        {6, 8, 1941, 6, 16, 1000, "Sun in Leo @", "Sun in the 12th house @"},
        {1, 1, 2007, 13, 0, 1010, "North Node in Pisces @", nullptr},
    };
    for (const auto& c : cases) {
        CreateCurrentUser("Ann", "Lee", "Aarhus", c.day, c.month, c.year, c.hour, c.minute, 0, -10.13, 56.09,
                          -1.00, 0);
        EXPECT_THAT(CurrentUser()->GetPlanetSignText(c.point), StartsWith(c.sign));
        if (c.house)
            EXPECT_THAT(CurrentUser()->GetPlanetHouseText(c.point), StartsWith(c.house));
    }
    // These run on the 2007 user of the last case. The ascendant and midheaven have no sign or
    // house texts, and 1014 and 999 lie outside the point codes, so all four read empty.
    for (int point : {1012, 1013, 1014, 999}) {
        EXPECT_EQ(CurrentUser()->GetPlanetSignText(point), "") << point;
        EXPECT_EQ(CurrentUser()->GetPlanetHouseText(point), "") << point;
    }
}

TEST_F(UserTexts, AnUncomputedChartHasNoPointTexts) {
    // A null first name stops the user before its chart is computed; sign code 0 would otherwise
    // address the Sun in Sagittarius for Pluto.
    try {
        CreateCurrentUser(nullptr, "Lee", "Aarhus", 6, 8, 1941, 4, 16, 0, -10.13, 56.09, -1.00, 0);
    } catch (const CException&) {
    }
    ASSERT_NE(CurrentUser(), nullptr);
    EXPECT_EQ(CurrentUser()->GetPlanetSignText(1009), "");
    EXPECT_EQ(CurrentUser()->GetPlanetHouseText(1009), "");
    // Without a computed chart, the sign lookup yields no name and the house lookup yields house
    // 0, which is still spelled out as a name.
    EXPECT_EQ(CurrentUser()->GetSign(1009), "");
    EXPECT_EQ(CurrentUser()->GetHouse(1009), "0th House");
}

TEST(SignAndHouseNames, AsCallersReadThem) {
    const char* const signs[] = {"Aries", "Taurus",  "Gemini",      "Cancer",   "Leo",      "Virgo",
                                 "Libra", "Scorpio", "Sagittarius", "Capricon", "Aquarius", "Pisces"};
    for (int code = 100; code <= 111; ++code)
        EXPECT_STREQ(CUser::SignName(code), signs[code - 100]) << code;
    for (int code : {0, 99, 112, 1000})
        EXPECT_STREQ(CUser::SignName(code), "") << code;

    const struct {
        int n;
        const char* name;
    } houses[] = {{1, "1st House"}, {2, "2th House"}, {3, "3th House"}, {12, "12th House"}, {0, "0th House"}};
    for (const auto& h : houses)
        EXPECT_EQ(CUser::HouseName(h.n), h.name);
}

TEST_F(UserTexts, SignAndHouseOfNatalPoints) {
    // swetest: the Sun at 133.3 in Leo and house 1 (129.7 to 144.9), Venus at 162.1 in Virgo and
    // house 2 (144.9 to 165.2). The ascendant and midheaven lie exactly on cusps 1 and 10.
    const CUser& user = CreateAnnAt(4, 16);
    const struct {
        int point;
        const char *sign, *house;
    } cases[] = {
        {1000, "Leo", "1st House"},   {1003, "Virgo", "2th House"}, {1012, "Leo", "1st House"},
        {1013, "Aries", "9th House"}, {1014, "", "0th House"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(user.GetSign(c.point), c.sign) << c.point;
        EXPECT_EQ(user.GetHouse(c.point), c.house) << c.point;
    }
}

// The cases fit a walk of houses 1 to 12 that takes each pair of consecutive cusps (cusp 12 with
// cusp 1) as a closed range, wrapping past 0 degrees, and returns the first house holding the
// point. A cusp thus goes to the earlier of its two houses: 20 goes to house 1 and 340 to house
// 11. Cusp 1 goes to house 1, which is tried before house 12, and 0 and 360 both fall in 350 to
// 20.
TEST(HouseOfPoint, WalksThePairsOfCuspsInclusively) {
    // House 1 spans 0 degrees in the first chart, house 12 in the second.
    const std::vector<double> acrossFirst = {350, 20, 50, 80, 110, 140, 170, 200, 230, 260, 290, 320};
    const std::vector<double> acrossTwelfth = {10, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340};
    const struct {
        const std::vector<double>* cusps;
        double longitude;
        int house;
        const char* what;
    } cases[] = {
        {&acrossFirst, 5, 1, "in house 1 after 0 degrees"},
        {&acrossFirst, 355, 1, "in house 1 before 0 degrees"},
        {&acrossFirst, 0, 1, "at 0 degrees"},
        {&acrossFirst, 360, 1, "at 360 degrees"},
        {&acrossFirst, 350, 1, "on cusp 1"},
        {&acrossFirst, 20, 1, "on cusp 2"},
        {&acrossFirst, 110, 4, "on cusp 5"},
        {&acrossFirst, 325, 12, "in house 12"},
        {&acrossTwelfth, 355, 12, "in house 12 before 0 degrees"},
        {&acrossTwelfth, 5, 12, "in house 12 after 0 degrees"},
        {&acrossTwelfth, 10, 1, "on cusp 1 after house 12"},
        {&acrossTwelfth, 340, 11, "on cusp 12"},
        {&acrossTwelfth, 200, 7, "in house 7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUser::HouseOfPoint(FixtureChart(*c.cusps, {c.longitude}), 1000), c.house) << c.what;

    // With no houses, or no point of the code asked, the result is house 0.
    EXPECT_EQ(CUser::HouseOfPoint(FixtureChart({}, {100}), 1000), 0) << "a chart without houses";
    EXPECT_EQ(CUser::HouseOfPoint(FixtureChart(acrossFirst, {100}), 1001), 0) << "no such point";
}

namespace {

// One kind of text and how it reads for the current user.
struct TextKind {
    const char* name;
    std::function<std::string(CUser&)> read;
};

const TextKind Kinds[] = {
    {"day trend", [](CUser& u) { return u.GetTrendText(1004, 1012, 90); }},
    {"question", [](CUser& u) { return u.GetQuestion(1004, 1012, 90, 2); }},
    {"answer", [](CUser& u) { return u.GetAnswer(1004, 1012, 90, 2); }},
    {"hourly trend", [](CUser& u) { return u.GetHourText(1003, 60); }},
    {"sign", [](CUser& u) { return u.GetPlanetSignText(1000); }},
    {"house", [](CUser& u) { return u.GetPlanetHouseText(1000); }},
};

// The texts of every kind for a user made in language.
std::vector<std::string> TextsOfAUserMadeIn(int language) {
    // The language is set before the user is made, because the hourly, sign and house texts keep
    // the language current at creation.
    SetCurrentLanguage(language);
    CUser& user = CreateAnnAt(4, 16);
    std::vector<std::string> texts;
    for (const TextKind& kind : Kinds)
        texts.push_back(kind.read(user));
    DeleteCurrentUser();
    return texts;
}

} // namespace

TEST_F(UserTexts, WhichLanguageEachTextFollows) {
    const std::vector<std::string> english = TextsOfAUserMadeIn(1);
    const std::vector<std::string> danish = TextsOfAUserMadeIn(2);
    // Guards that language 2 yields Danish texts, and the loop below that every kind differs
    // between the two languages, so each later comparison shows which language a text came in.
    ASSERT_THAT(danish[0], HasSubstr("Transit-Mars danner et hårdt aspekt til Ascendant"));
    for (std::size_t k = 0; k < english.size(); ++k)
        ASSERT_NE(english[k], danish[k]) << Kinds[k].name;

    // Made in one language, switched to the other (without a new user) after what ran before; the
    // expected language of day trend, question, answer, hourly, sign and house texts.
    const struct {
        // The table expects day trend, question and answer to follow the language current when
        // read, and hourly, sign and house texts the language current at creation. Once any day
        // trend with text has been read, later day trends keep that earlier language, while the
        // empty South Node trend fixes nothing.
        const char* what;
        int madeIn;
        std::function<void(CUser&)> before;
        int switchTo;
        int expected[6];
    } cases[] = {
        {"no day trend asked before", 1, [](CUser&) {}, 2, {2, 2, 2, 1, 1, 1}},
        {"a day trend asked before",
         1,
         [](CUser& u) { u.GetTrendText(1000, 1000, 0); },
         2,
         {1, 2, 2, 1, 1, 1}},
        {"only the South Node asked before",
         1,
         [](CUser& u) { u.GetTrendText(1000, 1011, 0); },
         2,
         {2, 2, 2, 1, 1, 1}},
        {"made in Danish", 2, [](CUser&) {}, 1, {1, 1, 1, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        SetCurrentLanguage(c.madeIn);
        CUser& user = CreateAnnAt(4, 16);
        c.before(user);
        SetCurrentLanguage(c.switchTo);
        for (std::size_t k = 0; k < std::size(Kinds); ++k) {
            const std::vector<std::string>& expected = c.expected[k] == 2 ? danish : english;
            EXPECT_EQ(Kinds[k].read(user), expected[k]) << c.what << ": " << Kinds[k].name;
        }
        DeleteCurrentUser();
    }
}
