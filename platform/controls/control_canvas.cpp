/*
 * Drawing on a ControlCanvas goes into an off-screen ARGB image the size of its widget, through a
 * painter that OwnPainter opens lazily. PaintEvent makes the image anew through the paint callback
 * when it is invalidated or resized, then copies it onto the widget. PaintThroughCanvas links a
 * PaintedWidget's onPaint to PaintEvent.
 */
#include "control_canvas.h"

#include <QPainter>

#include "control_events.h"
#include "controls.h"
#include "qt_bridge.h"

bool ControlCanvas::FitBuffer() {
    // The size is at least 1x1, so a 0x30 widget still gets a 1x30 image.
    const QSize size = widget_ ? widget_->size().expandedTo(QSize(1, 1)) : QSize(1, 1);
    if (buffer_.size() == size)
        return false;
    // The painter is closed first, because it draws on the image being replaced.
    Close();
    buffer_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    buffer_.fill(Qt::transparent);
    return true;
}

QPainter* ControlCanvas::OwnPainter() {
    if (!painter_) {
        if (FitBuffer())
            dirty_ = true;
        painter_ = std::make_unique<QPainter>(&buffer_);
    }
    // Drawing outside Paint shows with the next paint event, which only shows the picture.
    if (!painting_ && widget_)
        widget_->update();
    return painter_.get();
}

void ControlCanvas::PaintEvent(bool opaque, TColor background, const std::function<void()>& paint) {
    if (!widget_)
        return;
    if (FitBuffer() || dirty_) {
        dirty_ = false;
        Close();
        buffer_.fill(opaque ? ToQColor(background) : QColor(Qt::transparent));
        // The guard clears painting_ and closes the painter even when paint throws.
        struct Painting {
            ControlCanvas& canvas;
            explicit Painting(ControlCanvas& c) : canvas(c) { canvas.painting_ = true; }
            ~Painting() {
                canvas.painting_ = false;
                canvas.Close();
            }
        } painting(*this);
        paint();
    }
    // The painter is closed before the image is copied to the widget.
    Close();
    QPainter painter(widget_);
    painter.drawImage(0, 0, buffer_);
}

std::unique_ptr<ControlCanvas> PaintThroughCanvas(TControl& control, std::function<bool()> opaque,
                                                  std::function<void()> paint) {
    auto* widget = static_cast<PaintedWidget*>(control.Widget());
    auto canvas = std::make_unique<ControlCanvas>(widget);
    widget->onPaint = [&control, c = canvas.get(), opaque = std::move(opaque), paint = std::move(paint)] {
        if (control.EventsAllowed())
            c->PaintEvent(opaque(), control.Color(), paint);
    };
    return canvas;
}
