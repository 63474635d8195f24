#pragma once
// The state of StatsUpdate.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "led/stats/StatsUpdate.h"

namespace stats_update_internals {

extern bool g_statsUpdatePending;

}  // namespace stats_update_internals
