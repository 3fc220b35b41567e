/*
 * Keeps one QShortcut per caption mnemonic, made lazily as a window-wide child of the widget and
 * dropped when the caption has none.
 */
#include "accelerator.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "qt_text.h"

CaptionAccelerator::CaptionAccelerator(QWidget* widget, std::function<void()> pressed)
    : widget_(widget), pressed_(std::move(pressed)) {}

CaptionAccelerator::~CaptionAccelerator() {
    // QPointer is null once the shortcut is gone, whether deleted here or with its widget, so this
    // delete then does nothing.
    delete shortcut_.data();
}

void CaptionAccelerator::SetCaption(std::string_view caption) {
    const QKeySequence key = QKeySequence::mnemonic(QText(caption));
    if (key.isEmpty()) {
        delete shortcut_.data();
        return;
    }
    if (!widget_)
        return;
    if (!shortcut_) {
        // The shortcut belongs to the widget, so it goes with it.
        shortcut_ = new QShortcut(widget_);
        shortcut_->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut_, &QShortcut::activated, widget_, [this] { pressed_(); });
    }
    shortcut_->setKey(key);
}
