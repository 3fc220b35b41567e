/*
 * Shows a modal message box for a request, or passes the request to an installed script and shows
 * nothing. Each button set maps to a fixed list of buttons, each paired with the modal result it
 * answers. Installed captions may rename those buttons. The last button of the list also answers
 * Escape and the close button, so a closed mbYesNo box answers mrNo and a closed mbYesNoCancel box
 * answers mrCancel.
 */
#include "message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace {

// Function-local statics are built on first call, so the script and the captions exist whatever
// order static objects start in.
TMessageBoxScript& Script() {
    static TMessageBoxScript script;
    return script;
}

TMessageBoxCaptions& Captions() {
    static TMessageBoxCaptions captions;
    return captions;
}

struct Choice {
    QMessageBox::StandardButton button;
    TModalResult result;
};

std::vector<Choice> ChoicesOf(TMsgButtons buttons) {
    switch (buttons) {
    case mbOK:
        return {{QMessageBox::Ok, mrOk}};
    case mbOKCancel:
        return {{QMessageBox::Ok, mrOk}, {QMessageBox::Cancel, mrCancel}};
    case mbYesNo:
        return {{QMessageBox::Yes, mrYes}, {QMessageBox::No, mrNo}};
    case mbYesNoCancel:
        return {{QMessageBox::Yes, mrYes}, {QMessageBox::No, mrNo}, {QMessageBox::Cancel, mrCancel}};
    }
    // Reached only for a value outside the enum, which gets a single OK button.
    return {{QMessageBox::Ok, mrOk}};
}

std::string CaptionOf(TModalResult result) {
    // With no captions installed, the empty caption keeps the toolkit's own word.
    return Captions() ? Captions()(result) : std::string();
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
    // The box starts with no buttons, and the loop below adds them in the order of the list.
    QMessageBox box(IconOf(request.type), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::NoButton, BoxOwner());
    const std::vector<Choice> choices = ChoicesOf(request.buttons);
    for (const Choice& c : choices)
        if (const std::string caption = CaptionOf(c.result); !caption.empty())
            box.addButton(c.button)->setText(QString::fromStdString(caption));
        else
            box.addButton(c.button);
    // The last choice is OK, Cancel or No, depending on the set.
    box.setEscapeButton(box.button(choices.back().button));
    const int clicked = box.exec();
    // exec answers the standard button clicked, which is matched back to its result. Anything
    // unmatched falls to the last choice, like Escape.
    for (const Choice& c : choices)
        if (clicked == c.button)
            return c.result;
    return choices.back().result;
}

void InstallMessageBoxCaptions(TMessageBoxCaptions captions) {
    Captions() = std::move(captions);
}

void InstallMessageBoxScript(TMessageBoxScript script) {
    Script() = std::move(script);
}
