// The program-wide switches the application object sets and the editors
// read: QD mode (the "-qd" command line), shutting down (tool creation and
// destruction do nothing from then on) and the product title that names the
// program's registry branch. The settings-cleared switch is SettingsCleared
// of services/settings/GlobalSettings.h. User-interface thread only.
#pragma once

bool IsQDMode();
void SetQDMode(bool on);

bool IsShuttingDown();
void SetShuttingDown(bool on);

// The companion mode of the XML layout writer (the blends' bitmaps go to the
// layout's companion file): off by default and after every settings load;
// the diagnostic command toggles it.
bool GetBitmapCompanionMode();
void SetBitmapCompanionMode(bool on);

// "Lumaform 7" for the LED layout product this program presents.
const char* GetProductTitle();
