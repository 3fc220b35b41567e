#pragma once

class QWidget;

// Lets a text box (a line edit, or a text edit with its viewport) paste only while the clipboard
// holds text: Qt 6.4's text edits end the program on a clipboard without any format, which is
// what an empty X clipboard is. Paste by keys and, where the system has a selection, by the
// middle button are guarded. The guard lives as long as the box.
void GuardPaste(QWidget& box);
