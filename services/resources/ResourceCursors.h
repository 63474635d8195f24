// Cursors from the resources of the user-interface language: a language
// bundle's "cursors/<name>.xpm" when it has a readable one, else the
// built-in cursor of that name (resources/cursors). A cursor is an XPM image
// whose values line carries the hot spot; a numbered resource is named by
// its number ("2322"). Each cursor is made once and lives for the process.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

// One built-in cursor: its name and its XPM text.
struct CursorResource {
  const char* name;
  const char* text;
};
// The built-in cursors, ended by an entry with a null text.
extern const CursorResource kCursorResources[];

// The cursor resource of that number or name; null when neither the bundle
// nor the program has it (or its image cannot be read).
HCURSOR LoadResCursor(unsigned id);
HCURSOR LoadResCursorByName(const std::string& name);
// The program's standard cursor, resource 22; the system's arrow when the
// resources lack it.
HCURSOR LoadStandardCursor();
