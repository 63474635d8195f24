#pragma once
// The state of CircleCursor.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

namespace circle_cursor_internals {

// The circle size the last circle cursor read or saved.
extern float g_defaultCircleSize;

}  // namespace circle_cursor_internals
