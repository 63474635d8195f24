// The command ids that stored toolbar layouts and key tables may hold from
// older versions, each with the id of the command that now does the same
// work: the program handles one id per command, and a stored record read
// back keeps working.
#pragma once

#include "platform/windows/WinTypes.h"

// The current id of a stored command id: the id itself unless it is an
// older second id of a command (Save, Save As, Exit, the layout tool, the
// weld in place, Calculate Area).
UINT CurrentCommandId(UINT stored);
