/*
 * Builds the digit and sign-letter boxes of coordinate rows, and moves values between a row's
 * three boxes and its stored integer form. A TSignedRow's degrees, minutes and sign boxes are read
 * by SignedRowValue and filled by ShowSignedRow or ShowStoredRow; a stored field that cannot be
 * read empties the row instead. TUnreadRows keeps each row so emptied, with its label, until a new
 * showing or clearing forgets it. Given refuses to go on while such a row still has every box
 * empty. Messages name a value by its label with the colon and accelerator removed.
 */
#include "coordinate_boxes.h"

#include <algorithm>

#include <QString>

#include "astro_controls.h"
#include "astro_utils.h"
#include "beep.h"
#include "form_building.h"
#include "kiv_data.h"
#include "language.h"
#include "language_tokens.h"
#include "text_controls.h"

TEdit* PlaceNumberBox(TComponent* owner, TWinControl* parent, std::string_view name, TRect bounds, int maxLength,
                      int min, int max, std::function<void()> inRange) {
    auto* box = PlaceControl<TEdit>(owner, parent, name, 0, bounds);
    box->SetMaxLength(maxLength);
    box->SetDigitsOnly(true);
    box->OnKeyPress = NumericKeyFilter;
    // The handler owns the moved inRange, so the callback lives as long as the box's handler does;
    // it runs only when CheckEditRange answers true.
    box->OnExit = [box, min, max, inRange = std::move(inRange)](TObject*) {
        if (CheckEditRange(*box, min, max) && inRange)
            inRange();
    };
    return box;
}

TEdit* PlaceSignBox(TComponent* owner, TWinControl* parent, std::string_view name, TRect bounds,
                    const TLanguage& language, int firstToken, int secondToken) {
    auto* box = PlaceControl<TEdit>(owner, parent, name, 0, bounds);
    box->SetMaxLength(1);
    box->SetCharCase(ecUpperCase);
    // The language is captured by reference and its tokens are looked up at each key press, so the
    // letters follow the language shown at that moment; the language must outlive the box.
    box->OnKeyPress = [&language, firstToken, secondToken](TObject*, TKeyChar& key) {
        // Control characters such as backspace (codes below 32) pass untouched, so the box can
        // still be edited.
        if (key < 32)
            return;
        // The comparison ignores case: a typed 'n' matches a token 'N', and the key is replaced by
        // its upper-case form before the box takes it.
        const QString typed = QString::fromUcs4(&key, 1).toUpper();
        for (int token : {firstToken, secondToken})
            if (typed == QString::fromStdString(language.GetToken(token)).toUpper()) {
                key = typed.toUcs4().value(0);
                return;
            }
        // A key of 0 swallows the keystroke.
        key = 0;
        Beep();
    };
    return box;
}

namespace {

bool Holds(const TEdit& box, const TLanguage& language, int token) {
    return box.Text() == language.GetToken(token);
}

bool SignLetterGiven(const TSignedRow& row, const TLanguage& language) {
    // A row of 0 degrees and 0 minutes (the equator, say) has no direction, so an empty sign box
    // is accepted there.
    const bool zero = StrToIntOrZero(row.Degrees->Text()) == 0 && StrToIntOrZero(row.Minutes->Text()) == 0;
    return zero || Holds(*row.Sign, language, row.PositiveToken) || Holds(*row.Sign, language, row.NegativeToken);
}

// A label's caption as a name within a message: its colon and accelerator dropped.
std::string LabelName(std::string caption) {
    // For example '&Latitude:' becomes 'Latitude'.
    std::erase(caption, ':');
    std::erase(caption, '&');
    return caption;
}

} // namespace

bool CheckSignLetter(const TSignedRow& row, const TLanguage& language, std::string label) {
    if (SignLetterGiven(row, language))
        return true;
    const std::string name = LabelName(std::move(label));
    // When the format cannot be applied, the bare name is shown instead.
    ShowInfo(language.FormatToken(Tok::SignLetterMissing, {name}).value_or(name));
    return false;
}

int SignedRowValue(const TSignedRow& row, const TLanguage& language) {
    // Any sign text other than NegativeToken's letter, an empty box included, gives a positive
    // value.
    return CoordinateValue({StrToIntOrZero(row.Degrees->Text()), StrToIntOrZero(row.Minutes->Text()),
                            Holds(*row.Sign, language, row.NegativeToken)});
}

void ShowSignedRow(const TSignedRow& row, int value, const TLanguage& language) {
    const TCoordinateParts parts = SplitCoordinate(value);
    row.Degrees->SetText(std::to_string(parts.Degrees));
    // Minutes keep two digits, so 5 shows as '05'.
    row.Minutes->SetText(TwoDigitText(parts.Minutes));
    row.Sign->SetText(language.GetToken(parts.Negative ? row.NegativeToken : row.PositiveToken));
}

std::string UnreadableText(const TLanguage& language, int token, std::string label, const std::string& owner) {
    const std::string what = LabelName(std::move(label));
    return language.FormatToken(token, {what, owner}).value_or(what);
}

void ShowUnreadable(const TLanguage& language, std::string label, const std::string& owner) {
    ShowInfo(UnreadableText(language, Tok::StoredFieldUnreadable, std::move(label), owner));
}

std::optional<double> OffsetInForce(const TOffsetInForce& found, const TLanguage& language, std::string label,
                                    const std::string& definition) {
    // The message is only added; the offset is returned as found holds it either way.
    if (found.Unreadable)
        ShowInfo(UnreadableText(language, Tok::PeriodInForceUnreadable, std::move(label), definition));
    return found.Offset;
}

bool ShowStoredRow(const TSignedRow& row, const TField& field, int largest, const TLanguage& language) {
    if (const auto value = ReadableSexagesimal(field, largest)) {
        ShowSignedRow(row, *value, language);
        return true;
    }
    // The sign box is emptied too, so no part of an earlier value remains beside the empty ones.
    for (TEdit* box : {row.Degrees, row.Minutes, row.Sign})
        box->SetText("");
    return false;
}

namespace {

bool HoldsAny(const std::vector<TEdit*>& boxes, const std::vector<TEdit*>& wanted) {
    return std::ranges::any_of(boxes, [&wanted](TEdit* box) { return std::ranges::find(wanted, box) != wanted.end(); });
}

} // namespace

void TUnreadRows::Mark(std::vector<TEdit*> boxes, std::string label) {
    // Forgetting first keeps each box in at most one row, so marking the same row again does not
    // list it twice.
    Forget(boxes);
    rows_.push_back({std::move(boxes), LabelName(std::move(label))});
}

void TUnreadRows::Forget(const std::vector<TEdit*>& boxes) {
    // A row goes as soon as it shares even one box with those named.
    std::erase_if(rows_, [&boxes](const TRow& row) { return HoldsAny(row.Boxes, boxes); });
}

bool TUnreadRows::ShowStored(const TSignedRow& row, const TField& field, int largest, const TLanguage& language,
                             std::string label) {
    std::vector<TEdit*> boxes{row.Degrees, row.Minutes, row.Sign};
    if (ShowStoredRow(row, field, largest, language)) {
        // A value that could be shown lifts any earlier mark on these boxes.
        Forget(boxes);
        return true;
    }
    Mark(std::move(boxes), std::move(label));
    return false;
}

const TUnreadRows::TRow* TUnreadRows::FirstNotGiven(const std::vector<TEdit*>& among) const {
    for (const TRow& row : rows_) {
        // An empty among means every row is checked.
        if (!among.empty() && !HoldsAny(row.Boxes, among))
            continue;
        // A row counts as given as soon as any one of its boxes holds text; only a wholly empty
        // row is returned.
        if (std::ranges::none_of(row.Boxes, [](TEdit* box) { return !box->Text().empty(); }))
            return &row;
    }
    return nullptr;
}

void TUnreadRows::Reveal(const TRow& row, const std::function<void()>& reveal) {
    if (reveal)
        reveal();
    // front() needs a row with at least one box; ShowStored always marks three.
    row.Boxes.front()->SetFocus();
}

bool TUnreadRows::Given(const TLanguage& language, const std::vector<TEdit*>& among,
                        const std::function<void()>& reveal) const {
    const TRow* row = FirstNotGiven(among);
    if (!row)
        return true;
    Beep();
    ShowInfo(language.FormatToken(Tok::UnreadValueNotGiven, {row->Label}).value_or(row->Label));
    Reveal(*row, reveal);
    return false;
}

bool TUnreadRows::RevealNotGiven(const std::function<void()>& reveal) const {
    // Passing no boxes searches every row.
    const TRow* row = FirstNotGiven({});
    if (row)
        Reveal(*row, reveal);
    return row != nullptr;
}
