/*
 * Solves the two line equations in one place, IntersectLinesD, for the fractions t along p1-p2 and
 * u along p3-p4; the other functions forward to it and differ only in the bound flag and the type
 * of the result.
 */
#include "geometry/savec/LineIntersections.h"

bool IntersectLinesD(const FPOINT& p1, const FPOINT& p2, const FPOINT& p3, const FPOINT& p4,
                     DPOINT& out, bool bounded) {
  if (bounded && (p1 == p3 || p1 == p4 || p2 == p3 || p2 == p4)) return false;
  const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
  const double x3 = p3.x, y3 = p3.y, x4 = p4.x, y4 = p4.y;
  const double d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
  // The test is for exact zero, so nearly parallel lines still pass and can give a crossing far
  // away.
  if (d == 0) return false;
  // For (0,0)-(4,0) and (1,-1)-(1,3), d is 16 and t and u are both 4/16, so the crossing is (1,0).
  const double t = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / d;
  const double u = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / d;
  if (bounded && (t < 0 || t > 1 || u < 0 || u > 1)) return false;
  out = DPOINT::FromDoubles(x1 + t * (x2 - x1), y1 + t * (y2 - y1));
  return true;
}

bool IntersectLines(const FPOINT& p1, const FPOINT& p2, const FPOINT& p3, const FPOINT& p4,
                    FPOINT& out, bool bounded) {
  DPOINT d;
  if (!IntersectLinesD(p1, p2, p3, p4, d, bounded)) return false;
  out = d.ToFPOINT();
  return true;
}

bool IntersectInfiniteLines(const FPOINT& p1, const FPOINT& p2, const FPOINT& p3, const FPOINT& p4,
                            FPOINT& out) {
  return IntersectLines(p1, p2, p3, p4, out, false);
}

bool IntersectSegments(const FPOINT& p1, const FPOINT& p2, const FPOINT& p3, const FPOINT& p4,
                       FPOINT& out) {
  return IntersectLines(p1, p2, p3, p4, out, true);
}

bool SegmentsCross(const FPOINT& p1, const FPOINT& p2, const FPOINT& p3, const FPOINT& p4) {
  DPOINT unused;
  return IntersectLinesD(p1, p2, p3, p4, unused, true);
}
