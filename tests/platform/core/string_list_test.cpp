/*
 * Checks TStringList and TMemoryStream: splitting text at any line break, loading from a stream
 * position or a file, case-blind IndexOf, errors for bad indexes, the OnChange notice with
 * LastChange and LastChangeIndex, objects that move with their lines, and sorted mode set by
 * SetOrder, where each line goes in by the order and equal lines keep the order they came in. The
 * stream test covers reading, overwriting, clamped positions and resizing.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "exceptions.h"
#include "memory_stream.h"
#include "string_list.h"
#include "temp_dir.h"

namespace {

TEST(StringList, SetTextSplitsAtEveryKindOfLineBreak) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // A trailing break adds no empty line, so "\r\n" is one empty line and "" is none; a lone "\r"
    // breaks like "\n".
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"one\rtwo\r", {"one", "two"}},
        {"one\n\ntwo", {"one", "", "two"}},
        {"\r\n", {""}},
    };
    for (const Case& c : cases) {
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(list.Lines(), c.lines) << c.text;
    }
}

TEST(StringList, LoadsTheStreamFromItsPosition) {
    TMemoryStream stream;
    stream.WriteText("skip\n12=\"Sun\"\r\n13=\"Moon\"");
    // Position 5 skips "skip\n", so loading starts from the first pair.
    stream.SetPosition(5);
    TStringList list;
    list.LoadFromStream(stream);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"12=\"Sun\"", "13=\"Moon\""}));
    // Loading reads to the end of the stream.
    EXPECT_EQ(stream.Position(), stream.Size());
}

TEST(StringList, IndexOfIgnoresCaseAndBadIndexesRaise) {
    TStringList list;
    list.Add("UK=English");
    list.Add("DK=Dansk");
    EXPECT_EQ(list.IndexOf("dk=dansk"), 1);
    // IndexOf matches whole lines only, so a prefix such as "DK" is not found.
    EXPECT_EQ(list.IndexOf("DK"), -1);
    EXPECT_THROW(list.Strings(2), EStringListError);
    EXPECT_THROW(list.Delete(-1), EStringListError);
    list.Insert(2, "SE=Svenska"); // inserting at Count appends
    EXPECT_EQ(list[2], "SE=Svenska");
}

TEST(StringList, EveryChangeFiresOnChange) {
    TStringList list;
    int changes = 0;
    list.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &list);
        ++changes;
    };
    list.Add("a");
    list.SetStrings(0, "b");
    list.Insert(0, "c");
    list.Delete(1);
    TStringList other;
    other.Add("x");
    // Assigning another list counts as one change; with Clear that makes six notices, one per
    // call.
    list = other;
    list.Clear();
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, EachLineKeepsItsObjectWhereverItMoves) {
    TObject sun, moon, mars;
    TStringList list;
    list.AddObject("Sun", &sun);
    list.Add("Venus");
    list.AddObject("Moon", &moon);
    list.Insert(0, "Mars");
    list.SetObjects(0, &mars);
    // Before this delete the list is Mars, Sun, Venus, Moon, so index 2 removes Venus.
    list.Delete(2);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"Mars", "Sun", "Moon"}));
    EXPECT_EQ(list.Objects(0), &mars);
    EXPECT_EQ(list.Objects(1), &sun);
    EXPECT_EQ(list.Objects(2), &moon);
    EXPECT_THROW(list.Objects(3), EStringListError);
    TStringList copy;
    copy = list;
    // The copy holds the same object pointers, not copies of the objects.
    EXPECT_EQ(copy.Objects(2), &moon);
}

TEST(StringList, ASortedListPlacesEveryLineByItsOrder) {
    TObject first, second, late;
    TStringList list;
    list.Add("c");
    list.AddObject("a", &late);
    // By length only, so that equal lines show they keep the order they came in.
    list.SetOrder([](std::string_view a, std::string_view b) { return int(a.size()) - int(b.size()); });
    // By length, "bbb" goes after both one-character lines, at index 2.
    EXPECT_EQ(list.AddObject("bbb", &first), 2);
    EXPECT_EQ(list.AddObject("ddd", &second), 3);
    // "ee" is longer than "c" and "a" but shorter than "bbb", so it goes in at 2.
    EXPECT_EQ(list.Add("ee"), 2);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"c", "a", "ee", "bbb", "ddd"}));
    EXPECT_EQ(list.Objects(1), &late);
    EXPECT_EQ(list.Objects(3), &first);
    EXPECT_EQ(list.Objects(4), &second);
    // In a sorted list, inserting at or replacing a given index is refused, since the place is set
    // by the order.
    EXPECT_THROW(list.Insert(0, "x"), EStringListError);
    EXPECT_THROW(list.SetStrings(0, "x"), EStringListError);
    list.SetText("zzz\ny");
    // SetText on a sorted list orders the new lines: "y" is shorter than "zzz".
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"y", "zzz"}));
    // An empty order ends sorted mode, so Insert at an index is allowed again.
    list.SetOrder({});
    list.Insert(0, "x");
    EXPECT_EQ(list[0], "x");
}

// Swap First and Last Name put 100,000 names into a sorted list one by one, each moving the ones
// after it; all at once they must come out as one by one, equal lines and their objects too.
TEST(StringList, SetLinesGivesTheOrderOfAddingOneByOneInOneChange) {
    // "Berg Anna" appears twice and differs in case from "berg anna", so the lines include exact
    // duplicates and case-blind ties.
    TObject objects[6];
    const std::vector<std::string> lines{"Berg Carl", "alm Eva", "Berg Anna", "berg anna", "Alm Eva", "Berg Anna"};
    const std::vector<TObject*> given{&objects[0], &objects[1], &objects[2], &objects[3], &objects[4], &objects[5]};
    const TStringListOrder noCase = [](std::string_view a, std::string_view b) {
        std::string x(a), y(b);
        for (char& c : x) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : y) c = char(std::tolower(static_cast<unsigned char>(c)));
        return x.compare(y);
    };
    // Both a case-blind order and no order at all; with no order the lines keep the order given.
    for (const TStringListOrder& order : {noCase, TStringListOrder()}) {
        TStringList oneByOne, atOnce;
        oneByOne.SetOrder(order);
        atOnce.SetOrder(order);
        // "gone" must be replaced by SetLines, not kept alongside the new lines.
        atOnce.Add("gone");
        for (std::size_t i = 0; i < lines.size(); ++i)
            oneByOne.AddObject(lines[i], given[i]);
        std::vector<TStringListChange> changes;
        atOnce.OnChange = [&](TObject*) { changes.push_back(atOnce.LastChange()); };
        atOnce.SetLines(lines, given);
        EXPECT_EQ(atOnce.Lines(), oneByOne.Lines());
        for (int i = 0; i < oneByOne.Count(); ++i)
            EXPECT_EQ(atOnce.Objects(i), oneByOne.Objects(i)) << i;
        // The whole load gives a single Reset notice.
        EXPECT_EQ(changes, std::vector<TStringListChange>{TStringListChange::Reset});
    }
    TStringList fewObjects;
    // With fewer objects than lines, the lines past the end get null.
    fewObjects.SetLines({"a", "b"}, {&objects[0]});
    EXPECT_EQ(fewObjects.Objects(0), &objects[0]);
    EXPECT_EQ(fewObjects.Objects(1), nullptr);
}

TEST(StringList, OnChangeTellsWhichLineChangedAndHow) {
    TStringList list;
    list.SetText("b\nd");
    std::vector<std::pair<TStringListChange, int>> seen;
    list.OnChange = [&](TObject*) { seen.emplace_back(list.LastChange(), list.LastChangeIndex()); };
    TObject object;
    list.Add("e");
    list.Insert(0, "a");
    list.SetStrings(1, "B");
    list.SetObjects(3, &object);
    list.Delete(2);
    list.SetOrder([](std::string_view a, std::string_view b) { return a.compare(b); });
    list.AddObject("c", &object);
    list.Clear();
    using C = TStringListChange;
    // Traced: Add "e" to b,d puts it at 2; Insert at 0 shifts e to 3; Delete 2 removes d; SetOrder
    // re-sorts by byte order to B,a,e, a Reset with index -1; "c" then lands at 2, between a and
    // e.
    EXPECT_EQ(seen, (std::vector<std::pair<C, int>>{{C::Added, 2}, {C::Added, 0}, {C::Changed, 1},
                                                    {C::ObjectChanged, 3}, {C::Deleted, 2}, {C::Reset, -1},
                                                    {C::Added, 2}, {C::Reset, -1}}));
}

TEST(StringList, LoadFromFileReadsTheLinesAndAMissingFileRaises) {
    TempDir dir;
    const std::string path = (dir / "KIV_UK.TXT").string();
    std::ofstream(path) << "1=\"One\"\r\n2=\"Two\"\r\n";
    TStringList list;
    list.LoadFromFile(path);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"1=\"One\"", "2=\"Two\""}));
    // A missing file raises EFOpenError.
    EXPECT_THROW(list.LoadFromFile((dir / "missing.txt").string()), EFOpenError);
}

TEST(MemoryStream, ReadsWhatWasWrittenAndOverwritesInPlace) {
    TMemoryStream stream;
    stream.WriteText("abcdef");
    stream.SetPosition(2);
    stream.WriteText("XY");
    // Writing at position 2 overwrites two bytes in place and moves the position to 4.
    EXPECT_EQ(stream.View(), "abXYef");
    EXPECT_EQ(stream.Position(), 4);

    char buffer[8] = {};
    stream.SetPosition(3);
    // From position 3 of 6 only 3 bytes remain, so a read of 8 returns 3.
    EXPECT_EQ(stream.Read(buffer, 8), 3); // only what is left
    EXPECT_EQ(std::string(buffer), "Yef");
    EXPECT_EQ(stream.Read(buffer, 8), 0);

    stream.SetPosition(99);
    // A position past the end is clamped to the size, 6.
    EXPECT_EQ(stream.Position(), 6);
    stream.SetSize(2);
    // Shrinking below the position moves the position back to the new size.
    EXPECT_EQ(stream.Position(), 2);
    EXPECT_EQ(stream.View(), "ab");
    stream.Clear();
    EXPECT_EQ(stream.Size(), 0);
}

} // namespace
