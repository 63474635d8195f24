#pragma once
// The state of OutlineTool.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

class COutlineTool;

namespace outline_tool_internals {

// The outline tool open now; null when there is none.
extern COutlineTool* g_outlineTool;

}  // namespace outline_tool_internals
