#pragma once

class TKivSetup;

// Gives the settings what only the running application knows: the screen's size, for the main
// window's default placement, and how to report a missing language list (an information box,
// then the application is told to terminate). Called once the application exists, before the
// settings are loaded.
void InstallSettingsHooks(TKivSetup& settings);
