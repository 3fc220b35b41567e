#pragma once

// Registers how the standard controls, menu items and forms take the texts of their tags and
// the language's interface font (translation.h). The application calls it once at start,
// before the first form is translated; calling it again changes nothing.
void RegisterControlTranslators();
