#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "birth_encodings.h"
#include "controls.h"

class TEdit;
class TField;
class TLanguage;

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

// A stored number, or nothing when a table edited outside the program holds one that cannot be
// read (no number, or beyond int).
std::optional<int> ReadableNumber(const TField& field);
// Says that the stored value the label names (its colon and accelerator dropped) of owner, a
// person or a place, cannot be read.
void ShowUnreadable(const TLanguage& language, std::string label, const std::string& owner);
// Shows a row's stored value; one that cannot be read leaves the boxes empty with that message.
void ShowStoredRow(const TSignedRow& row, const TField& field, const TLanguage& language, std::string label,
                   const std::string& owner);
