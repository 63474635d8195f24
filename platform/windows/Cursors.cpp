#include "platform/windows/Cursors.h"

#include <QCursor>
#include <QWidget>
#include <array>

#include "platform/windows/FocusCapture.h"
#include "platform/windows/WindowInternals.h"

struct CursorRecord {
  WORD id;
  QCursor cursor;
};

namespace {

HCURSOR g_current = nullptr;

// The standard cursors, made once the application object exists.
std::array<CursorRecord, 14>& StandardCursors() {
  static std::array<CursorRecord, 14> cursors{{
      {32512, QCursor(Qt::ArrowCursor)},
      {32513, QCursor(Qt::IBeamCursor)},
      {32514, QCursor(Qt::WaitCursor)},
      {32515, QCursor(Qt::CrossCursor)},
      {32516, QCursor(Qt::UpArrowCursor)},
      {32642, QCursor(Qt::SizeFDiagCursor)},
      {32643, QCursor(Qt::SizeBDiagCursor)},
      {32644, QCursor(Qt::SizeHorCursor)},
      {32645, QCursor(Qt::SizeVerCursor)},
      {32646, QCursor(Qt::SizeAllCursor)},
      {32648, QCursor(Qt::ForbiddenCursor)},
      {32649, QCursor(Qt::PointingHandCursor)},
      {32650, QCursor(Qt::BusyCursor)},
      {32651, QCursor(Qt::WhatsThisCursor)},
  }};
  return cursors;
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, const char* id) {
  // Cursors of the program's own resources are not standard ids.
  if (instance || !IS_INTRESOURCE(id)) return nullptr;
  auto number = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(id));
  for (CursorRecord& c : StandardCursors()) {
    if (c.id == number) return &c;
  }
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = g_current;
  g_current = cursor;
  HWND target = GetCapture();
  if (!target) target = WindowUnderMouse();
  if (QWidget* w = target ? WindowWidget(target) : nullptr) {
    w->setCursor(cursor ? cursor->cursor : QCursor(Qt::BlankCursor));
  }
  return previous;
}

HCURSOR GetCursor() { return g_current; }

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  QPoint p = QCursor::pos();
  *point = POINT{p.x(), p.y()};
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  QCursor::setPos(x, y);
  return TRUE;
}
