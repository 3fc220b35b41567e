#include "message_box.h"

#include <QApplication>
#include <QMessageBox>

#include <vector>

namespace {

TMessageBoxScript& Script() {
    static TMessageBoxScript script;
    return script;
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtInformation:
        break;
    }
    return QMessageBox::Information;
}

// The window a box belongs to: the active one; without one, a visible window that stays on top
// (the splash at start-up), which would otherwise cover the box and keep the keys from it.
QWidget* BoxOwner() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Window &&
            window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return window;
    return nullptr;
}

} // namespace

TModalResult MessageBox(const TMessageBoxRequest& request) {
    if (Script())
        return Script()(request);
    QMessageBox box(IconOf(request.type), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::NoButton, BoxOwner());
    struct Choice {
        QMessageBox::StandardButton button;
        TModalResult result;
    };
    std::vector<Choice> choices;
    switch (request.buttons) {
    case mbOK:
        choices = {{QMessageBox::Ok, mrOk}};
        break;
    case mbOKCancel:
        choices = {{QMessageBox::Ok, mrOk}, {QMessageBox::Cancel, mrCancel}};
        break;
    case mbYesNo:
        choices = {{QMessageBox::Yes, mrYes}, {QMessageBox::No, mrNo}};
        break;
    case mbYesNoCancel:
        choices = {{QMessageBox::Yes, mrYes}, {QMessageBox::No, mrNo}, {QMessageBox::Cancel, mrCancel}};
        break;
    }
    for (const Choice& c : choices)
        box.addButton(c.button);
    box.setEscapeButton(box.button(choices.back().button));
    const int clicked = box.exec();
    for (const Choice& c : choices)
        if (clicked == c.button)
            return c.result;
    return choices.back().result;
}

void InstallMessageBoxScript(TMessageBoxScript script) {
    Script() = std::move(script);
}
