// Accelerator tables from the resources of the user-interface language: a
// language bundle's "accelerators/<id>.acc" when it has a readable one,
// else the built-in table of that id (resources/accelerators). A table is
// text, one entry per line: the key (a VK_ name, a number or one character
// in single quotes), the command id and the flags (VIRTKEY, SHIFT,
// CONTROL, ALT, NOINVERT), separated by blanks; "#" begins a comment.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/Accelerators.h"

// One built-in table: its id and its text.
struct AcceleratorResource {
  unsigned id;
  const char* text;
};
// The built-in tables, ended by an entry with a null text.
extern const AcceleratorResource kAcceleratorResources[];

// Reads the entries of a table's text. False, with the line number and
// what is wrong in error, at the first line that is no entry; entries then
// holds the lines before it.
bool ParseAcceleratorText(const std::string& text, std::vector<ACCEL>& entries,
                          std::string* error = nullptr);

// The entries of table id (bundle first, then built in); false when
// neither has the table or its text is malformed.
bool LoadAcceleratorEntries(unsigned id, std::vector<ACCEL>& entries);

// The table id as an accelerator table; null when it is missing, malformed
// or has no entries. The caller destroys it.
HACCEL LoadResAccelerators(unsigned id);
