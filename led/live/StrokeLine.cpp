/*
 * Measures positions along a list of lines laid end to end. DistanceAlong turns a point into a
 * distance and PointAt does the reverse; both add up line lengths in list order, so that order
 * defines the path. Advance steps a Cursor by calling PointAt.
 */
#include "led/live/StrokeLine.h"

#include <cmath>

StrokeLine::StrokeLine(const FPOINT& a, const FPOINT& b) : start(a), end(b), angle(a.AngleTo(b)) {}

double StrokeLine::Length() const { return start.DistanceTo(end); }

bool StrokeLine::operator==(const StrokeLine& o) const {
  return SameCoordinates(o) && angle == o.angle && index == o.index && tag == o.tag &&
         nodeFlags == o.nodeFlags && reserved == o.reserved && minX == o.minX &&
         incidence == o.incidence && hitLine == o.hitLine;
}

bool CompareLineLength(const StrokeLine& a, const StrokeLine& b) { return b.Length() > a.Length(); }

namespace StrokeLines {
namespace {

// The point lies on the segment within the tolerance (its distance from
// the segment, ends included).
bool IsPointOnSegment(const FPOINT& p, const StrokeLine& line, double tolerance) {
  const double ax = line.start.x, ay = line.start.y;
  const double dx = line.end.x - ax, dy = line.end.y - ay;
  const double length2 = dx * dx + dy * dy;
  // The projection onto the line, clamped to 0..1 so that a point beyond an end is measured to
  // that end. A line of zero length uses its start.
  double t = length2 > 0 ? ((p.x - ax) * dx + (p.y - ay) * dy) / length2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const double qx = ax + t * dx - p.x, qy = ay + t * dy - p.y;
  return std::sqrt(qx * qx + qy * qy) <= tolerance;
}

}  // namespace

double DistanceAlong(const std::vector<StrokeLine>& lines, const FPOINT& point) {
  double before = 0;
  for (const StrokeLine& line : lines) {
    // A point exactly on a joint is left to the next line's start. On a closed outline the last
    // end therefore matches the first start and gives 0.
    const bool atEnd = point.x == line.end.x && point.y == line.end.y;
    if (!atEnd && IsPointOnSegment(point, line, 0.001))
      return before + line.start.DistanceTo(point);
    before += line.Length();
  }
  return kStrokeUnset;
}

FPOINT PointAt(const std::vector<StrokeLine>& lines, double distance, StrokeLine* out) {
  const FPOINT none(static_cast<float>(kStrokeUnset), static_cast<float>(kStrokeUnset));
  if (distance < 0) return none;
  double before = 0;
  for (const StrokeLine& line : lines) {
    const double length = line.Length();
    // A distance on a joint belongs to the earlier line. With lengths 3 and 4, distance 3 is the
    // first line's end and 5 is halfway along the second.
    if (distance <= before + length) {
      const double t = length > 0 ? (distance - before) / length : 0;
      if (out) *out = line;
      return FPOINT(static_cast<float>(line.start.x + t * (line.end.x - line.start.x)),
                    static_cast<float>(line.start.y + t * (line.end.y - line.start.y)));
    }
    before += length;
  }
  return none;
}

bool Advance(const std::vector<StrokeLine>& lines, Cursor& cursor, double step) {
  if (lines.empty()) return false;
  // The distance grows even when the step fails; cursor.line then keeps the last line found,
  // because PointAt writes it only on success.
  cursor.distance += step;
  cursor.point = PointAt(lines, cursor.distance, &cursor.line);
  return !(cursor.point.x == static_cast<float>(kStrokeUnset) &&
           cursor.point.y == static_cast<float>(kStrokeUnset));
}

}  // namespace StrokeLines
