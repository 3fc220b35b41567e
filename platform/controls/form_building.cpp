/*
 * Builds dialogs in code as the form designer would: it places buttons that close their modal form
 * with a result, gives a form its name, caption and fixed dialog frame, and reads back a named
 * label's caption.
 */
#include "form_building.h"

#include "buttons.h"
#include "forms.h"
#include "text_controls.h"

TButton* PlaceButton(TForm& form, std::string_view name, int tag, TRect bounds, std::string_view caption,
                     int modalResult) {
    auto* button = PlaceControl<TButton>(&form, &form, name, tag, bounds, caption);
    button->SetModalResult(modalResult);
    return button;
}

void DesignDialog(TForm& form, std::string_view name, int captionToken, std::string_view caption, int helpNumber,
                  int width, int height) {
    form.SetName(name);
    form.SetTag(captionToken);
    form.SetCaption(caption);
    form.SetHelpContext(helpNumber);
    form.SetBorderStyle(bsDialog);
    // The centring itself happens at Show, through PlaceOnScreen.
    form.SetPosition(poScreenCenter);
    form.SetBounds(0, 0, width, height);
}

std::string LabelCaption(const TComponent& form, std::string_view name) {
    // A component of that name that is not a TLabel makes the reference cast throw std::bad_cast.
    return dynamic_cast<TLabel&>(*form.FindComponent(name)).Caption();
}
