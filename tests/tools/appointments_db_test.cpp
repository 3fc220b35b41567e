/*
 * Checks the generated appointments database, opened read-only, against the numbering and text
 * shapes the program relies on. The ShippedDb fixture opens the file for each test and offers
 * Rows, which returns every result row as strings, and Texts, which maps an integer first column
 * to the second. The helpers recompute the number of a day or hourly trend from its transit, natal
 * point and aspect, so each text can be looked up and checked to name those points. Other tests
 * check key ranges, the empty appointment table, length limits and the Danish tables.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// The generated database, read only: the shipped one is its copy.
class ShippedDb : public testing::Test {
protected:
    void SetUp() override {
        const std::string path = SELVARIN_PRISTINE_APPOINTMENTS_DB;
        // A fatal failure here keeps the test body from running.
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
    }
    void TearDown() override { sqlite3_close(db_); }

    // The rows of sql, each as its columns' texts.
    std::vector<std::vector<std::string>> Rows(const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string>& row = rows.emplace_back();
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const unsigned char* text = sqlite3_column_text(statement, i);
                // NULL columns become the text "(null)", which the shape test then rejects for the
                // question and answer columns.
                row.push_back(text ? reinterpret_cast<const char*>(text) : "(null)");
            }
        }
        sqlite3_finalize(statement);
        return rows;
    }
    std::map<int, std::string> Texts(const std::string& sql) {
        std::map<int, std::string> texts;
        // Keys come from the first column as integers; a repeated key keeps the text of the last
        // row read.
        for (const auto& row : Rows(sql)) texts[std::stoi(row[0])] = row[1];
        return texts;
    }

    sqlite3* db_ = nullptr;
};

// The point codes 1000 to 1013, spelled as the English texts spell them.
const std::map<int, std::string> PointNames = {
    {1000, "Sun"},     {1001, "Moon"},   {1002, "Mercury"},    {1003, "Venus"},      {1004, "Mars"},
    {1005, "Jupiter"}, {1006, "Saturn"}, {1007, "Uranus"},     {1008, "Neptune"},    {1009, "Pluto"},
    {1010, "North Node"}, {1011, "South Node"}, {1012, "Ascendant"}, {1013, "Midheaven"},
};
// Sextiles and trines share one verb, squares and oppositions another, so 60 and 120 map to one
// text group.
const std::map<int, std::string> AspectVerbs = {
    {0, "conjoins"}, {60, "makes a soft aspect to"}, {120, "makes a soft aspect to"},
    {90, "makes a hard aspect to"}, {180, "makes a hard aspect to"},
};
// The South Node, 1011, is left out, which leaves 13 natal points with offsets 0 to 12.
const std::vector<int> NatalPoints = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1012, 1013};

// The kernel's text numbers, computed forwards from the event.
int NatalOffset(int natal) { return natal <= 1011 ? natal - 1000 : natal - 1001; }
// The three aspect groups of 13 texts each: conjunction at 0, soft at 13, hard at 26.
int AspectGroup(int angle) { return angle == 0 ? 0 : (angle == 60 || angle == 120 ? 13 : 26); }
// The Sun's block starts at 0 and Mercury's at 39; e.g. Mars (1004) square natal Ascendant (1012)
// gives 3*39 + 11 + 26 = 154.
int DayTrendNumber(int transit, int natal, int angle) {
    return (transit == 1000 ? 0 : (transit - 1001) * 39) + NatalOffset(natal) + AspectGroup(angle);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so the two bytes of "ø" count
// once.
std::size_t Characters(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

} // namespace

// With distinct keys, a count of rows together with a minimum of 0 and a maximum of rows-1 means
// the keys run from 0 with no gaps.
TEST_F(ShippedDb, TablesHoldKeysFromZeroWithoutGapsAndNoAppointments) {
    struct Case { const char* table; const char* key; int rows; };
    const Case cases[] = {
        {"DayShortTremTrend", "numTrendID", 351}, {"HourlyTrend", "HourlyTrendID", 39},
        {"PlanetSign", "numTrendID", 144},        {"PlanetHouse", "numTrendID", 144},
    };
    for (const Case& c : cases)
        for (const std::string table : {std::string(c.table), std::string(c.table) + "_DK"}) {
            // count, min and max come back as one row of three texts.
            const auto row = Rows("SELECT count(*), min(" + std::string(c.key) + "), max(" + c.key + ") FROM " + table);
            EXPECT_EQ(row.at(0), (std::vector<std::string>{std::to_string(c.rows), "0", std::to_string(c.rows - 1)}))
                << table;
        }
    EXPECT_EQ(Rows("SELECT count(*) FROM appointment").at(0).at(0), "0");
}

TEST_F(ShippedDb, EveryTrendTextNamesItsTransitAspectAndNatalPoint) {
    const std::map<int, std::string> day = Texts("SELECT numTrendID, txtTrendText FROM DayShortTremTrend");
    const std::map<int, std::string> hourly = Texts("SELECT HourlyTrendID, TrendText FROM HourlyTrend");
    for (int natal : NatalPoints)
        for (const auto& [angle, verb] : AspectVerbs) {
            // The Moon is not checked as a transit here; its aspects are the hourly texts.
            for (int transit : {1000, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009}) {
                const std::string expected = "Transiting " + PointNames.at(transit) + " " + verb + " your natal " +
                                             PointNames.at(natal) + ".";
                const std::string& text = day.at(DayTrendNumber(transit, natal, angle));
                EXPECT_TRUE(Contains(text, expected)) << expected << "\nin: " << text;
            }
            const std::string expected = "the Moon " + verb + " your natal " + PointNames.at(natal) + ":";
            // Hourly numbers are the day numbers without a transit block, e.g. the Moon square
            // natal Sun gives 26.
            const std::string& text = hourly.at(NatalOffset(natal) + AspectGroup(angle));
            EXPECT_TRUE(Contains(text, expected)) << expected << "\nin: " << text;
        }
}

TEST_F(ShippedDb, PointTextsNameTheirPointAndSignOrHouse) {
    const char* const signs[] = {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra",
                                 "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
    const std::map<int, std::string> signTitles = Texts("SELECT numTrendID, txtTrendTitle FROM PlanetSign");
    const std::map<int, std::string> houseTitles = Texts("SELECT numTrendID, txtTrendTitle FROM PlanetHouse");
    // Points 1000 to 1011 in 12 signs or houses give 144 titles, numbered 12 per point plus the
    // index, e.g. Mars (1004) in Leo (4) is 52.
    for (int point = 1000; point <= 1011; ++point)
        for (int i = 0; i < 12; ++i) {
            const int n = 12 * (point - 1000) + i;
            EXPECT_EQ(signTitles.at(n), PointNames.at(point) + " in " + signs[i]);
            // Only the first three houses take a special suffix; the 11th and 12th (i = 10, 11)
            // correctly take "th".
            const std::string suffix = i == 0 ? "st" : i == 1 ? "nd" : i == 2 ? "rd" : "th";
            EXPECT_EQ(houseTitles.at(n), PointNames.at(point) + " in the " + std::to_string(i + 1) + suffix + " house");
        }
}

TEST_F(ShippedDb, TextsHaveTheShapesAndLimitsTheCalendarReads) {
    for (const std::string suffix : {"", "_DK"}) {
        // SELECT * depends on column order: row[1] is the trend text and columns 2 to 7 are the
        // three questions and three answers.
        for (const auto& row : Rows("SELECT * FROM DayShortTremTrend" + suffix)) {
            EXPECT_TRUE(Contains(row[1], ": ")) << "key words, a colon, the text: " << row[1];
            EXPECT_LE(Characters(row[1]), 199u) << row[1];
            for (std::size_t i = 2; i < 8; ++i) {
                EXPECT_LE(Characters(row[i]), 299u) << row[i];
                EXPECT_NE(row[i], "(null)");
            }
        }
        for (const auto& row : Rows("SELECT TrendText FROM HourlyTrend" + suffix)) {
            // Each hourly text needs exactly one '+'.
            EXPECT_EQ(std::count(row[0].begin(), row[0].end(), '+'), 1) << row[0];
            EXPECT_LE(Characters(row[0]), 199u) << row[0];
        }
        for (const std::string table : {"PlanetSign", "PlanetHouse"})
            for (const auto& row : Rows("SELECT txtTrendTitle, txtTrendText FROM " + table + suffix)) {
                EXPECT_FALSE(Contains(row[0], "@")) << row[0];
                // The title and the text share one limit of 497 characters.
                EXPECT_LE(Characters(row[0]) + Characters(row[1]), 497u);
            }
    }
    // The Danish tables hold Danish texts.
    EXPECT_EQ(Texts("SELECT numTrendID, txtTrendTitle FROM PlanetSign_DK").at(4), "Solen i Løven");
}
