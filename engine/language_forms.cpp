/*
 * Lets the user see which token each tagged control of a form shows.
 */
#include "language_forms.h"

#include "astro_controls.h"
#include "forms.h"
#include "language.h"

void ShowTokenIds(TLanguage& language, TForm& form) {
    const TFont font = form.Font();
    TFont blue = font;
    blue.Color = clBlue;
    language.SetTestDisplay(true);
    form.SetFont(blue);
    language.TranslateForm(form);
    ShowInfo("Press OK to continue...");
    // The font is restored before retranslating, so the texts return in it.
    form.SetFont(font);
    language.SetTestDisplay(false);
    language.TranslateForm(form);
}
