#pragma once
// The state of Graphic.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include <atomic>

#include "platform/windows/WinTypes.h"

namespace graphic_internals {

// The generic copies made: in all, and since the second counter was reset.
extern std::atomic<LONG>& g_copiesMade;
extern std::atomic<LONG>& g_copiesSinceReset;

}  // namespace graphic_internals
