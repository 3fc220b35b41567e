/*
 * Builds the table of interpretation entries for a horoscope and assembles their texts.
 * SetInterptype resets the table and fills it through the birth, dynamic or synastry builders,
 * each adding rows with AddEntry until capacity_ is reached. Every row keeps a main title, a
 * chapter code, two codes and the number of its aspect or transit. SelectEntry fetches and caches
 * an entry's books. AssembleEntryText and AssembleSynastryText pull chapter texts through the
 * handlers that BindBookEvents ties to a data collection, and synastry keeps its own lists of
 * codes and of texts per chapter.
 */
#include "interpretation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astro_controls.h"
#include "flag_restore.h"
#include "horoscope.h"
#include "interpretation_titles.h"
#include "kiv_data.h"
#include "language.h"
#include "language_tokens.h"
#include "list_controls.h"
#include "radio_button.h"
#include "text_collation.h"
#include "text_controls.h"
#include "utf8_text.h"

namespace {

// The orb of each aspect step in degrees, indexed by step; AspectClosenessCode divides a deviation
// by it.
constexpr double ReferenceOrbs[AspectStepCount] = {14, 1, 1.5, 3, 6, 1, 8, 1, 10, 3, 1.5, 1, 12};
// Indexed by sign minus 1: the point of the sign's ruler, plus a second ruler wherever the
// co-ruler table is not 0.
constexpr int SignRulers[12] = {5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};
constexpr int SignCoRulers[12] = {0, 0, 0, 0, 0, 0, 0, 10, 0, 8, 9, 0};
// Books 1 to 10 in order; BookTitleToken maps any other book to 0.
constexpr int BookTitleTokens[10] = {116, 117, 118, 119, 120, 121, 122, 123, 124, 125};
constexpr int BirthMainTitles[16] = {150, 151, 152, 153, 154, 155, 156, 157,
                                     158, 159, 160, 161, 162, 163, 164, 165};
constexpr int DynamicMainTitles[17] = {150, 738, 739, 740, 151, 152, 153, 154, 155,
                                       156, 157, 158, 159, 160, 161, 741, 742};
constexpr int SynastryMainTitles[5] = {907, 908, 909, 910, 911};

// Entry titles are cut to this many characters, and a printed title line to the second count, its
// line ends included.
constexpr std::size_t MaxTitleCharacters = 160;
constexpr std::size_t MaxTitleLineCharacters = 100;
// Caps of the synastry lists: AddSynastryCode returns 0 once the codes are full, and further texts
// are dropped.
constexpr std::size_t SynastryCodeCapacity = 200;
constexpr std::size_t SynastryTextCapacity = 100;
// GetBooks always closes the list with a 0 of its own: room for five lists four.
constexpr std::size_t BookSlots = 5;
const char* const CR = "\r";

// Longitude times 6/π counts 30° steps. Example: 1.0 rad gives 1.91, cut to 1, sign 2; 6.3 rad
// gives 12.03, sign 13, which wraps to 1.
int ZodiacSignOf(double longitudeRad) {
    const int sign = int(std::trunc(longitudeRad * 6 / std::numbers::pi)) + 1;
    return (sign - 1 + 12) % 12 + 1;
}

// Main title of a dynamic entry when the table lists birth titles (hard copy, both analyses).
int BirthTitleOfDynamic(int m) {
    // Example: dynamic title 2 becomes birth title 6, and 7 becomes 4.
    switch (m) {
    case 1: return 1;
    case 2: return 6;
    case 3: return 5;
    case 4: return 3;
    default: return m - 3;
    }
}

void AppendStream(TMemoryStream& target, const TMemoryStream& source) { target.WriteText(source.View()); }

} // namespace

// Each record after HouseStoryCuspBytes is three bytes: a day offset from 1 January of fromYear,
// low byte first, then a house. House 0 ends the list. Example: bytes 0x2C 0x01 0x05 mean house 5
// from day 300. A period ends the day before the next record's day, and the last slot ends the day
// before 1 January of toYear.
std::vector<THousePeriod> DecodeHouseStory(const THouseStory& story, int fromYear, int toYear) {
    // Dates are YYYYMMDD numbers: year 2001 gives 20010101.
    const double start = JulianDayFromYMD(fromYear * 10000 + 101, true);
    const int periodDays = int(std::lround(JulianDayFromYMD(toYear * 10000 + 101, true) - start));
    auto record = [&story](int r, int& day, int& house) {
        const std::size_t at = std::size_t(HouseStoryCuspBytes + 3 * r);
        day = story[at] | (story[at + 1] << 8);
        house = story[at + 2];
    };
    std::vector<THousePeriod> periods;
    for (int r = 0; r < MaxHouseStoryRecords; ++r) {
        int day = 0, house = 0;
        record(r, day, house);
        if (house == 0) break;
        int nextDay = periodDays, nextHouse = 0;
        if (r + 1 < MaxHouseStoryRecords) record(r + 1, nextDay, nextHouse);
        periods.push_back({house, YMDFromJulianDay(1500, start + day), YMDFromJulianDay(1500, start + nextDay - 1)});
    }
    return periods;
}

std::span<const int> MainTitleTokens(TInterpType type) {
    switch (type) {
    case itBirthAnalysis: return BirthMainTitles;
    case itDynamic: return DynamicMainTitles;
    case itSynastry: return SynastryMainTitles;
    default: return {};
    }
}

// step must lie within 0..AspectStepCount - 1; it is not checked here.
double ReferenceOrb(int step) {
    return ReferenceOrbs[step];
}

// Takes the deviation in degrees times 3 over the orb, cut and capped: code 1 for the closest
// third of the orb, then 2, then 3 beyond. Example: step 0 has orb 14; 300' is 5°, 15/14 cuts to
// 1, giving code 2.
int AspectClosenessCode(int step, double deviationArcMin) {
    return std::min(2, int(std::trunc(3 * (deviationArcMin / 60) / ReferenceOrbs[step]))) + 1;
}

int BookTitleToken(int book) { return book >= 1 && book <= 10 ? BookTitleTokens[book - 1] : 0; }

// capacity_ bounds AddEntry and is held within 1..MaxEntries.
TInterpretation::TInterpretation(TComponent* owner, int capacity)
    : TComponent(owner), capacity_(std::clamp(capacity, 1, MaxEntries)) {
    // Room for a cut title of 160 characters at up to four bytes each, as UTF-8 allows.
    for (TInterpEntry& entry : entries_) entry.Title.reserve(4 * MaxTitleCharacters);
    synastryCodes_.reserve(SynastryCodeCapacity);
    synastryTexts_.reserve(SynastryTextCapacity);
}

TInterpretation::~TInterpretation() = default;

void TInterpretation::SetInterptype(TInterpType type) {
    // Every handler returns at once while Busy is set: it must not outlive the rebuild.
    FlagRestore busy(busy_, true);
    interptype_ = type;
    // Only this build's overflow sets tableFull_, so a full table from an earlier build is not
    // reported again.
    count_ = 0;
    tableFull_ = false;
    currentMainTitle_ = -1;
    bookCount_ = 0;
    if (CheckReady()) {
        if (debugListBox_) debugListBox_->Items().Clear();
        FillMainTitles();
        if (type == itBirthAnalysis || type == itBoth) BuildBirthEntries();
        if (type == itDynamic || type == itBoth) BuildDynamicEntries();
        if (type == itSynastry) BuildSynastryEntries();
        if (TsfRadio* button = AnalysisButton(type); button && !button->Checked()) button->SetChecked(true);
        First();
    }
    // Also when no entry is shown: the buttons take the language of the new table.
    CaptionBookButtons();
    if (tableFull_) ShowInfo("SubTitle table full!");
}

int TInterpretation::AddEntry(const std::string& Title, int Ix, int ChapCode, int Code3, int Code4, int Aspect) {
    // When the table is full the entry is dropped, the flag makes SetInterptype show one notice,
    // and -1 tells callers that keep the index to skip it.
    if (count_ >= capacity_) {
        tableFull_ = true;
        return -1;
    }
    TInterpEntry& e = entries_[std::size_t(count_)];
    // Ix and the codes are stored in a byte each. Books and BooksFetched are cleared so that
    // SelectEntry asks for this entry's books.
    e.Ix = std::uint8_t(Ix);
    e.ChapCode = std::uint8_t(ChapCode);
    e.Code3 = std::uint8_t(Code3);
    e.Code4 = std::uint8_t(Code4);
    e.Aspect = Aspect;
    e.EntryIndex = count_;
    e.Books = {};
    e.BooksFetched = false;
    e.FromDate = e.ToDate = e.PageNo = 0;
    e.Title.assign(CutToCharacters(Title, MaxTitleCharacters));
    if (debugListBox_)
        debugListBox_->Items().Add("Ix:" + std::to_string(Ix) + ",ChapCode:" + std::to_string(ChapCode) +
                                   ",Code3:" + std::to_string(Code3) + ",Code4:" + std::to_string(Code4) +
                                   ",Aspect:" + std::to_string(Aspect) + ";" + e.Title);
    return count_++;
}

void TInterpretation::BuildBirthEntries() {
    const TEntryTitles titles(*language_, HardCopy);
    // Hard copy and the combined analysis list main titles 1 to 12 only; a screen birth analysis
    // also lists 13 to 16.
    const int lastTitle = HardCopy || interptype_ == itBoth ? 12 : 16;
    for (int m = 1; m <= lastTitle; ++m) {
        if (m == 1) {
            const int sign = ZodiacSignOf(horoscope_->GetCuspRad(1));
            // Main title 1 is the ascendant. It lists its sign (chapter 2, code 3 of 1), its
            // aspects in chapter 6, and the positions of the sign's ruler and co-ruler.
            AddEntry(titles.AscendantInSign(sign), m, 2, 1, sign, 0);
            AddAspectEntries(ChartPoint::Ascendant, 6, m);
            AddPositionEntries(SignRulers[sign - 1], m);
            if (SignCoRulers[sign - 1] != 0) AddPositionEntries(SignCoRulers[sign - 1], m);
        } else if (m <= 12) {
            // Main titles 2 to 12 are points 1 to 11: position first, then aspects in chapter 5.
            // Title 12 adds the south node.
            AddPositionEntries(m - 1, m);
            AddAspectEntries(m - 1, 5, m);
            if (m == 12) {
                AddPositionEntries(ChartPoint::SouthNode, m);
                AddAspectEntries(ChartPoint::SouthNode, 5, m);
            }
        } else if (m == 13) {
            for (int cusp = 1; cusp <= 12; ++cusp) {
                const int sign = ZodiacSignOf(horoscope_->GetCuspRad(cusp));
                AddEntry(titles.CuspInSign(cusp, sign), m, 2, cusp, sign, 0);
            }
        } else {
            // Titles 14 to 16 list twelve entries each under chapters 12 to 14, with code 4
            // running from 1 to 12.
            for (int j = 1; j <= 12; ++j) AddEntry(titles.Reference(m - 2, j), m, m - 2, 1, j, 0);
        }
    }
}

void TInterpretation::AddPositionEntries(int point, int mainTitle) {
    // Adds two entries per point: chapter 1 for its sign, chapter 3 for its house. TPlanet counts
    // from 0 where points count from 1.
    if (HardCopy && point == ChartPoint::SouthNode) return;
    const TEntryTitles titles(*language_, HardCopy);
    const int sign = ZodiacSignOf(horoscope_->GetPlanetRad(point));
    AddEntry(titles.PlanetInSign(point, sign, horoscope_->GetRetrograde(point)), mainTitle, 1, point, sign, 0);
    const int house = horoscope_->GetPlanetHouse(TPlanet(point - 1));
    AddEntry(titles.PlanetInHouse(point, house), mainTitle, 3, point, house, 0);
}

void TInterpretation::AddAspectEntries(int point, int chapter, int mainTitle) {
    const TEntryTitles titles(*language_, HardCopy);
    int a = 0, b = 0, step = 0;
    double deviation = 0;
    // Walks the horoscope's aspects from 1 until GetAspect fails. Aspect keeps k, which
    // AssembleEntryText passes back to GetAspect.
    for (int k = 1; horoscope_->GetAspect(k, a, b, step, deviation); ++k) {
        if (point != a && point != b) continue;
        const int other = point == a ? b : a;
        // The ascendant's aspects are listed under its own title only.
        if (other == ChartPoint::Ascendant) continue;
        if (HardCopy && (point == ChartPoint::SouthNode || other == ChartPoint::SouthNode)) continue;
        const std::string title = titles.Aspect(point, step, other);
        // With the ascendant, the other point becomes code 3 and code 4 is 1. With the midheaven,
        // the entry goes to chapter 6 with code 4 of 10. Otherwise the lower point comes first, so
        // an aspect gets the same key from either planet.
        if (point == ChartPoint::Ascendant)
            AddEntry(title, mainTitle, chapter, other, 1, k);
        else if (other == ChartPoint::Midheaven)
            AddEntry(title, mainTitle, 6, point, 10, k);
        else
            AddEntry(title, mainTitle, chapter, std::min(point, other), std::max(point, other), k);
    }
}

void TInterpretation::BuildDynamicEntries() {
    const TEntryTitles titles(*language_, HardCopy);
    const bool birthTitles = HardCopy || interptype_ == itBoth;
    int planet = 0, step = 0, target = 0, start = 0, end = 0;
    for (int k = 1; horoscope_->GetTransit(k, planet, step, target, start, end); ++k) {
        int chapter = 0, code4 = 0, m = 0;
        // Transits to points 1 to 12 go to chapter 8 under main title target + 4; the south node's
        // go under 15.
        if (target >= 1 && target <= 12) {
            if (HardCopy && target == ChartPoint::SouthNode) continue;
            chapter = 8;
            code4 = target;
            m = target == ChartPoint::SouthNode ? 15 : target + 4;
        } else if (target == 101 || target == 104 || target == 107 || target == 110) {
            chapter = 9;
            code4 = target - 100;
            m = code4 / 3 + 1;
        } else {
            // Other targets get no entry.
            continue;
        }
        // Example: main title 3 becomes birth title 5.
        if (birthTitles) m = BirthTitleOfDynamic(m);
        // start / 10000 is the transit's starting year.
        AddEntry(titles.Transit(start / 10000, planet, step, target), m, chapter, planet, code4, k);
    }
    struct Story {
        int planet;      // of the horoscope's house stories
        int code3;
        int mainTitle;   // of the dynamic analysis, and among the birth titles
        int birthTitle;
    };
    // House stories of points 7 and 6 become period entries in chapter 4, with code 3 of 2 and 1
    // and code 4 the house.
    for (const Story& story : {Story{7, 2, 16, 8}, Story{6, 1, 17, 7}}) {
        THouseStory bytes{};
        horoscope_->GetTxHouseStory(story.planet, bytes);
        for (const THousePeriod& period : DecodeHouseStory(bytes, horoscope_->FromYear(), horoscope_->ToYear())) {
            const int i = AddEntry(titles.Period(period.FromDate / 10000, story.code3, period.House),
                                   birthTitles ? story.birthTitle : story.mainTitle, 4, story.code3, period.House, 0);
            // A dropped entry has no row to take the dates.
            if (i < 0) continue;
            entries_[std::size_t(i)].FromDate = period.FromDate;
            entries_[std::size_t(i)].ToDate = period.ToDate;
        }
    }
}

void TInterpretation::BuildSynastryEntries() {
    synastryCodes_.clear();
    // Both synastry lists start over with the table.
    synastryTexts_.clear();
    count_ = 0;
    struct Row {
        int token, mainTitle, chapter, code4;
        int point, kind;  // of the synastry chapter; point 0: none
    };
    static constexpr Row rows[] = {
        {912, 1, 1, 1, 1, 2}, {913, 1, 2, 2, 2, 1}, {921, 2, 1, 3, 13, 0}, {914, 3, 1, 0, 4, 1}, {915, 3, 2, 0, 5, 2},
        {916, 4, 1, 0, 3, 0}, {917, 4, 2, 0, 6, 0}, {918, 4, 3, 0, 7, 0}, {919, 4, 4, 0, 0, 0}, {920, 5, 1, 0, 0, 0},
    };
    // Synastry chapters count only the rows with a point: 912 takes 1, 913 takes 2, 921 takes 3,
    // and so on up to 918 with 8.
    int chapter = 1;
    for (const Row& row : rows) {
        AddEntry(language_->GetToken(row.token), row.mainTitle, row.chapter, 0, row.code4, 0);
        if (row.point != 0) AddSynastryItems(chapter++, row.point, row.kind);
    }
}

// Returns the code's 1-based index, or 0 when the list is full; texts use 0 for no code.
int TInterpretation::AddSynastryCode(int book, int chapter, int code3, int code4) {
    if (synastryCodes_.size() >= SynastryCodeCapacity) return 0;
    synastryCodes_.push_back({std::uint8_t(book), std::uint8_t(chapter), std::uint8_t(code3), std::uint8_t(code4)});
    return int(synastryCodes_.size());
}

void TInterpretation::AddSynastryItems(int chapter, int point, int kind) {
    // Without a second horoscope the chapter gets no codes and no texts.
    if (!FHoroscope2) return;
    const THoroscope& a = *horoscope_;
    const THoroscope& b = *FHoroscope2;
    auto sign = [point](const THoroscope& h) { return ZodiacSignOf(h.GetPointRad(point)); };
    // The ascendant counts as house 1 and is placed by cusp 1.
    auto house = [point](const THoroscope& h) {
        return point == ChartPoint::Ascendant ? 1 : h.GetPlanetHouse(TPlanet(point - 1));
    };
    auto position = [point](const THoroscope& h) {
        return point == ChartPoint::Ascendant ? h.GetCuspPos(1) : h.GetPlanetPos(point);
    };
    auto text = [this, chapter](int first, int second, bool fallback) {
        if (synastryTexts_.size() < SynastryTextCapacity) synastryTexts_.push_back({chapter, first, second, fallback});
    };
    // In each text, First is the code about the first chart and Second the one about the second
    // chart. This holds for book 7 signs, book 9 houses, and book 10, the house of the other chart
    // where the point falls.
    const int m = AddSynastryCode(7, point, sign(b), 0);
    const int o = AddSynastryCode(7, point, sign(a), 0);
    text(o, m, false);
    // kind 1 adds the first chart's house as code 4 of 1, kind 2 the second chart's as code 4 of
    // 2, each filling one side only.
    if (kind == 1) text(AddSynastryCode(7, point, house(a), 1), 0, false);
    if (kind == 2) text(0, AddSynastryCode(7, point, house(b), 2), false);
    const int h = AddSynastryCode(9, point, house(b), 0);
    const int r = AddSynastryCode(9, point, house(a), 0);
    text(r, h, false);
    const int t = AddSynastryCode(10, point, a.GetHouseOfPos(position(b)), 0);
    const int u = AddSynastryCode(10, point, b.GetHouseOfPos(position(a)), 0);
    text(u, t, false);
    // The sign pair of book 8 has no second code; its Fallback lets selector 2 use the first.
    text(AddSynastryCode(8, point, sign(a), sign(b)), 0, true);
}

void TInterpretation::AssembleSynastryText(int c, TMemoryStream& Stream) {
    Stream.Clear();
    if (!OnGetSynastryChapter) return;
    for (const SynastryText& item : synastryTexts_) {
        if (item.Chapter != c) continue;
        int code = 0;
        // Selector 1 takes First; selector 2 takes Second, or First for a fallback text; any other
        // selector writes nothing. Example: First 5, Second 0, Fallback set, selector 2 reads
        // synastryCodes_[4].
        if (synastrySelector_ == 1)
            code = item.First;
        else if (synastrySelector_ == 2)
            code = item.Second != 0 ? item.Second : item.Fallback ? item.First : 0;
        if (code == 0) continue;
        const SynastryCode& key = synastryCodes_[std::size_t(code - 1)];
        chapter_.Clear();
        std::string title;
        OnGetSynastryChapter(this, TwoDigitText(key.Book), TwoDigitText(key.Chapter), TwoDigitText(key.Code3),
                             TwoDigitText(key.Code4), title, chapter_);
        // A title is followed by a blank and then the chapter text; chapter_ is refilled for each
        // code.
        if (!title.empty()) Stream.WriteText(title + " ");
        AppendStream(Stream, chapter_);
    }
}

int TInterpretation::GetEntryTitleNo(int i) const { return InRange(i) ? entries_[std::size_t(i)].Ix : 0; }

std::string TInterpretation::GetEntryTitle(int i) const {
    return InRange(i) ? entries_[std::size_t(i)].Title : std::string();
}

void TInterpretation::SelectEntry(int i) {
    if (!InRange(i)) return;
    if (interptype_ == itSynastry) {
        ShowEntryText(i, -1);
        return;
    }
    TInterpEntry& e = entries_[std::size_t(i)];
    if (!e.BooksFetched) {
        // Chapter 5 sends its codes lower first. Books are fetched once per entry and then kept in
        // it.
        const int low = e.ChapCode == 5 ? std::min(e.Code3, e.Code4) : e.Code3;
        const int high = e.ChapCode == 5 ? std::max(e.Code3, e.Code4) : e.Code4;
        std::array<std::uint8_t, BookSlots> books{};
        int count = 0;
        if (OnGetBooks)
            OnGetBooks(this, TwoDigitText(e.ChapCode), TwoDigitText(low), TwoDigitText(high), count, books);
        e.Books = {};
        // Books are copied up to count, the entry's slots or the first 0, whichever comes first.
        for (int n = 0; n < std::min(count, int(e.Books.size())) && books[std::size_t(n)] != 0; ++n)
            e.Books[std::size_t(n)] = books[std::size_t(n)];
        e.BooksFetched = true;
        // The notice is shown only where book buttons exist.
        if (count <= 0 && bookButtons_)
            ShowInfo("Missing book information for [" + TwoDigitText(e.ChapCode) + " " + TwoDigitText(low) +
                     TwoDigitText(high) + "]");
    }
    bookList_ = e.Books;
    // The book count is the place of the first 0, or every slot when none is 0.
    bookCount_ = int(std::find(bookList_.begin(), bookList_.end(), 0) - bookList_.begin());
    ShowBookButtons(i);
}

// n counts from 1.
int TInterpretation::GetEntryBook(int n) const { return n >= 1 && n <= bookCount_ ? bookList_[std::size_t(n - 1)] : 0; }

std::string TInterpretation::DateText(int yyyymmdd) const { return YMDToDateText(yyyymmdd, DateFormats); }

// Only the first "&" is doubled: "A & B & C" gives "A && B & C". Hard copy keeps the text
// unchanged.
std::string TInterpretation::EscapeAmpersand(const std::string& s) const {
    if (HardCopy) return s;
    std::string escaped = s;
    if (const std::size_t at = escaped.find('&'); at != std::string::npos) escaped.insert(at, "&");
    return escaped;
}

void TInterpretation::WriteDebugKey(TMemoryStream& Stream, int Book, int Chapter, int Code3, int Code4) const {
    Stream.WriteText("***[" + TwoDigitText(Book) + TwoDigitText(Chapter) + TwoDigitText(Code3) + TwoDigitText(Code4) +
                      "]***" + CR);
}

void TInterpretation::InsertChapter(TMemoryStream& Stream, int Book, int Chapter, int Code3, int Code4) {
    // The debug key is written even when no handler is set.
    if (DebugMode) WriteDebugKey(Stream, Book, Chapter, Code3, Code4);
    if (!OnGetChapter) return;
    std::string attitude;
    OnGetChapter(this, TwoDigitText(Book), TwoDigitText(Chapter), TwoDigitText(Code3), TwoDigitText(Code4), attitude,
                 Stream);
}

void TInterpretation::AssembleEntryText(int i, int Book, std::string& Title, std::string& Dates, int& TransitNo,
                                        bool Extras, bool Main, bool TitleLine, TMemoryStream* Stream) {
    // Outputs are cleared first, so every early return leaves an empty title, empty dates and no
    // transit, plus an empty stream when one is given.
    Title.clear();
    Dates.clear();
    TransitNo = -1;
    if (!Stream) return;
    Stream->Clear();
    if (!InRange(i) || !language_ || !horoscope_) return;
    TInterpEntry& e = entries_[std::size_t(i)];
    const TEntryTitles titles(*language_, HardCopy);
    int planet = 0, step = 0, target = 0, start = 0, end = 0;
    const bool isTransit = e.ChapCode == 8 || e.ChapCode == 9;
    // A transit entry whose number GetTransit rejects gets no title, no dates and no transit
    // chapter.
    const bool transitKnown = isTransit && horoscope_->GetTransit(e.Aspect, planet, step, target, start, end);
    if (e.ChapCode == 4) {
        Title = titles.PeriodText(e.Code3, e.Code4);
        // In hard copy the period text also replaces the stored title, which GetEntryTitle then
        // returns.
        if (HardCopy) e.Title.assign(CutToCharacters(Title, MaxTitleCharacters));
        Dates = DateText(e.FromDate) + " -> " + DateText(e.ToDate);
    } else if (transitKnown) {
        Title = titles.TransitText(planet, step, target);
        Dates = DateText(start) + " -> " + DateText(end);
        TransitNo = e.Aspect;
    } else if (!isTransit) {
        Title = e.Title;
    }

    // A title-line print of a debug run shows the title lines only, without the key lines.
    const bool bodyLeftOut = DebugMode && TitleLine;
    // For a title-line print the debug flag is off for the rest of this call, so InsertChapter
    // writes no key lines.
    FlagRestore debug(DebugMode, DebugMode && !TitleLine);

    if (Extras) {
        if (e.ChapCode == 1 && horoscope_->GetRetrograde(e.Code3))
            InsertChapter(*Stream, 1, 18, 1, (Book + i) % 5 + 1);
        if (e.ChapCode == 4 && interpMemo_) Stream->WriteText(Title + CR + Dates + CR);
        int a = 0, b = 0, aspectStep = 0;
        double deviation = 0;
        if (e.ChapCode >= 5 && e.ChapCode <= 7 && horoscope_->GetAspect(e.Aspect, a, b, aspectStep, deviation)) {
            // Chapter 16 takes the closeness code 1 to 3, and chapter 17 the aspect step + 1.
            InsertChapter(*Stream, Book, 16, AspectClosenessCode(aspectStep, deviation), (Book + i) % 3 + 1);
            InsertChapter(*Stream, Book, 17, aspectStep + 1, (Book + i + 1) % 3 + 1);
        }
        if (isTransit) {
            if (interpMemo_ && !Title.empty()) Stream->WriteText(Title + CR);
            if (interpMemo_ && !Dates.empty()) Stream->WriteText(Dates + CR);
            if (transitKnown) InsertChapter(*Stream, Book, 19, step + 1, (Book + i) % 2 + 1);
        }
    }

    std::string attitude;
    if (Main) {
        if (DebugMode) WriteDebugKey(*Stream, Book, e.ChapCode, e.Code3, e.Code4);
        chapter_.Clear();
        if (OnGetChapter)
            OnGetChapter(this, TwoDigitText(Book), TwoDigitText(e.ChapCode), TwoDigitText(e.Code3),
                         TwoDigitText(e.Code4), attitude, chapter_);
        attitude = EscapeAmpersand(attitude);
        if (TitleLine) {
            // Text already in the stream gets a line end before the title line. room keeps space
            // for the line ends within 100 characters, leaving 98 or 99.
            const bool textBefore = Stream->Size() > 0;
            const int token = BookTitleToken(Book);
            const std::string bookTitle = token ? UpperCaseText(EscapeAmpersand(language_->GetToken(token))) : "";
            const std::size_t room = MaxTitleLineCharacters - (textBefore ? 2 : 1);
            Stream->WriteText((textBefore ? CR : "") + CutToCharacters(bookTitle + " - " + attitude, room) + CR);
        }
        if (!bodyLeftOut) AppendStream(*Stream, chapter_);
    }
    // attitude stays empty without Main, so the label is cleared then.
    if (attitudeLabel_) attitudeLabel_->SetCaption(attitude);
    // Rewound so that the caller reads from the start.
    Stream->SetPosition(0);
}

int TInterpretation::FindEarlierSameEntry(int MainTitle, int i, bool& IsTransit) const {
    IsTransit = false;
    if (!InRange(i)) return -1;
    const TInterpEntry& e = entries_[std::size_t(i)];
    const int chapter = e.ChapCode;
    // Only chapters 1, 3, 4, 5 and 8 are matched, and a match needs the same chapter and codes.
    // Chapters 4 and 8 take any earlier match; the others need one from an earlier main title.
    // IsTransit is set for chapter 8.
    if (chapter != 1 && chapter != 3 && chapter != 4 && chapter != 5 && chapter != 8) return -1;
    for (int j = 0; j < i - 1; ++j) {
        const TInterpEntry& earlier = entries_[std::size_t(j)];
        if (earlier.ChapCode != chapter || earlier.Code3 != e.Code3 || earlier.Code4 != e.Code4) continue;
        if (earlier.Ix < MainTitle || chapter == 4 || chapter == 8) {
            IsTransit = chapter == 8;
            return j;
        }
    }
    return -1;
}

void TInterpretation::SetEntryPage(int i, int Page) {
    if (InRange(i)) entries_[std::size_t(i)].PageNo = Page;
}

int TInterpretation::GetEntryPage(int i) const { return InRange(i) ? entries_[std::size_t(i)].PageNo : 0; }

// The handlers keep a reference to collection, which must outlive their use by interpretation.
void BindBookEvents(TInterpretation& interpretation, TDataCollection& collection) {
    interpretation.OnGetChapter = [&collection](TObject* sender, const TKivCode& book, const TKivCode& chapter,
                                                const TKivCode& code3, const TKivCode& code4, std::string& attitude,
                                                TMemoryStream& text) {
        collection.GetChapter(sender, book, chapter, code3, code4, attitude, text);
    };
    interpretation.OnGetBooks = [&collection](TObject* sender, const TKivCode& chapter, const TKivCode& code3,
                                              const TKivCode& code4, int& count, std::span<std::uint8_t> books) {
        collection.GetBooks(sender, chapter, code3, code4, count, books);
    };
    interpretation.OnGetSynastryChapter = [&collection](TObject* sender, const TKivCode& book,
                                                        const TKivCode& chapter, const TKivCode& code3,
                                                        const TKivCode& code4, std::string& title,
                                                        TMemoryStream& text) {
        collection.GetSynastryChapter(sender, book, chapter, code3, code4, title, text);
    };
}
