/*
 * Asks getpid at each call, so a forked child gets its own id.
 */
#include "platform/system/ProcessId.h"

#include <unistd.h>

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }
