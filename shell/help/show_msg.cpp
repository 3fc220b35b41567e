/*
 * A message box with an information icon, wrapped text, and OK and Cancel buttons, which frees
 * itself when closed. ConfirmBox creates one without an owner, sets its caption and text and
 * returns the modal result. DoShow translates the form at each show.
 */
#include "show_msg.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>

#include "buttons.h"
#include "form_building.h"
#include "graphic_controls.h"
#include "language.h"
#include "qt_bridge.h"
#include "text_controls.h"

TShowMsg::TShowMsg(TComponent* owner, TLanguage& language) : TForm(owner), language_(language) {
    DesignDialog(*this, "ShowMsg", 0, "", 0, 380, 140);
    Image1 = PlaceControl<TImage>(this, this, "Image1", 0, {12, 12, 44, 44});
    // The icon on the form's colour: the picture keeps no transparency.
    QImage icon(32, 32, QImage::Format_RGB32);
    // The icon is painted over a background filled with the form's colour, in an image format
    // without alpha.
    icon.fill(ToQColor(Color()));
    QPainter painter(&icon);
    painter.drawPixmap(0, 0, QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    painter.end();
    Image1->Picture().Bitmap().Assign(icon);
    MsgText = PlaceControl<TLabel>(this, this, "MsgText", 0, {56, 12, 368, 92});
    MsgText->SetAutoSize(false);
    MsgText->SetWordWrap(true);
    MsgText->SetAlignment(taLeftJustify);
    Button1 = PlaceButton(*this, "Button1", 506, {104, 102, 184, 128}, "OK", mrOk);
    Button1->SetDefault(true);
    Button2 = PlaceButton(*this, "Button2", 799, {196, 102, 276, 128}, "Cancel", mrCancel);
    Button2->SetCancel(true);
    OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
}

TModalResult ConfirmBox(TLanguage& language, const std::string& Text, const std::string& Caption) {
    // The form frees itself when it closes.
    auto* box = new TShowMsg(nullptr, language);
    box->SetCaption(Caption);
    box->MsgText->SetCaption(Text);
    // The box is not touched after ShowModal, since closing it frees it.
    return box->ShowModal();
}

void TShowMsg::DoShow() {
    language_.TranslateForm(*this);
    TForm::DoShow();
}
