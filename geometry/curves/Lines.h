// Line operations: slopes, intersections, points of a line at a given x or
// y, the crossing of a line with a rectangle, segment box tests, and the
// vertex helpers of polygons. A vertical line has the slope 10,000,000.
#pragma once

#include <vector>

#include "geometry/dpoint.h"
#include "geometry/fpoint.h"

// (y2 - y1) / (x2 - x1); 10,000,000 when x2 = x1.
double LineSlope(double x1, double y1, double x2, double y2);

// Intersection of the infinite lines ab and cd. Parallel lines (equal
// slopes, also two vertical lines) have no intersection: the answer is then
// the missing-value point (10,000,000, 10,000,000).
FPOINT LineIntersection(const FPOINT& a, const FPOINT& b, const FPOINT& c, const FPOINT& d);

// Intersection of two lines given by a point and a slope each; a slope of
// magnitude above 10,000 counts as vertical. Returns &out, or null for
// parallel lines (out is then untouched).
FPOINT* LineSlopeIntersection(FPOINT& out, const FPOINT& p1, double m1, const FPOINT& p2,
                              double m2);

// The x at which the line through p with the direction angle reaches y;
// 10,000,000 for a horizontal line.
double LineXAtY(const FPOINT& p, double y, double angle);
// The y of the line through p with the direction angle at x.
double LineYAtX(const FPOINT& p, double x, double angle);

// The two points where the line through p with the direction angle crosses
// the rectangle's edges (strict tests: a line exactly through a corner is
// not counted there); false when fewer than two are found.
bool MapToRectAsLine(const FPOINT& p, float left, float top, float right, float bottom,
                     double angle, FPOINT& a, FPOINT& b);

// The distance from the point to the nearest point of segment ab (its
// ends included), and to the nearest point of a polyline (1e30 for a
// polyline of no point; a single point is a segment of length 0).
double DistanceToSegment(const FPOINT& point, const FPOINT& a, const FPOINT& b);
double DistanceToPolyline(const FPOINT& point, const std::vector<FPOINT>& polyline);

// True when the point lies in the box of the segment grown by the margin,
// limits included.
bool IsPointInSegmentBox(const FPOINT& point, float ax, float ay, float bx, float by, float margin);
bool IsDPointInSegmentBox(const DPOINT& point, const FPOINT& a, const FPOINT& b, double margin);

// Neighbouring indexes in a closed polygon of n vertices.
inline int NextIndexWrapped(int n, int i) { return i + 1 >= n ? 0 : i + 1; }
inline int PrevIndexWrapped(int n, int i) { return i <= 0 ? n - 1 : i - 1; }
