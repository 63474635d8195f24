#pragma once
// The cursor record of Cursors.cpp, shared with the
// functions of it that only the tests call (tests/support/probes).

#include <QCursor>

#include "platform/windows/WinTypes.h"

struct CursorRecord {
  WORD id;  // the standard id; 0 for a cursor made from an image
  QCursor cursor;
  POINT hotSpot{0, 0};
};
