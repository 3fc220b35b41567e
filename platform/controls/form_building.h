#pragma once

#include <string>
#include <string_view>

#include "controls.h"

class TButton;
class TForm;

// Creates a control of the form at its place on parent, with its name, caption token (Tag) and
// design caption, as the form designer would.
template <class Control>
Control* PlaceControl(TComponent* owner, TWinControl* parent, std::string_view name, int tag, TRect bounds,
                      std::string_view caption = {}) {
    auto* control = new Control(owner);
    control->SetName(std::string(name));
    control->SetParent(parent);
    control->SetTag(tag);
    if (!caption.empty())
        control->SetCaption(caption);
    // After the caption: a label that sizes itself starts at its designed bounds.
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    return control;
}

// Gives the form its name, caption token and design caption, its help number, and the fixed
// frame of a dialog in the middle of the screen, at the size given.
void DesignDialog(TForm& form, std::string_view name, int captionToken, std::string_view caption, int helpNumber,
                  int width, int height);

// The caption of the form's label of that name, in the language now shown.
std::string LabelCaption(const TComponent& form, std::string_view name);

// A push button that closes its modal form with the result.
TButton* PlaceButton(TForm& form, std::string_view name, int tag, TRect bounds, std::string_view caption,
                     int modalResult);
