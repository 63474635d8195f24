// The identity of the running process.
#pragma once

#include "platform/windows/WinTypes.h"

// The system's id of this process.
DWORD GetCurrentProcessId();
