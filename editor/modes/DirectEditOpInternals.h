#pragma once
// The state of DirectEditOp.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

struct DIREDITOP;

namespace direct_edit_op_internals {

extern DIREDITOP* g_current;

extern int g_running;

}  // namespace direct_edit_op_internals
