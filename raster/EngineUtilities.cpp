/*
 * Estimates buffer memory, tests rectangles against coordinate limits and turns GDI stroke styles
 * into AGG's numbers; the graphic overloads read the current stroke record and forward to the
 * numeric ones.
 */
#include "raster/EngineUtilities.h"

#include <cmath>

#include "graphics/Graphic.h"

double BufferMegabytes(int left, int top, int right, int bottom, int pad) {
  // The pad counts twice, above and below: 1024 wide, 1000 high and pad 12 make 1024 x 1024
  // pixels, hence 4.0 megabytes.
  const double n = std::trunc((static_cast<double>(bottom - top) + 2.0 * pad) *
                              static_cast<double>(right - left));
  const auto bytes =
      static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(n) * 4));
  return bytes / 1048576.0;
}

bool IsOutsideDrawRange(const RECT& r) {
  // The limits themselves are still inside: a right edge of 32000 passes, 32001 does not.
  return r.left < -32000 || r.top < -32000 || r.right > 32000 || r.bottom > 32000;
}

bool IsOutsideBitmapDrawRange(const RECT& r) {
  constexpr LONG kLimit = 2000000;
  return r.left < -kLimit || r.top < -kLimit || r.right > kLimit || r.bottom > kLimit;
}

int ToAggLineJoin(DWORD join) {
  switch (join) {
    case 0x2000:
      return 0;
    case 0x1000:
      return 3;
    default:
      return 2;
  }
}

int ToAggLineCap(DWORD cap) {
  switch (cap) {
    case 0x200:
      return 0;
    case 0x100:
      return 1;
    default:
      return 2;
  }
}

int ToAggLineJoin(CGraphic& graphic) {
  return ToAggLineJoin(static_cast<DWORD>(graphic.GetCurrentStrokeRecord().Join));
}

int ToAggLineCap(CGraphic& graphic) {
  return ToAggLineCap(static_cast<DWORD>(graphic.GetCurrentStrokeRecord().EndCap));
}
