#pragma once

#include <functional>
#include <utility>

#include <QTimer>

#include "forms.h"
#include "screen.h"

// While it lives, runs steps in every modal form of type Form that shows, however late its modal
// loop starts; steps that leave the form open end it with mrCancel.
template <class Form> class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(Form&)> steps) : steps_(std::move(steps)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (auto* form = dynamic_cast<Form*>(Screen->Forms(i)); form && form->Modal()) {
                    ++shown;
                    steps_(*form);
                    if (form->Modal() && form->ModalResult() == mrNone)
                        form->SetModalResult(mrCancel);
                }
        });
        timer_.start();
    }
    int shown = 0;

private:
    std::function<void(Form&)> steps_;
    QTimer timer_;
};
