#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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
