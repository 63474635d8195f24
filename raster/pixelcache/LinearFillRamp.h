// LinearFillRamp: the colour ramp of a linear gradient painted into a pixel
// cache. The ramp direction runs from the first anchor to the second (cache
// pixels); the colour is constant across it, and the end colours repeat
// before the first anchor and after the second. The table holds one engine
// pixel (bytes blue, green, red, 255) per pixel of ramp length, made from
// the graphic's blend (CBlender::BlendColors) and mapped through colour
// management (CBlender::MapColors).
#pragma once

#include <cstdint>
#include <vector>

#include "bitmaps/Color6.h"

class CGraphic;
class CBlender;

// The engine pixel of a colour value: Process and Spot through their RGB
// form, HSV through RGB, then blue | green << 8 | red << 16 | alpha << 24.
std::uint32_t RampPixel(const COLORDEF& value, std::uint32_t alpha = 0xFF);

// The most entries a ramp table is made with; a longer ramp counts as an
// impossible size and its set-up fails.
constexpr int kMaxRampEntries = 1 << 24;

// length + 1 colours of the blend (CBlender::BlendColors); empty for a
// negative or impossible length or when they cannot be allocated.
std::vector<CColor6> BlendRampColours(const CBlender& blend, int length);
// The colours as ramp pixels, through CBlender::MapColors when mapColours;
// empty when the table cannot be allocated.
std::vector<std::uint32_t> RampTableFrom(const CBlender& blend, const std::vector<CColor6>& colours,
                                         bool mapColours);

struct LinearFillRamp {
  double cosine = 1;
  double sine = 0;
  std::int32_t rowTerm = 0;
  std::int32_t length = 0;
  std::int32_t start = 0;
  std::vector<CColor6> colours;
  std::vector<std::uint32_t> table;

  // Fills the record from the graphic's blend; false (and an empty table)
  // when the graphic has no blend or the table cannot be made.
  bool Setup(const CGraphic& graphic, float x1, float y1, float x2, float y2);
  // The row term of row y (once per row) and the pixel of column x.
  void SetRow(int y) { rowTerm = static_cast<std::int32_t>(y * sine); }
  std::uint32_t PixelAt(int x) const {
    int p = static_cast<int>(x * cosine - rowTerm - start);
    if (p < 0) p = 0;
    if (p > length) p = length;
    return table[static_cast<std::size_t>(p)];
  }
};

// The rotation both linear ramps share: cos(-theta) and sin(-theta) of the
// direction from (x1, y1) to (x2, y2), and the rotated x of each anchor,
// truncated: start, and length = trunc(x2') - start.
void SetUpRampAxis(float x1, float y1, float x2, float y2, double& cosine, double& sine,
                   std::int32_t& start, std::int32_t& length);
