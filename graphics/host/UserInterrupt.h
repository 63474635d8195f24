// Polling the keyboard during long regenerations, draws and loads, so that
// the user can interrupt them with a key.
#pragma once

#include "platform/windows/WinTypes.h"

// Looks at the next keyboard message of the user-interface thread's queue
// (taken from it when dispatch is set). Key 0: any key message interrupts;
// otherwise the message's key code must equal the key, and with a message
// number also the message. A message that does not interrupt is translated
// and dispatched when it was taken, so that no input is lost.
bool CheckUserInterrupt(UINT key, UINT peekFlags, UINT message, bool dispatch);
