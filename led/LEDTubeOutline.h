// The closed outline of a flexible LED tube around a run's path: the path's
// segments offset to both sides by half the band's width, joined at the far
// end and at the start by round caps (cubic curves cut into 20 chords).
#pragma once

#include <vector>

#include "geometry/curves/lineseg.h"
#include "geometry/fpoint.h"
#include "led/LEDTube.h"

// The segment moved sideways by the distance, to its left for a positive
// one (y grows upwards). Axis segments move exactly along an axis: +x by
// (0, d), -x by (0, -d), +y by (-d, 0), -y by (d, 0); any other segment
// (and one of no length) moves both ends by d towards its stored angle plus
// a quarter turn. The stored angle stays.
LINESEG OffsetSegment(const LINESEG& segment, float distance);

// Appends one closed outline around the polyline of the points, the band
// being the width wide: the left offset of the first point (kind 1), the
// left offsets of every segment's start (kind 2), the end cap, the right
// offsets of the segments' starts from the last to the second, the start
// cap. Nothing for fewer than three points (two segments). Corners get no
// joins: each interior point uses the offsets of the segment that starts
// there.
void BuildTubeOutline(std::vector<LEDTUBEPOINT>& outline, const std::vector<FPOINT>& points,
                      float width);
