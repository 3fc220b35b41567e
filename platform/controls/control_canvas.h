#pragma once

#include <functional>
#include <memory>

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "canvas.h"

class TControl;

// The canvas of a painted control or form. Paint draws into a picture of the widget's size that the
// widget shows; drawing at other times (from a timer, say) shows at once and stays until the next
// Paint, as drawing on a window does.
class ControlCanvas : public TCanvas {
public:
    explicit ControlCanvas(QWidget* widget) : widget_(widget) {}
    ~ControlCanvas() override { Close(); }

    // The next paint event runs Paint again.
    void Invalidate() { dirty_ = true; }
    // For the widget's paint event: runs paint into the picture when it was invalidated or the
    // widget changed size (first filled with background, or cleared when not opaque), then shows it.
    void PaintEvent(bool opaque, TColor background, const std::function<void()>& paint);

protected:
    QPainter* OwnPainter() override;
    const QImage* OwnImage() const override { return buffer_.isNull() ? nullptr : &buffer_; }

private:
    void Close() { painter_.reset(); }
    // Gives the picture the widget's size; true when it was made anew.
    bool FitBuffer();

    QPointer<QWidget> widget_;
    QImage buffer_;
    std::unique_ptr<QPainter> painter_;
    bool dirty_ = true;
    bool painting_ = false;
};

// Makes the control's painted widget show a new canvas; paint runs whenever the picture must be
// made anew, on the control's Color when opaque() says so.
std::unique_ptr<ControlCanvas> PaintThroughCanvas(TControl& control, std::function<bool()> opaque,
                                                  std::function<void()> paint);
