/*
 * Changes rows of 4-byte pixels in place, one pixel at a time.
 */
#include "bitmaps/PixelRows.h"

#include <utility>

void SwapRGB32(unsigned char* row, int count) {
  for (int i = 0; i < count; ++i, row += 4) std::swap(row[0], row[2]);
}

void PremultiplyRow32(unsigned char* row, int count) {
  for (int i = 0; i < count; ++i, row += 4) {
    const unsigned alpha = row[3];
    // Without this skip the division by 256 would darken opaque pixels: 200 x 255 / 256 gives 199.
    if (alpha == 255) continue;
    for (int c = 0; c < 3; ++c) row[c] = static_cast<unsigned char>(row[c] * alpha / 256);
  }
}
