#pragma once

#include <string>

class TForm;
class TPanel;

// The speed panel along the top of the main window: the tool bar on the left (SpeedButton_Web,
// OpenBtn, SpeedButton3, DynaBtn, horoBtn, calBtn and the hidden HlpBtn), each with its glyph from
// buttonsFolder and its hint token as a negative tag, and room on the right for the speed bar.
// The buttons do nothing until their commands are installed.
TPanel* BuildSpeedPanel(TForm& form, const std::string& buttonsFolder);
