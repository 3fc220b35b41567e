#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "color.h"
#include "component.h"
#include "cursor.h"
#include "font.h"
#include "geometry.h"

class ControlCanvas;
class QEvent;
class QObject;
class TCanvas;
class TWinControl;
class TPopupMenu;
class TForm;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
// The border of a control; scoped, because the form's border style uses the same names.
enum class TBorderStyle { bsNone, bsSingle };

enum TShiftFlag : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// The keys and mouse buttons held during an event; ssDouble marks the press of a double click.
class TShiftState {
public:
    constexpr TShiftState() = default;
    constexpr TShiftState(std::initializer_list<TShiftFlag> flags) {
        for (TShiftFlag f : flags)
            Include(f);
    }
    constexpr bool Contains(TShiftFlag f) const { return (bits_ >> f) & 1u; }
    constexpr void Include(TShiftFlag f) { bits_ |= std::uint8_t(1u << f); }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr bool operator==(const TShiftState&) const = default;

private:
    std::uint8_t bits_ = 0;
};

// Virtual key codes of the key events: letters and digits are their upper-case ASCII codes.
using TKeyCode = std::uint16_t;
namespace vk {
constexpr TKeyCode Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27,
                   Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39,
                   Down = 40, Insert = 45, Delete = 46, F1 = 112, F12 = 123;
}
// The character of a key press; a handler sets it to 0 to drop the key.
using TKeyChar = char32_t;

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, TKeyCode& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, TKeyChar& Key)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
// Target is nullptr when the drag ended on nothing that accepted it.
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

// A visible element of a form, over one QWidget that it owns. Coordinates are pixels relative to
// the parent's client area; event coordinates are relative to the control itself.
class TControl : public TComponent {
public:
    ~TControl() override;

    // The widget that shows the control; nullptr once Qt has destroyed it with its parent.
    QWidget* Widget() const { return widget_; }
    // The control that shows this QWidget or the nearest of its parents; nullptr when none.
    static TControl* ControlOf(const QWidget* widget);

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    // The form that holds the control (itself for a form); nullptr when it is on none.
    TForm* ParentForm() const;
    // The control itself when it is a form; nullptr for every other control.
    virtual TForm* AsForm() const { return nullptr; }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return {Left(), Top(), Left() + Width(), Top() + Height()}; }
    // The client area in the control's own coordinates.
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    TPoint ClientToScreen(TPoint point) const;
    TPoint ScreenToClient(TPoint point) const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    // The control's own flag; Showing is true when it and all its parents are shown.
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Showing() const;
    bool Enabled() const;
    virtual void SetEnabled(bool enabled);

    // Caption and Text are one property, as in the forms.
    virtual std::string Text() const { return text_; }
    virtual void SetText(std::string_view text);
    std::string Caption() const { return Text(); }
    void SetCaption(std::string_view text) { SetText(text); }

    // With ParentColor or ParentFont set (the default) the control follows its parent's value;
    // setting a value of its own clears the flag.
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);

    const std::string& Hint() const { return hint_; }
    void SetHint(std::string_view hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }
    // The number of the control's help text; 0 for none.
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int number) { helpContext_ = number; }

    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode mode) { dragMode_ = mode; }
    TCursor DragCursor() const { return dragCursor_; }
    void SetDragCursor(TCursor cursor) { dragCursor_ = cursor; }
    // Starts dragging this control: at once, or once the mouse has moved 5 pixels with the button held.
    void BeginDrag(bool immediate);
    bool Dragging() const;

    // Marks the control for painting; Repaint and Refresh paint it at once.
    virtual void Invalidate();
    void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnResize;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

    // The overridable steps behind the events; each raises its event.
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
    virtual void DragDrop(TObject* source, int x, int y);
    virtual void DoEndDrag(TObject* target, int x, int y);
    virtual void Resize();
    // The mouse came over the control or left it.
    virtual void MouseEnter();
    virtual void MouseLeave();

    // False while the control or one of its parents is being destroyed: no event reaches a handler.
    bool EventsAllowed() const;

protected:
    // Takes the widget; the control's geometry, visibility and events go through it.
    TControl(TComponent* owner, QWidget* widget);
    // The widget that carries position and size (a form's window); the control's widget by default.
    virtual QWidget* FrameWidget() const;
    // Whether a left press and release inside the control make a click; widgets with their own
    // click signal answer false and call Click themselves.
    virtual bool ClicksFromMouse() const { return true; }
    // Makes further widgets (a viewport, an inner line edit) deliver their events to this control.
    void ListenTo(QWidget* widget);
    // Show the control's colour and font on its widgets.
    virtual void ApplyColor();
    virtual void ApplyFont();
    // Shows the control's cursor on its widgets.
    virtual void ApplyCursor();
    // Marks the start of destruction, so that no event of the widgets tearing down reaches a handler.
    void BeginDestruction() { dying_ = true; }
    // A Qt event of one of the control's widgets, before the generic handling; true eats it.
    virtual bool WidgetEvent(QObject* watched, QEvent* event) {
        (void)watched;
        (void)event;
        return false;
    }

private:
    friend class ControlEvents;
    friend class TWinControl;

    QPointer<QWidget> widget_;
    TWinControl* parent_ = nullptr;
    TAlign align_ = alNone;
    // Gives the value to the children that follow their parent, and theirs in turn.
    void PassColorToChildren();
    void PassFontToChildren();

    bool visible_ = true;
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
    TFont font_;
    bool parentFont_ = true;
    std::string text_;
    std::string hint_;
    bool showHint_ = false;
    TCursor cursor_ = crDefault;
    TPopupMenu* popupMenu_ = nullptr;
    int helpContext_ = 0;
    TDragMode dragMode_ = dmManual;
    TCursor dragCursor_ = crDrag;
    bool dying_ = false;
    bool leftPressed_ = false;
};

// A control that holds other controls and takes the keyboard focus.
class TWinControl : public TControl {
public:
    ~TWinControl() override;

    // The child controls in the order they were given this parent.
    int ControlCount() const { return int(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(std::size_t(index)); }
    // The widget that child controls are placed on.
    virtual QWidget* ClientWidget() const;

    // Position among the parent's focusable children, 0 first; out-of-range values go last.
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);
    bool CanFocus() const;
    // Gives the control the keyboard focus of its window.
    void SetFocus();
    bool Focused() const;

    // Lays out the children whose Align is set, in the client rectangle.
    void Realign();
    // A child control got new bounds.
    virtual void ControlBoundsChanged(TControl* control);

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // Whether the control sees the keys of the controls on it before they do (a form's KeyPreview).
    virtual bool PreviewsKeys() const { return false; }
    virtual void KeyDown(TKeyCode& key, TShiftState shift);
    virtual void KeyUp(TKeyCode& key, TShiftState shift);
    virtual void KeyPress(TKeyChar& key);
    virtual void DoEnter();
    virtual void DoExit();
    void Resize() override;

protected:
    TWinControl(TComponent* owner, QWidget* widget);
    // The client area left to aligned children, in client coordinates (a form's MDI area takes the rest).
    virtual void AlignClientArea(const TRect& rest) { (void)rest; }

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void ApplyTabOrder();

    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    bool tabStop_ = true;
    bool aligning_ = false;
};

// A control that paints itself on its canvas. Paint runs when the control was invalidated or
// resized; what is drawn on the canvas at other times shows until the next Paint.
class TGraphicControl : public TControl {
public:
    ~TGraphicControl() override;
    TCanvas& Canvas();
    // An opaque control paints all of itself on its Color; otherwise the parent shows where it does not
    // paint.
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool opaque);
    void Invalidate() override;

protected:
    explicit TGraphicControl(TComponent* owner);
    virtual void Paint() {}

private:
    std::unique_ptr<ControlCanvas> canvas_;
    bool opaque_ = false;
};

// A control that takes the focus and the keys and paints itself on its canvas, on its Color.
class TCustomControl : public TWinControl {
public:
    ~TCustomControl() override;
    TCanvas& Canvas();
    void Invalidate() override;

protected:
    explicit TCustomControl(TComponent* owner);
    virtual void Paint() {}

private:
    std::unique_ptr<ControlCanvas> canvas_;
};
