#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "controls.h"
#include "cursor.h"

class TControl;
class TEdit;
class TListBox;
class TObject;
class TWinControl;

// Small routines that the dialogs share for their controls.

// Checks a numeric box as the user leaves it: an empty text gives false; a value below min or above
// max (a text that is no number reads as 0) becomes that bound, with a beep and the focus back in
// the box when it is visible and enabled, and gives false; any other value gives true.
bool CheckEditRange(TEdit& edit, int min, int max);

// The key filter of numeric boxes, for OnKeyPress: a key with a code up to 64 other than the blank
// (digits, control keys, punctuation) passes; any other key is dropped with a beep.
void NumericKeyFilter(TObject* Sender, TKeyChar& Key);

// Reorders three label-and-box pairs, laid out left to right as year, month and day, by the order
// of the letters Y, M and D in the short date format ("dd/MM/yyyy" gives day, month, year). Each
// pair moves as a unit; the first starts where the year label was, and each next one where the
// one before ends (a pair is the label's width plus the box's width minus 2 wide). The boxes'
// tab order follows the same order.
void ArrangeDateEdits(TControl& yearLabel, TWinControl& yearBox, TControl& monthLabel, TWinControl& monthBox,
                      TControl& dayLabel, TWinControl& dayBox, std::string_view shortDateFormat);

// Empties the text of every edit box, label and button among the objects; others are skipped.
void ClearControlTexts(std::initializer_list<TObject*> objects);

// The first item of the list, in item order, that begins with prefix without regard to case (by
// Unicode rules, as the table keys compare); empty when prefix is empty or no item matches.
std::string ListBoxPrefixSearch(const TListBox& listBox, std::string_view prefix);

// The larger of two integers.
constexpr int MaxInt2(int a, int b) { return a > b ? a : b; }

// Shows the hourglass and answers the cursor it replaced, which the caller puts back in every
// case (a THourglass does both).
TCursor SetHourglass();

// An information box with an OK button, captioned with the application's title.
void ShowInfo(std::string_view text);
void ShowInfoBox(std::string_view text);
