#pragma once

#include <string_view>

#include "layout_text_reader.h"

class TForm;

// Whether the layout reader knows the class: the form and the eight report classes, by name
// without regard to case.
bool IsLayoutClass(std::string_view className);

// Creates the components that root describes in form (which the root object stands for): classes,
// parents, properties and the names of other components, resolved once all are made. Throws
// ELayoutError at the first fault.
void BuildLayoutForm(const LayoutObject& root, TForm& form);
