/*
 * Ties each form control to the QWidget that shows it, and keeps the parent and child links
 * between controls. The constructor registers the widget with ControlEvents, which later calls the
 * overridable steps (Click, MouseDown, DragOver and the rest); each step raises its handler only
 * when one is set. Position, visibility, colour, font, hint and cursor are stored on the control
 * and pushed to its widgets. SetParent moves the frame widget onto the parent's ClientWidget,
 * copies the colour and font the child inherits, and then calls InsertControl, which fills the
 * child and tab lists and runs Realign. Destruction sets dying_ first, so that EventsAllowed
 * blocks the events of widgets that are being torn down.
 */
#include "controls.h"

#include <algorithm>

#include <QWidget>

#include "control_canvas.h"
#include "control_events.h"
#include "qt_bridge.h"
#include "screen.h"

// Attach must come first so that ControlOf and event delivery find this control; ApplyFont then
// puts the default font_ and its text colour on the widget.
TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {
    ControlEvents::Instance().Attach(widget, this);
    ApplyFont();
}

// dying_ is set before anything is torn down, so EventsAllowed answers false for this control and
// every control under it. widget_ is a QPointer: if Qt already deleted the widget with its parent,
// it reads as nullptr and the delete does nothing.
TControl::~TControl() {
    dying_ = true;
    ControlEvents::Instance().Forget(this);
    // Owned controls go first, while their parents still stand.
    DestroyComponents();
    if (parent_)
        parent_->RemoveControl(this);
    delete widget_.data();
}

// Walks up the widget parents, so an inner widget that was never attached resolves to the nearest
// attached ancestor.
TControl* TControl::ControlOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (TControl* c = ControlEvents::AttachedControl(w))
            return c;
    return nullptr;
}

void TControl::ListenTo(QWidget* widget) {
    ControlEvents::Instance().Attach(widget, this);
}

QWidget* TControl::FrameWidget() const {
    return widget_;
}

// The control leaves the old parent's lists before it joins the new parent. With a null parent the
// widget is set to no parent and is never shown again, which keeps the rule in SetVisible that a
// parentless control is not shown as a window.
void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_)
        return;
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = parent;
    QWidget* frame = FrameWidget();
    if (!frame)
        return;
    frame->setParent(parent ? parent->ClientWidget() : nullptr);
    if (!parent)
        return;
    // Qt hides a widget that changes parent; the control keeps its own flag.
    frame->setVisible(visible_);
    if (parentColor_) {
        color_ = parent->color_;
        ApplyColor();
        PassColorToChildren();
    }
    if (parentFont_) {
        font_ = parent->font_;
        ApplyFont();
        PassFontToChildren();
    }
    // Inserted last, so a Realign triggered here sees the control's inherited colour, font and
    // visibility.
    parent->InsertControl(this);
}

TForm* TControl::ParentForm() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (TForm* form = c->AsForm())
            return form;
    return nullptr;
}

int TControl::Left() const {
    return FrameWidget() ? FrameWidget()->x() : 0;
}
int TControl::Top() const {
    return FrameWidget() ? FrameWidget()->y() : 0;
}
int TControl::Width() const {
    return FrameWidget() ? FrameWidget()->width() : 0;
}
int TControl::Height() const {
    return FrameWidget() ? FrameWidget()->height() : 0;
}

// Values are clamped before the rectangle is built: a width of -5 becomes 0, and a left of INT_MAX
// becomes QWIDGETSIZE_MAX.
void TControl::SetBounds(int left, int top, int width, int height) {
    QWidget* frame = FrameWidget();
    if (!frame)
        return;
    // Within Qt's largest widget size the rectangle's right and bottom cannot overflow.
    const auto coordinate = [](int v) { return std::clamp(v, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); };
    const auto extent = [](int v) { return std::clamp(v, 0, QWIDGETSIZE_MAX); };
    const QRect wanted(coordinate(left), coordinate(top), extent(width), extent(height));
    // For a window, geometry() is the client area while pos() includes the frame, so both are
    // compared. That is also why a window is moved and resized separately.
    if (frame->geometry() == wanted && frame->pos() == wanted.topLeft())
        return;
    if (frame->isWindow()) {
        frame->move(wanted.topLeft());
        frame->resize(wanted.size());
    } else {
        frame->setGeometry(wanted);
    }
    // Lets the parent realign when this control is aligned.
    if (parent_)
        parent_->ControlBoundsChanged(this);
}

TRect TControl::ClientRect() const {
    return widget_ ? TRect{0, 0, widget_->width(), widget_->height()} : TRect{};
}

TPoint TControl::ClientToScreen(TPoint point) const {
    if (!widget_)
        return point;
    const QPoint p = widget_->mapToGlobal(QPoint(point.X, point.Y));
    return {p.x(), p.y()};
}

TPoint TControl::ScreenToClient(TPoint point) const {
    if (!widget_)
        return point;
    const QPoint p = widget_->mapFromGlobal(QPoint(point.X, point.Y));
    return {p.x(), p.y()};
}

void TControl::SetAlign(TAlign align) {
    if (align == align_)
        return;
    align_ = align;
    if (parent_)
        parent_->Realign();
}

// The flag is always stored. Hiding always reaches the widget, but showing needs a parent.
// Invisible controls take no space in Realign, so aligned controls trigger a relayout.
void TControl::SetVisible(bool visible) {
    visible_ = visible;
    // A control without a parent would show as a window of its own.
    QWidget* frame = FrameWidget();
    if (frame && (parent_ || !visible))
        frame->setVisible(visible);
    if (parent_ && align_ != alNone)
        parent_->Realign();
}

bool TControl::Showing() const {
    return FrameWidget() && FrameWidget()->isVisible();
}

// Qt sets WA_ForceDisabled only when the widget itself is disabled, so this reflects the control's
// own setting, not that of a disabled parent.
bool TControl::Enabled() const {
    return widget_ && !widget_->testAttribute(Qt::WA_ForceDisabled);
}

void TControl::SetEnabled(bool enabled) {
    if (widget_)
        widget_->setEnabled(enabled);
}

void TControl::SetText(std::string_view text) {
    if (text == text_)
        return;
    text_ = text;
    Invalidate();
}

void TControl::SetColor(TColor color) {
    parentColor_ = false;
    color_ = color;
    ApplyColor();
    PassColorToChildren();
}

// SetColor clears parentColor_, so the flag is restored afterwards. Without a parent only the flag
// changes, and SetParent copies the colour later.
void TControl::SetParentColor(bool parentColor) {
    parentColor_ = parentColor;
    if (parentColor && parent_) {
        SetColor(parent_->color_);
        parentColor_ = true;
    }
}

void TControl::SetFont(const TFont& font) {
    parentFont_ = false;
    font_ = font;
    ApplyFont();
    PassFontToChildren();
}

void TControl::SetParentFont(bool parentFont) {
    parentFont_ = parentFont;
    if (parentFont && parent_) {
        SetFont(parent_->font_);
        parentFont_ = true;
    }
}

// Recursion stops at a child that has its own colour, and its whole subtree keeps its colours.
// Only a TWinControl has children.
void TControl::PassColorToChildren() {
    auto* win = dynamic_cast<TWinControl*>(this);
    if (!win)
        return;
    for (TControl* c : win->controls_) {
        if (!c->parentColor_)
            continue;
        c->color_ = color_;
        c->ApplyColor();
        c->PassColorToChildren();
    }
}

void TControl::PassFontToChildren() {
    auto* win = dynamic_cast<TWinControl*>(this);
    if (!win)
        return;
    for (TControl* c : win->controls_) {
        if (!c->parentFont_)
            continue;
        c->font_ = font_;
        c->ApplyFont();
        c->PassFontToChildren();
    }
}

void TControl::ApplyColor() {
    if (!widget_)
        return;
    QPalette palette = widget_->palette();
    const QColor color = ToQColor(color_);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, color);
    widget_->setPalette(palette);
    Invalidate();
}

void TControl::ApplyFont() {
    if (!widget_)
        return;
    widget_->setFont(ToQFont(font_, 96));
    QPalette palette = widget_->palette();
    const QColor color = ToQColor(font_.Color);
    // The disabled group keeps the style's greyed text, so that a disabled control looks disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, color);
    widget_->setPalette(palette);
    Invalidate();
}

void TControl::SetHint(std::string_view hint) {
    hint_ = hint;
    SetShowHint(showHint_);
}

// The tooltip is emptied while hints are off. SetHint goes through here, so a new hint text shows
// only when hints are on.
void TControl::SetShowHint(bool show) {
    showHint_ = show;
    if (widget_)
        widget_->setToolTip(show ? QString::fromStdString(hint_) : QString());
}

void TControl::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    ApplyCursor();
}

void TControl::ApplyCursor() {
    if (!widget_)
        return;
    // Unsetting lets the widget show its parent's cursor.
    if (cursor_ == crDefault)
        widget_->unsetCursor();
    else
        widget_->setCursor(Screen->QtCursor(cursor_));
}

void TControl::BeginDrag(bool immediate) {
    ControlEvents::Instance().BeginDrag(this, immediate);
}

bool TControl::Dragging() const {
    return ControlEvents::Instance().IsDragging(this);
}

void TControl::Invalidate() {
    if (widget_)
        widget_->update();
}

// update only schedules a paint; repaint paints at once. Calling the virtual Invalidate first also
// marks a graphic control's canvas.
void TControl::Repaint() {
    Invalidate();
    if (widget_)
        widget_->repaint();
}

void TControl::BringToFront() {
    if (QWidget* frame = FrameWidget())
        frame->raise();
}

bool TControl::EventsAllowed() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (c->dying_)
            return false;
    return true;
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

// Without a handler, accept stays false; a handler starts with true and may set it to false.
void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    // Only a control with a handler can accept; the handler may refuse.
    accept = bool(OnDragOver);
    if (OnDragOver)
        OnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y) {
    if (OnDragDrop)
        OnDragDrop(this, source, x, y);
}

void TControl::DoEndDrag(TObject* target, int x, int y) {
    if (OnEndDrag)
        OnEndDrag(this, target, x, y);
}

void TControl::Resize() {
    if (OnResize)
        OnResize(this);
}

void TControl::MouseEnter() {
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TControl::MouseLeave() {
    if (OnMouseLeave)
        OnMouseLeave(this);
}

TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {
    // StrongFocus matches the default tabStop_ of true.
    widget->setFocusPolicy(Qt::StrongFocus);
}

// dying_ is set here because the base destructor runs too late for owned components destroyed now.
// Children owned elsewhere lose parent_, so their own destruction does not call RemoveControl on
// this object.
TWinControl::~TWinControl() {
    BeginDestruction();
    DestroyComponents();
    // Children owned elsewhere outlive this parent's widget only as controls without one.
    for (TControl* c : controls_)
        c->parent_ = nullptr;
}

QWidget* TWinControl::ClientWidget() const {
    return Widget();
}

// A new TWinControl child goes last in the tab order, and the whole chain is reapplied.
void TWinControl::InsertControl(TControl* control) {
    controls_.push_back(control);
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        tabList_.push_back(win);
        ApplyTabOrder();
    }
    if (control->Align() != alNone)
        Realign();
}

void TWinControl::RemoveControl(TControl* control) {
    // A control removed from its destructor may be partly destroyed, so dynamic_cast cannot be
    // used on it.
    std::erase(controls_, control);
    // The control may be half destroyed: compare addresses, not types.
    std::erase_if(tabList_, [control](TWinControl* w) { return static_cast<TControl*>(w) == control; });
    // Layout is skipped while this parent is itself being destroyed.
    if (control->Align() != alNone && !dying_)
        Realign();
}

int TWinControl::TabOrder() const {
    if (!Parent())
        return -1;
    const auto& list = Parent()->tabList_;
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

// Example: with the list [A, B, C], C.SetTabOrder(0) removes C to give [A, B], then inserts it at
// 0 to give [C, A, B]. An order of 5 or -1 puts it at the end.
void TWinControl::SetTabOrder(int order) {
    if (!Parent())
        return;
    auto& list = Parent()->tabList_;
    std::erase(list, this);
    const auto at = order < 0 || order >= int(list.size()) ? list.end() : list.begin() + order;
    list.insert(at, this);
    Parent()->ApplyTabOrder();
}

void TWinControl::ApplyTabOrder() {
    // Qt's setTabOrder(a, b) puts b right after a, so chaining neighbouring pairs reproduces the
    // list order. Pairs with a missing widget are skipped.
    for (std::size_t i = 1; i < tabList_.size(); ++i) {
        QWidget* a = tabList_[i - 1]->FrameWidget();
        QWidget* b = tabList_[i]->FrameWidget();
        if (a && b)
            QWidget::setTabOrder(a, b);
    }
}

void TWinControl::SetTabStop(bool tabStop) {
    tabStop_ = tabStop;
    if (Widget())
        Widget()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

// Uses each control's own Visible flag up the parent chain, not whether it is Showing.
bool TWinControl::CanFocus() const {
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

void TWinControl::SetFocus() {
    if (Widget())
        Widget()->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const {
    QWidget* w = Widget();
    if (!w)
        return false;
    // When a focus proxy is set (an inner editor), that proxy holds the window's focus.
    QWidget* target = w->focusProxy() ? w->focusProxy() : w;
    return w->window()->focusWidget() == target;
}

void TWinControl::ControlBoundsChanged(TControl* control) {
    if (control->Align() != alNone)
        Realign();
}

// setGeometry below fires resize events that lead back here through Resize; aligning_ stops that
// re-entry. Children are placed with setGeometry directly, so ControlBoundsChanged is not called
// for them.
void TWinControl::Realign() {
    if (aligning_ || !ClientWidget())
        return;
    aligning_ = true;
    TRect rest = ClientRect();
    auto aligned = [&](TAlign which) {
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->Align() == which && c->Visible())
                list.push_back(c);
        // Controls of one alignment keep the order of their current positions.
        std::stable_sort(list.begin(), list.end(), [which](TControl* a, TControl* b) {
            switch (which) {
            case alTop:
                return a->Top() < b->Top();
            case alBottom:
                return a->Top() > b->Top();
            case alLeft:
                return a->Left() < b->Left();
            case alRight:
                return a->Left() > b->Left();
            default:
                return false;
            }
        });
        return list;
    };
    // Example with a 200x100 client area: a top control of height 20 gets (0,0,200,20) and
    // rest.Top becomes 20. A bottom control of height 10 gets y 90. A left control of width 50
    // gets (0,20,50,70). An alClient control gets (50,20,150,70).
    for (TControl* c : aligned(alTop)) {
        c->FrameWidget()->setGeometry(rest.Left, rest.Top, rest.Width(), c->Height());
        rest.Top += c->Height();
    }
    // Sorted by descending Top, so the lowest bottom control takes the edge first.
    for (TControl* c : aligned(alBottom)) {
        rest.Bottom -= c->Height();
        c->FrameWidget()->setGeometry(rest.Left, rest.Bottom, rest.Width(), c->Height());
    }
    for (TControl* c : aligned(alLeft)) {
        c->FrameWidget()->setGeometry(rest.Left, rest.Top, c->Width(), std::max(0, rest.Height()));
        rest.Left += c->Width();
    }
    for (TControl* c : aligned(alRight)) {
        rest.Right -= c->Width();
        c->FrameWidget()->setGeometry(rest.Right, rest.Top, c->Width(), std::max(0, rest.Height()));
    }
    // max(0, …) keeps sizes non-negative when the edge controls overlap.
    for (TControl* c : aligned(alClient))
        c->FrameWidget()->setGeometry(rest.Left, rest.Top, std::max(0, rest.Width()),
                                      std::max(0, rest.Height()));
    AlignClientArea(rest);
    aligning_ = false;
}

void TWinControl::KeyDown(TKeyCode& key, TShiftState shift) {
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(TKeyCode& key, TShiftState shift) {
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(TKeyChar& key) {
    if (OnKeyPress)
        OnKeyPress(this, key);
}

void TWinControl::DoEnter() {
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit)
        OnExit(this);
}

void TWinControl::Resize() {
    // Children are laid out before the OnResize handler runs, so the handler sees the new layout.
    Realign();
    TControl::Resize();
}

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner, new PaintedWidget), canvas_(PaintThroughCanvas(
                                              *this, [this] { return opaque_; }, [this] { Paint(); })) {
    // Graphic controls never take the keyboard focus.
    Widget()->setFocusPolicy(Qt::NoFocus);
}

TGraphicControl::~TGraphicControl() {
    BeginDestruction();
}

TCanvas& TGraphicControl::Canvas() {
    return *canvas_;
}

void TGraphicControl::SetOpaque(bool opaque) {
    opaque_ = opaque;
    // WA_OpaquePaintEvent tells Qt not to clear the background before painting. The canvas reads
    // opaque_ at each paint through the lambda.
    Widget()->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    Invalidate();
}

void TGraphicControl::Invalidate() {
    // Until the canvas exists, only the widget is marked for painting.
    if (canvas_)
        canvas_->Invalidate();
    TControl::Invalidate();
}

// A custom control always paints all of itself, so its canvas reports opaque.
TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner, new PaintedWidget), canvas_(PaintThroughCanvas(
                                                 *this, [] { return true; }, [this] { Paint(); })) {}

TCustomControl::~TCustomControl() {
    BeginDestruction();
}

TCanvas& TCustomControl::Canvas() {
    return *canvas_;
}

void TCustomControl::Invalidate() {
    if (canvas_)
        canvas_->Invalidate();
    TWinControl::Invalidate();
}
