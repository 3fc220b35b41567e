#pragma once

#include <functional>
#include <string_view>

#include <QPointer>

class QShortcut;
class QWidget;

// The accelerator of a caption ("&Zed": Alt+Z) within the window of a control's widget: typing it
// calls the handler. A caption without an accelerator character has none.
class CaptionAccelerator {
public:
    CaptionAccelerator(QWidget* widget, std::function<void()> pressed);
    ~CaptionAccelerator();
    CaptionAccelerator(const CaptionAccelerator&) = delete;
    CaptionAccelerator& operator=(const CaptionAccelerator&) = delete;
    void SetCaption(std::string_view caption);

private:
    QPointer<QWidget> widget_;
    std::function<void()> pressed_;
    QPointer<QShortcut> shortcut_;
};
