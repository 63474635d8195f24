/*
 * Repeats a graphic on a grid: the count, grid size and spacing become a list of offsets, and the
 * stored bounds of active copies widen a rectangle the caller supplies.
 */
#include "graphics/records/QuickCopies.h"

#include <algorithm>
#include <cmath>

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

float QUICKCOPIES::StepX(const FRECT& bounds) const {
  return SpacingX + ((Flags & QC_STEP_WITH_SIZE) ? bounds.Width() : 0.0f);
}

float QUICKCOPIES::StepY(const FRECT& bounds) const {
  return SpacingY + ((Flags & QC_STEP_WITH_SIZE) ? bounds.Height() : 0.0f);
}

std::vector<FPOINT> QUICKCOPIES::CopyOffsets(const FRECT& bounds) const {
  std::vector<FPOINT> offsets;
  const long copies = static_cast<long>(Count) - 1;
  if (copies <= 0) return offsets;
  // Whole numbers: a damaged record with huge counts still stops at the
  // total.
  const auto whole = [](float v) {
    // NaN, infinity and values below 1 give one column or row; the cap at a million keeps the cast
    // within long.
    return std::isfinite(v) && v >= 1 ? static_cast<long>(std::min(v, 1.0e6f)) : 1L;
  };
  const long columns = whole(Point.x);
  const long rows = whole(Point.y);
  const float dx = StepX(bounds), dy = StepY(bounds);
  // With Count 4, two columns and three rows, three copies are wanted: (0, dy), (0, 2dy), (dx, 0).
  // The next cell finds the list full and returns.
  for (long c = 0; c < columns; ++c)
    for (long r = c == 0 ? 1 : 0; r < rows; ++r) {
      if (static_cast<long>(offsets.size()) >= copies) return offsets;
      offsets.emplace_back(c * dx, r * dy);
    }
  return offsets;
}
