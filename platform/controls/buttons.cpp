#include "buttons.h"

#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString QText(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

TButton::TButton(TComponent* owner) : TButton(owner, new QPushButton) {}

TButton::TButton(TComponent* owner, QAbstractButton* widget) : TWinControl(owner, widget) {
    QObject::connect(widget, &QAbstractButton::clicked, [this] {
        if (EventsAllowed()) Click();
    });
}

std::string TButton::Text() const {
    return Widget() ? static_cast<QAbstractButton*>(Widget())->text().toStdString() : std::string();
}

void TButton::SetText(std::string_view text) {
    if (Widget()) static_cast<QAbstractButton*>(Widget())->setText(QText(text));
}

void TButton::Click() {
    if (TForm* form = ParentForm()) form->SetModalResult(modalResult_);
    TWinControl::Click();
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner, new QCheckBox) {
    QObject::connect(Box(), &QCheckBox::stateChanged, [this] {
        if (EventsAllowed()) Click();
    });
}

QCheckBox* TCheckBox::Box() const { return static_cast<QCheckBox*>(Widget()); }

std::string TCheckBox::Text() const { return Box() ? Box()->text().toStdString() : std::string(); }

void TCheckBox::SetText(std::string_view text) {
    if (Box()) Box()->setText(QText(text));
}

TCheckBoxState TCheckBox::State() const {
    if (!Box()) return cbUnchecked;
    switch (Box()->checkState()) {
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    default: return cbUnchecked;
    }
}

void TCheckBox::SetState(TCheckBoxState state) {
    if (!Box()) return;
    Box()->setCheckState(state == cbChecked ? Qt::Checked : state == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

bool TCheckBox::AllowGrayed() const { return Box() && Box()->isTristate(); }

void TCheckBox::SetAllowGrayed(bool allow) {
    if (Box()) Box()->setTristate(allow);
}

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner, new QRadioButton) {
    QObject::connect(Radio(), &QRadioButton::toggled, [this](bool checked) {
        if (checked && EventsAllowed()) Click();
    });
}

QRadioButton* TRadioButton::Radio() const { return static_cast<QRadioButton*>(Widget()); }

std::string TRadioButton::Text() const { return Radio() ? Radio()->text().toStdString() : std::string(); }

void TRadioButton::SetText(std::string_view text) {
    if (Radio()) Radio()->setText(QText(text));
}

bool TRadioButton::Checked() const { return Radio() && Radio()->isChecked(); }

void TRadioButton::SetChecked(bool checked) {
    if (Radio()) Radio()->setChecked(checked);
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 23, 22);
    Widget()->setAttribute(Qt::WA_Hover);
}

bool TSpeedButton::Inside(int x, int y) const { return x >= 0 && x < ClientWidth() && y >= 0 && y < ClientHeight(); }

std::vector<TSpeedButton*> TSpeedButton::GroupSiblings() const {
    std::vector<TSpeedButton*> siblings;
    if (!Parent() || groupIndex_ == 0) return siblings;
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* b = dynamic_cast<TSpeedButton*>(Parent()->Controls(i)); b && b != this && b->groupIndex_ == groupIndex_)
            siblings.push_back(b);
    return siblings;
}

void TSpeedButton::SetDown(bool down) {
    if (groupIndex_ == 0) down = false;
    if (down == down_) return;
    if (down_ && !allowAllUp_) return;
    down_ = down;
    state_ = down ? bsExclusive : bsUp;
    Invalidate();
    if (down) UpdateExclusive();
}

void TSpeedButton::UpdateExclusive() {
    for (TSpeedButton* b : GroupSiblings()) {
        if (b->down_) {
            b->down_ = false;
            b->state_ = bsUp;
            b->Invalidate();
        }
        b->allowAllUp_ = allowAllUp_;
    }
}

void TSpeedButton::SetGroupIndex(int index) {
    groupIndex_ = index;
    if (down_) UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool allow) {
    allowAllUp_ = allow;
    for (TSpeedButton* b : GroupSiblings()) b->allowAllUp_ = allow;
}

void TSpeedButton::SetFlat(bool flat) {
    flat_ = flat;
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout layout) {
    layout_ = layout;
    Invalidate();
}

void TSpeedButton::SetMargin(int margin) {
    if (margin < -1) return;
    margin_ = margin;
    Invalidate();
}

void TSpeedButton::SetSpacing(int spacing) {
    spacing_ = spacing;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Widget()->setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int count) {
    if (count <= 0) return;
    numGlyphs_ = std::min(count, 4);
    Invalidate();
}

void TSpeedButton::SetEnabled(bool enabled) {
    TGraphicControl::SetEnabled(enabled);
    state_ = !enabled ? bsDisabled : down_ ? bsExclusive : bsUp;
    if (!enabled) dragging_ = false;
    Invalidate();
}

void TSpeedButton::DblClick() {
    if (down_) TGraphicControl::DblClick();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled()) return;
    if (!down_) {
        state_ = bsDown;
        Invalidate();
    }
    dragging_ = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (!dragging_) return;
    const TButtonState state = Inside(x, y) ? bsDown : down_ ? bsExclusive : bsUp;
    if (state != state_) {
        state_ = state;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (!dragging_ || button != mbLeft) return;
    dragging_ = false;
    const bool click = Inside(x, y);
    if (click && groupIndex_ != 0) SetDown(!down_);
    // A down button that its group keeps down shows latched again.
    state_ = down_ ? bsExclusive : bsUp;
    Invalidate();
    if (click) Click();
}

bool TSpeedButton::WidgetEvent(QObject* watched, QEvent* event) {
    (void)watched;
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        mouseInside_ = event->type() == QEvent::Enter;
        if (flat_ && Enabled()) Invalidate();
    }
    return false;
}

void TSpeedButton::Paint() {}
