#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QPointer>

#include "controls.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TCanvas;
class TImageList;

// Paints a menu item into Rect of Canvas; Selected while the mouse or the keyboard highlights it.
using TMenuDrawItemEvent = std::function<void(TObject* Sender, TCanvas& Canvas, bool Selected, const TRect& Rect)>;

// An entry of a menu; a caption of "-" makes a separator. Items with items of their own open a submenu.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    std::string Caption() const;
    void SetCaption(std::string_view caption);
    bool Checked() const;
    // Checking a radio item unchecks the other radio items of its GroupIndex in its menu.
    void SetChecked(bool checked);
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool radio);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index) { groupIndex_ = index; }
    // The key combination that chooses the item while its form is active, as written in menus
    // ("Ctrl+O"); empty for none.
    std::string ShortCut() const;
    void SetShortCut(std::string_view keys);
    // The item's number in the quick help; 0 for none.
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int context) { helpContext_ = context; }
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    // The picture of the popup menu's Images that the item shows; -1 (the default) for none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);

    TMenuItem* Parent() const { return parent_; }
    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(std::size_t(index)); }
    int IndexOf(const TMenuItem* item) const;
    void Add(TMenuItem* item) { Insert(Count(), item); }
    // Moves the item under this one, at index (clamped).
    void Insert(int index, TMenuItem* item);
    // Takes the item out of this menu without freeing it.
    void Remove(TMenuItem* item);
    // Frees the item at index.
    void Delete(int index);
    // Frees every item.
    void Clear();

    // Runs OnClick, as choosing the item does; an item with items runs it when its submenu opens.
    virtual void Click();
    TNotifyEvent OnClick;
    // When set, the item (a separator aside) is painted by it instead of by the menu's style.
    TMenuDrawItemEvent OnDrawItem;

    QAction* Action() const { return action_; }

private:
    friend class TMainMenu;
    friend class TPopupMenu;
    // The widget the items of this item are shown in; a submenu made on demand.
    QWidget* Container();
    // Shows the picture of ImageIndex from the Images of the popup menu the item is in, for it
    // and its items.
    void ShowImages();

    QPointer<QAction> action_;
    QPointer<QMenu> submenu_;
    QPointer<QWidget> container_; // a menu bar or popup for the root item of a menu
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
    int imageIndex_ = -1;
    // Choosing an item does not change its check; only SetChecked does.
    bool checked_ = false;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    int helpContext_ = 0;
};

// The menu bar of a form (TForm::SetMenu).
class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;
    TMenuItem* Items() const { return root_; }
    QMenuBar* MenuBar() const;

private:
    TMenuItem* root_;
    QPointer<QMenuBar> bar_;
};

// A menu that pops up at a point; a control with it as PopupMenu shows it on a right click.
class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;
    TMenuItem* Items() const { return root_; }
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool autoPopup) { autoPopup_ = autoPopup; }
    // Shows the menu at the screen point; OnPopup runs first.
    virtual void Popup(int x, int y);
    QMenu* Menu() const;
    // The pictures of the items, chosen by each item's ImageIndex; nullptr for none.
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);

    // The control that showed the menu by its right click.
    TControl* PopupComponent = nullptr;
    TNotifyEvent OnPopup;

private:
    TMenuItem* root_;
    QPointer<QMenu> menu_;
    bool autoPopup_ = true;
    TImageList* images_ = nullptr;
};
