#include "editor/guides/Grid.h"

#include <cmath>

#include "editor/BasePartEditor.h"
#include "platform/gdi/GdiDrawing.h"

namespace {

// The nearer of the two grid lines around v; the lower one on a tie.
float Nearest(float v, float spacing) {
  if (spacing == 0) return v;
  const double lower = spacing * std::floor(static_cast<double>(v) / spacing);
  const double upper = lower + spacing;
  return static_cast<float>(std::fabs(upper - v) < std::fabs(v - lower) ? upper : lower);
}

float Truncated(float v, float spacing) {
  if (spacing == 0) return v;
  return static_cast<float>(spacing * std::trunc(static_cast<double>(v) / spacing));
}

}  // namespace

FPOINT CGrid::SnapPoint(float x, float y, const FPOINT& offset, float captureDistance) const {
  const FPOINT moved(x + offset.x, y + offset.y);
  const FPOINT snapped(Nearest(moved.x, xSpacing), Nearest(moved.y, ySpacing));
  if (captureDistance > 0 &&
      (std::fabs(snapped.x - x) > captureDistance || std::fabs(snapped.y - y) > captureDistance))
    return moved;
  return snapped;
}

float CGrid::SnapX(float v) const { return Truncated(v, xSpacing); }
float CGrid::SnapY(float v) const { return Truncated(v, ySpacing); }

void CGrid::Draw(CGraphicsEditor& editor) const {
  if (xSpacing == 0 || ySpacing == 0 || !(flags & kGridShown)) return;
  HDC dc = editor.GetDeviceContext();
  if (!dc || xSpacing < 0 || ySpacing < 0) return;
  const double width = editor.GetPageWidth();
  const double height = editor.GetPageHeight();
  // Only the grid points of the shown part of the page are visited (the
  // others would fall outside the window), counted so that a long run of
  // additions does not drift.
  const FRECT& world = editor.GetWorld();
  const double left = std::fmin(world.left, world.right);
  const double right = std::fmax(world.left, world.right);
  const double bottom = std::fmin(world.top, world.bottom);
  const double top = std::fmax(world.top, world.bottom);
  const long firstRow = static_cast<long>(std::fmax(0.0, std::floor(bottom / ySpacing)));
  const long firstColumn = static_cast<long>(std::fmax(0.0, std::floor(left / xSpacing)));
  for (long row = firstRow;; ++row) {
    const float y = static_cast<float>(row * static_cast<double>(ySpacing));
    if (!(y < height) || y > top + ySpacing) break;
    for (long column = firstColumn;; ++column) {
      const float x = static_cast<float>(column * static_cast<double>(xSpacing));
      if (!(x < width) || x > right + xSpacing) break;
      const POINT p = editor.RealToWindow(FPOINT(x, y));
      SetPixel(dc, p.x - 1, p.y, RGB(0, 0, 0));
      SetPixel(dc, p.x, p.y, RGB(0, 0, 0));
    }
  }
}
