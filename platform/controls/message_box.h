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

// The caption of the button that answers result (mrYes, mrNo, mrCancel, mrOk), read as each box
// is shown, "&" marking the accelerator; an empty caption keeps the toolkit's own word.
using TMessageBoxCaptions = std::function<std::string(TModalResult result)>;
void InstallMessageBoxCaptions(TMessageBoxCaptions captions);

// While a script is installed no box is shown: the script answers every request (tests).
using TMessageBoxScript = std::function<TModalResult(const TMessageBoxRequest& request)>;
void InstallMessageBoxScript(TMessageBoxScript script);
