#pragma once

#include <string>

#include "forms.h"

class TButton;
class TImage;
class TLabel;
class TLanguage;

// The OK/Cancel message form of the message-box routines. The caller sets the caption and the
// message, may give the buttons other tokens (Tag) and results, and shows it modally; the form
// frees itself when closed.
class TShowMsg : public TForm {
public:
    TShowMsg(TComponent* owner, TLanguage& language);

    TImage* Image1;
    TLabel* MsgText;
    TButton* Button1;  // OK: 1
    TButton* Button2;  // Cancel: 2

    void DoShow() override;

private:
    TLanguage& language_;
};

// Asks with OK and Cancel in the message form, Caption as its window caption: mrOk or mrCancel.
TModalResult ConfirmBox(TLanguage& language, const std::string& Text, const std::string& Caption);
