// The planning rules of the automatic mounting holes: where a hole row (a
// horizontal guide) crosses the inset letter outlines, and which holes the
// alignment and distribution switches put on each span between two
// crossings. Pure functions over layout units (inches); single precision
// as the holes are stored.
#pragma once

#include <vector>

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

struct SAVEC;

// A planned hole: placed by a row (kRowHole) or by a click (no flag).
constexpr DWORD kRowHole = 0x1;

struct AutoMountingHole {
  FPOINT position;  // centre, layout units
  FPOINT anchor;    // where it was planned; a row hole keeps anchor.y
  float size = 0;   // diameter
  DWORD flags = 0;
};

struct HoleRowRules {
  bool alignLeft = true;
  bool alignCenter = true;
  bool alignRight = true;
  bool distribute = false;
  float maxSpacing = 8;  // 0 or less: no distribution
};

// The number of hole positions that cover a span of the width with gaps no
// wider than the maximum spacing: the smallest n > 2 with width / (n - 1)
// not above it (at most 100 steps up from width / spacing), or a value of
// 2 or less when one gap already fits (the alignment rules then apply).
int DistributedHoleCount(float width, float maxSpacing);

// Appends the holes of one row: the crossings are read as spans (c[0],
// c[1]), (c[2], c[3]) and so on. Left alignment puts a hole at each span's
// start, centring one at its middle, right alignment one at its end;
// distribution replaces centre and right end by evenly spaced holes from
// one gap after the start to the end when the span is wider than the
// maximum spacing. A crossing left over without a partner can still get a
// left-aligned hole.
void PlanRowHoles(const std::vector<FPOINT>& crossings, const HoleRowRules& rules, float size,
                  std::vector<AutoMountingHole>& holes);

// Where the horizontal line at height y, from left - 1 to right + 1,
// crosses the segments (each segment at most once, within 0.001), from
// left to right. A crossing at a node that two segments share is counted
// once, so that the spans after it keep their pairing.
std::vector<FPOINT> RowCrossings(const std::vector<SAVEC>& segments, float y, float left,
                                 float right);
