// Functions of the platform layer that the program never calls and that
// the tests, the benchmarks and the fuzz targets call. This file reads the
// layer's Qt objects, so it sees Qt's headers (tests/support/harness/
// Harness.cmake).

#include "platform/windows/Cursors.h"
#include "platform/windows/CursorsInternals.h"

BOOL DestroyCursor(HCURSOR cursor) {
  auto& made = cursors_internals::MadeCursors();
  for (auto it = made.begin(); it != made.end(); ++it) {
    if (&*it != cursor) continue;
    if (cursors_internals::g_current == cursor) cursors_internals::g_current = nullptr;
    made.erase(it);
    return TRUE;
  }
  return FALSE;
}

BOOL GetCursorHotSpot(HCURSOR cursor, POINT* hotSpot) {
  if (!cursor || !hotSpot) return FALSE;
  *hotSpot = cursor->hotSpot;
  return TRUE;
}
