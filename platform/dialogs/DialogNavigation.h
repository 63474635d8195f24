// The keyboard navigation of a dialog for a message loop of the program's
// own: a message meant for the dialog or one of its controls is handled
// here (Enter and Escape become OK and Cancel, the rest goes to its window)
// and reported as taken, so that the loop does not dispatch it again.
// User-interface thread only.
#pragma once

#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinTypes.h"

// TRUE when the message was for the dialog or one of its descendants and
// has been handled; FALSE for a null handle, a window that no longer exists
// (a stale handle takes nothing) or a message for another window.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
