#pragma once

class TControl;

// The control's help number, else that of its nearest parent with one, up to its form; 0 when
// none has one.
int HelpContextOf(const TControl& control);
