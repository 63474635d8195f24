#include "bitmaps/PixelRows.h"

#include <algorithm>
#include <utility>

void SwapRGB24(unsigned char* row, int count) {
  for (int i = 0; i < count; ++i, row += 3) std::swap(row[0], row[2]);
}

void SwapRGB32(unsigned char* row, int count) {
  for (int i = 0; i < count; ++i, row += 4) std::swap(row[0], row[2]);
}

void PremultiplyRow32(unsigned char* row, int count) {
  for (int i = 0; i < count; ++i, row += 4) {
    const unsigned alpha = row[3];
    if (alpha == 255) continue;
    for (int c = 0; c < 3; ++c) row[c] = static_cast<unsigned char>(row[c] * alpha / 256);
  }
}

void UnpremultiplyRow32(unsigned char* row, int count) {
  for (int i = 0; i < count; ++i, row += 4) {
    const unsigned alpha = row[3];
    if (alpha == 255) continue;
    for (int c = 0; c < 3; ++c)
      row[c] = alpha == 0 ? 0
                          : static_cast<unsigned char>(
                                std::min(255u, (row[c] * 256u + alpha - 1) / alpha));
  }
}
