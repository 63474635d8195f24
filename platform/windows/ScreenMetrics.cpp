/*
 * Asks Qt for the screens afresh on each call and turns its rectangles into RECTs with exclusive
 * right and bottom. The work area and the virtual screen fall back to the primary rectangle, which
 * has a fixed size to fall back on.
 */
#include "platform/windows/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

RECT GetPrimaryScreenRect() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return RECT{0, 0, 1024, 768};
  QRect g = screen->geometry();
  // Adds the width because QRect::right() is one less: 1920 pixels from 0 end at 1920, not 1919.
  return RECT{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

RECT GetWorkAreaRect() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return GetPrimaryScreenRect();
  const QRect g = screen->availableGeometry();
  if (g.isEmpty()) return GetPrimaryScreenRect();
  return RECT{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

RECT GetVirtualScreenRect() {
  QRect all;
  // A screen left of the primary makes the left edge negative.
  for (QScreen* screen : QGuiApplication::screens()) all |= screen->geometry();
  if (all.isEmpty()) return GetPrimaryScreenRect();
  return RECT{all.x(), all.y(), all.x() + all.width(), all.y() + all.height()};
}

bool IsPointOnAnyScreen(POINT point) {
  // Tests each screen, since the virtual rectangle can include gaps between screens of unequal
  // size.
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->geometry().contains(QPoint(point.x, point.y))) return true;
  return false;
}

int GetScreenLogicalDpiX() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchX())) : 96;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
      // Arrow buttons of scroll bars and spinners.
      return 17;
    case SM_CXFRAME:
    case SM_CYFRAME:
      // The sizing border of a window.
      return 4;
    case SM_CYSMCAPTION:
      // The caption of a tool window.
      return 15;
    default:
      return 0;
  }
}
