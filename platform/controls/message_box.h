#pragma once

#include <functional>
#include <string>

#include "modal_result.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };
enum TMsgButtons { mbOK, mbOKCancel, mbYesNo, mbYesNoCancel };

struct TMessageBoxRequest {
    TMsgDlgType type = mtInformation;
    TMsgButtons buttons = mbOK;
    std::string caption;
    std::string text;
};

// Every message and question box of the program. Answers the modal result of the button chosen
// (mrOk, mrCancel, mrYes, mrNo); closing the box answers mrCancel, or mrNo or mrOk where the box
// has no Cancel button.
TModalResult MessageBox(const TMessageBoxRequest& request);

// While a script is installed no box is shown: the script answers every request (tests).
using TMessageBoxScript = std::function<TModalResult(const TMessageBoxRequest& request)>;
void InstallMessageBoxScript(TMessageBoxScript script);
