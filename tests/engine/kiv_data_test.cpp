/*
 * Tests TDataCollection, which opens the KIV tables together from one data folder, and the helpers
 * around it. Fixtures either copy the shipped tables into a fresh temporary folder, as a first
 * start does, or build every table file empty with makeTables and fill only the rows a test needs.
 * A collection is given a language with SetLanguage before SetActive(true) opens its files,
 * because the per-language tables take the language code into their file names. Each lookup is
 * checked for its result, for the index it leaves set, and for what it does with its output
 * arguments when nothing matches.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "beep.h"
#include "horoscope.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "kiv_table.h"
#include "kiv_table_set.h"
#include "language.h"
#include "memory_stream.h"
#include "string_list.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<TValue>>;

// Tables as installed, which the fixtures below copy into the temporary folder with
// CopyMissingFiles.
const std::string ShippedData = std::string(SELVARIN_DIST_DIR) + "/Data";

// Every table file of one language, empty unless rows are given (by file name).
void makeTables(const fs::path& dir, const std::string& code, const std::map<std::string, Rows>& rows = {}) {
    // Each definition from KivTableDefs becomes one file. The six per-language tables get the code
    // appended, so with "UK" PLACES is written as PLACESUK.DAT while NAME stays NAME.DAT.
    for (const TTableDef& def : KivTableDefs()) {
        bool perLanguage = def.Name == "PLACES" || def.Name == "STATES" || def.Name == "BOOK" || def.Name == "SYBOOK" ||
                           def.Name == "HELP" || def.Name == "KHLP";
        std::string file = def.Name + (perLanguage ? code : "") + ".DAT";
        auto found = rows.find(file);
        // A table with no entry in rows is still created, with no records, so that SetActive finds
        // every file it opens.
        CreateTableFile((dir / file).string(), def, found == rows.end() ? Rows{} : found->second);
    }
}

// Base fixture: settings whose folder and settings file lie under a path the tests never create,
// and a fresh temporary folder as the data directory.
class CollectionTest : public ::testing::Test {
protected:
    TKivSetup settings{"/nowhere/", "/nowhere/KIV.INI"};
    TempDir dir;
};

// The shipped tables, copied as on the first start.
class ShippedCollectionTest : public CollectionTest {
protected:
    void SetUp() override {
        // The copy must report at least one file. Otherwise the fresh folder holds no tables and
        // every test below fails on opening.
        ASSERT_FALSE(CopyMissingFiles(ShippedData, dir.str()).empty());
        collection.SetLanguage("UK");
        collection.SetActive(true);
    }
    // No owner is passed. The collection reads its tables from the temporary folder and its
    // features from settings.
    TDataCollection collection{nullptr, dir.str(), settings};
};

TEST_F(CollectionTest, LanguageTablesCarryTheLanguageCode) {
    TDataCollection collection(nullptr, dir.str(), settings);
    // Before any language is set, the per-language names carry "__" where the code goes. Tables
    // shared by all languages have no code at all.
    EXPECT_EQ(collection.PLACES().TableName(), "PLACES__.DAT");
    EXPECT_EQ(collection.SYBOOK().TableName(), "SYBOOK__.DAT");
    EXPECT_EQ(collection.NAME().TableName(), "NAME.DAT");
    EXPECT_EQ(collection.NAME().DatabaseDirectory(), dir.str());

    // Only after the files exist and a language is set can the collection open.
    CopyMissingFiles(ShippedData, dir.str());
    collection.SetLanguage("UK");
    collection.SetActive(true);
    EXPECT_EQ(collection.DatabaseName(), "KIVDB");
    EXPECT_TRUE(collection.STATES().FindKey({"Denmark"}));

    // Changing the language of an active collection renames all six per-language tables. STATES
    // then finds the Danish key and no longer the English one.
    collection.SetLanguage("DK");
    const std::array<std::pair<TKivTable*, const char*>, 6> expected{
        {{&collection.PLACES(), "PLACESDK.DAT"}, {&collection.STATES(), "STATESDK.DAT"}, {&collection.BOOK(), "BOOKDK.DAT"},
         {&collection.HELP(), "HELPDK.DAT"}, {&collection.KHLP(), "KHLPDK.DAT"}, {&collection.SYBOOK(), "SYBOOKDK.DAT"}}};
    for (auto [table, name] : expected) EXPECT_EQ(table->TableName(), name);
    // PLACES is open again after the switch. SYBOOK stays closed because the default features lack
    // the bit that the next test shows opens it.
    EXPECT_TRUE(collection.PLACES().Active());
    EXPECT_FALSE(collection.SYBOOK().Active());
    EXPECT_TRUE(collection.STATES().FindKey({"Danmark"}));
    EXPECT_FALSE(collection.STATES().FindKey({"Denmark"}));
}

TEST_F(CollectionTest, ActivationOpensTheSynastryTablesOnlyWithTheirFeature) {
    CopyMissingFiles(ShippedData, dir.str());
    // Features 1 lacks the bit with value 2 and features 3 has it. That bit alone decides whether
    // SYBOOK opens, while BOOK opens in both cases.
    for (std::uint8_t features : {std::uint8_t(1), std::uint8_t(3)}) {
        settings.Features = features;
        TDataCollection collection(nullptr, dir.str(), settings);
        collection.SetLanguage("UK");
        collection.SetActive(true);
        const bool synastry = features & 2;
        EXPECT_EQ(collection.SYBOOK().Active(), synastry);
        EXPECT_TRUE(collection.BOOK().Active());
        // The title starts non-empty so the test can see the lookup clear it. With SYBOOK closed
        // the title comes back empty and nothing is written to the stream.
        std::string title = "stale";
        TMemoryStream text;
        collection.GetSynastryChapter(nullptr, "01", "01", "01", "01", title, text);
        EXPECT_EQ(title, synastry ? "Contact" : "");
        EXPECT_EQ(text.Size() > 0, synastry);
        // Deactivating closes the tables, NAME among them.
        collection.SetActive(false);
        EXPECT_FALSE(collection.NAME().Active());
    }
}

// The folder is empty, so opening fails and the EDatabaseError from the table reaches the caller
// of SetActive.
TEST_F(CollectionTest, AMissingTableFileReachesTheCaller) {
    TDataCollection collection(nullptr, dir.str(), settings);
    collection.SetLanguage("UK");
    EXPECT_THROW(collection.SetActive(true), EDatabaseError);
}

TEST_F(ShippedCollectionTest, ChapterTextsByKey) {
    // The attitude starts as "stale" so the test can see the lookup overwrite or clear it.
    std::string attitude = "stale";
    TMemoryStream text;
    collection.GetChapter(nullptr, "01", "01", "01", "01", attitude, text);
    EXPECT_EQ(attitude, "Purpose, Initiative");
    const std::string sunInAries(text.View());
    EXPECT_TRUE(sunInAries.starts_with("Sun in Aries: ")) << sunInAries;
    // No record has the first key part 07, so the attitude is cleared but the stream keeps the
    // text of the previous chapter.
    collection.GetChapter(nullptr, "07", "01", "01", "01", attitude, text);
    EXPECT_EQ(attitude, "");
    EXPECT_EQ(text.View(), sunInAries);  // untouched
}

TEST_F(CollectionTest, BooksOfAKeyInBookOrderEndingWithZero) {
    // Each row is a book number followed by the three parts of the key. The rows of one key are
    // not in book order and rows of different keys interleave. The ascending expected lists
    // therefore show that GetBooks returns the books sorted.
    Rows book = {{"03", "01", "01", "01"}, {"01", "01", "01", "01"}, {"02", "01", "01", "02"},
                 {"02", "12", "01", "10"}, {"01", "12", "01", "10"}, {"04", "12", "01", "10"}};
    makeTables(dir.path(), "UK", {{"BOOKUK.DAT", book}});
    TDataCollection collection(nullptr, dir.str(), settings);
    collection.SetLanguage("UK");
    collection.SetActive(true);
    struct Case {
        const char* chapter;
        const char* code3;
        const char* code4;
        std::size_t capacity;
        std::vector<std::uint8_t> expected;  // the slots, with the closing 0
        int count;
    } cases[] = {
        {"01", "01", "01", 4, {1, 3, 0, 0xEE}, 2},
        {"01", "01", "02", 4, {2, 0, 0xEE, 0xEE}, 1},
        {"12", "01", "10", 4, {1, 2, 4, 0}, 3},        // the last group of the index ends at the table's end
        {"12", "01", "10", 3, {1, 2, 0}, 2},           // no slot is written beyond the capacity
        {"05", "01", "01", 4, {0, 0xEE, 0xEE, 0xEE}, 0},
        {"99", "99", "99", 2, {0, 0xEE}, 0},           // beyond the last record
    };
    for (const Case& c : cases) {
        // Slots start as 0xEE and count starts at -1, so any slot or count that GetBooks leaves
        // unwritten shows up unchanged.
        std::vector<std::uint8_t> books(c.capacity, 0xEE);
        int count = -1;
        // With capacity 3 and three matching books, only 1, 2 and the closing 0 fit, so book 4 is
        // dropped and count is 2. The last slot is kept for the 0.
        collection.GetBooks(nullptr, c.chapter, c.code3, c.code4, count, books);
        EXPECT_EQ(books, c.expected) << c.chapter << c.code3 << c.code4 << " capacity " << c.capacity;
        EXPECT_EQ(count, c.count);
        // After each lookup BOOK has no index name set.
        EXPECT_EQ(collection.BOOK().IndexName(), "");
    }
}

TEST_F(CollectionTest, ZoneAndSummerTimeOfThePeriodInForce) {
    // Offsets are stored as integers in hundredths, read as hours and minutes: 100 gives 1.00,
    // -130 gives -1.30 and 45 gives 0.45. ZONEID maps a name to an id, and ZONE lists that id's
    // periods by start date. Summer rows are id, date, start time as HHMM, and offset.
    makeTables(dir.path(), "UK",
               {{"ZONEID.DAT", {{"0001", "Testland", 15821015}, {"0002", "Other", 15821015}}},
                {"ZONE.DAT", {{"0001", 19400101, 100}, {"0001", 19800601, -130}, {"0002", 19000101, 500}}},
                {"SUMMERID.DAT", {{"0007", "Testsummer"}, {"0008", "Next"}}},
                {"SUMMER.DAT", {{"0007", 19950924, 300, 0}, {"0007", 19960331, 200, 100}, {"0007", 19960331, 2300, 200},
                                {"0008", 19000101, 0, 45}}}});
    TDataCollection collection(nullptr, dir.str(), settings);
    collection.SetLanguage("UK");
    collection.SetActive(true);
    struct ZoneCase {
        const char* name;
        int date;
        double expected;
    } zones[] = {
        {"Testland", 19700101, 1.00}, {"Testland", 19800601, -1.30}, {"Testland", 20200101, -1.30},
        {"Testland", 19800531, 1.00}, {"TESTLAND", 19400101, 1.00},  {"Testland", 19391231, 0},
        {"Nowhere", 19700101, 0},     {"", 19700101, 0},             {"Other", 19700101, 5.00},
    };
    // A period is in force from its start date until the next period of the same id. The day
    // before Testland's second period still reads 1.00, and a date before the first period reads
    // 0. Names match in any letter case, an unknown or empty name gives 0, and Other's periods do
    // not mix into Testland.
    for (const ZoneCase& c : zones) EXPECT_DOUBLE_EQ(collection.GetZoneTime(c.name, c.date), c.expected) << c.name << " " << c.date;
    EXPECT_EQ(collection.ZONEID().IndexName(), "");  // a later FindKey by id still works
    EXPECT_TRUE(collection.ZONEID().FindKey({"0002"}));

    struct SummerCase {
        int date;
        int time;
        double expected;
    } summers[] = {
        {19960331, 15930, 0},    {19960331, 20000, 1.00}, {19960331, 225959, 1.00}, {19960331, 230000, 2.00},
        {19960401, 0, 2.00},     {19950924, 25959, 0},    {20370101, 120000, 2.00},
    };
    // Summer start times are HHMM while the asked time is HHMMSS, so the period starting at 200
    // begins at 20000. 15930 therefore still falls under the previous row, with offset 0. Two rows
    // on one date are ordered by start time, so from 230000 the offset is 2.00. The last period
    // stays in force for any later date.
    for (const SummerCase& c : summers)
        EXPECT_DOUBLE_EQ(collection.GetSummerTime("Testsummer", c.date, c.time), c.expected) << c.date << " " << c.time;
    EXPECT_DOUBLE_EQ(collection.GetSummerTime("Next", 19000101, 0), 0.45);
    // A summer name with no id gives 0, and the lookup by name leaves SUMMERID without an index
    // name.
    EXPECT_DOUBLE_EQ(collection.GetSummerTime("Unknown", 19960401, 0), 0);
    EXPECT_EQ(collection.SUMMERID().IndexName(), "");

    // An offset of zero in force is told apart from no period at all.
    EXPECT_EQ(collection.ZoneTimeInForce("Testland", 19700101).Offset, std::optional(1.00));
    EXPECT_EQ(collection.ZoneTimeInForce("Testland", 19391231).Offset, std::nullopt);
    EXPECT_EQ(collection.ZoneTimeInForce("Nowhere", 19700101).Offset, std::nullopt);
    // A zero offset in force is an engaged optional holding 0.0. A time before the id's first
    // period gives nullopt.
    EXPECT_EQ(collection.SummerTimeInForce("Testsummer", 19960331, 15930).Offset, std::optional(0.0));
    EXPECT_EQ(collection.SummerTimeInForce("Testsummer", 19950924, 25959).Offset, std::nullopt);
    EXPECT_EQ(collection.SummerTimeInForce("Unknown", 19960401, 0).Offset, std::nullopt);
}

// An offset in force that no int holds raised a conversion error out of every lookup, which
// skipped the summer-time correction after it. One that an int holds but no atlas box can write
// (INT_MAX, 14 hours 01, 60 minutes) was used as it stood and refused by the chart.
TEST_F(CollectionTest, APeriodInForceThatCannotBeReadCountsAsNoneAndSaysSo) {
    // The zone offsets span the edges: values no int holds, INT_MIN and INT_MAX, -14.00 at the
    // limit, 14.01 beyond it, and -1.60 with a minute part of 60. The summer rows add 12.00 and
    // 12.01.
    makeTables(dir.path(), "UK",
               {{"ZONEID.DAT", {{"0001", "Testland", 15821015}}},
                {"ZONE.DAT", {{"0001", 19400101, 100}, {"0001", 19800601, -2147483649LL}, {"0001", 19900101, 9999999999LL},
                              {"0001", 20000101, -2147483648LL}, {"0001", 20010101, 2147483647LL},
                              {"0001", 20020101, -1400}, {"0001", 20030101, 1401}, {"0001", 20040101, -160}}},
                {"SUMMERID.DAT", {{"0007", "Testsummer"}}},
                {"SUMMER.DAT", {{"0007", 19950924, 300, 2147483648LL}, {"0007", 19960331, 200, 100},
                                {"0007", 19970330, 200, 1200}, {"0007", 19980329, 200, 1201}}}});
    TDataCollection collection(nullptr, dir.str(), settings);
    collection.SetLanguage("UK");
    collection.SetActive(true);
    struct Case {
        const char* name;
        int date, time;
        std::optional<double> offset;
        bool unreadable;
    };
    const Case cases[] = {
        {"Testland", 19700101, 0, 1.00, false},         {"Testland", 19850101, 0, std::nullopt, true},
        {"Testland", 19950101, 0, std::nullopt, true},  {"Testland", 20000601, 0, std::nullopt, true},
        {"Testland", 20010601, 0, std::nullopt, true},  {"Testland", 20020601, 0, -14.00, false},
        {"Testland", 20030601, 0, std::nullopt, true},  {"Testland", 20040601, 0, std::nullopt, true},
        {"Testland", 19391231, 0, std::nullopt, false}, {"Testsummer", 19951001, 120000, std::nullopt, true},
        {"Testsummer", 19960401, 0, 1.00, false},       {"Testsummer", 19970401, 0, 12.00, false},
        {"Testsummer", 19980401, 0, std::nullopt, true},
    };
    // Unreadable is set only where a period is in force but its value fails. A date before any
    // period gives nullopt with Unreadable false. -14.00 is accepted for a zone and 12.00 for
    // summer time, while 14.01 and 12.01 are not.
    for (const Case& c : cases) {
        const bool zone = std::string(c.name) == "Testland";
        const TOffsetInForce found =
            zone ? collection.ZoneTimeInForce(c.name, c.date) : collection.SummerTimeInForce(c.name, c.date, c.time);
        EXPECT_EQ(found.Offset, c.offset) << c.name << " " << c.date;
        EXPECT_EQ(found.Unreadable, c.unreadable) << c.name << " " << c.date;
        // The plain getters give the offset in force or 0, so an unreadable period reads the same
        // as no period at all.
        const double plain = zone ? collection.GetZoneTime(c.name, c.date) : collection.GetSummerTime(c.name, c.date, c.time);
        EXPECT_EQ(plain, c.offset.value_or(0)) << c.name << " " << c.date;
    }
}

TEST_F(ShippedCollectionTest, ShippedAtlasHasTheFallbackPlaces) {
    // Each fallback place is reached through a chain: STATES, then PLACES by state id and place
    // name, then ZONEID by ZoneRef. The zone name found there also names the summer rules.
    for (auto [state, place] : {std::pair{"England", "London"}, {"Denmark", "Copenhagen"}}) {
        ASSERT_TRUE(collection.STATES().FindKey({state})) << state;
        std::string id = collection.STATES().FieldByName("StateID").AsString();
        ASSERT_TRUE(collection.PLACES().FindKey({id, place})) << place;
        std::string zoneRef = collection.PLACES().FieldByName("ZoneRef").AsString();
        ASSERT_TRUE(collection.ZONEID().FindKey({zoneRef}));
        std::string zone = collection.ZONEID().FieldByName("ZoneName").AsString();
        // Winter and summer of 2020 at noon.
        double winter = collection.GetZoneTime(zone, 20200115) - collection.GetSummerTime(zone, 20200115, 120000);
        double summer = collection.GetZoneTime(zone, 20200715) - collection.GetSummerTime(zone, 20200715, 120000);
        // Summer time is subtracted from the zone offset. London expects 0 in winter and -1 in
        // summer, Copenhagen -1 and -2.
        EXPECT_DOUBLE_EQ(winter, std::string(state) == "England" ? 0.0 : -1.0) << place;
        EXPECT_DOUBLE_EQ(summer, std::string(state) == "England" ? -1.0 : -2.0) << place;
    }
}

TEST_F(ShippedCollectionTest, HelpTokensComeFromRecord11000) {
    TMemoryStream ms;
    // The stream starts with "old" to show that GetHelpTokens replaces the content and rewinds to
    // position 0 instead of appending.
    ms.WriteText("old");
    collection.GetHelpTokens(nullptr, "UK", ms);
    EXPECT_EQ(ms.Position(), 0);
    // The tokens must equal the text file byte for byte, so the file is read in binary mode.
    std::ifstream file(std::string(SELVARIN_SOURCE_DIR) + "/data/KIV_UK.TXT", std::ios::binary);
    std::string tokens((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(ms.View(), tokens);

    // The shipped HELP table is closed before a second collection opens tables in a subfolder of
    // the same directory.
    collection.HELP().Close();
    fs::create_directories(dir.path() / "empty");
    // A collection for language XX over empty tables has no help record to read, so the stream is
    // left empty.
    makeTables(dir.path() / "empty", "XX");
    TDataCollection empty(nullptr, (dir.path() / "empty").string(), settings);
    empty.SetLanguage("XX");
    empty.SetActive(true);
    empty.GetHelpTokens(nullptr, "XX", ms);
    EXPECT_EQ(ms.Size(), 0);
}

// Without a token file the language component reads its tokens from the collection's HELP table.
TEST_F(ShippedCollectionTest, LanguageReadsTokensFromTheHelpTable) {
    TempDir programFolder;  // holds no token file
    TLanguage language(nullptr, programFolder.str() + "/");
    // The language reads its tokens through the collection's HELP source. Both the language and
    // the collection are set to DK before SetActive, so token 126 comes from the Danish help
    // table.
    language.HelpTable = &collection.HelpTableSource();
    language.SetCountry("DK");
    collection.SetLanguage("DK");
    language.SetActive(true);
    ASSERT_TRUE(language.Active());
    EXPECT_FALSE(language.GetToken(126).empty());
    EXPECT_EQ(language.GetToken(126), "Sol");
}

TEST_F(ShippedCollectionTest, MemoAsStreamAndLines) {
    // Help record 200 holds a three-line memo whose first line is Person and whose second line is
    // empty.
    ASSERT_TRUE(collection.HELP().FindKey({200}));
    TStringList lines;
    TDataCollection::BlobToStrings(collection.HELP().FieldByName("HelpText"), lines);
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines[0], "Person");
    EXPECT_EQ(lines[1], "");
    TMemoryStream ms;
    // BlobToStream writes at the stream's current position, after the ">" already there, instead
    // of replacing the content.
    ms.WriteText(">");
    TDataCollection::BlobToStream(collection.HELP().FieldByName("HelpText"), ms);
    EXPECT_EQ(ms.View().substr(0, 7), ">Person");
}

TEST_F(CollectionTest, GregorianStartIsFixedAndBeepsForEarlyPlaces) {
    // GetGregorianStart returns 1522.0101 for every case here; only the beep count differs. Dates
    // are year.MMDD. London beeps for 1752.0902, Copenhagen beeps for 1930.0101 but not 1930.0102,
    // and an empty state or place gives no beep.
    TDataCollection collection(nullptr, dir.str(), settings);
    int beeps = 0;
    InstallBeepHook([&] { ++beeps; });
    struct Case {
        const char* state;
        const char* place;
        double date;
        int beeps;
    } cases[] = {{"England", "London", 1752.0902, 1}, {"Denmark", "Copenhagen", 1930.0101, 1},
                 {"Denmark", "Copenhagen", 1930.0102, 0}, {"", "London", 1600.0101, 0}, {"England", "", 1600.0101, 0}};
    for (const Case& c : cases) {
        beeps = 0;
        EXPECT_DOUBLE_EQ(collection.GetGregorianStart(c.state, c.place, c.date), 1522.0101);
        EXPECT_EQ(beeps, c.beeps) << c.state << " " << c.date;
    }
    // Removing the hook leaves nothing holding a reference to the local counter after the test
    // ends.
    InstallBeepHook({});
}

TEST_F(CollectionTest, FirstStartCopiesOnlyMissingFiles) {
    // Both folders lie inside the temporary directory, and the user folder already holds its own
    // NAME.DAT.
    const fs::path shipped = dir / "shipped";
    const fs::path user = dir / "user" / "Data";
    fs::create_directories(shipped);
    std::ofstream(shipped / "NAME.DAT") << "shipped";
    std::ofstream(shipped / "HELPUK.DAT") << "shipped";
    fs::create_directories(user);
    std::ofstream(user / "NAME.DAT") << "the user's persons";
    // Only the missing HELPUK.DAT is copied. The result lists the full destination path of each
    // copied file, and the user's NAME.DAT keeps its content.
    EXPECT_EQ(CopyMissingFiles(shipped.string(), user.string()), std::vector<std::string>{(user / "HELPUK.DAT").string()});
    std::ifstream kept(user / "NAME.DAT");
    std::string content;
    std::getline(kept, content);
    EXPECT_EQ(content, "the user's persons");
    // A second run copies nothing. A source folder that does not exist gives an empty list instead
    // of an error.
    EXPECT_TRUE(CopyMissingFiles(shipped.string(), user.string()).empty());
    EXPECT_TRUE(CopyMissingFiles((dir / "absent").string(), user.string()).empty());
}

// Records the orb table a horoscope receives.
struct OrbRecorder {
    bool active = true;
    int recalculations = 0;
    std::map<std::pair<int, int>, int> orbs;
    bool Active() const { return active; }
    // A recalculation is counted only on a change from inactive to active. This lets the tests
    // check how often LoadOrbs switches the horoscope off and back on.
    void SetActive(bool on) {
        if (on && !active) ++recalculations;
        active = on;
    }
    void SetOrb(int aspect, int point, int degrees) { orbs[{aspect, point}] = degrees; }
};

TEST_F(CollectionTest, LoadOrbsFillsTheOrbTableFromTheNamedSet) {
    // An ORBISDEF row is the set name, the point number and nine orb values. Here value i of point
    // p is base + i, so each orb shows which point and field it came from.
    auto row = [](const char* name, int point, int base) {
        std::vector<TValue> r{name, point};
        for (int i = 0; i < 9; ++i) r.push_back(base + i);
        return r;
    };
    Rows sets;
    // Points 1 to 10 get bases 10 to 100, which leaves points 11 to 14 without rows.
    for (int p = 1; p <= 10; ++p) sets.push_back(row("Short", p, p * 10));
    sets.push_back(row("Short", 20, 5));    // a point outside 1..14 is skipped
    sets.push_back(row("Shorter", 11, 7));  // the next set is not read
    makeTables(dir.path(), "UK", {{"ORBISDEF.DAT", sets}});
    TDataCollection collection(nullptr, dir.str(), settings);
    collection.SetLanguage("UK");
    collection.SetActive(true);

    OrbRecorder horoscope;
    settings.OrbisName = "Short";
    settings.LoadOrbs(collection.ORBISDEF(), horoscope);
    EXPECT_TRUE(horoscope.active);
    EXPECT_EQ(horoscope.recalculations, 1);
    // LoadOrbs writes every aspect 1 to 13 for every point 1 to 14, 182 orbs in all, including
    // those the set gives no value.
    EXPECT_EQ(horoscope.orbs.size(), 13u * 14u);
    const int fieldOfAspect[14] = {0, 0, -1, 1, 2, 3, -1, 4, -1, 5, 6, 7, -1, 8};  // by aspect index 1..13
    for (int aspect = 1; aspect <= 13; ++aspect)
        for (int point = 1; point <= 14; ++point) {
            int field = fieldOfAspect[aspect];
            // Aspects marked -1 read no field and get 0, as do points without a row. Aspect 3 of
            // point 3 reads field 1 and expects 31.
            int expected = point <= 10 && field >= 0 ? point * 10 + field : 0;
            EXPECT_EQ((horoscope.orbs[{aspect, point}]), expected) << "aspect " << aspect << " point " << point;
        }

    OrbRecorder unknown;
    unknown.orbs[{1, 1}] = 99;
    settings.OrbisName = "Missing";
    settings.LoadOrbs(collection.ORBISDEF(), unknown);
    // A set with no rows still clears orbs written before, replacing the 99 with 0, and leaves the
    // horoscope active.
    EXPECT_EQ((unknown.orbs[{1, 1}]), 0);
    EXPECT_TRUE(unknown.active);  // restored also when the set has no rows

    OrbRecorder untouched;
    settings.OrbisName = "";
    // An empty set name does nothing: no orb is written and the horoscope is never switched off
    // and on.
    settings.LoadOrbs(collection.ORBISDEF(), untouched);
    EXPECT_TRUE(untouched.orbs.empty());
    EXPECT_EQ(untouched.recalculations, 0);
}

TEST_F(ShippedCollectionTest, ShippedOrbSetsAreSystemSetsOfFourteenRows) {
    // Each shipped set is flagged as a system set in ORBIS and gives a conjunction orb above zero
    // for each of the 14 points.
    for (const char* name : {"Strong", "Medium", "Weak"}) {
        ASSERT_TRUE(collection.ORBIS().FindKey({name}));
        EXPECT_TRUE(collection.ORBIS().FieldByName("SystemOrbis").AsBoolean());
        OrbRecorder horoscope;
        settings.OrbisName = name;
        settings.LoadOrbs(collection.ORBISDEF(), horoscope);
        for (int point = 1; point <= 14; ++point) EXPECT_GT((horoscope.orbs[{1, point}]), 0) << name << " " << point;
    }
    // The horoscope itself keeps arc-minutes: Medium gives the Sun 10 degrees for a conjunction.
    THoroscope horoscope(nullptr);
    settings.OrbisName = "Medium";
    settings.LoadOrbs(collection.ORBISDEF(), horoscope);
    // The recorder receives whole degrees, while the horoscope stores them times 60: 10 degrees
    // become 600 and 6 degrees 360. Aspect 2 has no field in a set, so it stays 0.
    EXPECT_EQ(horoscope.Orbs().Get(1, 1), 600);
    EXPECT_EQ(horoscope.Orbs().Get(2, 1), 0);
    EXPECT_EQ(horoscope.Orbs().Get(13, 14), 6 * 60);
}

// The first row of a set named in another letter case was found, the rest not: 9 of 126 orbs.
TEST_F(ShippedCollectionTest, AnOrbSetNamedInAnyLetterCaseLoadsWhole) {
    // Loads the named set into a fresh recorder and returns the orbs it received.
    auto load = [&](const char* name) {
        OrbRecorder horoscope;
        settings.OrbisName = name;
        settings.LoadOrbs(collection.ORBISDEF(), horoscope);
        return horoscope.orbs;
    };
    const auto medium = load("Medium");
    // Medium gives 126 orbs above zero, nine fields for each of the 14 points. The lower-case and
    // upper-case names must give the same map.
    EXPECT_EQ(std::count_if(medium.begin(), medium.end(), [](const auto& orb) { return orb.second > 0; }), 126);
    for (const char* name : {"medium", "MEDIUM"}) EXPECT_EQ(load(name), medium) << name;
}

// A Post that failed left the table editing; the scope's end then raised in a destructor and
// the program ended.
TEST_F(CollectionTest, AnIndexScopeEndedByAFailedPostCancelsTheEditAndRestoresTheIndex) {
    // One group membership already exists, so appending the same first name, last name and group
    // breaks the key when posted.
    makeTables(dir.path(), "UK", {{"NAMEGRPS.DAT", {{"Anna", "Berg", "Friends"}}}});
    TDataCollection collection(nullptr, dir.str(), settings);
    collection.SetLanguage("UK");
    collection.SetActive(true);
    TKivTable& groups = collection.NAMEGRPS();
    // A secondary index is set so the test can see the scope restore it.
    groups.SetIndexName("Group");
    // Both ways out of the scope are tried: unwinding from the exception Post throws, and an
    // ordinary end with the appended record still unposted.
    for (const bool unwinding : {true, false}) {
        SCOPED_TRACE(unwinding ? "unwinding" : "normal end");
        const auto edit = [&] {
            // The scope switches the table to the primary index for the edit.
            TIndexScope primary(groups, "");
            groups.Append();
            for (const auto& [field, value] : {std::pair{"FirstName", "Anna"}, {"LastName", "Berg"}, {"GroupName", "Friends"}})
                groups.FieldByName(field).SetAsString(value);
            if (unwinding)
                groups.Post();  // a key violation
        };
        if (unwinding)
            EXPECT_THROW(edit(), EDatabaseError);
        else
            EXPECT_NO_THROW(edit());
        // Either way the scope's end cancels the pending insert. The table is back to browsing on
        // its Group index, and the record count stays 1.
        EXPECT_EQ(groups.State(), dsBrowse);
        EXPECT_EQ(groups.IndexName(), "Group");
        EXPECT_EQ(groups.RecordCount(), 1);
    }
}

}  // namespace
