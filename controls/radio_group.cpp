/*
 * Keeps one owner-drawn radio button per line of Items inside a group box and lays them out in
 * columns. Each TGroupButton adds itself to buttons_ in its constructor and removes itself in its
 * destructor, so SetButtonCount only creates or deletes buttons. An edit to Items or TokenItems
 * runs ItemsChanged, then UpdateButtons, then ArrangeButtons. A user click passes through
 * TGroupButton::Notify to the radio button's own handling, and the group's ButtonClick then
 * records which button it was and raises the group's Click; updating_ makes ButtonClick ignore
 * checks that the group makes itself.
 */
#include "radio_group.h"

#include <algorithm>

#include "application.h"
#include "bitmap.h"

// The handlers capture this. The lists are members of the group, so the handlers cannot outlive
// it.
tsfCustRadioGroup::tsfCustRadioGroup(TComponent* owner) : TGroupBox(owner) {
    items_.OnChange = [this](TObject*) { ItemsChanged(); };
    tokenItems_.OnChange = [this](TObject*) { ItemsChanged(); };
}

tsfCustRadioGroup::~tsfCustRadioGroup() {
    // The buttons leave the list as they go, so they go while it still exists.
    SetButtonCount(0);
}

void tsfCustRadioGroup::SetItemIndex(int index) {
    // With 3 buttons, 7 becomes 2 and -5 becomes -1. With no buttons both bounds are -1, so every
    // index becomes -1.
    index = std::clamp(index, -1, ButtonCount() - 1);
    if (index == itemIndex_)
        return;
    if (itemIndex_ >= 0 && itemIndex_ < ButtonCount())
        buttons_[std::size_t(itemIndex_)]->SetChecked(false);
    itemIndex_ = index;
    if (index >= 0)
        buttons_[std::size_t(index)]->SetChecked(true);
}

void tsfCustRadioGroup::SetColumns(int columns) {
    columns = std::clamp(columns, 1, 16);
    if (columns == columns_)
        return;
    columns_ = columns;
    ArrangeButtons();
}

void tsfCustRadioGroup::SetBaseColor(TColor color) {
    baseColor_ = color;
    for (TGroupButton* button : buttons_)
        button->SetBaseColor(color);
}

void tsfCustRadioGroup::SetMouseMoveColor(TColor color) {
    mouseMoveColor_ = color;
    for (TGroupButton* button : buttons_)
        button->SetMouseMoveColor(color);
}

void tsfCustRadioGroup::SetEnabled(bool enabled) {
    TGroupBox::SetEnabled(enabled);
    for (TGroupButton* button : buttons_)
        button->SetEnabled(enabled);
}

void tsfCustRadioGroup::Resize() {
    TGroupBox::Resize();
    ArrangeButtons();
}

void tsfCustRadioGroup::ApplyFont() {
    TGroupBox::ApplyFont();
    ArrangeButtons();
}

void tsfCustRadioGroup::ItemsChanged() {
    // If the list shrinks past the selection, the last remaining line becomes selected. With
    // itemIndex_ 4 and 3 lines left it becomes 2, and with no lines left it becomes -1.
    if (itemIndex_ >= items_.Count())
        itemIndex_ = items_.Count() - 1;
    UpdateButtons();
}

void tsfCustRadioGroup::UpdateButtons() {
    SetButtonCount(items_.Count());
    for (int i = 0; i < ButtonCount(); ++i) {
        buttons_[std::size_t(i)]->SetCaption(items_[i]);
        // A button with no matching TokenItems line keeps whatever token name it had before.
        if (i < tokenItems_.Count())
            buttons_[std::size_t(i)]->SetTokenName(tokenItems_[i]);
    }
    if (itemIndex_ >= 0) {
        // ButtonClick returns early while updating_ is set, so re-checking the stored selection
        // neither rewrites itemIndex_ nor raises the group's Click.
        updating_ = true;
        buttons_[std::size_t(itemIndex_)]->SetChecked(true);
        updating_ = false;
    }
    ArrangeButtons();
}

void tsfCustRadioGroup::SetButtonCount(int count) {
    // The TGroupButton constructor and destructor change buttons_, which is what lets both loops
    // end.
    while (ButtonCount() < count)
        new TGroupButton(*this);
    while (ButtonCount() > count)
        delete buttons_.back();
}

void tsfCustRadioGroup::ArrangeButtons() {
    if (buttons_.empty())
        return;
    TBitmap screen(1, 1);
    screen.Canvas().Font = Font();
    const int h = screen.Canvas().TextHeight("0");
    const int count = ButtonCount();
    // This is a ceiling division. With 5 buttons in 2 columns, perColumn is 3, and buttons fill
    // the first column from the top before moving to the next.
    const int perColumn = (count + columns_ - 1) / columns_;
    const int width = (Width() - 10) / columns_;
    // The space below the caption's text height is shared equally, and the remainder centres the
    // block. With Height 100 and h 15, room is 80; three rows give height 26 and top 15 + 1 + 1 =
    // 17.
    const int room = Height() - h - 5;
    const int height = room / perColumn;
    const int top = h + 1 + (room % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
        TGroupButton* button = buttons_[std::size_t(i)];
        button->SetActiveColor(activeColor_);
        button->SetMouseMoveColor(mouseMoveColor_);
        button->SetStyle(style_);
        // With perColumn 3, button 4 lands in column 1, row 1, at x = width + 8.
        button->SetBounds((i / perColumn) * width + 8, (i % perColumn) * height + top, width, height);
        button->SetVisible(true);
    }
}

void tsfCustRadioGroup::ButtonClick(TObject* sender) {
    if (updating_)
        return;
    const auto found = std::ranges::find(buttons_, sender);
    // If sender is not one of the buttons, the selection becomes -1.
    itemIndex_ = found == buttons_.end() ? -1 : int(found - buttons_.begin());
    Click();
}

// The button joins buttons_ first so that ButtonCount already counts it. It stays hidden until
// ArrangeButtons shows it, and it gets its active colour, hover colour and style there too.
TGroupButton::TGroupButton(tsfCustRadioGroup& group) : TsfRadio(&group), group_(group) {
    group.buttons_.push_back(this);
    SetVisible(false);
    SetEnabled(group.Enabled());
    SetBaseColor(group.BaseColor());
    OnClick = [&group](TObject* sender) { group.ButtonClick(sender); };
    SetParent(&group);
}

TGroupButton::~TGroupButton() { std::erase(group_.buttons_, this); }

template <class Notification>
void TGroupButton::Notify(Notification notification) {
    // inClick_ blocks a notification that would start inside another one.
    if (inClick_ || !group_.CanModify())
        return;
    inClick_ = true;
    try {
        notification();
    } catch (...) {
        // The exception is handled here, so inClick_ is always cleared afterwards.
        Application->HandleException(this);
    }
    inClick_ = false;
}

void TGroupButton::ButtonClicked() {
    Notify([this] { TsfRadio::ButtonClicked(); });
}

void TGroupButton::DblClick() {
    Notify([this] { TsfRadio::DblClick(); });
}

void TGroupButton::KeyDown(TKeyCode& key, TShiftState shift) {
    TsfRadio::KeyDown(key, shift);
    group_.KeyDown(key, shift);
}

void TGroupButton::KeyPress(TKeyChar& key) {
    TsfRadio::KeyPress(key);
    group_.KeyPress(key);
    // The key is zeroed only after both this button and the group have seen it.
    if ((key == U'\b' || key == U' ') && !group_.CanModify())
        key = 0;
}
