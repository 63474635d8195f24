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
// The space-bar pan: 0 none, 1 while the space bar is held (pan armed), 2
// once the layout was dragged while it is held (the view's pan drag sets
// 2).
extern int PanState;
// A second window whose keys the message pre-translation routes to its
// dialog navigation: stored when the layout view or the main frame receives
// kMsgSetModelessWindow with the handle, and by some dialogs.
extern HWND ModelessWindow;
// The private message that names ModelessWindow (wParam: the handle).
constexpr UINT kMsgSetModelessWindow = 2092;
