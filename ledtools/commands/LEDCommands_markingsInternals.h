#pragma once
// The state of LEDCommands_markings.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

class CLayoutEditor;

namespace led_commands_markings_internals {

// What the Create Vector Path from Modules command runs in place of its
// dialog; null for the dialog.
extern int (*g_dialogRunner)(CLayoutEditor&);

}  // namespace led_commands_markings_internals
