// A brush of one colour with alpha.
#pragma once

#include "platform/gdi/gdiplus/GdiplusBrush.h"

namespace Gdiplus {

class SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& color) : Brush(color) {}
  Status SetColor(const Color& color) {
    color_ = color;
    return Ok;
  }
  Status GetColor(Color* color) const {
    if (!color) return InvalidParameter;
    *color = color_;
    return Ok;
  }
};

}  // namespace Gdiplus
