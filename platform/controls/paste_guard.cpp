/*
 * Filters a text box and, for a scroll area, its viewport. The filter swallows the paste keys and
 * middle-button pastes while the clipboard or the selection holds no text. The filter object is a
 * child of the box, so it goes with it.
 */
#include "paste_guard.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {

bool HoldsText(QClipboard::Mode mode) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return data && data->hasText();
}

class PasteGuard : public QObject {
public:
    explicit PasteGuard(QWidget& box) : QObject(&box) {
        box.installEventFilter(this);
        // A text edit gets its mouse events through its viewport, not through the box itself.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(&box))
            area->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            return !HoldsText(QClipboard::Clipboard);
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection())
            return !HoldsText(QClipboard::Selection);
        // Every other event passes on.
        return false;
    }
};

} // namespace

void GuardPaste(QWidget& box) {
    new PasteGuard(box);
}
