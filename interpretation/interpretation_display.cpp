/*
 * Connects the interpretation component to its controls and drives what they show: title boxes,
 * book buttons, the key-word label and the memo. FillSubTitles lists the entries of one main
 * title, and currentMainTitle_ records which title the sub-title box holds so that it is refilled
 * only on a change. Stepping, choosing and the Select calls from other windows all end in
 * ChooseSubTitle or ShowFirstEntry, which call SelectEntry to show the text. While busy_ is set,
 * the control handlers return at once and the host is not told about selections.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "astro_utils.h"
#include "beep.h"
#include "exceptions.h"
#include "flag_restore.h"
#include "horoscope.h"
#include "interpretation.h"
#include "interpretation_titles.h"
#include "language.h"
#include "list_controls.h"
#include "radio_group.h"
#include "text_controls.h"

namespace {

constexpr int HimToken = 923;
constexpr int HerToken = 925;
constexpr int BirthAnalysisToken = 702;
constexpr int DynamicAnalysisToken = 703;
constexpr int NoTransitsToken = 695;
// The combined analysis lists no main titles; its entries lie under birth titles 1..12.
constexpr int BirthTitlesOfBoth = 12;

// True only for a non-null horoscope that is active and has its ephemeris open; CheckReady applies
// it to both synastry partners.
bool Computed(const THoroscope* h) { return h && h->Active() && h->EphemerisOpen(); }

// A missing box counts as empty, so callers can compare indexes without a null check.
int ItemCount(const TComboBox* box) { return box ? box->Items().Count() : 0; }

// Chapters 8 and 9 are the transit entries: transits to a natal point and to an angle.
bool IsTransit(const TInterpEntry& e) { return e.ChapCode == 8 || e.ChapCode == 9; }

} // namespace

std::string DynamicAnalysisCaption(const TLanguage& language, const std::string& span) {
    return language.GetToken(DynamicAnalysisToken) + " (" + span + ")";
}

std::string PeriodSpan(const THoroscope& h) {
    return std::to_string(h.FromYear()) + "-" + std::to_string(h.ToYear());
}

// Replaces any earlier OnChange handler. Unlike SetSubTitleBox, this leaves currentMainTitle_ as
// it is.
void TInterpretation::SetMainTitleBox(TComboBox* box) {
    mainTitleBox_ = box;
    if (!box) return;
    box->Items().Clear();
    box->OnChange = [this](TObject* sender) { MainTitleChange(sender); };
}

// The new box holds no entries yet, so the cache is reset and the next FillSubTitles refills the
// box for any m.
void TInterpretation::SetSubTitleBox(TComboBox* box) {
    subTitleBox_ = box;
    currentMainTitle_ = -1;
    if (!box) return;
    box->Items().Clear();
    box->OnChange = [this](TObject* sender) { SubTitleChange(sender); };
}

void TInterpretation::SetAttitudeLabel(TLabel* label) {
    attitudeLabel_ = label;
    if (label) label->SetCaption("");
}

void TInterpretation::SetInterpMemo(TMemo* memo) {
    interpMemo_ = memo;
    if (memo) memo->Lines().Clear();
}

void TInterpretation::SetBookButtons(TsfRadioGroup* buttons) {
    bookButtons_ = buttons;
    if (buttons) buttons->OnClick = [this](TObject* sender) { BookButtonClick(sender); };
}

void TInterpretation::HookAnalysisButton(TsfRadio*& property, TsfRadio* button) {
    property = button;
    if (button) button->OnClick = [this](TObject* sender) { AnalysisButtonClick(sender); };
}

TsfRadio* TInterpretation::AnalysisButton(TInterpType type) const {
    switch (type) {
    case itBirthAnalysis: return birthButton_;
    case itDynamic: return periodButton_;
    case itBoth: return bothButton_;
    default: return nullptr;
    }
}

void TInterpretation::ClearTextControls() {
    if (attitudeLabel_) attitudeLabel_->SetCaption("");
    if (interpMemo_) interpMemo_->Lines().Clear();
}

// A missing language or horoscope answers false without touching the controls. Synastry is ready
// at this point and clears nothing; each partner button shows a first name or a fallback token.
bool TInterpretation::CheckReady() {
    if (!language_ || !horoscope_) return false;
    if (interptype_ == itSynastry) {
        if (birthButton_)
            birthButton_->SetCaption(Computed(horoscope_) ? horoscope_->FirstName().str() : language_->GetToken(HimToken));
        if (periodButton_)
            periodButton_->SetCaption(Computed(FHoroscope2) ? FHoroscope2->FirstName().str()
                                                            : language_->GetToken(HerToken));
        return true;
    }
    if (Computed(horoscope_)) {
        if (birthButton_) birthButton_->SetCaption(language_->GetToken(BirthAnalysisToken));
        if (periodButton_)
            periodButton_->SetCaption(DynamicAnalysisCaption(*language_, PeriodSpan(*horoscope_)));
        return true;
    }
    if (mainTitleBox_) mainTitleBox_->Items().Clear();
    if (subTitleBox_) subTitleBox_->Items().Clear();
    currentMainTitle_ = -1;
    ClearTextControls();
    return false;
}

void TInterpretation::FillMainTitles() {
    if (!language_ || !mainTitleBox_) return;
    TStringList titles;
    // In hard-copy mode the birth titles are listed whatever the analysis is.
    for (int token : MainTitleTokens(HardCopy ? itBirthAnalysis : interptype_)) titles.Add(language_->GetToken(token));
    mainTitleBox_->Items() = titles;
}

bool TInterpretation::FillSubTitles(int m) {
    if (!mainTitleBox_ || !subTitleBox_) return false;
    bool any = true;
    // Each item carries a pointer to its row in entries_, and SubTitleEntry reads the entry index
    // back from it. The choice is reset so that no stale item stays selected.
    if (m != currentMainTitle_) {
        TStringList items;
        for (int i = 0; i < count_; ++i)
            if (entries_[std::size_t(i)].Ix == m) items.AddObject(entries_[std::size_t(i)].Title, &entries_[std::size_t(i)]);
        subTitleBox_->Items() = items;
        subTitleBox_->SetItemIndex(-1);
        currentMainTitle_ = m;
        any = items.Count() > 0;
    }
    // Titles are 1-based. For example, m 0 (from a box with nothing chosen) matches no entry,
    // since Ix starts at 1, and the box's index is set to −1.
    mainTitleBox_->SetItemIndex(currentMainTitle_ - 1);
    return any;
}

int TInterpretation::SubTitleEntry(int n) const {
    if (n < 0 || n >= ItemCount(subTitleBox_)) return -1;
    // An item without a TInterpEntry object yields −1.
    const auto* entry = dynamic_cast<const TInterpEntry*>(subTitleBox_->Items().Objects(n));
    return entry ? entry->EntryIndex : -1;
}

// The order matters: the item is marked first, then SelectEntry fetches the books and shows the
// text, and only then is the host told.
void TInterpretation::ChooseSubTitle(int n) {
    if (!subTitleBox_) return;
    subTitleBox_->SetItemIndex(n);
    SelectEntry(SubTitleEntry(n));
    if (!busy_) SignalSelection(n);
}

void TInterpretation::CaptionBookButtons() {
    if (!bookButtons_) return;
    // The flag is set for this scope and restored on exit, so item edits that fire BookButtonClick
    // return at once.
    FlagRestore busy(busy_, true);
    TStringList& items = bookButtons_->Items();
    for (int n = 0; n < bookCount_; ++n) {
        const int token = BookTitleToken(bookList_[std::size_t(n)]);
        const std::string caption = EscapeAmpersand(token && language_ ? language_->GetToken(token) : "");
        // A caption is rewritten only when it differs; extra buttons are deleted from the end.
        if (n >= items.Count())
            items.Add(caption);
        else if (items[n] != caption)
            items.SetStrings(n, caption);
    }
    while (items.Count() > bookCount_) items.Delete(items.Count() - 1);
    // The group keeps no choice beyond its buttons, so the one the user made is kept here.
    const int shown = bookCount_ == 0 ? -1 : chosenBook_ >= 0 && chosenBook_ < bookCount_ ? chosenBook_ : 0;
    // For example, chosenBook_ 2 with three books chooses button 2. With two books it falls back
    // to button 0, yet chosenBook_ stays 2 for a later entry with three.
    bookButtons_->SetItemIndex(shown);
}

void TInterpretation::ShowBookButtons(int i) {
    if (!bookButtons_) return;
    CaptionBookButtons();
    // Reads the index that CaptionBookButtons has just set.
    ShowEntryText(i, bookButtons_->ItemIndex());
}

void TInterpretation::ShowEntryText(int i, int n) {
    if (!InRange(i)) return;
    // In synastry, entry i is shown as synastry chapter i + 1 and n is ignored. The stream is
    // rewound before the memo loads it.
    if (interptype_ == itSynastry) {
        if (!interpMemo_) return;
        AssembleSynastryText(i + 1, text_);
        text_.SetPosition(0);
        interpMemo_->Lines().LoadFromStream(text_);
        return;
    }
    const TInterpEntry& e = entries_[std::size_t(i)];
    // Books is 0-terminated. For example, with Books {3, 7, 0, 0}, n 2 reaches a 0 and both text
    // controls are blanked.
    if (n < 0 || n >= int(e.Books.size()) || e.Books[std::size_t(n)] == 0) {
        ClearTextControls();
        return;
    }
    std::string title, dates;
    int transitNo = -1;
    // The inserted texts and the book's text are included, but not the title and key-word line.
    AssembleEntryText(i, e.Books[std::size_t(n)], title, dates, transitNo, true, true, false, &text_);
    if (interpMemo_) interpMemo_->Lines().LoadFromStream(text_);
}

int TInterpretation::TitleCount() const {
    const int listed = int(MainTitleTokens(HardCopy ? itBirthAnalysis : interptype_).size());
    // Every analysis with listed titles uses their count; itNone and itBoth list none and fall
    // back to the 12 birth titles.
    return listed > 0 ? listed : BirthTitlesOfBoth;
}

bool TInterpretation::TitleHasEntries(int m) const {
    return std::any_of(entries_.begin(), entries_.begin() + count_, [m](const TInterpEntry& e) { return e.Ix == m; });
}

// An m outside 1..TitleCount() gives 0 at once. For example, Next at the last title asks from
// TitleCount() + 1.
int TInterpretation::TitleWithEntries(int m, int step) const {
    for (; m >= 1 && m <= TitleCount(); m += step)
        if (TitleHasEntries(m)) return m;
    return 0;
}

void TInterpretation::First() {
    if (!CheckReady()) return;
    // With no entries anywhere, the max picks title 1, which is shown empty, and ClearText runs.
    FillSubTitles(std::max(TitleWithEntries(1, 1), 1));
    if (ItemCount(subTitleBox_) > 0)
        ChooseSubTitle(0);
    else
        ClearText();
}

void TInterpretation::Last() {
    if (!CheckReady()) return;
    FillSubTitles(std::max(TitleWithEntries(TitleCount(), -1), 1));
    if (ItemCount(subTitleBox_) > 0)
        ChooseSubTitle(ItemCount(subTitleBox_) - 1);
    else
        ClearText();
}

void TInterpretation::Next() {
    if (!CheckReady() || !mainTitleBox_ || !subTitleBox_) return;
    // With nothing chosen the index is −1, so Next starts at item 0.
    int n = subTitleBox_->ItemIndex() + 1;
    if (n >= ItemCount(subTitleBox_)) {
        // The max turns an unset title (−1) into a search from title 1.
        const int m = TitleWithEntries(std::max(currentMainTitle_, 0) + 1, 1);
        // The last entry of all stays chosen.
        if (m == 0) return;
        FillSubTitles(m);
        n = 0;
    }
    ChooseSubTitle(n);
}

void TInterpretation::Previous() {
    if (!CheckReady() || !mainTitleBox_ || !subTitleBox_) return;
    int n = subTitleBox_->ItemIndex() - 1;
    if (n < 0) {
        // With no title shown (−1), the search starts at −2 and finds nothing, so Previous does
        // nothing.
        const int m = TitleWithEntries(currentMainTitle_ - 1, -1);
        if (m == 0) return;
        FillSubTitles(m);
        n = ItemCount(subTitleBox_) - 1;
    }
    ChooseSubTitle(n);
}

bool TInterpretation::HasEntryBefore() const {
    if (!subTitleBox_) return false;
    return subTitleBox_->ItemIndex() > 0 || TitleWithEntries(currentMainTitle_ - 1, -1) > 0;
}

bool TInterpretation::HasEntryAfter() const {
    if (!subTitleBox_) return false;
    const int n = subTitleBox_->ItemIndex();
    return (n >= 0 && n < ItemCount(subTitleBox_) - 1) || TitleWithEntries(std::max(currentMainTitle_, 0) + 1, 1) > 0;
}

void TInterpretation::ClearText() {
    ClearTextControls();
    // The no-transits line is added only after the memo has been blanked.
    if (interptype_ == itDynamic && count_ == 0 && interpMemo_ && language_)
        interpMemo_->Lines().Add(language_->GetToken(NoTransitsToken));
    // The combined analysis and synastry never tell the host what they show.
    if (!busy_ && OnSelection && interptype_ != itBoth && interptype_ != itSynastry) OnSelection(this, stUnknown, -1);
}

// CheckReady also captions the analysis buttons, so the check has side effects.
bool TInterpretation::SelectionAllowed() { return !busy_ && CheckReady(); }

template <class Match>
int TInterpretation::ShowFirstEntry(Match match) {
    for (int i = 0; i < count_; ++i) {
        // A title without entries is skipped because FillSubTitles answers false for it. No
        // OnSelection is raised, because SignalSelection is never called here.
        if (!match(entries_[std::size_t(i)]) || !FillSubTitles(entries_[std::size_t(i)].Ix)) continue;
        for (int n = 0; n < ItemCount(subTitleBox_); ++n) {
            if (SubTitleEntry(n) != i) continue;
            subTitleBox_->SetItemIndex(n);
            SelectEntry(i);
            return i;
        }
    }
    return -1;
}

int TInterpretation::ShownEntry() const {
    return SubTitleEntry(subTitleBox_ ? subTitleBox_->ItemIndex() : -1);
}

template <class... Match>
bool TInterpretation::SelectEntryIn(TInterpType type, const Match&... matches) {
    if (!SelectionAllowed()) return false;
    const TInterpType before = interptype_;
    const int shown = ShownEntry();
    if (before != type) SetInterptype(type);
    // The matches are tried in order, and the first one that shows an entry ends the search.
    if ((... || (ShowFirstEntry(matches) >= 0))) return true;
    if (before != type) {
        // Every build of an analysis is the same table: the entry shown before is found again.
        SetInterptype(before);
        // The restored table is searched by index, since each rebuild gives the same table.
        if (shown >= 0) ShowFirstEntry([shown](const TInterpEntry& e) { return e.EntryIndex == shown; });
    }
    return false;
}

bool TInterpretation::SelectByCodes(int chapter, int a, int b) {
    // Codes outside 1..12 select nothing, and the analysis does not switch.
    if (a < 1 || a > 12 || b < 1 || b > 12) return false;
    const auto codes = [chapter](int code3, int code4) {
        return [=](const TInterpEntry& e) {
            return e.ChapCode == chapter && e.Code3 == code3 && e.Code4 == code4;
        };
    };
    // In hard-copy mode the North Node's sign and house titles also name the South Node's opposite ones.
    if (HardCopy && a == ChartPoint::SouthNode && (chapter == 1 || chapter == 3))
        return SelectEntryIn(itBirthAnalysis, codes(a, b),
                             codes(ChartPoint::NorthNode, chapter == 1 ? OppositeSign(b) : OppositeHouse(b)));
    return SelectEntryIn(itBirthAnalysis, codes(a, b));
}

bool TInterpretation::SelectReference(int chapter, int n) {
    if (n < 1 || n > 12) return false;
    return SelectEntryIn(
        itBirthAnalysis, [&](const TInterpEntry& e) { return e.ChapCode == chapter && e.Code3 == 1 && e.Code4 == n; },
        [&](const TInterpEntry& e) { return NamesReference(e, chapter, n); });
}

bool TInterpretation::NamesReference(const TInterpEntry& e, int chapter, int n) const {
    // In hard-copy mode the North Node's sign and house titles also name the South Node.
    const bool northNodeNames = HardCopy && e.Code3 == ChartPoint::NorthNode;
    // Chapter 12 matches a planet in a sign or house by Code3. Chapter 13 matches a planet or cusp
    // in the sign by Code4. Chapter 14 matches a planet in the house by Code4, or the house's cusp
    // in a sign by Code3.
    switch (chapter) {
    case 12: {
        const int point = northNodeNames && n == ChartPoint::SouthNode ? ChartPoint::NorthNode : n;
        return (e.ChapCode == 1 || e.ChapCode == 3) && e.Code3 == point;
    }
    case 13:
        return (e.ChapCode == 1 || e.ChapCode == 2) &&
               (e.Code4 == n || (northNodeNames && e.ChapCode == 1 && e.Code4 == OppositeSign(n)));
    case 14:
        return (e.ChapCode == 3 && (e.Code4 == n || (northNodeNames && e.Code4 == OppositeHouse(n)))) ||
               (e.ChapCode == 2 && e.Code3 == n);
    default:
        return false;
    }
}

int TInterpretation::NorthNodeAspect(int k) const {
    int a = 0, b = 0, step = 0;
    double deviation = 0;
    if (!HardCopy || !horoscope_ || !horoscope_->GetAspect(k, a, b, step, deviation)) return 0;
    if (a != ChartPoint::SouthNode && b != ChartPoint::SouthNode) return 0;
    const int other = a == ChartPoint::SouthNode ? b : a;
    int c = 0, d = 0, nodeStep = 0;
    // This scans every aspect for one between the same other point and the North Node with the
    // complementary step, and answers its number.
    for (int n = 1; horoscope_->GetAspect(n, c, d, nodeStep, deviation); ++n)
        if (((c == other && d == ChartPoint::NorthNode) || (c == ChartPoint::NorthNode && d == other)) &&
            nodeStep == ComplementaryStep(step))
            return n;
    return 0;
}

int TInterpretation::NorthNodeTransit(int k) const {
    int planet = 0, step = 0, target = 0, start = 0, end = 0;
    if (!HardCopy || !horoscope_ || !horoscope_->GetTransit(k, planet, step, target, start, end) ||
        target != ChartPoint::SouthNode)
        return 0;
    // A slow planet may pass the nodes more than once in the period: the pass that begins nearest.
    int found = 0;
    double distance = 0;
    int nodePlanet = 0, nodeStep = 0, nodeTarget = 0, nodeStart = 0, nodeEnd = 0;
    for (int n = 1; horoscope_->GetTransit(n, nodePlanet, nodeStep, nodeTarget, nodeStart, nodeEnd); ++n) {
        if (nodePlanet != planet || nodeTarget != ChartPoint::NorthNode || nodeStep != ComplementaryStep(step))
            continue;
        // The distance is counted in Julian days between the two start dates, so a pass in a
        // nearby year wins over one far away.
        const double d = std::abs(JulianDayFromYMD(nodeStart, true) - JulianDayFromYMD(start, true));
        if (found == 0 || d < distance) {
            found = n;
            distance = d;
        }
    }
    return found;
}

bool TInterpretation::SelectAspect(int k) {
    if (k <= 0) return false;
    // The n > 0 guard makes aspect(0) match nothing, so a fallback of 0 from NorthNodeAspect is
    // harmless.
    const auto aspect = [](int n) { return [n](const TInterpEntry& e) { return n > 0 && e.Aspect == n; }; };
    return SelectEntryIn(itBirthAnalysis, aspect(k), aspect(NorthNodeAspect(k)));
}

int TInterpretation::SelectTransit(int k) {
    if (k <= 0) return -1;
    const auto transit = [](int n) {
        return [n](const TInterpEntry& e) { return n > 0 && IsTransit(e) && e.Aspect == n; };
    };
    if (!SelectEntryIn(itDynamic, transit(k), transit(NorthNodeTransit(k)))) return -1;
    // After a successful selection ShownEntry is valid and indexes the transit's row.
    return entries_[std::size_t(ShownEntry())].Code4;
}

bool TInterpretation::SelectPeriod(int FromDate, int Kind, int House) {
    // When selection is not allowed, this returns without a beep; only a failed search beeps.
    if (!SelectionAllowed()) return false;
    // Saturn and Jupiter can begin a stay in the same house on the same day: the kind tells them apart.
    if (SelectEntryIn(itDynamic, [&](const TInterpEntry& e) {
            return e.ChapCode == 4 && e.Code3 == Kind && e.Code4 == House && e.FromDate == FromDate;
        }))
        return true;
    Beep();
    return false;
}

TEntryPoint TInterpretation::EntryPoint(int i) const {
    if (!InRange(i)) return {};
    const TInterpEntry& e = entries_[std::size_t(i)];
    // Code3 goes in the high byte. For example, Code3 5 and Code4 3 give 5 × 256 + 3 = 1283.
    const int codes = e.Code3 * 256 + e.Code4;
    TSelectType type = stUnknown;
    int ref = -1;
    if (interptype_ == itBirthAnalysis) {
        // In the birth analysis, title 13 holds cusps in signs and titles 14..16 the planet, sign
        // and house references, whose point is Code4.
        if (e.Ix == 13) {
            type = stCuspInSign;
            ref = codes;
        } else if (e.Ix >= 14 && e.Ix <= 16) {
            type = e.Ix == 14 ? stPlanet : e.Ix == 15 ? stSign : stHouse;
            ref = e.Code4;
        } else if (e.Aspect > 0) {
            type = stAspect;
            ref = e.Aspect;
        } else if (e.ChapCode >= 1 && e.ChapCode <= 3) {
            type = e.ChapCode == 1 ? stPlanetInSign : e.ChapCode == 2 ? stCuspInSign : stPlanetInHouse;
            ref = codes;
        }
    } else if (interptype_ == itDynamic && IsTransit(e)) {
        type = stTransit;
        ref = e.Aspect;
    }
    return {type, ref};
}

void TInterpretation::SignalSelection(int n) {
    if (!OnSelection || !subTitleBox_) return;
    const int i = SubTitleEntry(n);
    // The combined analysis and synastry report nothing.
    if (i < 0 || (interptype_ != itBirthAnalysis && interptype_ != itDynamic)) return;
    const TInterpEntry& e = entries_[std::size_t(i)];
    if (interptype_ == itDynamic && !IsTransit(e) && e.ChapCode != 4) throw Exception("SignalSelection error!");
    const TEntryPoint point = EntryPoint(i);
    OnSelection(this, point.Type, point.Ref);
}

void TInterpretation::MainTitleChange(TObject*) {
    if (busy_ || !mainTitleBox_) return;
    // The 0-based item index becomes a 1-based title number, and a fresh title shows its first
    // entry.
    if (FillSubTitles(mainTitleBox_->ItemIndex() + 1) && ItemCount(subTitleBox_) > 0) {
        ChooseSubTitle(0);
        return;
    }
    // No text stays under a title that has none.
    mainTitleBox_->SetItemIndex(-1);
    ClearText();
}

void TInterpretation::SubTitleChange(TObject*) {
    if (busy_ || !subTitleBox_) return;
    if (const int n = subTitleBox_->ItemIndex(); n >= 0) ChooseSubTitle(n);
}

void TInterpretation::BookButtonClick(TObject*) {
    if (busy_ || !bookButtons_ || !subTitleBox_ || count_ == 0) return;
    const int n = subTitleBox_->ItemIndex();
    const int i = SubTitleEntry(n);
    if (i < 0) return;
    // The choice is stored before the text is shown, so later entries open with the same book
    // where they have it.
    chosenBook_ = bookButtons_->ItemIndex();
    ShowEntryText(i, chosenBook_);
    SignalSelection(n);
}

void TInterpretation::AnalysisButtonClick(TObject* Sender) {
    const auto* button = dynamic_cast<const TsfRadio*>(Sender);
    if (busy_ || !button) return;
    if (interptype_ == itSynastry) {
        // In synastry the three buttons choose whose texts are shown: 1, 2 or 3. The table is
        // rebuilt under the busy flag, so no handler runs during the rebuild.
        synastrySelector_ = button == birthButton_ ? 1 : button == periodButton_ ? 2 : button == bothButton_ ? 3 : 1;
        if (!CheckReady()) return;
        {
            FlagRestore busy(busy_, true);
            BuildSynastryEntries();
        }
        // The sub-title box still points at the same rows: show the chosen one with the new texts.
        SelectEntry(SubTitleEntry(ItemCount(subTitleBox_) > 0 ? subTitleBox_->ItemIndex() : -1));
        return;
    }
    // Before any analysis has been set, the buttons do nothing.
    if (interptype_ == itNone) return;
    if (button == birthButton_)
        SetInterptype(itBirthAnalysis);
    else if (button == periodButton_)
        SetInterptype(itDynamic);
    else if (button == bothButton_)
        SetInterptype(itBoth);
}
