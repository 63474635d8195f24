// Program-wide flags and handles of the start-up: set by the application's
// start-up, the command line and the dialogs, read by the message
// pre-translation, the splash and the layout view. User-interface thread
// only.
#pragma once

#include "platform/windows/WinTypes.h"

// QD mode: the command line began with "-qd" or carried the flag "qd".
extern bool QDMode;
// The whole command line was "--lastfile": the layout view opens the most
// recent file.
extern bool OpenLastFile;
// True while the program starts; the splash shows its progress bar only
// then.
extern bool StartupInProgress;
// The dialog that is up, whose keys the message pre-translation routes to
// it; null when none.
extern HWND CurrentDialogWindow;
// The main frame window, once the start-up has made it.
extern HWND MainAppWindow;
