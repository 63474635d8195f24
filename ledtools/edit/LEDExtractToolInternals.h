#pragma once
// The state of LEDExtractTool.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

class CLEDExtractTool;

namespace led_extract_tool_internals {

// The extract tool open now; null when there is none.
extern CLEDExtractTool* g_tool;

}  // namespace led_extract_tool_internals
