// The program-wide intersections of two lines, each given by two points:
// p1-p2 the first, p3-p4 the second. Arithmetic is in double precision. A
// bounded test wants the crossing within both segments (ends included) and
// refuses segments that share an end point exactly: neighbours along a
// path meet there without crossing.
#pragma once

#include "geometry/dpoint.h"
#include "geometry/fpoint.h"

// False for parallel lines; out is the crossing p1 + t (p2 - p1).
bool IntersectLinesD(const FPOINT& p1, const FPOINT& p2, const FPOINT& p3, const FPOINT& p4,
                     DPOINT& out, bool bounded);
bool IntersectLines(const FPOINT& p1, const FPOINT& p2, const FPOINT& p3, const FPOINT& p4,
                    FPOINT& out, bool bounded);
// Never bounded.
bool IntersectInfiniteLines(const FPOINT& p1, const FPOINT& p2, const FPOINT& p3, const FPOINT& p4,
                            FPOINT& out);
// Always bounded.
bool IntersectSegments(const FPOINT& p1, const FPOINT& p2, const FPOINT& p3, const FPOINT& p4,
                       FPOINT& out);
bool SegmentsCross(const FPOINT& p1, const FPOINT& p2, const FPOINT& p3, const FPOINT& p4);
