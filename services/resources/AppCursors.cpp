#include "services/resources/AppCursors.h"

#include "services/resources/ResourceCursors.h"
#include "platform/windows/Cursors.h"

namespace {

HCURSOR g_handleCursors[8] = {};
HCURSOR g_appCursors[kAppCursorCount] = {};

// The resources of the further cursors, in loading order; 0 is the
// system's I-beam.
constexpr int kAppCursorIds[kAppCursorCount] = {22, 23230, 0,  21, 39, 24, 34,  25,
                                                29, 32,    35, 36, 36, 37, 2322};

// The window-system shape that stands for a program cursor resource the
// resources do not have.
HCURSOR StandInForResource(int id) {
  switch (id) {
    case 23236:
      return LoadCursor(nullptr, IDC_SIZENWSE);
    case 232:
      return LoadCursor(nullptr, IDC_SIZENS);
    case 23237:
      return LoadCursor(nullptr, IDC_SIZENESW);
    case 23235:
      return LoadCursor(nullptr, IDC_SIZEWE);
    case 0:
      return LoadCursor(nullptr, IDC_IBEAM);
    case 22:
    case 23230:
      return LoadCursor(nullptr, IDC_CROSS);
    default:
      return LoadCursor(nullptr, IDC_ARROW);
  }
}

HCURSOR CursorForResource(int id) {
  if (id != 0) {
    if (HCURSOR cursor = LoadResCursor(static_cast<unsigned>(id))) return cursor;
  }
  return StandInForResource(id);
}

}  // namespace

void LoadAppCursorTable() {
  // Handle positions 1 and 5, 2 and 6, 3 and 7, 4 and 8 share a cursor.
  constexpr int kHandleIds[4] = {23236, 232, 23237, 23235};
  for (int i = 0; i < 4; ++i) {
    g_handleCursors[i] = g_handleCursors[i + 4] = CursorForResource(kHandleIds[i]);
  }
  for (int i = 0; i < kAppCursorCount; ++i) g_appCursors[i] = CursorForResource(kAppCursorIds[i]);
}

HCURSOR GetAppCursor(int index) {
  return index >= 0 && index < kAppCursorCount ? g_appCursors[index] : nullptr;
}

int GetAppCursorResourceId(int index) {
  return index >= 0 && index < kAppCursorCount ? kAppCursorIds[index] : -1;
}
