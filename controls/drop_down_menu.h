#pragma once

#include <functional>

#include "component.h"
#include "string_list.h"

class TMenuItem;
class TPopupMenu;

// Reports the choice of a menu item by the item's number (its Tag).
using TDropDownClickEvent = std::function<void(TObject* Sender, int item)>;

// A popup menu that reports its choices by number. It holds one item, "Empty...", whatever its
// Items say.
class TDropDownMenu : public TComponent {
public:
    explicit TDropDownMenu(TComponent* owner);

    const TStringList& Items() const { return items_; }
    // Copies the lines; the menu keeps its one item.
    void SetItems(const TStringList& items) { items_ = items; }
    TPopupMenu& PopupMenu() const { return *popupMenu_; }

    TDropDownClickEvent OnClick;

    // Raises OnClick with the item's Tag.
    void ItemClick(TMenuItem& item);

private:
    TStringList items_;
    TPopupMenu* popupMenu_;  // owned as a component
};
