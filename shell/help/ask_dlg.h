#pragma once

#include <string>

#include "forms.h"

class TButton;
class TLabel;
class TLanguage;

// The one question box of the program: Yes (6), No (7) and, when asked for, Cancel (2).
class TAskDlg : public TForm {
public:
    TAskDlg(TComponent* owner, TLanguage& language);

    TLabel* Label1;
    TButton* Button1;  // Yes
    TButton* Button2;  // No
    TButton* Button3;  // Cancel

    // Shows the message under the caption (the question token's text when empty) and answers
    // mrYes, mrNo or mrCancel; closing the box answers mrCancel.
    int Ask(const std::string& caption, const std::string& message, bool withCancel);
    // True only for Yes.
    bool AskYesNo(const std::string& message);

private:
    // Makes the box tall enough for the message.
    void FitMessage();

    TLanguage& language_;
};
