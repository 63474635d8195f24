// The set-up dialog of a tablet driver: auto-square and the snap angle, and
// for the serial drivers the port and the line settings; the Summagraphics
// dialog also sets the cursor type and the report form.
#pragma once

#include "platform/windows/WinTypes.h"

class DIGITIZER;

// Runs the dialog of the template on the driver; true when OK stored it.
bool RunDigitizerSetupDialog(DIGITIZER& driver, HWND parent, const char* templateName);
