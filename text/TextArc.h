// The arc record of a text graphic: a text set along an arc keeps the arc
// as three points (start, middle, end) in the graphic's own units, and a
// flag word whose bit 0 says the arc is in use. A radial gradient (blend
// kind 14) of such a text runs round the arc's centre.
#pragma once

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

struct ARC;

struct TextArc {
  static constexpr DWORD kActive = 0x1;

  DWORD Flags = 0;
  FPOINT Points[3];  // start, middle, end

  bool IsActive() const { return (Flags & kActive) != 0; }
  // False while the arc is not in use; otherwise the arc through the three
  // points, turned to run the negative way round when its sweep is
  // positive, and true.
  bool GetArc(ARC& arc) const;
};
