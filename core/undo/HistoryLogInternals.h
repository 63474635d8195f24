#pragma once
// The state of HistoryLog.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "core/undo/HistoryLog.h"

namespace history_log_internals {

extern CHistoryLog::ObjectCountSource g_countSource;

}  // namespace history_log_internals
