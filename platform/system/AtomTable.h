// The process's table of registered names: registered window messages and
// window-class atoms draw their numbers from it. Names compare without
// regard to ASCII case; the same name always gives the same number.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

// The number of a name, added when new; 0 for an empty name or when the
// range 0xC000 to 0xFFFF is used up. Safe from any thread.
ATOM AtomAdd(const std::string& name);

// The number of a name already in the table, 0 when it is not.
ATOM AtomFind(const std::string& name);
