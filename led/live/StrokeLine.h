// StrokeLine: one straight line of a letter's outline, of a stroke or a
// radar (a ray cast across a stroke), and the helpers that walk a list of
// them by distance (StrokeLines). Coordinates are layout units, angles
// radians 0..2pi; 1e7 marks an unset point or an absent distance.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

// The value that marks an unset point, angle or distance.
constexpr double kStrokeUnset = 1e7;

struct StrokeLine {
  FPOINT start{0, 0};       // for a radar: its origin
  FPOINT end{0, 0};         // for a radar: where it hit the outline
  double angle = 0;         // direction from start to end
  std::int32_t index = -1;  // position in its outline; -1 for radars
  std::int16_t tag = -1;    // tag of the source element; -1 for none
  DWORD nodeFlags = 0;      // source flags, bit 1 added on a loop's first line
  double reserved = 0;
  float minX = 0;                       // smaller x of the two ends, filled by the light simulation
  double incidence = 0;                 // radars: angle between the hit line and the radar
  const StrokeLine* hitLine = nullptr;  // radars: the outline line hit

  StrokeLine() = default;
  // A line from a to b with its angle (FPOINT::AngleTo).
  StrokeLine(const FPOINT& a, const FPOINT& b);
  double Length() const;
  // The smaller x of the two ends into minX.
  void FillMinX() { minX = start.x < end.x ? start.x : end.x; }
  // Every field equal.
  bool operator==(const StrokeLine& o) const;
  // Same start and end coordinates.
  bool SameCoordinates(const StrokeLine& o) const {
    return start.x == o.start.x && start.y == o.start.y && end.x == o.end.x && end.y == o.end.y;
  }
};

// True when b is longer than a: the order that sorts radars shortest first.
bool CompareLineLength(const StrokeLine& a, const StrokeLine& b);

namespace StrokeLines {

// A position on a line list: the distance from the start of the first
// line, the point there and a copy of the line it lies on.
struct Cursor {
  double distance = 0;
  FPOINT point{static_cast<float>(kStrokeUnset), static_cast<float>(kStrokeUnset)};
  StrokeLine line;
};

// The distance along the lines to the point: the lengths of the lines
// before the first line the point lies on (within 0.001, short of that
// line's end), plus the distance from that line's start; 1e7 when the
// point is on no line.
double DistanceAlong(const std::vector<StrokeLine>& lines, const FPOINT& point);
// The point at the distance along the lines, and the line it lies on when
// asked; (1e7, 1e7) for a negative distance or one beyond the end.
FPOINT PointAt(const std::vector<StrokeLine>& lines, double distance, StrokeLine* line = nullptr);
// Moves the cursor forward by step; false when the lines are empty or the
// new point is past the end ((1e7, 1e7)).
bool Advance(const std::vector<StrokeLine>& lines, Cursor& cursor, double step);

}  // namespace StrokeLines
