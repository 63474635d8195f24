#pragma once
// The cursor record and the state of Cursors.cpp, shared with the
// functions of it that only the tests call (tests/support/probes) and those
// that only the tests, benchmarks and fuzz targets call
// (tests/support/harness).

#include <QCursor>
#include <list>

#include "platform/windows/WinTypes.h"

struct CursorRecord {
  WORD id;  // the standard id; 0 for a cursor made from an image
  QCursor cursor;
  POINT hotSpot{0, 0};
};

namespace cursors_internals {

// The cursor set last (null for none).
extern HCURSOR g_current;
// The cursors made from images, until they are destroyed.
std::list<CursorRecord>& MadeCursors();

}  // namespace cursors_internals
