#pragma once

#include <functional>
#include <memory>

#include <QTest>
#include <QTimer>

#include "forms.h"
#include "modal_watchdog.h"

// Shows the form modally and, once its window is active, runs the steps of a user inside the
// modal loop; answers the modal result. Steps that leave the form open end it with mrAbort.
inline TModalResult RunModal(TForm& form, std::function<void()> steps) {
    QTimer::singleShot(0, [&form, steps = std::move(steps), pending = std::make_shared<TPendingModalStep>()] {
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(form.Widget()->window());
        steps();
        if (form.Modal() && form.ModalResult() == mrNone)
            form.SetModalResult(mrAbort);
    });
    return form.ShowModal();
}
