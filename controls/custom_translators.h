#pragma once

// Registers how the owner-drawn controls take the texts of their tags and the language's
// interface font (translation.h): the check box and the radio button their caption and the
// font, the radio group the font, the speed button the font and a caption that is not empty.
// The application calls it once at start, with the standard controls' registration.
void RegisterCustomControlTranslators();
