// Outline segments for the tests: a line between two points and an arc
// about a centre, each with extra flag bits.
#pragma once

#include "core/GeomConstants.h"
#include "geometry/savec/savec.h"

inline SAVEC LineSeg(FPOINT a, FPOINT b, DWORD extra = 0) {
  LINESEG l;
  l.InitPoints(a, b);
  SAVEC s;
  s.SetLine(l);
  s.type |= extra;
  return s;
}

// From the start angle through the sweep; the end angle is brought into
// [0, 2pi] as arcs keep it.
inline SAVEC ArcSeg(FPOINT centre, double radius, double start, double sweep, DWORD extra = 0) {
  ARC a;
  double end = start + sweep;
  while (end < 0) end += kTwoPi;
  while (end > kTwoPi) end -= kTwoPi;
  a.InitFromCircle(CIRCLE(centre, radius), start, end, sweep);
  SAVEC s;
  s.SetArc(a);
  s.type |= extra;
  return s;
}
