#pragma once

class TControl;
struct TInterfaceFont;

// Registers how the standard controls, menu items and forms take the texts of their tags and
// the language's interface font (translation.h). The application calls it once at start,
// before the first form is translated; calling it again changes nothing.
void RegisterControlTranslators();

// Gives the control the interface font's name (when it names one) and its character set, as a
// translated caption's control takes them.
void ApplyInterfaceFont(TControl& control, const TInterfaceFont& font);
