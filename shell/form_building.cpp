/*
 * Places a button as a child of its form, with its tag, bounds and caption, and sets the modal
 * result it closes with.
 */
#include "form_building.h"

#include "buttons.h"
#include "forms.h"

TButton* PlaceButton(TForm& form, std::string_view name, int tag, TRect bounds, std::string_view caption,
                     int modalResult) {
    auto* button = PlaceControl<TButton>(&form, &form, name, tag, bounds, caption);
    button->SetModalResult(modalResult);
    return button;
}
