// The colour-region tracer: finds every region of one colour (pixels joined
// through their sides) of an image and traces its outer boundary along the
// pixel corners. A region inside another (the counter of an "O") is a
// region of its own, so the holes of a region are the outer boundaries of
// the regions it encloses.
//
// Output, per region in the order of its first pixel (rows top-down, each
// row left to right): a colour record (x = y = the colour, kind 0), the
// first boundary corner (kind 3), the corners where the boundary turns
// (kind 2) and the first corner again as the last point (kind 18). Corner
// (x, y) is the top-left corner of pixel (x, y). The boundary runs with the
// region on its right in the image's top-down rows.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "bitmaps/vectorize/PixelImage.h"

class ColorRegionTracer {
 public:
  struct Point {
    std::int32_t x, y;
  };

  // Colour quantum 1, no colour filter, speck box 4 x 4, speck test off,
  // no progress callback.
  ColorRegionTracer() = default;

  // With the speck test on, a loop whose every point lies within half the
  // speck box (2 pixels) of its bounding box's centre, in x and in y, is
  // dropped.
  void SetSpeckTest(bool on) { speckTest_ = on; }
  // Called once per row in each of the two passes.
  void SetProgress(std::function<void()> progress) { progress_ = std::move(progress); }

  // Traces the image. An empty image shows "The bitmap has neither Width
  // nor Depth!" and gives an empty output (false).
  bool Trace(const CPixelImage& image);

  int GetCount() const { return static_cast<int>(points_.size()); }
  const std::vector<Point>& GetPoints() const { return points_; }
  const std::vector<std::int16_t>& GetKinds() const { return kinds_; }

 private:
  void TraceRegion(const CPixelImage& image, const std::vector<std::int32_t>& labels, int x, int y);

  bool speckTest_ = false;
  int speckBox_ = 4;
  std::function<void()> progress_;
  std::vector<Point> points_;
  std::vector<std::int16_t> kinds_;
};
