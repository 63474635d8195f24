#pragma once
// The state of EditTool.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

class CCancelVeto;
class CEditTool;

namespace edit_tool_internals {

extern CEditTool* g_timedTool;

extern CCancelVeto* g_cancelVeto;

}  // namespace edit_tool_internals
