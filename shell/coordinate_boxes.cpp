/*
 * Filters keys for digit boxes and one-letter sign boxes, and checks before a value is stored that
 * its sign box holds a letter.
 */
#include "coordinate_boxes.h"

#include <algorithm>

#include <QString>

#include "astro_controls.h"
#include "astro_utils.h"
#include "beep.h"
#include "language.h"
#include "language_tokens.h"
#include "text_controls.h"

void MakeDigitsBox(TEdit& box) {
    box.SetDigitsOnly(true);
    box.OnKeyPress = NumericKeyFilter;
}

void MakeSignBox(TEdit& box, const TLanguage& language, int firstToken, int secondToken) {
    box.SetMaxLength(1);
    box.SetCharCase(ecUpperCase);
    // The language is captured by reference, so it must outlive the box; the tokens are read at
    // each key press, so a change of language applies at once. Keys below 32, such as backspace,
    // pass unchanged.
    box.OnKeyPress = [&language, firstToken, secondToken](TObject*, TKeyChar& key) {
        if (key < 32)
            return;
        const QString typed = QString::fromUcs4(&key, 1).toUpper();
        for (int token : {firstToken, secondToken})
            if (typed == QString::fromStdString(language.GetToken(token)).toUpper()) {
                key = typed.toUcs4().value(0);
                return;
            }
        // A key of 0 drops the keystroke.
        key = 0;
        Beep();
    };
}

bool CheckSignLetter(const TEdit& degrees, const TEdit& minutes, const TEdit& sign, const TLanguage& language,
                     int firstToken, int secondToken, std::string label) {
    // An empty box reads as 0, so a row whose degrees and minutes are both empty needs no letter.
    const bool zero = StrToIntOrZero(degrees.Text()) == 0 && StrToIntOrZero(minutes.Text()) == 0;
    const std::string letter = sign.Text();
    if (zero || letter == language.GetToken(firstToken) || letter == language.GetToken(secondToken))
        return true;
    std::erase(label, ':');
    // When the format fails, the bare label is shown instead.
    ShowInfoBox(language.FormatToken(Tok::SignLetterMissing, {label}).value_or(label));
    return false;
}
