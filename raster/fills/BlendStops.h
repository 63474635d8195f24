// The colour table of a multi-stop gradient: one colour per device pixel
// of the gradient's axis. The stops are put in drawing order (start, the
// intermediate stops as stored, end), each segment between neighbouring
// stops gets a share of the table in proportion to its length, and every
// share is filled by stepping hue, saturation and value from the first
// stop's colour toward the second's. Entries are engine pixels (blue,
// green, red, 255 in memory order).
#pragma once

#include <cstdint>

#include "bitmaps/Color6.h"
#include "geometry/fpoint.h"

class CBlender;

struct BlendStop {
  float x = 0, y = 0;
  CColor6 colour;
  int count = 0;     // entries of the segment from this stop to the next
  float length = 0;  // distance from this stop to the next
};

struct BlendStopList {
  static constexpr int kSlots = 20;
  BlendStop stops[kSlots];
  int used = 0;
};

// The gradient's stops as the table is built from them: point 0 the start,
// point 1 the end, points 2 and beyond the intermediate stops, colours with
// the same indexing; the hue goes the longer way round with longerHue.
struct GradientStops {
  FPOINT points[BlendStopList::kSlots];
  CColor6 colours[BlendStopList::kSlots];
  int count = 2;  // 2 to 20
  bool longerHue = false;
};

// The most entries a table is built with.
constexpr int kMaxGradientColours = 100000;

// Fills the list in drawing order with each segment's length and its
// share of a table of tableLength entries.
void BuildBlendStops(BlendStopList& list, const FPOINT* points, const CColor6* colours,
                     int stopCount, int tableLength);

// Builds the first tableLength entries (at most 100000, traced above
// 99999) of the table, which must hold that many; returns the entries
// built. A gradient whose start and end coincide gets the first colour
// everywhere, as does one whose segments produce no entry.
int CreateMultipleGradColors(const GradientStops& stops, int tableLength, std::uint32_t* table);

// The stops of the blend record: its colour nodes in use with their
// colours, the hue the longer way round when its rainbow switch is on.
GradientStops BlendGradientStops(const CBlender& blend);
