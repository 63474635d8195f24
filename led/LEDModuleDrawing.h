// The drawing of an LED module type: its outline, the points where the
// wire enters and leaves it (and those of a second conductor), and its
// mark points, all relative to the module's centre with its direction
// along +x and y to its left, in the module's units. Placed modules link to
// the drawing of their type; the drawing is shared, not owned by them.
#pragma once

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "geometry/vecarray.h"
#include "platform/windows/WinTypes.h"

class CLEDModuleDrawing {
 public:
  static constexpr int kMaxMarks = 10;

  // The drawing has a second wire when its second entry and exit differ.
  bool HasSecondWire() const { return WireIn2 != WireOut2; }
  // The drawing defines where the wire enters and leaves.
  bool HasWirePoints() const { return WireIn != WireOut; }

  VECARRAY Outline;         // curves replaced by chords
  VECARRAY DisplayOutline;  // with curves and colour marks
  FRECT Bounds;
  FPOINT WireIn;
  FPOINT WireOut;
  FPOINT WireIn2;
  FPOINT WireOut2;
  FPOINT MarkPts[kMaxMarks];
  float MarkSizes[kMaxMarks] = {};
  LONG MarkCount = 0;
};
