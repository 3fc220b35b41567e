/*
 * Builds the component's popup menu with one fixed item, whose clicks go to OnClick with the
 * item's Tag.
 */
#include "drop_down_menu.h"

#include "menus.h"

TDropDownMenu::TDropDownMenu(TComponent* owner) : TComponent(owner), popupMenu_(new TPopupMenu(this)) {
    popupMenu_->SetName("MyName");
    // The menu does not open by itself.
    popupMenu_->SetAutoPopup(false);
    auto* item = new TMenuItem(popupMenu_);
    item->SetCaption("Empty...");
    item->SetName("N1");
    item->OnClick = [this, item](TObject*) { ItemClick(*item); };
    popupMenu_->Items()->Add(item);
}

void TDropDownMenu::ItemClick(TMenuItem& item) {
    // With no OnClick set, a click does nothing.
    if (OnClick)
        OnClick(this, item.Tag());
}
