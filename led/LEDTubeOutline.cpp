/*
 * Builds a closed band around a path by walking up its left side and back down its right.
 * BuildTubeOutline offsets every segment both ways through OffsetSegment, then strings the shifted
 * points together with a cap at either end. For the points (0, 0), (10, 0), (20, 0) and width 2 it
 * runs along y = 1, rounds the end from (20, 1) to (20, -1), returns along y = -1 and closes at
 * (0, 1).
 */
#include "led/LEDTubeOutline.h"

#include <cmath>

#include "geometry/curves/Angles.h"
#include "geometry/curves/bez.h"

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
constexpr int kCapChords = 20;

void Append(std::vector<LEDTUBEPOINT>& outline, const FPOINT& p, BYTE kind) {
  outline.push_back(LEDTUBEPOINT{p.x, p.y, kind});
}

// A cubic from a to b whose control points lie half the chord beyond a
// along its direction and beyond b along its own (negative reach for the
// start cap: the curve bulges backwards), every flattened point appended.
void AppendCap(std::vector<LEDTUBEPOINT>& outline, const FPOINT& a, double aAngle, const FPOINT& b,
               double bAngle, double sign) {
  // For ends 2 apart the reach is 1, and the curve bulges by three quarters of that, 0.75.
  const float reach = static_cast<float>(sign * a.DistanceTo(b) / 2);
  const BEZ cap(a, a.PlusPolar(FPOLAR(aAngle, reach)), b.PlusPolar(FPOLAR(bAngle, reach)), b);
  FPOINT points[kCapChords + 1];
  cap.Flatten(kCapChords, points);
  for (const FPOINT& p : points) Append(outline, p, 2);
}

}  // namespace

LINESEG OffsetSegment(const LINESEG& segment, float d) {
  LINESEG moved = segment;
  const FPOINT& s = segment.start;
  const FPOINT& e = segment.end;
  // Axis segments avoid sine and cosine, whose rounding would tilt them slightly.
  if (s.y == e.y && e.x > s.x) {
    moved.Offset(0, d);
  } else if (s.y == e.y && e.x < s.x) {
    moved.Offset(0, -d);
  } else if (s.x == e.x && e.y > s.y) {
    moved.Offset(-d, 0);
  } else if (s.x == e.x && e.y < s.y) {
    moved.Offset(d, 0);
  } else {
    const FPOLAR step(AddAngles(segment.angle, kQuarterTurn), d);
    moved.start = s.PlusPolar(step);
    moved.end = e.PlusPolar(step);
  }
  // A sideways move keeps the direction, and the caps rely on this angle.
  moved.angle = segment.angle;
  return moved;
}

void BuildTubeOutline(std::vector<LEDTUBEPOINT>& outline, const std::vector<FPOINT>& points,
                      float width) {
  if (points.size() < 3) return;
  const float half = width / 2;
  std::vector<LINESEG> left, right;
  left.reserve(points.size() - 1);
  right.reserve(points.size() - 1);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    LINESEG segment;
    segment.InitPoints(points[i], points[i + 1]);
    left.push_back(OffsetSegment(segment, half));
    right.push_back(OffsetSegment(segment, -half));
  }
  Append(outline, left.front().start, 1);
  for (const LINESEG& s : left) Append(outline, s.start, 2);
  AppendCap(outline, left.back().end, left.back().angle, right.back().end, right.back().angle, 1);
  // Stops at 1, which keeps the unsigned index from wrapping; the first right start is where the
  // closing cap begins.
  for (std::size_t i = right.size() - 1; i >= 1; --i) Append(outline, right[i].start, 2);
  AppendCap(outline, right.front().start, right.front().angle, left.front().start,
            left.front().angle, -1);
}
