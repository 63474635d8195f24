#include "graphics/records/QuickCopies.h"

#include <algorithm>

void QUICKCOPIES::Init() {
  Flags = 0;
  Count = 0;
  SpacingX = SpacingY = 0;
  Point = FPOINT(0, 0);
  Bounds = FRECT();
  Stored = 0;
}

void QUICKCOPIES::GetBounds(FRECT& out) const {
  if (!IsActive() || Bounds.Width() * Bounds.Height() == 0) return;
  out.left = std::min(out.left, Bounds.left);
  out.bottom = std::min(out.bottom, Bounds.bottom);
  out.right = std::max(out.right, Bounds.right);
  out.top = std::max(out.top, Bounds.top);
}

void QUICKCOPIES::ScaleSpacing(float sx, float sy) {
  SpacingX *= sx;
  SpacingY *= sy;
}
