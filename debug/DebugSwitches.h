// The developer's run-time switches: each a 0-or-1 value that a command of
// the developer menu toggles and other parts of the program read. A switch
// with a key among the global settings lives in the settings record and
// survives a restart; the others live here for the run and start at their
// default each time (those whose command stores them write the settings
// file too, which nothing reads back). User-interface thread; readers on
// other threads read without locks.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/windows/WinTypes.h"

// What the editor does after a switch changed.
enum class DebugSwitchAfter {
  Nothing,
  RegenLayout,     // the layout regenerated
  RegenAll,        // every graphic regenerated, with a redraw
  Redraw,          // the layout redrawn with its scroll bars
  HistoryMessage,  // "History Output enabled" or "... disabled"
};

struct DebugSwitch {
  UINT id;
  const char* name;  // the command name written to the activity log; null: none
  const char* key;   // "Globals.<name>"; null: a switch without a key
  std::int32_t start;
  bool stored;  // the command writes the new value into the settings store
  DebugSwitchAfter after;
};

// Every switch, in id order.
const std::vector<DebugSwitch>& DebugSwitches();
// The row of a switch command; null for another id.
const DebugSwitch* FindDebugSwitch(UINT id);
// The value the switch holds now (the bit field's bit 0 for the one bit
// switch); 0 for an id that is no switch.
std::int32_t DebugSwitchValue(UINT id);
// Stores the value (the bit switch: bit 0 of its field, the other bits
// kept), in the settings store too where the row says so.
void SetDebugSwitch(UINT id, std::int32_t value);
// The switch's toggle: 1 when it was 0, else 0. Answers the new value.
std::int32_t ToggleDebugSwitch(UINT id);
// The switches that every load and save of the global settings puts back:
// the transform on top, the side-by-side and the SWB mode off, the full
// resolution shadows of feathers on.
void ResetSettingsPassSwitches();
