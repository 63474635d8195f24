// Free helpers on points: mid points and the integer point pairs
// used where geometry meets device pixels.
#pragma once

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

inline FPOINT MidPoint(const FPOINT& a, const FPOINT& b) {
  return FPOINT((a.x + b.x) / 2, (a.y + b.y) / 2);
}

inline FPOINT MakeOffsetPoint(float x, float y, float dx, float dy) {
  return FPOINT(x + dx, y + dy);
}

// (x2 - x1, y2 - y1).
inline POINT IntPointDelta(LONG x1, LONG y1, LONG x2, LONG y2) { return POINT{x2 - x1, y2 - y1}; }
// Adds d to p in place.
inline void IntPointAdd(POINT& p, const POINT& d) {
  p.x += d.x;
  p.y += d.y;
}
// a - b.
inline POINT IntPointDifference(const POINT& a, const POINT& b) {
  return POINT{a.x - b.x, a.y - b.y};
}
inline bool IntPairEqual(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
