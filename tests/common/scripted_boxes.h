#pragma once

#include <vector>

#include "message_box.h"

// Answers every message box with a fixed result while it lives, keeping the requests.
class ScriptedBoxes {
public:
    explicit ScriptedBoxes(TModalResult answer = mrOk) {
        InstallMessageBoxScript([this, answer](const TMessageBoxRequest& request) {
            shown.push_back(request);
            return answer;
        });
    }
    ~ScriptedBoxes() { InstallMessageBoxScript(nullptr); }
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

    std::vector<TMessageBoxRequest> shown;
};
