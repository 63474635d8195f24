// The brush kinds of the anti-aliased drawing share this base; the drawing
// code uses solid brushes only.
#pragma once

#include "platform/gdi/gdiplus/GdiplusTypes.h"

namespace Gdiplus {

class Brush {
 public:
  virtual ~Brush() = default;
  const Color& FillColor() const { return color_; }

 protected:
  explicit Brush(const Color& color) : color_(color) {}
  Color color_;
};

}  // namespace Gdiplus
