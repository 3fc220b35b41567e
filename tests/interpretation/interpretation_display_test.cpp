/*
 * Tests TInterpretation as it drives a set of window controls: two combo boxes for main and
 * sub-titles, a book radio group, a key-word label, a text memo and three analysis radio buttons.
 * InterpForm builds these on a plain form over a computed sample chart and hands each one to the
 * interpretation. From then on the interpretation fills them whenever the analysis type, a title,
 * a book or a stepping call changes the shown entry. Selections it reports through OnSelection are
 * collected, so tests can check which actions announce one. An entry's main title Ix counts from
 * 1, while the combo box counts from 0, so title m is item m - 1.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "beep.h"
#include "beep_counter.h"
#include "control_pixels.h"
#include "expect_raise.h"
#include "forms.h"
#include "interpretation_fixture.h"
#include "interpretation_titles.h"
#include "list_controls.h"
#include "radio_group.h"
#include "text_controls.h"

namespace {

using Selection = std::pair<TSelectType, int>;

// Point numbers of the two nodes, compared with transit targets and aspect ends.
constexpr int North = ChartPoint::NorthNode, South = ChartPoint::SouthNode;

// The entries listed under main title m, in table order.
std::vector<int> EntriesOf(const TInterpretation& interp, int m) {
    std::vector<int> entries;
    for (int i = 0; i < interp.EntryCount(); ++i)
        if (interp.Entry(i).Ix == m) entries.push_back(i);
    return entries;
}

// The window's controls on a plain form, wired to an interpretation of a shipped chart.
class InterpForm {
public:
    // everyOrb -1 keeps the chart's own orbs; SelectionsTellWhatTheEntryPointsAt passes 15 to get
    // wider aspects. Members are built in declaration order, and interp comes last, so it is
    // destroyed before the form, controls and chart it points at.
    explicit InterpForm(const char* code = "UK", const BirthData& birthData = SampleCharts[0], int everyOrb = -1)
        : shipped(code), chart(Chart(shipped, birthData, everyOrb)), interp(Interpretation(shipped, *chart)) {
        form.SetBounds(0, 0, 560, 420);
        // Each control is created with the form and made its child by Place; the raw pointers stay
        // valid while form lives.
        birth = Place(new TsfRadio(&form), 4, 4, 200, 20);
        period = Place(new TsfRadio(&form), 210, 4, 250, 20);
        both = Place(new TsfRadio(&form), 465, 4, 90, 20);
        main = Place(new TComboBox(&form), 4, 30, 300, 24);
        sub = Place(new TComboBox(&form), 4, 58, 300, 24);
        for (TComboBox* box : {main, sub}) box->SetStyle(csDropDownList);
        // The colours change only how the form looks, which the screenshots show.
        TFont red = main->Font(), green = sub->Font();
        red.Color = clRed;
        green.Color = clGreen;
        main->SetFont(red);
        sub->SetFont(green);
        keyWords = Place(new TLabel(&form), 4, 88, 550, 18);
        books = Place(new TsfRadioGroup(&form), 4, 110, 550, 40);
        books->SetColumns(4);
        memo = Place(new TMemo(&form), 4, 156, 550, 258);
        memo->SetWordWrap(true);
        // The interpretation keeps these controls and writes to them from here on. No analysis
        // type is set yet, so every test calls SetInterptype before expecting content.
        interp->SetMainTitleBox(main);
        interp->SetSubTitleBox(sub);
        interp->SetBookButtons(books);
        interp->SetAttitudeLabel(keyWords);
        interp->SetInterpMemo(memo);
        interp->SetBirthButton(birth);
        interp->SetPeriodButton(period);
        interp->SetBothButton(both);
        // Records every selection in order; ChooseEntry slices off what one choice raised.
        interp->OnSelection = [this](TObject*, TSelectType type, int ref) { selections.emplace_back(type, ref); };
    }

    // What the user does.
    void ChooseMain(int item) {
        // The change handler is called by hand after setting the index, as a user's pick would
        // trigger it.
        main->SetItemIndex(item);
        main->OnChange(main);
    }
    void ChooseSub(int item) {
        sub->SetItemIndex(item);
        sub->OnChange(sub);
    }
    // Checking a button fires the group's change. item counts from 0 while books count from 1, so
    // ChooseBook(2) shows book 3.
    void ChooseBook(int item) { books->Buttons(item)->SetChecked(true); }
    // Chooses entry i, its main title first; answers what the choice of the sub-title raised.
    std::vector<Selection> ChooseEntry(int i) {
        // Choosing the main title refills the sub-title box and may itself raise selections, so
        // the count is taken after it. Only what the sub-title choice raised is returned.
        const int m = interp->Entry(i).Ix;
        ChooseMain(m - 1);
        const std::size_t before = selections.size();
        const std::vector<int> under = EntriesOf(*interp, m);
        // The sub-title item is the entry's position among its title's entries, in table order.
        ChooseSub(int(std::ranges::find(under, i) - under.begin()));
        return {selections.begin() + std::ptrdiff_t(before), selections.end()};
    }

    std::vector<std::string> Items(const TComboBox* box) const { return box->Items().Lines(); }
    std::vector<std::string> BookCaptions() const { return books->Items().Lines(); }
    // The entry shown in the sub-title box; -1 when none.
    int ShownEntry() const {
        // Each sub-title item carries a TInterpEntry holding its entry index, which is read back
        // here.
        const int n = sub->ItemIndex();
        return n < 0 ? -1 : dynamic_cast<const TInterpEntry*>(sub->Items().Objects(n))->EntryIndex;
    }
    // The memo's lines as the text of book n of entry i would fill them.
    std::vector<std::string> TextLines(int i, int book) {
        // Writes the entry's text for the book into a stream and loads it back as lines, for
        // comparison with the memo's lines.
        std::string title, dates;
        int transitNo = 0;
        TMemoryStream stream;
        interp->AssembleEntryText(i, book, title, dates, transitNo, true, true, false, &stream);
        TStringList lines;
        lines.LoadFromStream(stream);
        return lines.Lines();
    }
    std::string KeyWordsOf(int i, int book) {
        std::string keyWords;
        TMemoryStream text;
        const TInterpEntry& e = interp->Entry(i);
        // Asks the shipped data directly, with two-digit codes, for the key words the label should
        // show.
        shipped.data.GetChapter(nullptr, TwoDigitText(book), TwoDigitText(e.ChapCode), TwoDigitText(e.Code3),
                                TwoDigitText(e.Code4), keyWords, text);
        return keyWords;
    }

    Shipped shipped;
    std::unique_ptr<THoroscope> chart;
    TForm form{nullptr};
    TsfRadio* birth;
    TsfRadio* period;
    TsfRadio* both;
    TComboBox* main;
    TComboBox* sub;
    TLabel* keyWords;
    TsfRadioGroup* books;
    TMemo* memo;
    std::unique_ptr<TInterpretation> interp;
    std::vector<Selection> selections;

private:
    template <class Control>
    Control* Place(Control* control, int left, int top, int width, int height) {
        // Parents the control to the form and sets its bounds; the control is returned for
        // assignment to its member.
        control->SetParent(&form);
        control->SetBounds(left, top, width, height);
        return control;
    }
};

std::vector<std::string> TitlesOf(const TInterpretation& interp, const std::vector<int>& entries) {
    std::vector<std::string> titles;
    for (int i : entries) titles.push_back(interp.GetEntryTitle(i));
    return titles;
}

// The index of the first entry that match accepts, or -1; callers assert it is not negative before
// using it.
int FirstEntry(const TInterpretation& interp, auto match) {
    for (int i = 0; i < interp.EntryCount(); ++i)
        if (match(interp.Entry(i))) return i;
    return -1;
}

// A main title of the table without entries; 0 when every one has some.
int EmptyMainTitle(const InterpForm& f) {
    // Main titles are numbered from 1 up to the number of items in the main box.
    for (int m = 1; m <= f.main->Items().Count(); ++m)
        if (EntriesOf(*f.interp, m).empty()) return m;
    return 0;
}


} // namespace

TEST(InterpretationDisplay, BirthAnalysisShowsTitlesBooksAndText) {
    // The birth analysis lists tokens 150 to 165 as its 16 main titles and opens on item 0,
    // raising no selection.
    InterpForm f;
    f.interp->SetInterptype(itBirthAnalysis);
    std::vector<std::string> mainTitles;
    for (int token = 150; token <= 165; ++token) mainTitles.push_back(f.shipped.language.GetToken(token));
    EXPECT_EQ(f.Items(f.main), mainTitles);
    EXPECT_EQ(f.main->ItemIndex(), 0);
    EXPECT_TRUE(f.birth->Checked());
    EXPECT_TRUE(f.selections.empty()) << "the rebuild chooses its first entry silently";

    // Item 1 is title 2, the Sun. Its sub-titles are its entries, it shows the first of them (the
    // Sun in its sign, chapter 1), and book 1 comes up.
    f.ChooseMain(1);
    ASSERT_EQ(f.main->Text(), "The Sun");
    const std::vector<int> sun = EntriesOf(*f.interp, 2);
    EXPECT_EQ(f.Items(f.sub), TitlesOf(*f.interp, sun));
    const int sunInSign = sun.front();
    ASSERT_EQ(f.interp->Entry(sunInSign).ChapCode, 1);
    EXPECT_EQ(f.ShownEntry(), sunInSign);
    EXPECT_EQ(f.BookCaptions(), (std::vector<std::string>{"Professional", "Personal", "Psychological"}));
    EXPECT_EQ(f.books->ItemIndex(), 0);
    EXPECT_EQ(f.memo->Lines().Lines(), f.TextLines(sunInSign, 1));
    EXPECT_FALSE(f.memo->Text().empty());
    EXPECT_EQ(f.keyWords->Caption(), f.KeyWordsOf(sunInSign, 1));
    EXPECT_FALSE(f.keyWords->Caption().empty());

    // Item 2 is the third book, so text and key words now come from book 3.
    f.ChooseBook(2);
    EXPECT_EQ(f.memo->Lines().Lines(), f.TextLines(sunInSign, 3));
    EXPECT_EQ(f.keyWords->Caption(), f.KeyWordsOf(sunInSign, 3));
}

// A person looks at these: the form after choosing an aspect, in English and Danish.
TEST(InterpretationDisplay, GrabOfAnAspectEntry) {
    // One PNG per language is saved in the working directory; the test fails only if grabbing or
    // saving fails.
    for (const char* code : {"UK", "DK"}) {
        InterpForm f(code);
        f.interp->SetInterptype(itBirthAnalysis);
        f.form.Show();
        const std::vector<int> sun = EntriesOf(*f.interp, 2);
        const auto aspect = std::ranges::find_if(sun, [&](int i) { return f.interp->Entry(i).Aspect > 0; });
        ASSERT_NE(aspect, sun.end());
        f.ChooseEntry(*aspect);
        EXPECT_EQ(f.sub->Text(), f.interp->GetEntryTitle(*aspect));
        EXPECT_EQ(f.books->ButtonCount(), 3);
        const QImage shot = Shown(f.form);
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(QString("interpretation_aspect_%1.png").arg(code)));
    }
}

TEST(InterpretationDisplay, SteppingCrossesMainTitles) {
    InterpForm f;
    f.interp->SetInterptype(itBirthAnalysis);
    const std::vector<int> sun = EntriesOf(*f.interp, 2), moon = EntriesOf(*f.interp, 3);
    // Stepping past the last sub-title of title 2 crosses to the first entry of title 3, and
    // stepping back returns to the last entry of title 2.
    f.ChooseMain(1);
    f.ChooseSub(int(sun.size()) - 1);
    f.interp->Next();
    EXPECT_EQ(f.main->ItemIndex(), 2);
    EXPECT_EQ(f.ShownEntry(), moon.front());
    f.interp->Previous();
    EXPECT_EQ(f.main->ItemIndex(), 1);
    EXPECT_EQ(f.ShownEntry(), sun.back());
    EXPECT_EQ(f.memo->Lines().Lines(), f.TextLines(sun.back(), 1));

    f.interp->Last();
    // Item 15 is title 16, the last title of the birth analysis.
    EXPECT_EQ(f.main->ItemIndex(), 15);
    EXPECT_EQ(f.ShownEntry(), EntriesOf(*f.interp, 16).back());
    f.interp->Next();
    EXPECT_EQ(f.ShownEntry(), EntriesOf(*f.interp, 16).back()) << "the last entry of all stays";
    // First and Last jump to the ends of the whole table; stepping beyond either end keeps the
    // entry.
    f.interp->First();
    EXPECT_EQ(f.main->ItemIndex(), 0);
    EXPECT_EQ(f.ShownEntry(), 0);
    f.interp->Previous();
    EXPECT_EQ(f.ShownEntry(), 0) << "the first entry of all stays";
}

// Was: each analysis opened on its first main title, Last asked for a title past those the table
// fills, and stepping or choosing a title without entries left the text shown before under it.
TEST(InterpretationDisplay, MainTitlesWithoutEntries) {
    // A dynamic table with a title without entries between two that have some.
    std::unique_ptr<InterpForm> chosen;
    // filled lists the titles that have entries, in rising order. empty becomes the first title
    // that lies between two filled ones.
    std::vector<int> filled;
    int empty = 0;
    // Every sample chart is tried with both table kinds until one shows such a gap; the matching
    // form is kept and the search stops.
    for (const BirthData& birth : SampleCharts) {
        for (bool hardCopy : {false, true}) {
            auto form = std::make_unique<InterpForm>("UK", birth);
            form->interp->HardCopy = hardCopy;
            form->interp->SetInterptype(itDynamic);
            filled.clear();
            for (int m = 1; m <= form->main->Items().Count(); ++m)
                if (!EntriesOf(*form->interp, m).empty()) filled.push_back(m);
            // n starts at 1 so that each title can be compared with the one before; the loop also
            // stops once empty is set.
            for (std::size_t n = 1; n < filled.size() && empty == 0; ++n)
                if (filled[n] > filled[n - 1] + 1) empty = filled[n - 1] + 1;
            if (empty > 0) {
                chosen = std::move(form);
                break;
            }
        }
        if (chosen) break;
    }
    ASSERT_TRUE(chosen) << "a sample chart has a dynamic title without transits";
    InterpForm& f = *chosen;
    // empty is not in filled, so lower_bound finds the first filled title above it and the one
    // before that lies below. With filled {1, 2, 4} and empty 3, after is 4 and before is 2.
    const int before = *std::prev(std::ranges::lower_bound(filled, empty));
    const int after = *std::ranges::lower_bound(filled, empty);

    // The analysis opens on its first filled title rather than on item 0.
    EXPECT_EQ(f.ShownEntry(), EntriesOf(*f.interp, filled.front()).front());
    EXPECT_EQ(f.main->ItemIndex(), filled.front() - 1);
    EXPECT_FALSE(f.memo->Text().empty());
    f.interp->Last();
    EXPECT_EQ(f.ShownEntry(), EntriesOf(*f.interp, filled.back()).back());
    EXPECT_FALSE(f.memo->Text().empty());

    // Stepping passes the title without entries.
    f.ChooseEntry(EntriesOf(*f.interp, after).front());
    // Previous from after's first entry skips the empty title to before's last entry; Next comes
    // back the same way.
    f.interp->Previous();
    EXPECT_EQ(f.ShownEntry(), EntriesOf(*f.interp, before).back());
    f.interp->Next();
    EXPECT_EQ(f.ShownEntry(), EntriesOf(*f.interp, after).front());

    // Choosing it leaves neither the key word nor the text of the entry before.
    ASSERT_FALSE(f.keyWords->Caption().empty());
    f.selections.clear();
    // The empty title empties the sub-title box, the label and the memo, leaves no main item
    // chosen, and reports one stUnknown selection with -1.
    f.ChooseMain(empty - 1);
    EXPECT_EQ(f.sub->Items().Count(), 0);
    EXPECT_EQ(f.main->ItemIndex(), -1);
    EXPECT_EQ(f.memo->Text(), "");
    EXPECT_EQ(f.keyWords->Caption(), "");
    EXPECT_EQ(f.selections, (std::vector<Selection>{{stUnknown, -1}}));
    // Next from this cleared state goes to the first entry after the gap.
    f.interp->Next();
    EXPECT_EQ(f.ShownEntry(), EntriesOf(*f.interp, after).front());

    // The hard-copy birth table lists titles 13 to 16 but fills only 1 to 12.
    InterpForm hardCopy;
    // The hard-copy birth table has 16 titles in its box but no entries under title 13.
    hardCopy.interp->HardCopy = true;
    hardCopy.interp->SetInterptype(itBirthAnalysis);
    ASSERT_EQ(hardCopy.main->Items().Count(), 16);
    ASSERT_TRUE(EntriesOf(*hardCopy.interp, 13).empty());
    hardCopy.interp->Last();
    // Last stops on item 11, title 12, the last title with entries.
    EXPECT_EQ(hardCopy.main->ItemIndex(), 11);
    EXPECT_EQ(hardCopy.ShownEntry(), EntriesOf(*hardCopy.interp, 12).back());
    EXPECT_FALSE(hardCopy.memo->Text().empty());
    hardCopy.interp->Next();
    EXPECT_EQ(hardCopy.ShownEntry(), EntriesOf(*hardCopy.interp, 12).back()) << "the last entry of all stays";
}

// Was: the radio group clamps its index to its buttons, so a choice of the second book was lost on
// an entry with one book.
TEST(InterpretationDisplay, ChosenBookSurvivesAnEntryWithFewerBooks) {
    InterpForm f;
    // The Sun's house text comes in one book only.
    f.interp->OnGetBooks = [&f](TObject* sender, const TKivCode& chapter, const TKivCode& code3,
                                const TKivCode& code4, int& count, std::span<std::uint8_t> books) {
        // The shipped books are passed through, except that chapter 03 with code3 01 gets a count
        // of 1 and its second slot cleared.
        f.shipped.data.GetBooks(sender, chapter, code3, code4, count, books);
        if (chapter == "03" && code3 == "01") {
            count = 1;
            books[1] = 0;
        }
    };
    f.interp->SetInterptype(itBirthAnalysis);
    f.ChooseMain(1);
    const std::vector<int> sun = EntriesOf(*f.interp, 2);
    ASSERT_GE(sun.size(), 3u);
    ASSERT_EQ(f.interp->Entry(sun[1]).ChapCode, 3);
    // The Sun's entries run sign, then house, then its first aspect, so Next goes from three books
    // to one and back.
    ASSERT_EQ(f.interp->Entry(sun[2]).ChapCode, 5) << "the Sun's first aspect follows its house";
    // Item 1 is the second book.
    f.ChooseBook(1);
    EXPECT_EQ(f.memo->Lines().Lines(), f.TextLines(sun[0], 2));

    // On the one-book entry the group has one button at index 0, while the interpretation keeps
    // the earlier choice.
    f.interp->Next();
    EXPECT_EQ(f.BookCaptions(), std::vector<std::string>{"Professional"});
    EXPECT_EQ(f.books->ItemIndex(), 0);
    EXPECT_EQ(f.memo->Lines().Lines(), f.TextLines(sun[1], 1));

    // Back on a three-book entry, item 1 and book 2 return.
    f.interp->Next();
    EXPECT_EQ(f.BookCaptions(), (std::vector<std::string>{"Professional", "Personal", "Psychological"}));
    EXPECT_EQ(f.books->ItemIndex(), 1);
    EXPECT_EQ(f.memo->Lines().Lines(), f.TextLines(sun[2], 2));
}

TEST(InterpretationDisplay, SelectionsTellWhatTheEntryPointsAt) {
    // Wide orbs give the Sun and the Moon an aspect.
    InterpForm f("UK", SampleCharts[0], 15);
    // Entry 0 stands for the ascendant in this table.
    f.interp->SetInterptype(itBirthAnalysis);
    const TInterpretation& t = *f.interp;
    const int sunMoon = FirstEntry(t, [](const TInterpEntry& e) { return e.ChapCode == 5 && e.Code3 == 1 && e.Code4 == 2; });
    ASSERT_GE(sunMoon, 0);
    const int sunInSign = FirstEntry(t, [](const TInterpEntry& e) { return e.Ix == 2 && e.ChapCode == 1; });
    const int sunInHouse = FirstEntry(t, [](const TInterpEntry& e) { return e.Ix == 2 && e.ChapCode == 3; });
    const int cusp = FirstEntry(t, [](const TInterpEntry& e) { return e.Ix == 13 && e.Code3 == 5; });
    const int planet = FirstEntry(t, [](const TInterpEntry& e) { return e.Ix == 14 && e.Code4 == 4; });
    const int sign = FirstEntry(t, [](const TInterpEntry& e) { return e.Ix == 15 && e.Code4 == 7; });
    const int house = FirstEntry(t, [](const TInterpEntry& e) { return e.Ix == 16 && e.Code4 == 9; });
    const int ascendant = 0;
    const TInterpEntry& s = t.Entry(sunInSign);
    const TInterpEntry& c = t.Entry(cusp);
    struct Case {
        int entry;
        Selection expected;
    };
    // A ref packs code3 * 256 + code4. Planets in signs and houses use code3 1, giving 256 +
    // code4; the cusp entry with code3 5 and code4 3 gives 1283. Planets, signs and houses alone
    // report their own number.
    const Case cases[] = {
        {sunMoon, {stAspect, t.Entry(sunMoon).Aspect}},
        {sunInSign, {stPlanetInSign, 256 + s.Code4}},
        {sunInHouse, {stPlanetInHouse, 256 + t.Entry(sunInHouse).Code4}},
        {ascendant, {stCuspInSign, 256 + t.Entry(ascendant).Code4}},
        {cusp, {stCuspInSign, 5 * 256 + c.Code4}},
        {planet, {stPlanet, 4}},
        {sign, {stSign, 7}},
        {house, {stHouse, 9}},
    };
    for (const Case& k : cases) {
        ASSERT_GE(k.entry, 0);
        EXPECT_EQ(f.ChooseEntry(k.entry), std::vector<Selection>{k.expected}) << t.GetEntryTitle(k.entry);
    }
    f.selections.clear();
    // A book click repeats the last entry's selection, here stHouse 9.
    f.ChooseBook(1);
    EXPECT_EQ(f.selections, (std::vector<Selection>{{stHouse, 9}})) << "a book button tells it again";

    // Stepping tells; the selections by codes do not.
    f.selections.clear();
    // Each of the four stepping calls reports one selection.
    f.interp->First();
    f.interp->Next();
    f.interp->Last();
    f.interp->Previous();
    EXPECT_EQ(f.selections.size(), 4u);
    f.selections.clear();
    // Select calls by codes change the shown entry but report nothing through OnSelection.
    f.interp->SelectPlanetInSign(1, s.Code4);
    f.interp->SelectAspect(t.Entry(sunMoon).Aspect);
    f.interp->SelectHouse(3);
    EXPECT_TRUE(f.selections.empty());

    f.interp->SetInterptype(itDynamic);
    const int transit = FirstEntry(t, [](const TInterpEntry& e) { return e.ChapCode == 8 || e.ChapCode == 9; });
    const int period = FirstEntry(t, [](const TInterpEntry& e) { return e.ChapCode == 4; });
    ASSERT_GE(transit, 0);
    ASSERT_GE(period, 0);
    // A transit entry reports its transit number, held in Aspect; a period entry of chapter 4
    // reports stUnknown with -1.
    for (const Case& k : {Case{transit, {stTransit, t.Entry(transit).Aspect}}, Case{period, {stUnknown, -1}}})
        EXPECT_EQ(f.ChooseEntry(k.entry), std::vector<Selection>{k.expected}) << t.GetEntryTitle(k.entry);
    // No table of the dynamic analysis holds another chapter.
    f.interp->AddEntry("stray", 1, 5, 1, 2, 1);
    // Filling another title and then title 1 rebuilds the sub-title box, whose last item is
    // signalled next.
    f.interp->FillSubTitles(2);
    f.interp->FillSubTitles(1);
    EXPECT_TRUE(Raises<Exception>([&] { f.interp->SignalSelection(f.sub->Items().Count() - 1); },
                                  "SignalSelection error!"));

    // In the both and synastry views, neither a title choice nor stepping reports a selection.
    for (TInterpType quiet : {itBoth, itSynastry}) {
        f.interp->SetInterptype(quiet);
        f.selections.clear();
        f.ChooseMain(0);
        f.interp->Next();
        EXPECT_TRUE(f.selections.empty()) << quiet;
    }
}

TEST(InterpretationDisplay, ChangeEventsWhileBusyDoNothing) {
    InterpForm f;
    f.interp->SetInterptype(itBirthAnalysis);
    bool tried = false;
    // The shipped handler is kept and called afterwards, so the books still come from the data.
    const TGetBooksEvent books = f.interp->OnGetBooks;
    // The rebuild fetches the books of its first entry while it is busy.
    f.interp->OnGetBooks = [&](TObject* sender, const TKivCode& chapter, const TKivCode& code3, const TKivCode& code4,
                               int& count, std::span<std::uint8_t> list) {
        // Only the first call made while Busy tries a user choice. The rebuild must ignore it, end
        // on title 1 with entry 0 and book 1, report nothing, and clear Busy.
        if (f.interp->Busy() && !tried) {
            tried = true;
            f.ChooseMain(4);
            f.ChooseSub(1);
        }
        books(sender, chapter, code3, code4, count, list);
    };
    f.interp->SetInterptype(itBirthAnalysis);
    ASSERT_TRUE(tried);
    EXPECT_EQ(f.interp->CurrentMainTitle(), 1);
    EXPECT_EQ(f.memo->Lines().Lines(), f.TextLines(0, 1));
    EXPECT_TRUE(f.selections.empty());
    EXPECT_FALSE(f.interp->Busy());
}

TEST(InterpretationDisplay, SelectionsByCodes) {
    InterpForm f;
    f.interp->SetInterptype(itDynamic);
    const TInterpretation& t = *f.interp;
    // The sign from the Sun's longitude in radians: 6 / pi turns radians into 30-degree signs. For
    // example, 1.0 rad gives int(1.91) = 1, and 1 % 12 + 1 = sign 2.
    const int sunSign = int(f.chart->GetPlanetRad(1) * 6 / 3.14159265358979323846) % 12 + 1;

    // A planet in a sign chosen from the dynamic analysis switches to the birth analysis and
    // checks its button.
    f.interp->SelectPlanetInSign(1, sunSign);
    EXPECT_EQ(t.Interptype(), itBirthAnalysis);
    EXPECT_TRUE(f.birth->Checked());
    const int sunInSign = FindEntry(t, 1, 1, sunSign);
    EXPECT_EQ(f.ShownEntry(), sunInSign);
    EXPECT_EQ(f.main->ItemIndex(), t.Entry(sunInSign).Ix - 1) << "under the ascendant when the Sun rules it";
    EXPECT_EQ(f.memo->Lines().Lines(), f.TextLines(sunInSign, 1));

    // Signs 0 and 13 lie outside 1..12 and leave the shown entry unchanged.
    for (int badSign : {0, 13}) {
        f.interp->SelectPlanetInSign(2, badSign);
        EXPECT_EQ(f.ShownEntry(), sunInSign) << badSign;
    }
    f.interp->SelectHouse(7);
    EXPECT_EQ(f.ShownEntry(), FindEntry(t, 14, 1, 7));

    int a = 0, b = 0, step = 0;
    double deviation = 0;
    // GetAspect answers false past the last aspect, which ends the loop; each aspect k shows the
    // first entry whose Aspect is k.
    for (int k = 1; f.chart->GetAspect(k, a, b, step, deviation); ++k) {
        f.interp->SelectAspect(k);
        EXPECT_EQ(f.ShownEntry(), FirstEntry(t, [k](const TInterpEntry& e) { return e.Aspect == k; })) << k;
    }

    // Transits: the natal point of the first entry.
    int planet = 0, target = 0, start = 0, end = 0;
    for (int k = 1; f.chart->GetTransit(k, planet, step, target, start, end); ++k) {
        // SelectTransit stays in the dynamic analysis. It answers the natal point (Code4) of the
        // first transit entry of k, or -1 when k has none.
        const int answer = f.interp->SelectTransit(k);
        EXPECT_EQ(t.Interptype(), itDynamic);
        const int i = FirstEntry(t, [k](const TInterpEntry& e) { return e.ChapCode >= 8 && e.Aspect == k; });
        EXPECT_EQ(answer, i < 0 ? -1 : t.Entry(i).Code4) << k;
        if (i >= 0) EXPECT_EQ(f.ShownEntry(), i) << k;
    }
    EXPECT_EQ(f.interp->SelectTransit(0), -1);
    EXPECT_EQ(f.interp->SelectTransit(1000), -1) << "no transit, and the period entries of Aspect 0 are never found";
}

// A transit to cusp 2 has no entry. Was: selecting it left the dynamic analysis in place of the
// analysis and the entry shown before.
TEST(InterpretationDisplay, TransitsWithoutEntries) {
    // Targets are read as the variables name them: 102 for cusp 2, 12 for the South Node.
    bool toCusp2 = false, toSouthNode = false;
    for (const BirthData& birth : SampleCharts) {
        InterpForm f("UK", birth);
        f.interp->SetInterptype(itBirthAnalysis);
        // Next puts the display on the second entry before the transits are tried.
        f.interp->Next();
        int planet = 0, step = 0, target = 0, start = 0, end = 0;
        int cusp2 = 0, southNode = 0;
        for (int k = 1; f.chart->GetTransit(k, planet, step, target, start, end); ++k) {
            if (target == 102) cusp2 = k;
            if (target == 12) southNode = k;
        }
        if (cusp2 > 0) {
            toCusp2 = true;
            const int shown = f.ShownEntry();
            const std::string text = f.memo->Text();
            // The cusp-2 transit answers -1 and keeps the analysis, the entry and the memo text as
            // they were.
            EXPECT_EQ(f.interp->SelectTransit(cusp2), -1) << birth.name;
            EXPECT_EQ(f.interp->Interptype(), itBirthAnalysis) << birth.name;
            EXPECT_EQ(f.ShownEntry(), shown) << birth.name;
            EXPECT_EQ(f.memo->Text(), text) << birth.name;
        }
        if (southNode > 0) {
            toSouthNode = true;
            EXPECT_EQ(f.interp->SelectTransit(southNode), 12) << birth.name << ": a table of its own entries";
        }
    }
    EXPECT_TRUE(toCusp2 && toSouthNode) << "the sample charts have both kinds";
}

// Was: the hard-copy table has no entries of the South Node, so its aspects and positions found
// nothing and its transits showed the analysis's first transit.
TEST(InterpretationDisplay, TheSouthNodeShowsTheNorthNodesEntryThatNamesIt) {
    struct Case {
        std::string what;
        std::function<bool(TInterpretation&)> select;
        // Whether an entry stands for the South Node's, being the North Node's that names it.
        std::function<bool(const TInterpEntry&)> standsFor;
        TInterpType type;
    };
    // Per kind of case, found counts selections that succeeded and missed those that did not.
    std::map<std::string, int> found, missed;
    for (const BirthData& birth : SampleCharts) {
        InterpForm f("UK", birth);
        f.interp->HardCopy = true;
        const THoroscope& h = *f.chart;
        std::vector<Case> cases;
        int planet = 0, step = 0, target = 0, start = 0, end = 0;
        for (int k = 1; h.GetTransit(k, planet, step, target, start, end); ++k) {
            // Only transits to the South Node. Each must show a chapter 8 entry of the same planet
            // to the North Node, with the complementary step and the same period.
            if (target != South) continue;
            cases.push_back({"transit", [k](TInterpretation& t) { return t.SelectTransit(k) == North; },
                             [&h, planet, step, start, end](const TInterpEntry& e) {
                                 int p = 0, s = 0, n = 0, from = 0, to = 0;
                                 return e.ChapCode == 8 && h.GetTransit(e.Aspect, p, s, n, from, to) && p == planet &&
                                        n == North && s == ComplementaryStep(step) && from == start && to == end;
                             },
                             itDynamic});
        }
        int a = 0, b = 0;
        double deviation = 0;
        for (int k = 1; h.GetAspect(k, a, b, step, deviation); ++k) {
            // other is the aspect's far end. Aspects that do not touch the South Node, or that
            // join the two nodes, are skipped.
            const int other = a == South ? b : a;
            if ((a != South && b != South) || other == North) continue;
            cases.push_back({"aspect", [k](TInterpretation& t) { return t.SelectAspect(k); },
                             [&h, other, step](const TInterpEntry& e) {
                                 int c = 0, d = 0, s = 0;
                                 double deviation = 0;
                                 // An aspect entry stands for the South Node's when it joins the
                                 // far end and the North Node, ends in ascending order, with the
                                 // complementary step.
                                 return e.Aspect > 0 && e.ChapCode >= 5 && h.GetAspect(e.Aspect, c, d, s, deviation) &&
                                        c == std::min(other, North) && d == std::max(other, North) &&
                                        s == ComplementaryStep(step);
                             },
                             itBirthAnalysis});
        }
        // GetPlanetSign counts signs from 0, hence the + 1; the house is used as returned.
        const int sign = h.GetPlanetSign(plSouthNode) + 1, house = h.GetPlanetHouse(plSouthNode);
        // The North Node's entry of the opposite sign or house; none for a sign or house it is not in.
        const auto position = [](bool held, int chapter, int code4) {
            // held is false for every sign and house but the node's own, so those cases accept no
            // entry.
            return [=](const TInterpEntry& e) { return held && e.ChapCode == chapter && e.Code3 == North && e.Code4 == code4; };
        };
        // All twelve signs and houses are tried. Only the South Node's own sign and house have a
        // standing-for entry, the North Node's in the opposite sign or house.
        for (int n = 1; n <= 12; ++n) {
            cases.push_back({n == sign ? "sign" : "another sign",
                             [n](TInterpretation& t) { return t.SelectPlanetInSign(South, n); },
                             position(n == sign, 1, OppositeSign(n)), itBirthAnalysis});
            cases.push_back({n == house ? "house" : "another house",
                             [n](TInterpretation& t) { return t.SelectPlanetInHouse(South, n); },
                             position(n == house, 3, OppositeHouse(n)), itBirthAnalysis});
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(birth.name) + ", " + c.what);
            // From the other analysis, on an entry that does not stand for the South Node's.
            f.interp->SetInterptype(c.type == itDynamic ? itBirthAnalysis : itDynamic);
            f.interp->Next();
            const TInterpType before = f.interp->Interptype();
            const int shown = f.ShownEntry();
            const std::string text = f.memo->Text();
            if (c.select(*f.interp)) {
                ++found[c.what];
                EXPECT_EQ(f.interp->Interptype(), c.type);
                ASSERT_GE(f.ShownEntry(), 0);
                EXPECT_TRUE(c.standsFor(f.interp->Entry(f.ShownEntry()))) << f.interp->GetEntryTitle(f.ShownEntry());
                const std::string named = f.interp->GetEntryTitle(f.ShownEntry()) + f.memo->Text();
                EXPECT_NE(named.find("South Node"), std::string::npos) << "the entry names it";
                EXPECT_EQ(f.memo->Lines().Lines(), f.TextLines(f.ShownEntry(), f.interp->GetEntryBook(1)));
            } else {
                ++missed[c.what];
                EXPECT_EQ(f.interp->Interptype(), before);
                EXPECT_EQ(f.ShownEntry(), shown);
                EXPECT_EQ(f.memo->Text(), text);
                // On a miss, no entry of the target analysis may stand for the South Node's
                // either.
                f.interp->SetInterptype(c.type);
                for (int i = 0; i < f.interp->EntryCount(); ++i)
                    EXPECT_FALSE(c.standsFor(f.interp->Entry(i))) << f.interp->GetEntryTitle(i);
            }
        }
    }
    for (const char* kind : {"transit", "aspect", "sign", "house"}) EXPECT_GT(found[kind], 0) << kind;
    EXPECT_GT(missed["aspect"], 0) << "a South Node aspect whose North Node aspect lies beyond its orb";
    // The node's own sign and house are always found, while some other sign is always missed.
    EXPECT_EQ(missed["sign"] + missed["house"], 0);
    EXPECT_GT(missed["another sign"], 0);
}

// Was: the period was found by its house and first day alone, so Jupiter's stay that begins with
// Saturn's in the same house showed Saturn's.
TEST(InterpretationDisplay, PeriodsOfSaturnAndJupiterFromTheSameDay) {
    InterpForm f;
    int fromYear = 0;
    THouseStory saturn{}, jupiter{};
    // From 1950 on, looks for the first one-year span in which the house stories of points 7 and
    // 6, read as Saturn's and Jupiter's, begin in the same house.
    for (int year = 1950; year < 2090 && fromYear == 0; ++year) {
        f.chart->SetFromYear(year);
        f.chart->SetToYear(year + 1);
        f.chart->GetTxHouseStory(7, saturn);
        f.chart->GetTxHouseStory(6, jupiter);
        const auto s = DecodeHouseStory(saturn, year, year + 1), j = DecodeHouseStory(jupiter, year, year + 1);
        if (!s.empty() && !j.empty() && s[0].House == j[0].House) fromYear = year;
    }
    ASSERT_GT(fromYear, 0);
    const int house = DecodeHouseStory(saturn, fromYear, fromYear + 1)[0].House;
    // Days are coded as yyyymmdd, so 2021 gives 20210101.
    const int firstDay = fromYear * 10000 + 101;
    BeepCounter beeper;
    // Kinds 1 and 2 pick the two stays. Each must show a chapter 4 entry with that Code3, the
    // house and the first day, without a beep.
    for (int kind : {1, 2}) {
        f.interp->SelectPeriod(firstDay, kind, house);
        ASSERT_GE(f.ShownEntry(), 0);
        const TInterpEntry& e = f.interp->Entry(f.ShownEntry());
        EXPECT_EQ(e.ChapCode, 4);
        EXPECT_EQ(e.Code3, kind);
        EXPECT_EQ(e.Code4, house);
        EXPECT_EQ(e.FromDate, firstDay);
    }
    EXPECT_EQ(beeper.beeps, 0);
    const int shown = f.ShownEntry();
    const std::string text = f.memo->Text();
    // A day after the start matches no period: one beep, and the display stays as it was.
    f.interp->SelectPeriod(firstDay + 1, 2, house);
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_EQ(f.ShownEntry(), shown);
    EXPECT_EQ(f.memo->Text(), text);
}

TEST(InterpretationDisplay, ReadyCheckCaptionsTheAnalysisButtons) {
    InterpForm f;
    f.interp->SetInterptype(itBirthAnalysis);
    EXPECT_EQ(f.birth->Caption(), "Birth Analysis");
    // The dynamic button's caption carries the chart's period years.
    EXPECT_EQ(f.period->Caption(), "Dynamic Analysis (2020-2023)");

    f.chart->SetFirstName("Karen");
    // In synastry the buttons show the persons' names; with no usable partner the second reads
    // "Her".
    f.interp->SetInterptype(itSynastry);
    EXPECT_EQ(f.birth->Caption(), "Karen");
    EXPECT_EQ(f.period->Caption(), "Her");
    THoroscope partner(nullptr);
    partner.SetFirstName("Niels");
    f.interp->FHoroscope2 = &partner;
    // A partner that is set but not computed still passes the check and keeps "Her".
    EXPECT_TRUE(f.interp->CheckReady());
    EXPECT_EQ(f.period->Caption(), "Her") << "a partner without a computed chart";
    auto computed = Chart(f.shipped, SampleCharts[1]);
    computed->SetFirstName("Niels");
    f.interp->FHoroscope2 = computed.get();
    f.interp->CheckReady();
    EXPECT_EQ(f.period->Caption(), "Niels");
    // An inactive first chart turns its button's caption into "Him".
    f.chart->SetActive(false);
    f.interp->CheckReady();
    EXPECT_EQ(f.birth->Caption(), "Him");

    f.interp->SetInterptype(itBirthAnalysis);
    // In the birth analysis an inactive chart fails the check, and the titles, label and memo are
    // emptied.
    EXPECT_FALSE(f.interp->CheckReady());
    EXPECT_EQ(f.main->Items().Count(), 0);
    EXPECT_EQ(f.sub->Items().Count(), 0);
    EXPECT_EQ(f.keyWords->Caption(), "");
    EXPECT_EQ(f.memo->Text(), "");
}

// Was: the dynamic analysis said that there were no transits whenever its first title had none.
TEST(InterpretationDisplay, DynamicAnalysisWithoutTransitsSaysSo) {
    InterpForm f;
    // Without aspects only Saturn's and Jupiter's stays in the houses are listed.
    for (int i = 0; i <= 8; ++i) f.chart->SetUseAspect(i, false);
    f.interp->SetInterptype(itDynamic);
    ASSERT_TRUE(EntriesOf(*f.interp, 1).empty());
    ASSERT_GT(f.interp->EntryCount(), 0);
    EXPECT_EQ(f.interp->Entry(f.ShownEntry()).ChapCode, 4);
    EXPECT_NE(f.memo->Lines().Lines(), std::vector<std::string>{"No transits in the chosen period."});
    EXPECT_FALSE(f.memo->Text().empty());

    // Without the stays either, nothing is listed.
    for (int i = 1; i <= 4; ++i) f.chart->SetUseTrend(i, false);
    f.interp->SetInterptype(itDynamic);
    ASSERT_EQ(f.interp->EntryCount(), 0);
    EXPECT_EQ(f.memo->Lines().Lines(), std::vector<std::string>{"No transits in the chosen period."});
    f.selections.clear();
    // ClearText keeps that line, empties the label, reports stUnknown with -1, and removes every
    // book button.
    f.interp->ClearText();
    EXPECT_EQ(f.memo->Lines().Lines(), std::vector<std::string>{"No transits in the chosen period."});
    EXPECT_EQ(f.keyWords->Caption(), "");
    EXPECT_EQ(f.selections, (std::vector<Selection>{{stUnknown, -1}}));
    EXPECT_EQ(f.books->ButtonCount(), 0) << "no book of the table before stays";
}

// Was: the window's hard-copy table has no chapters of the planets, signs and houses themselves,
// so a click on one of them on the wheel found nothing.
TEST(InterpretationDisplay, AHardCopyTableShowsAnEntryThatNamesThePoint) {
    InterpForm f;
    f.interp->HardCopy = true;
    f.interp->SetInterptype(itBirthAnalysis);
    const TInterpretation& t = *f.interp;
    const THoroscope& h = *f.chart;
    // Signs use the same formula as SelectionsByCodes. houseOf passes point - 1 as TPlanet, so
    // point 1 is the first TPlanet value.
    auto signOf = [&h](int point) { return int(h.GetPlanetRad(point) * 6 / 3.14159265358979323846) % 12 + 1; };
    auto houseOf = [&h](int point) { return h.GetPlanetHouse(TPlanet(point - 1)); };
    const int ascendantSign = t.Entry(0).Code4;
    // A sign and a house that no title names: no planet or node in them, no angle on them.
    auto named = [&](auto placeOf, int (*opposite)(int), int n) {
        // Point 11 names both its own place and the opposite one, as the North Node's titles name
        // the South Node too.
        for (int point = 1; point <= 11; ++point)
            if (placeOf(point) == n || (point == 11 && placeOf(point) == opposite(n))) return true;
        return false;
    };
    int emptySign = 0, emptyHouse = 0;
    // Counting down leaves the lowest sign and house that nothing names. The ascendant's sign and
    // house 1 are excluded because entry 0 names them.
    for (int n = 12; n >= 1; --n) {
        if (!named(signOf, OppositeSign, n) && n != ascendantSign) emptySign = n;
        if (!named(houseOf, OppositeHouse, n) && n != 1) emptyHouse = n;
    }
    ASSERT_GT(emptySign, 0);
    ASSERT_GT(emptyHouse, 0);
    const int moonHouse = houseOf(2);
    struct Case {
        const char* what;
        std::function<bool()> select;
        int shown;
    };
    const Case cases[] = {
        {"the Sun", [&] { return f.interp->SelectPlanet(1); }, FindEntry(t, 1, 1, signOf(1))},
        // The North Node's titles name the South Node too.
        {"the South Node", [&] { return f.interp->SelectPlanet(12); }, FindEntry(t, 1, 11, signOf(11))},
        {"the ascendant's sign", [&] { return f.interp->SelectSign(ascendantSign); }, 0},
        {"the first house", [&] { return f.interp->SelectHouse(1); }, 0},
        {"the Moon's house", [&] { return f.interp->SelectHouse(moonHouse); },
         FirstEntry(t, [&](const TInterpEntry& e) { return e.ChapCode == 3 && e.Code4 == moonHouse; })},
    };
    for (const Case& c : cases) {
        ASSERT_GE(c.shown, 0) << c.what;
        // Each case starts from the last entry, so a hit has to move the display.
        f.ChooseEntry(int(t.EntryCount()) - 1);
        EXPECT_TRUE(c.select()) << c.what;
        EXPECT_EQ(f.ShownEntry(), c.shown) << c.what;
        EXPECT_EQ(f.memo->Lines().Lines(), f.TextLines(c.shown, 1)) << c.what;
    }

    // A point that no entry names leaves the entry shown, also in the dynamic analysis.
    for (TInterpType type : {itBirthAnalysis, itDynamic}) {
        f.interp->SetInterptype(type);
        f.interp->Next();
        const int shown = f.ShownEntry();
        const std::string text = f.memo->Text();
        ASSERT_GE(shown, 0);
        EXPECT_FALSE(f.interp->SelectSign(emptySign)) << type;
        EXPECT_FALSE(f.interp->SelectHouse(emptyHouse)) << type;
        EXPECT_EQ(t.Interptype(), type);
        EXPECT_EQ(f.ShownEntry(), shown) << type;
        EXPECT_EQ(f.memo->Text(), text) << type;
    }
    // A planet chosen from the dynamic analysis switches back to the birth analysis.
    EXPECT_TRUE(f.interp->SelectPlanet(1));
    EXPECT_EQ(t.Interptype(), itBirthAnalysis);
}

TEST(InterpretationDisplay, AnalysisButtonsRebuild) {
    InterpForm f;
    f.interp->SetInterptype(itBirthAnalysis);
    struct Case {
        TsfRadio* button;
        TInterpType type;
        int mainTitles;
    };
    // The period button gives the dynamic analysis with 17 titles, the both button an empty title
    // box with entries, and the birth button 16 titles.
    for (const Case& k : {Case{f.period, itDynamic, 17}, Case{f.both, itBoth, 0}, Case{f.birth, itBirthAnalysis, 16}}) {
        k.button->SetChecked(true);
        EXPECT_EQ(f.interp->Interptype(), k.type);
        EXPECT_EQ(f.main->Items().Count(), k.mainTitles);
        EXPECT_GT(f.interp->EntryCount(), 0);
    }

    // Synastry: the first and the second button show the two persons' texts, the third none.
    auto partner = Chart(f.shipped, SampleCharts[1]);
    f.interp->FHoroscope2 = partner.get();
    // The synastry text is the bracketed book, chapter, code3 and code4, so the two persons' texts
    // differ by their codes.
    f.interp->OnGetSynastryChapter = [](TObject*, const TKivCode& book, const TKivCode& chapter,
                                        const TKivCode& code3, const TKivCode& code4, std::string&,
                                        TMemoryStream& text) { text.WriteText("[" + book + chapter + code3 + code4 + "]"); };
    f.interp->SetInterptype(itSynastry);
    EXPECT_EQ(f.Items(f.main).size(), 5u);
    TMemoryStream expected;
    // textOf changes the selector as a side effect, so it is set back to 1 before the buttons are
    // tried.
    auto textOf = [&](int selector) {
        f.interp->SetSynastrySelector(selector);
        f.interp->AssembleSynastryText(1, expected);
        expected.SetPosition(0);
        TStringList lines;
        lines.LoadFromStream(expected);
        return lines.Lines();
    };
    const std::vector<std::string> first = textOf(1), second = textOf(2);
    f.interp->SetSynastrySelector(1);
    ASSERT_NE(first, second);
    // In synastry the period button switches the selector to 2 and shows the second person's text,
    // the both button shows nothing, and the birth button shows the first person's text, all
    // without leaving synastry.
    f.period->SetChecked(true);
    EXPECT_EQ(f.interp->SynastrySelector(), 2);
    EXPECT_EQ(f.memo->Lines().Lines(), second);
    f.both->SetChecked(true);
    EXPECT_EQ(f.memo->Text(), "");
    f.birth->SetChecked(true);
    EXPECT_EQ(f.memo->Lines().Lines(), first);
    EXPECT_EQ(f.interp->Interptype(), itSynastry);
}
