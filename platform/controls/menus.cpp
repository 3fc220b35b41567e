/*
 * Builds the program's menus on Qt actions. Each TMenuItem owns a QAction that carries a pointer
 * back to the item, and its children's actions sit in a container: the bar of a TMainMenu, the
 * QMenu of a TPopupMenu, or a submenu made when an item first gets children. Every QMenu made here
 * shares one style that hands an item's painting to its OnDrawItem. Insert and Remove keep items_,
 * parent_ and the container's actions in step.
 */
#include "menus.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QVariant>

#include "application.h"
#include "canvas.h"
#include "image_list.h"
#include "qt_text.h"

namespace {

// Each QAction keeps its TMenuItem under this property, so the style can find the item from the
// action under a point.
constexpr const char* ItemProperty = "selvarinMenuItem";

TMenuItem* ItemOf(const QAction* action) {
    return action ? static_cast<TMenuItem*>(action->property(ItemProperty).value<void*>()) : nullptr;
}

// Hands the painting of an item with OnDrawItem to it. The menu draws every item through its
// style with the highlight state that mouse and keyboard both set.
class OwnerDrawMenuStyle final : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* itemOption = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        const auto* menu = qobject_cast<const QMenu*>(widget);
        if (element == CE_MenuItem && itemOption && menu && itemOption->menuItemType != QStyleOptionMenuItem::Separator)
            if (TMenuItem* item = ItemOf(menu->actionAt(option->rect.center())); item && item->OnDrawItem) {
                const QRect r = option->rect;
                TCanvas canvas;
                // The painter's state is restored after the handler, and the canvas scope ends
                // first, so nothing the handler sets reaches the next item.
                painter->save();
                {
                    TCanvasPaintScope scope(canvas, *painter);
                    item->OnDrawItem(item, canvas, option->state.testFlag(State_Selected),
                                     Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
                }
                painter->restore();
                return;
            }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

QMenu* NewMenu() {
    // One style for all menus, parented to the application; the QPointer makes a new one if it was
    // destroyed.
    static QPointer<QStyle> style;
    if (!style) {
        style = new OwnerDrawMenuStyle;
        style->setParent(qApp);
    }
    auto* menu = new QMenu;
    menu->setStyle(style);
    return menu;
}

} // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), action_(new QAction) {
    action_->setProperty(ItemProperty, QVariant::fromValue(static_cast<void*>(this)));
    QObject::connect(action_, &QAction::triggered, [this] {
        // Qt toggles a checkable action on trigger; setting it back to checked_ leaves the check
        // to SetChecked.
        action_->setChecked(checked_);
        if (Application->OnMenuCommand)
            Application->OnMenuCommand(this);
        Click();
    });
}

TMenuItem::~TMenuItem() {
    // Each child's destructor removes it from this item's list.
    Clear();
    if (parent_)
        parent_->Remove(this);
    // Deleting through the QPointers does nothing if Qt already freed the objects.
    delete submenu_.data();
    delete action_.data();
}

std::string TMenuItem::Caption() const {
    return action_->isSeparator() ? "-" : action_->text().toStdString();
}

void TMenuItem::SetCaption(std::string_view caption) {
    // Some styles write a separator's text on its line.
    const bool separator = caption == "-";
    action_->setSeparator(separator);
    action_->setText(separator ? QString() : QText(caption));
}

bool TMenuItem::Checked() const {
    return checked_;
}

void TMenuItem::SetChecked(bool checked) {
    checked_ = checked;
    // Once checkable, an action stays so: unchecking keeps its box.
    action_->setCheckable(checked || action_->isCheckable());
    action_->setChecked(checked);
    if (!checked || !radioItem_ || !parent_)
        return;
    // A checked radio item unchecks the checked radio siblings of its group; each such call, with
    // false, returns at once.
    for (TMenuItem* sibling : parent_->items_)
        if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_ && sibling->checked_)
            sibling->SetChecked(false);
}

void TMenuItem::SetRadioItem(bool radio) {
    radioItem_ = radio;
}

std::string TMenuItem::ShortCut() const {
    return action_->shortcut().toString().toStdString();
}

void TMenuItem::SetShortCut(std::string_view keys) {
    action_->setShortcut(QKeySequence(QText(keys)));
}

bool TMenuItem::Enabled() const {
    return action_->isEnabled();
}
void TMenuItem::SetEnabled(bool enabled) {
    action_->setEnabled(enabled);
}
bool TMenuItem::Visible() const {
    return action_->isVisible();
}
void TMenuItem::SetVisible(bool visible) {
    action_->setVisible(visible);
}

void TMenuItem::SetImageIndex(int index) {
    imageIndex_ = index;
    ShowImages();
}

void TMenuItem::ShowImages() {
    const TMenuItem* root = this;
    while (root->parent_)
        root = root->parent_;
    // Icons come only from a TPopupMenu whose Items is this tree's root; others get empty icons.
    const auto* menu = dynamic_cast<const TPopupMenu*>(root->Owner());
    const TImageList* images = menu && menu->Items() == root ? menu->Images() : nullptr;
    action_->setIcon(images ? images->Icon(imageIndex_) : QIcon());
    for (TMenuItem* item : items_)
        item->ShowImages();
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

QWidget* TMenuItem::Container() {
    if (container_)
        return container_;
    // The submenu is made on the first child, and opening it counts as choosing the item.
    if (!submenu_) {
        submenu_ = NewMenu();
        action_->setMenu(submenu_);
        // An item with a submenu is chosen by opening it.
        QObject::connect(submenu_, &QMenu::aboutToShow, [this] { Click(); });
    }
    return submenu_;
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    // An item moved from another parent is taken out there first.
    if (item->parent_)
        item->parent_->Remove(item);
    // An index past the end appends: 10 with 3 items becomes 3.
    index = std::clamp(index, 0, Count());
    QWidget* container = Container();
    QAction* before = index < Count() ? items_[std::size_t(index)]->action_.data() : nullptr;
    container->insertAction(before, item->action_);
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    item->ShowImages();
}

void TMenuItem::Remove(TMenuItem* item) {
    const int index = IndexOf(item);
    if (index < 0)
        return;
    items_.erase(items_.begin() + index);
    if (QWidget* container = container_ ? container_.data() : submenu_.data())
        container->removeAction(item->action_);
    item->parent_ = nullptr;
}

void TMenuItem::Delete(int index) {
    // at() throws for an index outside the items; the item's destructor takes it out of items_.
    delete items_.at(std::size_t(index));
}

void TMenuItem::Clear() {
    // Each delete shrinks items_ through the child's destructor, which ends the loop.
    while (!items_.empty())
        delete items_.back();
}

void TMenuItem::Click() {
    if (OnClick)
        OnClick(this);
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), root_(new TMenuItem(this)), bar_(new QMenuBar) {
    // The root's children appear on the menu bar.
    root_->container_ = bar_;
}

// The form's window owns the bar once it shows it; the bar goes with whichever goes first.
TMainMenu::~TMainMenu() {
    // The items go first, while the bar they remove their actions from still exists.
    DestroyComponents();
    delete bar_.data();
}

QMenuBar* TMainMenu::MenuBar() const {
    return bar_;
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), root_(new TMenuItem(this)), menu_(NewMenu()) {
    root_->container_ = menu_;
}

TPopupMenu::~TPopupMenu() {
    DestroyComponents();
    delete menu_.data();
}

void TPopupMenu::Popup(int x, int y) {
    if (OnPopup)
        OnPopup(this);
    menu_->popup(QPoint(x, y));
}

QMenu* TPopupMenu::Menu() const {
    return menu_;
}

void TPopupMenu::SetImages(TImageList* images) {
    images_ = images;
    // ShowImages walks the whole tree, so every item shows the new list's picture.
    root_->ShowImages();
}
