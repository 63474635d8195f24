#include "platform/windows/Cursors.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <list>

#include "platform/windows/CursorsInternals.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WindowInternals.h"

HCURSOR cursors_internals::g_current = nullptr;

namespace {

using cursors_internals::g_current;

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

using cursors_internals::MadeCursors;

// The hot spot of the values line, the first quoted string of the text.
POINT XpmHotSpot(const char* text, std::size_t size) {
  const char* end = text + size;
  const char* open = std::find(text, end, '"');
  if (open == end) return POINT{0, 0};
  const char* close = std::find(open + 1, end, '"');
  const std::string values(open + 1, close);
  int width = 0, height = 0, colours = 0, chars = 0, x = 0, y = 0;
  if (std::sscanf(values.c_str(), "%d %d %d %d %d %d", &width, &height, &colours, &chars, &x, &y) !=
      6)
    return POINT{0, 0};
  return POINT{x, y};
}

constexpr int kLargestCursor = 256;

}  // namespace

std::list<CursorRecord>& cursors_internals::MadeCursors() {
  static std::list<CursorRecord> cursors;
  return cursors;
}

HCURSOR CreateCursorFromXpm(const char* text, std::size_t size) {
  if (!text || size == 0) return nullptr;
  // The values line comes first: an image too large for a cursor is refused
  // before it is read.
  POINT hot = XpmHotSpot(text, size);
  const char* end = text + size;
  if (const char* open = std::find(text, end, '"'); open != end) {
    int width = 0, height = 0;
    if (std::sscanf(std::string(open + 1, std::find(open + 1, end, '"')).c_str(), "%d %d", &width,
                    &height) != 2 ||
        width <= 0 || height <= 0 || width > kLargestCursor || height > kLargestCursor)
      return nullptr;
  }
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(text), static_cast<int>(size), "XPM") ||
      image.isNull() || image.width() > kLargestCursor || image.height() > kLargestCursor)
    return nullptr;
  hot.x = std::clamp<LONG>(hot.x, 0, image.width() - 1);
  hot.y = std::clamp<LONG>(hot.y, 0, image.height() - 1);
  MadeCursors().push_back(CursorRecord{
      0, QCursor(QPixmap::fromImage(image), static_cast<int>(hot.x), static_cast<int>(hot.y)),
      hot});
  return &MadeCursors().back();
}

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

