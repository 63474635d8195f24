#pragma once
// The state of DistortionTool.cpp that the functions of it only the tests
// call (tests/support/probes) read as well.

namespace distortion_tool_internals {

// A distortion kind: its name, its tool and its help topic.
struct KindRow {
  int kind;
  const char* name;
  int toolId;
  const char* help;
};

// The row of a kind; null for a kind not built here.
const KindRow* FindKind(int kind);

}  // namespace distortion_tool_internals
