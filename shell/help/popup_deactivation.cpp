/*
 * Attach replaces the application's deactivation handler with one that hides the popup, read at
 * each event through the stored reference.
 */
#include "popup_deactivation.h"

#include "application.h"
#include "key_word_window.h"

void TPopupDeactivation::Attach() {
    Application->OnDeactivate = [this](TObject*) {
        if (popup_)
            popup_->HidePopup();
    };
    attached_ = true;
}

void TPopupDeactivation::Detach() {
    if (attached_)
        Application->OnDeactivate = nullptr;
    attached_ = false;
}
