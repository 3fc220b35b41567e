#pragma once

#include "color.h"
#include "component.h"

class TWinControl;

// The paper colour of the calendar's pages and views: RGB(255,255,236).
constexpr TColor CalendarPaper = 0xECFFFF;

// A new control of owner named name on parent.
template <class Control> Control* Place(TComponent* owner, TWinControl* parent, const char* name) {
    auto* control = new Control(owner);
    control->SetName(name);
    control->SetParent(parent);
    return control;
}
