#pragma once

#include "layout_records.h"

class TControl;
class TFont;
class TForm;

// The saved-layout records applied to and taken from forms, fonts and controls.

// The record with Valid set when there is a form, and the form's window state; the bounds only
// when the state is normal, so that a maximised window remembers where it was before.
TWindowPlacementRec SaveFormPlacement(const TForm* form, TWindowPlacementRec record);
// Gives the form the record's window state and, when that is normal, its bounds fitted, frame and
// all, to the work area of the screen (a child window's to the main window's MDI client area);
// answers the fitted record marked valid.
TWindowPlacementRec RestoreFormPlacement(TForm& form, TWindowPlacementRec record);

// Name, colour, style and size (points) of the record into the font.
void ApplyFontRec(TFont& font, const TFontRec& record);
// The record with the name (cut to 40 characters), size and style of the control's font.
TFontRec GetControlFont(const TControl& control, TFontRec record);
// A valid record sets the control's font; otherwise the control's font, colour included, is
// taken into the record, which becomes valid. Answers the record.
TFontRec ExchangeControlFont(TControl& control, TFontRec record);
