/*
 * Wraps a QProgressBar that starts at range 0 to 100 and position 0, with no text and a block
 * look. Each getter answers 0 when there is no widget, and each setter then does nothing.
 */
#include "progress_bar.h"

#include <QProgressBar>

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner, new QProgressBar) {
    SetTabStop(false);
    Bar()->setRange(0, 100);
    Bar()->setValue(0);
    Bar()->setTextVisible(false);
    SetSmooth(false);
}

QProgressBar* TProgressBar::Bar() const {
    return static_cast<QProgressBar*>(Widget());
}

int TProgressBar::Min() const {
    return Bar() ? Bar()->minimum() : 0;
}

void TProgressBar::SetMin(int min) {
    if (Bar())
        Bar()->setMinimum(min);
}

int TProgressBar::Max() const {
    return Bar() ? Bar()->maximum() : 0;
}

void TProgressBar::SetMax(int max) {
    if (Bar())
        Bar()->setMaximum(max);
}

int TProgressBar::Position() const {
    return Bar() ? Bar()->value() : 0;
}

void TProgressBar::SetPosition(int position) {
    // The position is clamped to the range: 150 with a maximum of 100 becomes 100.
    if (Bar())
        Bar()->setValue(std::clamp(position, Bar()->minimum(), Bar()->maximum()));
}

void TProgressBar::SetSmooth(bool smooth) {
    smooth_ = smooth;
    // smooth_ is kept even without a widget.
    if (!Bar())
        return;
    // The styles draw one continuous chunk; blocks come from a chunk of fixed width with gaps.
    Bar()->setStyleSheet(smooth ? QString()
                                : QStringLiteral("QProgressBar { border: 1px solid gray; background: white; }"
                                                 "QProgressBar::chunk { background: #000080; width: 8px;"
                                                 " margin: 1px; }"));
}
