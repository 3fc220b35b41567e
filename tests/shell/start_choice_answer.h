#pragma once

#include "buttons.h"
#include "modal_answer.h"
#include "radio_button.h"
#include "start_choice_dlg.h"

// Answers the start-up choice whenever it is shown, counting its showings.
class StartChoiceAnswer : public ModalAnswer<Therenowwarn> {
public:
    explicit StartChoiceAnswer(bool own)
        : ModalAnswer([own](Therenowwarn& choice) {
              choice.RadioButton1->SetChecked(own);
              choice.RadioButton2->SetChecked(!own);
              choice.prntBtn->Click();
          }) {}
};
