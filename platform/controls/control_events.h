#pragma once

#include <functional>

#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "controls.h"
#include "paint_guard.h"

class QKeyEvent;
class QMouseEvent;

// Delivers the Qt events of every control widget to its TControl: mouse, keys, focus, resize,
// context menus, and the drag and drop between controls.
class ControlEvents : public QObject {
public:
    static ControlEvents& Instance();

    // Marks the widget as showing the control and starts listening to it.
    void Attach(QWidget* widget, TControl* control);
    void Detach(QWidget* widget);
    // The control a widget was attached to, without looking at its parents.
    static TControl* AttachedControl(const QObject* widget);

    static TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
    // The virtual key code of a Qt key; 0 for keys without one.
    static TKeyCode KeyCodeOf(int qtKey);

    void BeginDrag(TControl* source, bool immediate);
    bool IsDragging(const TControl* control) const;
    // Drops a control that is being destroyed from a drag under way.
    void Forget(const TControl* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MouseEvent(QWidget* watched, TControl* control, QMouseEvent* event);
    bool KeyEvent(QWidget* watched, TControl* control, QKeyEvent* event);
    void DragMove(const QPoint& global);
    void DragFinish(const QPoint& global);
    void EndDragMode();

    struct Drag {
        TControl* source = nullptr;
        bool active = false;
        QPoint start;
        TControl* target = nullptr;
        bool accepted = false;
    } drag_;
    bool injecting_ = false;
};

// A widget that leaves its painting to a function: graphic controls and forms paint through it.
// It keeps its mouse events, so that a click on it is not a click on its parent as well.
class PaintedWidget : public QWidget {
public:
    explicit PaintedWidget(QWidget* parent = nullptr) : QWidget(parent) {}
    std::function<void()> onPaint;

protected:
    void paintEvent(QPaintEvent*) override {
        if (onPaint)
            guard_.Run(onPaint);
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

private:
    PaintGuard guard_;
};
