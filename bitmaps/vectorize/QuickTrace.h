// Quick tracing of a bitmap into outlines with potrace, in process: the
// image made grey (laid on white by its alpha), blurred when asked,
// thresholded at the black level, traced with the speck size as potrace's
// turd size and the corner threshold as its alpha max, and the traced
// curves mapped onto the rectangle the image covers.
#pragma once

#include <memory>
#include <vector>

#include "bitmaps/vectorize/PixelImage.h"
#include "geometry/frect.h"

class VECLIST;

struct QuickTraceSettings {
  int specSize = 2;         // specks of up to this many pixels are dropped
  int blur = 1;             // blur radius in pixels; 0 for none
  float corners = 1;        // corner threshold (0 all corners, 1.334 none)
  float blackLevel = 0.5f;  // grey level below which a pixel is black (0..1)

  bool operator==(const QuickTraceSettings& o) const {
    return specSize == o.specSize && blur == o.blur && corners == o.corners &&
           blackLevel == o.blackLevel;
  }
  bool operator!=(const QuickTraceSettings& o) const { return !(*this == o); }
};

// What the threshold makes of the image before the tracing: one byte per
// pixel, rows top-down, 1 for black. Exposed for the tests of the blur and
// the black level.
std::vector<unsigned char> QuickTraceThreshold(const CPixelImage& image,
                                               const QuickTraceSettings& settings);

// The image traced: one vector list per filled shape (an outline with the
// holes straight inside it; a shape inside a hole is a shape of its own),
// in layout units, pixel (0, 0) at the top-left corner of frame and the
// image's far corner at its bottom-right. Empty when no pixel is black or
// the tracing fails.
std::vector<std::unique_ptr<VECLIST>> QuickTraceImage(const CPixelImage& image, const FRECT& frame,
                                                      const QuickTraceSettings& settings);
