/*
 * The tests run in order of priority: JPEG needs all three conditions, then setting 2 overrides
 * the depth, so a lossless 24-bit picture with setting 0 becomes PNG.
 */
#include "bitmaps/EmbeddedBitmapFormat.h"

#include <algorithm>

EMBEDDEDBITMAPFORMAT ChooseEmbeddedBitmapFormat(int bitsPerPixel, bool lossless, int setting) {
  if (!lossless && setting == 0 && bitsPerPixel == 24) return {IMAGE_FORMAT_JPEG, 2};
  if (setting == 2) return {IMAGE_FORMAT_TIFF, 1};
  switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32:
      return {IMAGE_FORMAT_PNG, 1};
    default:
      return {IMAGE_FORMAT_BMP, 1};
  }
}

// Factor 2 gives 98; factors above 100 give 0.
int JpegQualityOfFactor(int factor) { return std::clamp(100 - factor, 0, 100); }
