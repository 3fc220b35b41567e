/*
 * Checks the interpretation table built from a computed horoscope: which entries (main title,
 * chapter, two codes, aspect or transit number) each analysis type lists, the titles and book
 * texts assembled for an entry, and the limits on table size, title length and missing books. Each
 * fixture test has fresh shipped data, an active chart of the first sample birth and an
 * interpretation bound to both. A test calls SetInterptype to rebuild the table and reads it back
 * through Entry and EntryCount. Expected keys are worked out from the chart's own signs, houses,
 * aspects and transits, and expected texts from the book fetched directly for each key. Message
 * boxes are captured by ScriptedBoxes, so a test can count what a rebuild or selection shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "birth_charts.h"
#include "interpretation.h"
#include "interpretation_fixture.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "list_controls.h"
#include "radio_group.h"
#include "scripted_boxes.h"
#include "temp_dir.h"
#include "text_controls.h"

namespace {

// Texts of the boxes a ScriptedBoxes has recorded, in the order shown, so a test can check them
// with one vector comparison.
std::vector<std::string> BoxTexts(const ScriptedBoxes& boxes) {
    std::vector<std::string> texts;
    for (const TMessageBoxRequest& request : boxes.shown) texts.push_back(request.text);
    return texts;
}

// One entry reduced to the five numbers the tests compare; the defaulted == compares all five, so
// comparing vectors of keys checks both content and order.
struct Key {
    int ix, chapter, code3, code4, aspect;
    bool operator==(const Key&) const = default;
};

// Keys of every entry, in table order.
std::vector<Key> Keys(const TInterpretation& interp) {
    std::vector<Key> keys;
    for (int i = 0; i < interp.EntryCount(); ++i) {
        const TInterpEntry& e = interp.Entry(i);
        keys.push_back({e.Ix, e.ChapCode, e.Code3, e.Code4, e.Aspect});
    }
    return keys;
}

// Only the keys whose Ix equals the main title, still in table order.
std::vector<Key> Under(const TInterpretation& interp, int mainTitle) {
    std::vector<Key> keys;
    for (const Key& k : Keys(interp))
        if (k.ix == mainTitle) keys.push_back(k);
    return keys;
}

// Sign 1..12 of a longitude in radians: a sign spans pi/6, so rad*6/pi counts whole signs; e.g.
// 1.0 rad gives 1.91, truncated to 1, so sign 2; the modulo folds a full circle back to sign 1.
int SignOfRad(double rad) { return int(rad * 6 / 3.14159265358979323846) % 12 + 1; }

// Returns only what AssembleEntryText writes to the stream; title, dates and transit number are
// dropped. The tests below show that extras adds the inserted text, main adds the key's own
// chapter text and titleLine adds the heading line.
std::string Text(TInterpretation& interp, int i, int book, bool extras = true, bool main = true,
                 bool titleLine = false) {
    std::string title, dates;
    int transitNo = 0;
    TMemoryStream stream;
    interp.AssembleEntryText(i, book, title, dates, transitNo, extras, main, titleLine, &stream);
    return std::string(stream.View());
}

// The shipped text of a key.
std::string BookText(Shipped& shipped, int book, int chapter, int code3, int code4, std::string* attitude = nullptr) {
    // The book table is keyed by two-digit texts, so every number is padded first; the key words
    // come back from the same call and are handed out as the attitude when asked for.
    std::string keyWords;
    TMemoryStream text;
    shipped.data.GetChapter(nullptr, TwoDigitText(book), TwoDigitText(chapter), TwoDigitText(code3),
                            TwoDigitText(code4), keyWords, text);
    if (attitude) *attitude = keyWords;
    return std::string(text.View());
}

// Members initialise in declaration order, so the shipped data must come before the chart that
// loads its orbs, and the chart before the interpretation that points at it.
class InterpretationTest : public ::testing::Test {
protected:
    Shipped shipped;
    std::unique_ptr<THoroscope> chart = Chart(shipped, SampleCharts[0]);
    std::unique_ptr<TInterpretation> interp = Interpretation(shipped, *chart);
};

} // namespace

TEST_F(InterpretationTest, BirthTableOfTheDefaultChart) {
    interp->SetInterptype(itBirthAnalysis);
    const THoroscope& h = *chart;
    ASSERT_GT(h.Aspects().Count(), 0);

    // Main title 1: the ascendant's sign, its aspects, then its ruler (and co-ruler).
    const int ascendantSign = SignOfRad(h.GetCuspRad(1));
    // Title 1 opens with chapter 2, code3 1 and the ascendant's sign, followed by one chapter 6
    // entry per aspect that involves point 13, coded by the other point and numbered by the
    // aspect.
    std::vector<Key> expected = {{1, 2, 1, ascendantSign, 0}};
    for (int k = 1; k <= h.Aspects().Count(); ++k) {
        const TAspectEntry& a = h.Aspects().Entry(k);
        if (a.PointA == 13 || a.PointB == 13) expected.push_back({1, 6, a.PointA == 13 ? a.PointB : a.PointA, 1, k});
    }
    // Ruler and co-ruler points indexed by sign minus one; a zero co-ruler is skipped. E.g. sign 8
    // gives ruler 5 and co-ruler 10, so four entries follow: sign and house of point 5, then sign
    // and house of point 10.
    const int rulers[12] = {5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};
    const int coRulers[12] = {0, 0, 0, 0, 0, 0, 0, 10, 0, 8, 9, 0};
    for (int ruler : {rulers[ascendantSign - 1], coRulers[ascendantSign - 1]}) {
        if (ruler == 0) continue;
        expected.push_back({1, 1, ruler, SignOfRad(h.GetPlanetRad(ruler)), 0});
        // TPlanet counts from zero while point numbers count from one.
        expected.push_back({1, 3, ruler, h.GetPlanetHouse(TPlanet(ruler - 1)), 0});
    }
    EXPECT_EQ(Under(*interp, 1), expected);

    // Every aspect between two planets under both planets' titles; midheaven aspects as chapter 6.
    const std::vector<Key> keys = Keys(*interp);
    // Point 12 keeps title 12; any other point p sits under title p+1, e.g. point 1 under title 2,
    // because title 1 is the ascendant's.
    auto titleOf = [](int point) { return point == 12 ? 12 : point + 1; };
    for (int k = 1; k <= h.Aspects().Count(); ++k) {
        const TAspectEntry& a = h.Aspects().Entry(k);
        const int low = std::min(a.PointA, a.PointB), high = std::max(a.PointA, a.PointB);
        // An aspect between two points up to 12 must appear exactly once under each point's title,
        // as chapter 5 with the lower point as code3.
        if (high <= 12) {
            for (int point : {low, high})
                EXPECT_EQ(std::count(keys.begin(), keys.end(), Key{titleOf(point), 5, low, high, k}), 1)
                    << "aspect " << k << " under point " << point;
        } else if (high == 14 && low <= 12) {
            EXPECT_EQ(std::count(keys.begin(), keys.end(), Key{titleOf(low), 6, low, 10, k}), 1) << "aspect " << k;
        }
        // Aspects that involve point 13 may appear under title 1 only.
        if (low == 13 || high == 13)
            for (const Key& key : keys)
                EXPECT_FALSE(key.ix != 1 && key.aspect == k) << "ascendant aspect " << k << " under " << key.ix;
    }
    EXPECT_EQ(Under(*interp, 13).size(), 12u);
    for (int m = 14; m <= 16; ++m) EXPECT_EQ(Under(*interp, m).size(), 12u) << m;
    // Indices outside the table give title number 0 and an empty title rather than failing.
    EXPECT_EQ(interp->GetEntryTitle(0), "Ascendant in " + shipped.language.GetSignName(ascendantSign - 1));
    EXPECT_EQ(interp->GetEntryTitleNo(0), 1);
    EXPECT_EQ(interp->GetEntryTitleNo(interp->EntryCount()), 0);
    EXPECT_EQ(interp->GetEntryTitle(-1), "");
    EXPECT_FALSE(interp->Busy());
}

// Every orb set to 0 leaves the chart without aspects, so titles 2 to 11 list just chapter 1 then
// chapter 3, and title 12 lists that pair twice.
TEST_F(InterpretationTest, WithoutAspectsAPlanetHasOnlyItsSignAndHouse) {
    auto noOrbs = Chart(shipped, SampleCharts[0], 0);
    ASSERT_EQ(noOrbs->Aspects().Count(), 0);
    interp->SetHoroscope(noOrbs.get());
    interp->SetInterptype(itBirthAnalysis);
    for (int m = 2; m <= 12; ++m) {
        std::vector<int> chapters;
        for (const Key& k : Under(*interp, m)) chapters.push_back(k.chapter);
        EXPECT_EQ(chapters, (m == 12 ? std::vector<int>{1, 3, 1, 3} : std::vector<int>{1, 3})) << m;
    }
}

// A rebuild gives an empty table both for a horoscope that was never made active and when no
// language is set.
TEST_F(InterpretationTest, NoTableUntilTheHoroscopeIsComputed) {
    THoroscope inactive(nullptr);
    interp->SetHoroscope(&inactive);
    interp->SetInterptype(itBirthAnalysis);
    EXPECT_EQ(interp->EntryCount(), 0);
    interp->SetHoroscope(chart.get());
    interp->SetLanguage(nullptr);
    interp->SetInterptype(itBirthAnalysis);
    EXPECT_EQ(interp->EntryCount(), 0);
}

// Tries the sample charts in turn for an aspect with point 11 on exactly one side, neither side
// being 12 or above 12; h keeps the last chart tried, and the assert stops the test when none has
// one.
TEST_F(InterpretationTest, HardCopyTableHasNoSouthNodeEntries) {
    // A chart with an aspect to the North Node.
    std::unique_ptr<THoroscope> h;
    int nodeAspect = 0;
    for (const BirthData& birth : SampleCharts) {
        h = Chart(shipped, birth);
        for (int k = 1; k <= h->Aspects().Count() && !nodeAspect; ++k) {
            const TAspectEntry& a = h->Aspects().Entry(k);
            if ((a.PointA == 11) != (a.PointB == 11) && a.PointA != 12 && a.PointB != 12 && a.PointA < 13 &&
                a.PointB < 13)
                nodeAspect = k;
        }
        if (nodeAspect) break;
    }
    ASSERT_NE(nodeAspect, 0);
    interp->SetHoroscope(h.get());
    // With HardCopy no title above 12 is listed, and no chapter 1, 3 or 5 entry names point 12.
    interp->HardCopy = true;
    interp->SetInterptype(itBirthAnalysis);
    const TLanguage& l = shipped.language;
    for (const Key& k : Keys(*interp)) {
        EXPECT_LE(k.ix, 12);
        if (k.chapter == 1 || k.chapter == 3) EXPECT_NE(k.code3, 12);
        if (k.chapter == 5) EXPECT_TRUE(k.code3 != 12 && k.code4 != 12);
    }
    const int nodeSign = SignOfRad(h->GetPlanetRad(11));
    const int signEntry = FindEntry(*interp, 1, 11, nodeSign);
    ASSERT_GE(signEntry, 0);
    // The second sign name uses zero-based index (nodeSign + 5) % 12, six signs on: nodeSign 1
    // gives index 6, that is sign 7; a retrograde node adds its suffix.
    EXPECT_EQ(interp->GetEntryTitle(signEntry), "North Node in " + l.GetSignName(nodeSign - 1) + ", South Node in " +
                                                    l.GetSignName((nodeSign + 5) % 12) +
                                                    (h->GetRetrograde(11) ? " (retrograde)" : ""));

    const TAspectEntry& a = h->Aspects().Entry(nodeAspect);
    const int other = a.PointA == 11 ? a.PointB : a.PointA;
    // Chapter 5 keys put the lower point first, whichever side of the aspect point 11 was.
    const int i = FindEntry(*interp, 5, std::min(other, 11), std::max(other, 11));
    ASSERT_GE(i, 0);
    const std::string otherName = l.GetPointName(other);
    // The wording depends on the entry's title: under title 12 the node names lead, elsewhere the
    // other point leads. The second half uses step 12 - a.Step, e.g. step 3 becomes 9.
    const std::string expected = interp->GetEntryTitleNo(i) == 12
        ? "North Node " + l.GetAspectName(a.Step) + " " + otherName + ", South Node " + l.GetAspectName(12 - a.Step) +
              " " + otherName
        : otherName + " " + l.GetAspectName(a.Step) + " North Node, " + otherName + " " +
              l.GetAspectName(12 - a.Step) + " South Node";
    EXPECT_EQ(interp->GetEntryTitle(i), expected);
}

// Targets above 100 with (t-101)%3 == 0, namely 101, 104, 107 and 110, get chapter 9 entries and
// other cusps get none; both kinds must occur among this chart's transits so each branch below is
// exercised.
TEST_F(InterpretationTest, DynamicTableListsTransitsByTheirTargets) {
    std::set<int> targets;
    int planet = 0, step = 0, target = 0, start = 0, end = 0;
    // GetTransit numbers transits from 1 and returns false past the last one, which ends the loop.
    for (int k = 1; chart->GetTransit(k, planet, step, target, start, end); ++k) targets.insert(target);
    ASSERT_TRUE(std::any_of(targets.begin(), targets.end(), [](int t) { return t > 100 && (t - 101) % 3 != 0; }))
        << "a transit to a cusp that has no entry";
    ASSERT_TRUE(std::any_of(targets.begin(), targets.end(), [](int t) { return t > 100 && (t - 101) % 3 == 0; }))
        << "a transit to an angle";
    for (TInterpType type : {itDynamic, itBoth}) {
        for (bool hardCopy : {false, true}) {
            interp->HardCopy = hardCopy;
            interp->SetInterptype(type);
            // The birth-analysis titles are used in a hard copy and in the combined type;
            // otherwise the dynamic numbering stands.
            const bool birthTitles = hardCopy || type == itBoth;
            const std::vector<Key> keys = Keys(*interp);
            for (int k = 1; chart->GetTransit(k, planet, step, target, start, end); ++k) {
                // Targets 1..11 go under title target+4; target 12 under 15, or nowhere in a hard
                // copy; an angle becomes chapter 9 with code4 target-100 and title code4/3+1, e.g.
                // 107 gives code4 7 and title 3. Any other target has no entry (m stays 0).
                int m = 0, chapter = 8, code4 = target;
                if (target >= 1 && target <= 11)
                    m = target + 4;
                else if (target == 12)
                    m = hardCopy ? 0 : 15;
                else if (target == 101 || target == 104 || target == 107 || target == 110) {
                    chapter = 9;
                    code4 = target - 100;
                    m = code4 / 3 + 1;
                }
                // Indexed by dynamic title: target 1 (title 5) maps to birth title 2, and the
                // angle 107 (title 3) to birth title 5.
                const int birthTitle[16] = {0, 1, 6, 5, 3, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
                if (m && birthTitles) m = birthTitle[m];
                // The entry is found by its transit number alone, so one listed under a wrong
                // title or chapter is caught by the key comparison below rather than reported as
                // missing.
                const auto found = std::find_if(keys.begin(), keys.end(), [&](const Key& key) {
                    return (key.chapter == 8 || key.chapter == 9) && key.aspect == k;
                });
                if (m == 0) {
                    EXPECT_EQ(found, keys.end()) << "transit " << k << " to " << target;
                } else {
                    ASSERT_NE(found, keys.end()) << "transit " << k << " to " << target;
                    EXPECT_EQ(*found, (Key{m, chapter, planet, code4, k})) << type << hardCopy;
                }
            }
            // Chapter 4 entries sit under title 8 when code3 is 2 and 7 otherwise with birth
            // titles, or 16 and 17 without them.
            for (const Key& key : keys)
                if (key.chapter == 4) EXPECT_EQ(key.ix, birthTitles ? (key.code3 == 2 ? 8 : 7) : (key.code3 == 2 ? 16 : 17));
        }
    }
}

TEST(HouseStory, PeriodsEndTheDayBeforeTheNextOne) {
    THouseStory story{};
    // Writes record r after the cusp bytes: the day as a little-endian 16-bit count from 1 January
    // of the first year, then the house.
    auto put = [&story](int r, int day, int house) {
        const std::size_t at = std::size_t(HouseStoryCuspBytes + 3 * r);
        story[at] = std::uint8_t(day & 0xFF);
        story[at + 1] = std::uint8_t(day >> 8);
        story[at + 2] = std::uint8_t(house);
    };
    // Day 300 of leap year 2020 is 27 October, so house 5 ends on the 26th; the house 0 record at
    // day 1096, which is 1 January 2023, closes house 6 on 31 December 2022.
    put(0, 0, 5);
    put(1, 300, 6);
    put(2, 1096, 0);
    std::vector<THousePeriod> periods = DecodeHouseStory(story, 2020, 2023);
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[0].House, 5);
    EXPECT_EQ(periods[0].FromDate, 20200101);
    EXPECT_EQ(periods[0].ToDate, 20201026);
    EXPECT_EQ(periods[1].House, 6);
    EXPECT_EQ(periods[1].FromDate, 20201027);
    EXPECT_EQ(periods[1].ToDate, 20221231);

    // A house 0 in the first record marks the end at once, giving no periods.
    put(0, 0, 0);
    EXPECT_TRUE(DecodeHouseStory(story, 2020, 2023).empty());

    // Was: records read on past the story's 100 bytes. Without an end mark the last of the 24
    // periods ends with the transit period.
    for (int r = 0; r < MaxHouseStoryRecords; ++r) put(r, 10 * r, r % 12 + 1);
    // With every record filled and no house 0, all records are returned; the last starts on day
    // 10*(24-1) = 230, which is 18 August 2020, and ends with the transit period.
    periods = DecodeHouseStory(story, 2020, 2023);
    ASSERT_EQ(periods.size(), std::size_t(MaxHouseStoryRecords));
    EXPECT_EQ(periods.back().FromDate, 20200818);
    EXPECT_EQ(periods.back().ToDate, 20221231);
}

TEST_F(InterpretationTest, EntryTitlesAreCutToTheirCharacters) {
    // The cut is at 160 characters, not bytes: each ø takes two bytes in UTF-8, so 160 of them
    // keep 320 bytes, while the plain letters keep 160 bytes.
    const std::string danish(170, 'a');
    std::string letters;
    for (int n = 0; n < 170; ++n) letters += "ø";
    interp->AddEntry(letters, 1, 1, 1, 1, 0);
    EXPECT_EQ(interp->GetEntryTitle(0), letters.substr(0, 2 * 160));
    interp->AddEntry(danish, 1, 1, 1, 1, 0);
    EXPECT_EQ(interp->GetEntryTitle(1), danish.substr(0, 160));
}

// Each AddEntry adds one debug line in the shown field format; after a rebuild the list holds
// exactly one line per table entry.
TEST_F(InterpretationTest, DebugListShowsEachEntry) {
    TListBox debug(nullptr);
    interp->SetDebugListBox(&debug);
    interp->AddEntry("Sun in Leo", 2, 1, 1, 5, 0);
    interp->AddEntry("Sun Square Moon", 2, 5, 1, 2, 7);
    ASSERT_EQ(debug.Items().Count(), 2);
    EXPECT_EQ(debug.Items()[1], "Ix:2,ChapCode:5,Code3:1,Code4:2,Aspect:7;Sun Square Moon");
    interp->SetInterptype(itBirthAnalysis);
    EXPECT_EQ(debug.Items().Count(), interp->EntryCount());
}

TEST_F(InterpretationTest, RetrogradePlanetGetsItsInsertBeforeTheText) {
    // A chart whose Mercury is retrograde: the default chart moved on by days.
    std::unique_ptr<THoroscope> h;
    BirthData birth = SampleCharts[0];
    // The date packs month as hundredths and day as ten-thousandths of the year, so this tries
    // days 1, 8, 15 and 22 of successive months until point 3 turns retrograde.
    for (int week = 0; week < 52; ++week) {
        birth.date = 1941 + (week / 4 + 1) / 100.0 + (7 * (week % 4) + 1) / 10000.0;
        h = Chart(shipped, birth);
        if (h->GetRetrograde(3)) break;
    }
    ASSERT_TRUE(h->GetRetrograde(3));
    interp->SetHoroscope(h.get());
    interp->SetInterptype(itBirthAnalysis);
    const int sign = SignOfRad(h->GetPlanetRad(3));
    const int i = FindEntry(*interp, 1, 3, sign);
    ASSERT_GE(i, 0);
    // The retrograde insert comes from chapter 18, its code4 rotating with the entry index:
    // (1+i)%5+1, e.g. i = 7 gives 4. Turning extras off leaves only the main text; turning main
    // off leaves only the insert.
    const std::string insert = BookText(shipped, 1, 18, 1, (1 + i) % 5 + 1);
    const std::string main = BookText(shipped, 1, 1, 3, sign);
    ASSERT_FALSE(insert.empty());
    EXPECT_EQ(Text(*interp, i, 1), insert + main);
    EXPECT_EQ(Text(*interp, i, 1, false), main);
    EXPECT_EQ(Text(*interp, i, 1, true, false), insert);
}

TEST(AspectCloseness, ThirdsOfTheReferenceOrb) {
    // Codes 1..3 by thirds of the step's reference orb: 90 is 1.5 of 8, 3*1.5/8 = 0.56, code 1;
    // 200 gives 1.25, code 2. A deviation beyond the reference orb still gives 3.
    EXPECT_EQ(AspectClosenessCode(6, 330), 3);  // trunc(3 × 5.5 ÷ 8) + 1
    EXPECT_EQ(AspectClosenessCode(6, 90), 1);
    EXPECT_EQ(AspectClosenessCode(6, 200), 2);
    EXPECT_EQ(AspectClosenessCode(0, 14 * 60 * 5), 3);  // wider than the reference orb
}

TEST_F(InterpretationTest, AspectTextGetsItsClosenessAndKindFirst) {
    interp->SetInterptype(itBirthAnalysis);
    int i = -1;
    // The first chapter 5 entry of the table.
    for (int j = 0; j < interp->EntryCount() && i < 0; ++j)
        if (interp->Entry(j).ChapCode == 5) i = j;
    ASSERT_GE(i, 0);
    const TInterpEntry& e = interp->Entry(i);
    const TAspectEntry& a = chart->Aspects().Entry(e.Aspect);
    // Two inserts precede an aspect's text: chapter 16 keyed by closeness, then chapter 17 keyed
    // by step+1; their code4 values rotate with the entry index as (2+i)%3+1 and (3+i)%3+1.
    const std::string expected = BookText(shipped, 2, 16, AspectClosenessCode(a.Step, a.Deviation), (2 + i) % 3 + 1) +
                                 BookText(shipped, 2, 17, a.Step + 1, (3 + i) % 3 + 1) +
                                 BookText(shipped, 2, 5, e.Code3, e.Code4);
    EXPECT_EQ(Text(*interp, i, 2), expected);
    // A non-empty closeness text keeps the comparison above from passing on missing books alone.
    EXPECT_NE(BookText(shipped, 2, 16, AspectClosenessCode(a.Step, a.Deviation), (2 + i) % 3 + 1), "");
}

TEST_F(InterpretationTest, TransitTextHasItsTitleDatesAndInsert) {
    interp->SetInterptype(itDynamic);
    int i = -1;
    for (int j = 0; j < interp->EntryCount() && i < 0; ++j)
        if (interp->Entry(j).ChapCode == 8) i = j;
    ASSERT_GE(i, 0);
    const TInterpEntry& e = interp->Entry(i);
    int planet = 0, step = 0, target = 0, start = 0, end = 0;
    ASSERT_TRUE(chart->GetTransit(e.Aspect, planet, step, target, start, end));
    std::string title, dates;
    int transitNo = 0;
    TMemoryStream stream;
    interp->AssembleEntryText(i, 1, title, dates, transitNo, true, true, false, &stream);
    const TLanguage& l = shipped.language;
    // The transiting point is planet+5 in point numbering; transitNo reports the entry's transit
    // number, and the stream holds the chapter 19 insert, code4 rotating as (1+i)%2+1, then the
    // chapter 8 text.
    EXPECT_EQ(title, l.GetPointName(planet + 5) + " " + l.GetAspectName(step) + " " + l.GetPointName(target));
    EXPECT_EQ(dates, YMDToDateText(start, {}) + " -> " + YMDToDateText(end, {}));
    EXPECT_EQ(transitNo, e.Aspect);
    EXPECT_EQ(stream.View(), BookText(shipped, 1, 19, step + 1, (1 + i) % 2 + 1) + BookText(shipped, 1, 8, planet, target));

    // With a memo the title and dates come first.
    TMemo memo(nullptr);
    // With a memo set, the stream starts with the title and dates lines, each ended by \r.
    interp->SetInterpMemo(&memo);
    EXPECT_EQ(Text(*interp, i, 1, true, false), title + "\r" + dates + "\r" + BookText(shipped, 1, 19, step + 1, (1 + i) % 2 + 1));

    int period = -1;
    for (int j = 0; j < interp->EntryCount() && period < 0; ++j)
        if (interp->Entry(j).ChapCode == 4) period = j;
    ASSERT_GE(period, 0);
    // A chapter 4 entry takes its dates from the entry itself and reports transitNo -1; with main
    // off only the two lines remain, and nothing from the earlier call stays in the reused stream.
    interp->AssembleEntryText(period, 1, title, dates, transitNo, true, false, false, &stream);
    const TInterpEntry& p = interp->Entry(period);
    EXPECT_EQ(dates, YMDToDateText(p.FromDate, {}) + " -> " + YMDToDateText(p.ToDate, {}));
    EXPECT_EQ(transitNo, -1);
    EXPECT_EQ(stream.View(), title + "\r" + dates + "\r");
}

TEST_F(InterpretationTest, TitleLineAboveTheBookText) {
    interp->SetInterptype(itBirthAnalysis);
    TLabel label(nullptr);
    // The label shows the key words of the last assembled entry; an assembly with neither main
    // text nor title line clears it.
    interp->SetAttitudeLabel(&label);
    const int i = FindEntry(*interp, 1, 5, SignOfRad(chart->GetPlanetRad(5)));
    ASSERT_GE(i, 0);
    std::string attitude;
    const std::string main = BookText(shipped, 2, 1, 5, interp->Entry(i).Code4, &attitude);
    // The title line is the book title token in capitals, " - ", the key words, then \r before the
    // text.
    EXPECT_EQ(Text(*interp, i, 2, false, true, true), "PERSONAL - " + attitude + "\r" + main);
    EXPECT_EQ(label.Caption(), attitude);
    Text(*interp, i, 2, false, false, false);
    EXPECT_EQ(label.Caption(), "");

    // Text before the title line gets a line break first; the line stops at 100 characters.
    interp->DebugMode = true;
    // In debug mode the key marker replaces the title line: book 02, chapter 01, code3 5 and
    // code4, each padded to two digits.
    const std::string debug = Text(*interp, i, 2, false, true, false);
    EXPECT_EQ(debug, "***[02010" + std::to_string(5) + TwoDigitText(interp->Entry(i).Code4) + "]***\r" + main);
    // A debug print with title lines shows the title lines only.
    EXPECT_EQ(Text(*interp, i, 2, false, true, true), "PERSONAL - " + attitude + "\r");
    EXPECT_TRUE(interp->DebugMode);
    interp->DebugMode = false;

    // Token 117 supplies book 2's title here; the title is put in capitals, Ø included, and cut so
    // only 89 X's follow the 10-character prefix.
    shipped.language.Tokens().ParseLines({"117=\"Persønlig " + std::string(120, 'x') + "\""});
    const std::string line = Text(*interp, i, 2, false, true, true);
    const std::string firstLine = line.substr(0, line.find('\r') + 1);
    EXPECT_EQ(firstLine, "PERSØNLIG " + std::string(89, 'X') + "\r");
}

TEST_F(InterpretationTest, BookTitlesOutsideTheTokenRangeAreEmpty) {
    interp->SetInterptype(itBirthAnalysis);
    // Books 1..10 map to title tokens, book 10 to 125; anything outside gives token 0, so book 42
    // gets an empty title and empty key words around " - ".
    EXPECT_EQ(BookTitleToken(10), 125);
    EXPECT_EQ(BookTitleToken(11), 0);
    EXPECT_EQ(BookTitleToken(0), 0);
    EXPECT_EQ(Text(*interp, 0, 42, false, true, true), " - \r");
}

TEST_F(InterpretationTest, EarlierSameEntries) {
    // Arguments are title, Ix, chapter, Code3, Code4 and aspect; the trailing numbers are the
    // entry indices.
    interp->AddEntry("a", 2, 1, 3, 4, 0);   // 0
    interp->AddEntry("a", 2, 1, 3, 4, 0);   // 1
    interp->AddEntry("a", 2, 1, 3, 4, 0);   // 2
    interp->AddEntry("t", 5, 8, 1, 1, 3);   // 3
    interp->AddEntry("x", 6, 2, 1, 1, 0);   // 4
    interp->AddEntry("t", 5, 8, 1, 1, 3);   // 5
    interp->AddEntry("x", 6, 2, 1, 1, 0);   // 6
    struct Case {
        int mainTitle, i, expected;
        bool transit;
    } cases[] = {
        {3, 1, -1, false},  // the entry directly before is not compared
        {3, 2, 0, false},
        {2, 2, -1, false},  // the earlier one must lie under a lower main title
        {5, 5, 3, true},    // transits are found under any main title
        {7, 6, -1, false},  // cusps are never looked up
        {3, 99, -1, false},
    };
    for (const Case& c : cases) {
        // isTransit starts opposite to the expected value, so each case proves the call writes it.
        bool isTransit = !c.transit;
        EXPECT_EQ(interp->FindEarlierSameEntry(c.mainTitle, c.i, isTransit), c.expected) << c.i;
        EXPECT_EQ(isTransit, c.transit) << c.i;
    }
    // Pages are kept per entry; an index outside the table reads as 0.
    interp->SetEntryPage(5, 12);
    EXPECT_EQ(interp->GetEntryPage(5), 12);
    EXPECT_EQ(interp->GetEntryPage(99), 0);
}

// Was: the 401st entry raised out of the rebuild and left Busy set for good.
TEST_F(InterpretationTest, AFullTableKeepsItsFirstEntriesAndShowsOneBox) {
    // AddEntry returns the new index until MaxEntries entries exist, then -1 without growing the
    // table.
    for (int n = 0; n < TInterpretation::MaxEntries; ++n) ASSERT_EQ(interp->AddEntry("x", 1, 1, 1, 1, 0), n);
    EXPECT_EQ(interp->AddEntry("one more", 1, 1, 1, 1, 0), -1);
    EXPECT_EQ(interp->EntryCount(), TInterpretation::MaxEntries);

    // The engine lists at most 150 natal aspects, so wide orbs fill a smaller table in the rebuild.
    auto wide = Chart(shipped, SampleCharts[0], 15);
    constexpr int Capacity = 300;
    // The second constructor argument sets the table's capacity.
    TInterpretation small(nullptr, Capacity);
    small.SetLanguage(&shipped.language);
    small.SetHoroscope(wide.get());
    BindBookEvents(small, shipped.data);
    ScriptedBoxes boxes;
    small.SetInterptype(itBoth);
    EXPECT_EQ(small.EntryCount(), Capacity);
    // A full table shows one box per rebuild, not one per refused entry.
    EXPECT_EQ(BoxTexts(boxes), std::vector<std::string>{"SubTitle table full!"});
    EXPECT_FALSE(small.Busy());
    EXPECT_EQ(Keys(small).back().ix, 12) << "the birth part fills the table before the transits";

    // A second rebuild adds exactly one more box.
    small.SetInterptype(itBoth);
    EXPECT_EQ(small.EntryCount(), Capacity);
    EXPECT_EQ(boxes.shown.size(), 2u);
    small.SelectEntry(0);
    EXPECT_GE(small.GetEntryBookCount(), 2);
    EXPECT_EQ(small.GetEntryBook(1), 1);
    EXPECT_EQ(small.GetEntryBook(0), 0);
    // The dynamic table fits, so no box is added.
    small.SetInterptype(itDynamic);
    EXPECT_LT(small.EntryCount(), Capacity);
    EXPECT_EQ(boxes.shown.size(), 2u);

    // Busy is cleared also when something inside the rebuild raises.
    InstallMessageBoxScript([](const TMessageBoxRequest&) -> TModalResult { throw std::runtime_error("box"); });
    EXPECT_THROW(small.SetInterptype(itBoth), std::runtime_error);
    InstallMessageBoxScript(nullptr);
    EXPECT_FALSE(small.Busy());
}

// Was: an entry without books asked for them again and showed the box on every selection.
TEST(InterpretationBooks, MissingBooksShowOneBoxPerEntryAndBuild) {
    Shipped shipped;
    TKivTable& book = shipped.data.BOOK();
    // Removes every book row for chapter 05, 02, 04; Next is called only when a row is kept.
    for (book.First(); !book.Eof();) {
        if (book.FieldByName("Chapter").AsString() == "05" && book.FieldByName("Code3").AsString() == "02" &&
            book.FieldByName("Code4").AsString() == "04")
            book.Delete();
        else
            book.Next();
    }
    std::unique_ptr<THoroscope> h;
    int moonVenus = -1;
    // Looks for an aspect between points 2 and 4, first with the shipped orbs, then with every orb
    // at 15.
    for (int orb : {-1, 15}) {
        h = Chart(shipped, SampleCharts[0], orb);
        for (int k = 1; k <= h->Aspects().Count(); ++k) {
            const TAspectEntry& a = h->Aspects().Entry(k);
            if (std::min(a.PointA, a.PointB) == 2 && std::max(a.PointA, a.PointB) == 4) moonVenus = k;
        }
        if (moonVenus > 0) break;
    }
    ASSERT_GT(moonVenus, 0);
    for (bool withButtons : {true, false}) {
        auto interp = Interpretation(shipped, *h);
        TsfRadioGroup buttons(nullptr);
        if (withButtons) interp->SetBookButtons(&buttons);
        ScriptedBoxes boxes;
        // Two builds, each selecting the entry twice, still show one box per build with book
        // buttons and none without them.
        for (int build = 0; build < 2; ++build) {
            interp->SetInterptype(itBirthAnalysis);
            const int i = FindEntry(*interp, 5, 2, 4);
            ASSERT_GE(i, 0);
            interp->SelectEntry(i);
            interp->SelectEntry(i);
            EXPECT_EQ(interp->GetEntryBookCount(), 0);
        }
        const std::vector<std::string> expected(withButtons ? 2 : 0, "Missing book information for [05 0204]");
        EXPECT_EQ(BoxTexts(boxes), expected) << withButtons;
    }
}

TEST(InterpretationSynastry, TenEntriesAndTheTextsOfTheChosenPerson) {
    Shipped shipped;
    auto first = Chart(shipped, SampleCharts[0]);
    auto interp = Interpretation(shipped, *first);
    // A fixture synastry book: every key answers with its own code.
    std::vector<std::string> asked;
    // Records each key asked for, answers with the key in brackets, and gives a title only for
    // book 07.
    interp->OnGetSynastryChapter = [&asked](TObject*, const TKivCode& book, const TKivCode& chapter,
                                            const TKivCode& code3, const TKivCode& code4, std::string& title,
                                            TMemoryStream& text) {
        asked.push_back(book + chapter + code3 + code4);
        title = book == "07" ? "T" : "";
        text.WriteText("[" + book + chapter + code3 + code4 + "]");
    };
    interp->SetInterptype(itSynastry);
    // The synastry table always holds these ten entries, independent of the chart.
    const std::vector<Key> expectedKeys = {{1, 1, 0, 1, 0}, {1, 2, 0, 2, 0}, {2, 1, 0, 3, 0}, {3, 1, 0, 0, 0},
                                           {3, 2, 0, 0, 0}, {4, 1, 0, 0, 0}, {4, 2, 0, 0, 0}, {4, 3, 0, 0, 0},
                                           {4, 4, 0, 0, 0}, {5, 1, 0, 0, 0}};
    EXPECT_EQ(Keys(*interp), expectedKeys);
    EXPECT_EQ(interp->GetEntryTitle(0), "Your Personal Identity");
    TMemoryStream text;
    // Without a second horoscope no chapter produces text.
    for (int c = 1; c <= 8; ++c) {
        interp->AssembleSynastryText(c, text);
        EXPECT_EQ(text.Size(), 0) << "no partner: chapter " << c;
    }

    auto second = Chart(shipped, SampleCharts[1]);
    interp->FHoroscope2 = second.get();
    interp->SetInterptype(itSynastry);
    const THoroscope& a = *first;
    const THoroscope& b = *second;
    auto code = [](int book, int chapter, int code3, int code4) {
        return "[" + TwoDigitText(book) + TwoDigitText(chapter) + TwoDigitText(code3) + TwoDigitText(code4) + "]";
    };
    const int sunA = SignOfRad(a.GetPlanetRad(1)), sunB = SignOfRad(b.GetPlanetRad(1));
    const int houseA = a.GetPlanetHouse(TPlanet(0)), houseB = b.GetPlanetHouse(TPlanet(0));
    const int aInB = b.GetHouseOfPos(a.GetPlanetPos(1)), bInA = a.GetHouseOfPos(b.GetPlanetPos(1));
    // Chapter 1 is the Sun's, of kind 2.
    interp->AssembleSynastryText(1, text);
    EXPECT_EQ(text.View(), "T " + code(7, 1, sunA, 0) + code(9, 1, houseA, 0) + code(10, 1, aInB, 0) +
                               code(8, 1, sunA, sunB));
    // Selector 2 gives the partner's texts, with an extra titled book 7 text keyed by house and
    // code4 2.
    interp->SetSynastrySelector(2);
    interp->AssembleSynastryText(1, text);
    EXPECT_EQ(text.View(), "T " + code(7, 1, sunB, 0) + "T " + code(7, 1, houseB, 2) + code(9, 1, houseB, 0) +
                               code(10, 1, bInA, 0) + code(8, 1, sunA, sunB));
    // Selector 3 writes nothing and asks the book for nothing.
    interp->SetSynastrySelector(3);
    asked.clear();
    interp->AssembleSynastryText(1, text);
    EXPECT_EQ(text.Size(), 0);
    EXPECT_TRUE(asked.empty());
}

// Every entry of the shipped analyses finds at least two books, in both languages.
TEST(ShippedBooks, EveryEntryHasTwoBooks) {
    for (const char* code : {"UK", "DK"}) {
        Shipped shipped(code);
        std::vector<BirthData> charts(std::begin(SampleCharts), std::end(SampleCharts));
        TKivTable& names = shipped.data.NAME();
        // Adds the NAME table's persons: BirthDate 19410315 becomes 1941.0315, time hhmmss becomes
        // hh + mm/100 with seconds dropped, an E zone is negated, summer time carries its own
        // sign, coordinates are in hundredths.
        for (names.First(); !names.Eof(); names.Next()) {
            auto f = [&names](const char* field) { return names.FieldByName(field).AsString(); };
            const int date = names.FieldByName("BirthDate").AsInteger(), time = names.FieldByName("BirthTime").AsInteger();
            const std::string zone = f("TimeZone"), summer = f("SummerTime");
            const double zoneHours = std::stoi(zone.substr(0, 2)) + std::stoi(zone.substr(2, 2)) / 100.0;
            charts.push_back({"person", date / 10000 + (date % 10000) / 10000.0, time / 10000 + (time / 100 % 100) / 100.0,
                              zone.back() == 'E' ? -zoneHours : zoneHours,
                              (summer[0] == '-' ? -1 : 1) * (std::stoi(summer.substr(1, 2)) + std::stoi(summer.substr(3, 2)) / 100.0),
                              names.FieldByName("Latitude").AsInteger() / 100.0,
                              names.FieldByName("Longitude").AsInteger() / 100.0});
        }
        // The shipped NAME table must hold exactly four persons.
        ASSERT_EQ(charts.size(), std::size(SampleCharts) + 4);
        for (const BirthData& birth : charts) {
            auto h = Chart(shipped, birth);
            auto interp = Interpretation(shipped, *h);
            TsfRadioGroup buttons(nullptr);
            interp->SetBookButtons(&buttons);
            ScriptedBoxes boxes;
            // Every entry of each analysis type must find at least two books, and building and
            // selecting them must show no box for the chart.
            for (TInterpType type : {itBirthAnalysis, itDynamic, itBoth}) {
                interp->SetInterptype(type);
                for (int i = 0; i < interp->EntryCount(); ++i) {
                    interp->SelectEntry(i);
                    EXPECT_GE(interp->GetEntryBookCount(), 2) << code << " " << birth.name << " " << interp->GetEntryTitle(i);
                }
            }
            EXPECT_TRUE(boxes.shown.empty()) << code << " " << birth.name;
        }
    }
    Shipped english("UK"), danish("DK");
    // Spot-checks one text per language, so a language setting that left both on the same book
    // would fail.
    const std::string marsInLeo = BookText(english, 1, 1, 5, 5), marsILoeven = BookText(danish, 1, 1, 5, 5);
    EXPECT_NE(marsInLeo.find("Mars"), std::string::npos);
    EXPECT_NE(marsInLeo.find("Leo"), std::string::npos);
    EXPECT_NE(marsILoeven.find("Mars"), std::string::npos);
    EXPECT_NE(marsILoeven.find("Løven"), std::string::npos);
}
