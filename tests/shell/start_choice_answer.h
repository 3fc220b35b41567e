#pragma once

#include <QTimer>

#include "buttons.h"

#include "herenow_warn.h"
#include "radio_button.h"
#include "screen.h"

// Answers the start-up choice whenever it is shown, counting its showings.
class StartChoiceAnswer {
public:
    explicit StartChoiceAnswer(bool own) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, own] {
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (auto* choice = dynamic_cast<Therenowwarn*>(Screen->Forms(i)); choice && choice->Modal()) {
                    ++shown;
                    choice->RadioButton1->SetChecked(own);
                    choice->RadioButton2->SetChecked(!own);
                    choice->prntBtn->Click();
                }
        });
        timer_.start();
    }
    int shown = 0;

private:
    QTimer timer_;
};
