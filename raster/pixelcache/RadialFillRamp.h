// RadialFillRamp: the colour ramp of a circular gradient painted into a
// pixel cache: one table entry per pixel of distance from the centre (the
// first anchor) to the edge (the second), the last entry repeating beyond.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

class CGraphic;

struct RadialFillRamp {
  float centreX = 0, centreY = 0;
  std::int32_t lastIndex = 0;
  std::vector<std::uint32_t> table;

  // lastIndex = trunc of the anchors' distance; lastIndex + 1 colours of
  // the graphic's blend. False (empty table) without a blend or when the
  // table cannot be made.
  bool Setup(const CGraphic& graphic, float x1, float y1, float x2, float y2);
  std::uint32_t PixelAt(int x, int y) const {
    const int dx = static_cast<int>(centreX - x);
    const int dy = static_cast<int>(centreY - y);
    int i =
        static_cast<int>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    if (i > lastIndex) i = lastIndex;
    return table[static_cast<std::size_t>(i)];
  }
};
