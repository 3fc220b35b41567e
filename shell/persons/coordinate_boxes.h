#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "birth_encodings.h"
#include "controls.h"
#include "stored_numbers.h"

class TEdit;
class TField;
class TLanguage;
struct TOffsetInForce;

// The boxes of degrees, minutes, hours and dates that the dialogs over the atlas and the person
// table share, and their sign letters.

// A box that takes digits only (typed or pasted), passes the numeric key filter and clamps its
// value into min..max with a beep when it is left; inRange runs when a value left in it needed
// no clamping.
TEdit* PlaceNumberBox(TComponent* owner, TWinControl* parent, std::string_view name, TRect bounds, int maxLength,
                      int min, int max, std::function<void()> inRange = {});

// A one-letter box that takes only the letters of the two tokens in the language now shown, in
// either case, and shows them in upper case; any other letter is dropped with a beep.
TEdit* PlaceSignBox(TComponent* owner, TWinControl* parent, std::string_view name, TRect bounds,
                    const TLanguage& language, int firstToken, int secondToken);

// A coordinate or offset of degrees (or hours), minutes and a sign letter.
struct TSignedRow {
    TEdit *Degrees, *Minutes, *Sign;
    // The letters the sign box may hold; NegativeToken makes the value negative.
    int PositiveToken, NegativeToken;
};

// True when the sign box holds one of its two letters, or degrees and minutes are both zero (a
// value needs its direction); else shows the message that the box named by the label (its colon
// and accelerator dropped) lacks its letter.
bool CheckSignLetter(const TSignedRow& row, const TLanguage& language, std::string label);
// The stored value, degrees*100 + minutes, negated when the sign box holds NegativeToken.
int SignedRowValue(const TSignedRow& row, const TLanguage& language);
// Shows a stored value: degrees plainly, minutes with two digits, the letter by its sign.
void ShowSignedRow(const TSignedRow& row, int value, const TLanguage& language);

// That the stored value the label names (its colon and accelerator dropped) of owner, a person, a
// place or a definition, cannot be read: token is a format of that name and owner.
std::string UnreadableText(const TLanguage& language, int token, std::string label, const std::string& owner);
// Shows UnreadableText with the words that the value's boxes are left empty.
void ShowUnreadable(const TLanguage& language, std::string label, const std::string& owner);
// The offset that a definition holds in force; a period that cannot be read counts as none, with
// a message that names the definition and the offset by the label.
std::optional<double> OffsetInForce(const TOffsetInForce& found, const TLanguage& language, std::string label,
                                    const std::string& definition);
// Shows a row's stored value, of at most largest (ReadableSexagesimal); one that cannot be read
// leaves the boxes empty and answers false.
bool ShowStoredRow(const TSignedRow& row, const TField& field, int largest, const TLanguage& language);

// Rows of boxes that a dialog emptied because the stored value they show cannot be read. Such a
// row is not given until something is put into one of its boxes: the 0 that an empty box reads
// as would be stored and charted as if it had been entered.
class TUnreadRows {
public:
    // The emptied row, named in the refusal by the label (its colon and accelerator dropped).
    void Mark(std::vector<TEdit*> boxes, std::string label);
    // Forgets the rows that hold any of the boxes, as boxes shown or cleared anew ask.
    void Forget(const std::vector<TEdit*>& boxes);
    void ForgetAll() { rows_.clear(); }
    // ShowStoredRow; a value that cannot be read leaves the row empty and not given, named by the
    // label, and answers false.
    bool ShowStored(const TSignedRow& row, const TField& field, int largest, const TLanguage& language,
                    std::string label);
    // True when each row that holds one of the boxes (each row, when none are named) has been
    // given a value; else beeps, tells which row is not given and, after reveal has shown it,
    // puts the focus into its first box.
    bool Given(const TLanguage& language, const std::vector<TEdit*>& among = {},
               const std::function<void()>& reveal = {}) const;
    // Without a word (the boxes were just emptied with one): after reveal, puts the focus into
    // the first box of the first row not given; answers whether there was one.
    bool RevealNotGiven(const std::function<void()>& reveal) const;

private:
    struct TRow {
        std::vector<TEdit*> Boxes;
        std::string Label;
    };
    const TRow* FirstNotGiven(const std::vector<TEdit*>& among) const;
    static void Reveal(const TRow& row, const std::function<void()>& reveal);
    std::vector<TRow> rows_;
};
