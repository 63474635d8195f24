// Pumping pending messages during long work. A quit message met on the way
// is never swallowed: it is posted again, for the message loop that ends
// the program, and the pump stops. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

// Dispatches up to count - 1 pending messages numbered 0 to WM_USER of the
// window and its children (of the whole thread for a null window); a
// message leaves the queue only when it is dispatched.
void PumpMessages(HWND window, int count);

// Removes up to count - 1 pending messages of the thread without
// dispatching them.
void FlushMessageQueue(int count);

// When count is above 0 and a message waits, takes it and dispatches it
// without translation: 1. 0 when nothing waits (or the quit message came).
int PumpOneMessage(int count);
