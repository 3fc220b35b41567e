#pragma once

#include <string>

class TEdit;
class TLanguage;

// The boxes of coordinates and offsets that the person and save-place dialogs share.

// A box of degrees, minutes or hours: only digits enter it, also pasted, and other keys beep.
void MakeDigitsBox(TEdit& box);
// A box of one sign letter: only the two letters of the tokens in the language now shown enter
// it, upper-cased; other keys beep.
void MakeSignBox(TEdit& box, const TLanguage& language, int firstToken, int secondToken);
// Whether the sign box holds one of the two letters, or the value of the two boxes is zero and
// needs none. When not, shows the message naming the value (its label, without the colon).
bool CheckSignLetter(const TEdit& degrees, const TEdit& minutes, const TEdit& sign, const TLanguage& language,
                     int firstToken, int secondToken, std::string label);
