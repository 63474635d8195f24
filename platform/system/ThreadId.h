// Thread identities as the program's code uses them.
#pragma once

#include "platform/windows/WinTypes.h"

// The calling thread's system id.
DWORD GetCurrentThreadId();

// The id of the user-interface thread (the one that started the platform).
DWORD PlatformUiThreadId();

// True on the user-interface thread.
bool PlatformOnUiThread();
