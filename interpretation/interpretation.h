#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "astro_utils.h"
#include "component.h"
#include "kiv_events.h"
#include "memory_stream.h"
#include "transit_scan.h"

class TComboBox;
class TDataCollection;
class THoroscope;
class TLabel;
class TLanguage;
class TListBox;
class TMemo;
class TWheel;
class TsfRadio;
class TsfRadioGroup;

// A text key part as two digits, "01".."99".
using TKivCode = std::string;

enum TInterpType { itNone, itBirthAnalysis, itDynamic, itBoth, itSynastry };

// The host writes the key-word line of the text into Attitude and appends the text to msText;
// both stay as they were when no text exists.
using TGetChapterEvent =
    std::function<void(TObject* Sender, const TKivCode& Book, const TKivCode& Chapter, const TKivCode& Code3,
                       const TKivCode& Code4, std::string& Attitude, TMemoryStream& msText)>;
// The host writes the numbers of the books that hold a text for the key into Books (never more
// than it holds) and their number into Count.
using TGetBooksEvent = std::function<void(TObject* Sender, const TKivCode& Chapter, const TKivCode& Code3,
                                          const TKivCode& Code4, int& Count, std::span<std::uint8_t> Books)>;

// One row of the entry table. ChapCode is the text's chapter and the entry's kind: 1 planet in
// sign, 2 cusp in sign, 3 planet in house, 4 Saturn's or Jupiter's period in a house, 5 aspect
// between two points, 6 aspect to the ascendant or midheaven, 8 transit to a natal point, 9
// transit to an angle, 12..14 reference chapters; in synastry chapters 1..4 only order entries.
struct TInterpEntry : TObject {
    std::uint8_t Ix = 0;  // main title, 1-based
    std::uint8_t ChapCode = 0;
    std::uint8_t Code3 = 0;
    std::uint8_t Code4 = 0;
    std::int32_t Aspect = 0;  // natal aspect or transit number; 0 when none
    std::int32_t EntryIndex = 0;
    std::array<std::uint8_t, 4> Books{};  // 0-terminated when fewer than 4
    bool BooksFetched = false;            // also when none came back
    std::int32_t FromDate = 0;            // yyyymmdd of a period; 0 otherwise
    std::int32_t ToDate = 0;
    std::int32_t PageNo = 0;  // where the printer put the entry; 0 until printed
    std::string Title;        // at most 160 characters
};

// A stay of Saturn or Jupiter in a house, first and last day yyyymmdd.
struct THousePeriod {
    int House = 0;
    int FromDate = 0;
    int ToDate = 0;
};

// The periods of a house story over the period from 1 January fromYear: at most its 24
// records, up to a house 0; a last period that no record follows ends on the day before
// 1 January toYear.
std::vector<THousePeriod> DecodeHouseStory(const THouseStory& story, int fromYear, int toYear);

// The main-title tokens of an analysis (item n − 1 is main title n); none for itNone and itBoth.
std::span<const int> MainTitleTokens(TInterpType type);
// Code3 of the closeness text of an aspect of the step with the deviation (arc-minutes): 1, 2 or
// 3 for the thirds of the step's reference orb, 3 beyond it.
int AspectClosenessCode(int step, double deviationArcMin);
// The reference orb of an aspect step in degrees, whose thirds the closeness texts tell apart.
double ReferenceOrb(int step);
// The language token of a book's title; 0 outside books 1..10.
int BookTitleToken(int book);

// The dynamic-analysis button's caption: the analysis with what it covers in brackets, a chart's
// period or a day.
std::string DynamicAnalysisCaption(const TLanguage& language, const std::string& span);
// A chart's transit period as that caption gives it: "2020-2023".
std::string PeriodSpan(const THoroscope& h);

// What an entry points at, as OnSelection tells it.
struct TEntryPoint {
    TSelectType Type = stUnknown;
    int Ref = -1;
};

// Turns a computed horoscope into a table of contents of interpretation texts and assembles the
// text of any entry from one of the books that hold it, which it asks its host for.
class TInterpretation : public TComponent {
public:
    static constexpr int MaxEntries = 400;

    // capacity: the most entries the table takes, 1..MaxEntries.
    explicit TInterpretation(TComponent* owner, int capacity = MaxEntries);
    ~TInterpretation() override;

    // Published properties. The controls are not owned. Writing a title box clears it and hooks
    // its change event, writing InterpMemo clears the memo, AttitudeLabel blanks its caption, and
    // the book buttons and analysis buttons get their click events hooked.
    TComboBox* MainTitleBox() const { return mainTitleBox_; }
    void SetMainTitleBox(TComboBox* box);
    TComboBox* SubTitleBox() const { return subTitleBox_; }
    void SetSubTitleBox(TComboBox* box);
    TLanguage* Language() const { return language_; }
    void SetLanguage(TLanguage* language) { language_ = language; }
    TWheel* Wheel() const { return wheel_; }
    void SetWheel(TWheel* wheel) { wheel_ = wheel; }
    THoroscope* Horoscope() const { return horoscope_; }
    void SetHoroscope(THoroscope* horoscope) { horoscope_ = horoscope; }
    TListBox* DebugListBox() const { return debugListBox_; }
    void SetDebugListBox(TListBox* box) { debugListBox_ = box; }
    // An instance without book buttons (the printer's) never shows the missing-book box.
    TsfRadioGroup* BookButtons() const { return bookButtons_; }
    void SetBookButtons(TsfRadioGroup* buttons);
    TLabel* AttitudeLabel() const { return attitudeLabel_; }
    void SetAttitudeLabel(TLabel* label);
    TMemo* InterpMemo() const { return interpMemo_; }
    void SetInterpMemo(TMemo* memo);
    TsfRadio* BirthButton() const { return birthButton_; }
    void SetBirthButton(TsfRadio* button) { HookAnalysisButton(birthButton_, button); }
    TsfRadio* PeriodButton() const { return periodButton_; }
    void SetPeriodButton(TsfRadio* button) { HookAnalysisButton(periodButton_, button); }
    TsfRadio* BothButton() const { return bothButton_; }
    void SetBothButton(TsfRadio* button) { HookAnalysisButton(bothButton_, button); }
    TSelectionEvent OnSelection;
    bool DebugMode = false;
    TInterpType Interptype() const { return interptype_; }
    bool HardCopy = false;
    TGetChapterEvent OnGetChapter;
    TGetBooksEvent OnGetBooks;

    // Set in code by the host: the partner for synastry and the synastry book, whose string
    // answer is the chapter's title.
    THoroscope* FHoroscope2 = nullptr;
    TGetChapterEvent OnGetSynastryChapter;
    // The date formats of the period texts.
    DateTimeFormats DateFormats;

    bool Busy() const { return busy_; }
    int CurrentMainTitle() const { return currentMainTitle_; }
    // 1 the first person's texts, 2 the second's, 3 none.
    int SynastrySelector() const { return synastrySelector_; }
    void SetSynastrySelector(int selector) { synastrySelector_ = selector; }

    // True when a table can be built: a language, and a horoscope that is active with its
    // planetary table open (for synastry any horoscope). Captions the analysis buttons; when not
    // ready, empties both title boxes, the key-word line and the memo.
    bool CheckReady();
    // The main titles of the current analysis into MainTitleBox; item n − 1 is main title n.
    void FillMainTitles();
    // The entries of main title m into SubTitleBox, unless it holds them already; answers whether
    // there are any (true for the title already shown). MainTitleBox shows the title.
    bool FillSubTitles(int m);

    // Rebuilds the table for the analysis. The rebuild always runs to its end and clears Busy;
    // more entries than the table takes keep the first ones and show "SubTitle table full!" once.
    void SetInterptype(TInterpType type);

    // Appends an entry and answers its index; -1, the table unchanged, when it is full.
    int AddEntry(const std::string& Title, int Ix, int ChapCode, int Code3, int Code4, int Aspect);

    int EntryCount() const { return count_; }
    // Entry i, 0..EntryCount() − 1.
    const TInterpEntry& Entry(int i) const { return entries_.at(std::size_t(i)); }
    int GetEntryTitleNo(int i) const;
    std::string GetEntryTitle(int i) const;
    // Fetches the entry's books the first time (showing the missing-book box at most once per
    // entry and build, and only with book buttons) and makes them the current book list; then
    // captions the book buttons and shows the text of the chosen book. The book chosen last
    // stays chosen for every entry that has that many books.
    void SelectEntry(int i);
    // Shows entry i from its book n (0-based) in InterpMemo with its key-word line; blanks both
    // when the entry has no such book. In synastry the entry's chapter as SynastrySelector says.
    void ShowEntryText(int i, int n);
    // Step through the entries in title order, passing main titles without entries. First and Last
    // show the first and the last entry of all; Next and Previous keep the last and the first
    // entry of all. A table without entries shows its first title, empty.
    void First();
    void Last();
    void Next();
    void Previous();
    // The entry shown in SubTitleBox; -1 when none.
    int ShownEntry() const;
    // Whether an entry lies before or after the one shown, in title order.
    bool HasEntryBefore() const;
    bool HasEntryAfter() const;
    // Blanks the key-word line and the memo (a dynamic analysis without entries says that it has
    // no transits) and tells the host that nothing is chosen.
    void ClearText();

    // Select the entry of what another window shows, in the birth analysis (switching to it), and
    // raise no OnSelection; true when an entry is shown. When the birth analysis has no such entry,
    // the analysis and the entry shown stay. Codes outside 1..12 select nothing.
    // A planet, sign or house selects its reference chapter, or in a table without reference
    // chapters (hard-copy) the first entry that names it: the planet's sign and house, a planet
    // in the sign or house, the cusp in the sign, the cusp of the house. The hard-copy table has
    // no entries of the South Node: the North Node's entry whose title names it serves, that of
    // the opposite sign or house, or of the complementary aspect to the same point.
    bool SelectPlanet(int p) { return SelectReference(12, p); }
    bool SelectSign(int s) { return SelectReference(13, s); }
    bool SelectHouse(int h) { return SelectReference(14, h); }
    bool SelectPlanetInSign(int p, int s) { return SelectByCodes(1, p, s); }
    bool SelectPlanetInHouse(int p, int h) { return SelectByCodes(3, p, h); }
    bool SelectCuspInSign(int c, int s) { return SelectByCodes(2, c, s); }
    bool SelectByCodes(int chapter, int a, int b);
    // The first entry of natal aspect k.
    bool SelectAspect(int k);
    // The first entry of transit k, in the dynamic analysis; answers its natal point (Code4), or
    // −1 when the transit has no entry, the analysis and the entry shown staying. A transit to the
    // South Node in hard-copy mode shows the North Node's entry of the same planet with the
    // complementary aspect, whose title names it.
    int SelectTransit(int k);
    // The period of Kind (1 Jupiter, 2 Saturn) in the house that begins on FromDate (yyyymmdd),
    // in the dynamic analysis; true when shown. Beeps when there is none, the analysis and the
    // entry shown staying.
    bool SelectPeriod(int FromDate, int Kind, int House);
    // What entry i of the current table points at; stUnknown for a period and outside the table.
    TEntryPoint EntryPoint(int i) const;
    // Tells OnSelection what the entry of sub-title item n points at. Raises "SignalSelection
    // error!" for a dynamic entry that is neither a period nor a transit.
    void SignalSelection(int n);

    // The handlers hooked to the controls; each returns at once while Busy is set.
    void MainTitleChange(TObject* Sender);
    void SubTitleChange(TObject* Sender);
    void BookButtonClick(TObject* Sender);
    void AnalysisButtonClick(TObject* Sender);
    int GetEntryBookCount() const { return bookCount_; }
    // Book n (1-based) of the current book list; 0 outside.
    int GetEntryBook(int n) const;
    // The text of entry i from Book into Stream: inserted texts first with Extras, the book's
    // text with Main, and with TitleLine the book's title and key-word line above it. Title,
    // Dates ("start -> end") and TransitNo (−1 when none) describe the entry.
    void AssembleEntryText(int i, int Book, std::string& Title, std::string& Dates, int& TransitNo, bool Extras,
                           bool Main, bool TitleLine, TMemoryStream* Stream);
    // An earlier entry than i − 1 with the same text key, listed under a main title below
    // MainTitle or a period or transit; -1 when none. IsTransit tells a transit.
    int FindEarlierSameEntry(int MainTitle, int i, bool& IsTransit) const;
    void SetEntryPage(int i, int Page);
    int GetEntryPage(int i) const;

    // The texts of synastry chapter c (1..8) as SynastrySelector chooses them.
    void AssembleSynastryText(int c, TMemoryStream& Stream);
    // s with its first "&" doubled, so that a caption shows it; s itself in hard-copy mode.
    std::string EscapeAmpersand(const std::string& s) const;

    // The book texts and the current book list, as the display shows them.
    TMemoryStream& TextStream() { return text_; }

private:
    struct SynastryCode {
        std::uint8_t Book, Chapter, Code3, Code4;
    };
    struct SynastryText {
        int Chapter;
        int First;   // code item of the first person, 1-based; 0 none
        int Second;  // of the second person
        bool Fallback;
    };

    void BuildBirthEntries();
    void BuildDynamicEntries();
    void BuildSynastryEntries();
    void AddPositionEntries(int point, int mainTitle);
    void AddAspectEntries(int point, int chapter, int mainTitle);
    void AddSynastryItems(int chapter, int point, int kind);
    int AddSynastryCode(int book, int chapter, int code3, int code4);
    void InsertChapter(TMemoryStream& Stream, int Book, int Chapter, int Code3, int Code4);
    void WriteDebugKey(TMemoryStream& Stream, int Book, int Chapter, int Code3, int Code4) const;
    std::string DateText(int yyyymmdd) const;
    bool InRange(int i) const { return i >= 0 && i < count_; }
    TsfRadio* AnalysisButton(TInterpType type) const;
    void HookAnalysisButton(TsfRadio*& property, TsfRadio* button);
    void ClearTextControls();
    // The entry of sub-title item n; -1 when none.
    int SubTitleEntry(int n) const;
    // Shows sub-title item n and its entry, then tells the host unless Busy is set.
    void ChooseSubTitle(int n);
    // Captions the book buttons with the current book list and chooses the book chosen last.
    void CaptionBookButtons();
    // The same, then shows entry i from the chosen book.
    void ShowBookButtons(int i);
    // Shows the first entry of the table that matches and is listed under a main title; -1 when none.
    template <class Match>
    int ShowFirstEntry(Match match);
    // Shows the first entry of the analysis that the first of the matches that any entry meets
    // finds; with none, the analysis and the entry shown stay.
    template <class... Match>
    bool SelectEntryIn(TInterpType type, const Match&... matches);
    // The North Node's aspect or transit whose hard-copy entry stands for South Node aspect or
    // transit k; 0 when k is none of these or the chart has no such one.
    int NorthNodeAspect(int k) const;
    int NorthNodeTransit(int k) const;
    // Reference chapter 12, 13 or 14 of point n, or the first entry that names it.
    bool SelectReference(int chapter, int n);
    // Whether the entry's title names planet, sign or house n (reference chapter 12, 13 or 14).
    bool NamesReference(const TInterpEntry& e, int chapter, int n) const;
    bool SelectionAllowed();
    // The main titles that stepping runs over: those listed, or the birth titles that the
    // combined analysis fills without listing them.
    int TitleCount() const;
    bool TitleHasEntries(int m) const;
    // The first main title from m on, in the direction step (1 or −1), that has entries; 0 when none.
    int TitleWithEntries(int m, int step) const;

    TComboBox* mainTitleBox_ = nullptr;
    TComboBox* subTitleBox_ = nullptr;
    TLanguage* language_ = nullptr;
    TWheel* wheel_ = nullptr;
    THoroscope* horoscope_ = nullptr;
    TListBox* debugListBox_ = nullptr;
    TsfRadioGroup* bookButtons_ = nullptr;
    TLabel* attitudeLabel_ = nullptr;
    TMemo* interpMemo_ = nullptr;
    TsfRadio* birthButton_ = nullptr;
    TsfRadio* periodButton_ = nullptr;
    TsfRadio* bothButton_ = nullptr;
    TInterpType interptype_ = itNone;

    std::array<TInterpEntry, MaxEntries> entries_;
    int count_ = 0;
    int capacity_;
    bool tableFull_ = false;
    int currentMainTitle_ = -1;
    bool busy_ = false;
    int synastrySelector_ = 1;
    int bookCount_ = 0;
    int chosenBook_ = 0;  // the book button chosen last, kept across entries with fewer books
    std::array<std::uint8_t, 4> bookList_{};
    std::vector<SynastryCode> synastryCodes_;
    std::vector<SynastryText> synastryTexts_;
    TMemoryStream text_;
    TMemoryStream chapter_;
};

// Wires the host events of an interpretation to the book tables of the collection.
void BindBookEvents(TInterpretation& interpretation, TDataCollection& collection);
