/*
 * Treats a guide as an infinite line through its anchor at its angle and answers drawing, crossing
 * and snapping questions from that. XAtY and YAtX work with the slope, GetVisibleSegment uses both
 * to cut the line to the window, and Draw and Invalidate build on that segment. Project works with
 * the direction vector instead, and SnapPoint relies on it for guides that are not vertical.
 */
#include "editor/guides/Guideline.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/curves/Lines.h"
#include "geometry/device/RealWnd.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"

namespace {

// A finite answer for a line that never reaches the height; GetVisibleSegment drops it as long as
// the window's world edges stay below it.
constexpr double kNoCrossing = 1e7;
// COLORREF keeps red in the low byte, so 0x0000FF is red and 0xFF0000 is blue.
constexpr COLORREF kGuideRed = 0x0000FF;
constexpr COLORREF kGuideSelectedColor = 0x808000;
constexpr COLORREF kGuideGreen = 0x008000;
constexpr COLORREF kGuideBlue = 0xFF0000;
constexpr int kAnchorMarkSize = 4;
constexpr int kInvalidateMargin = 5;

}  // namespace

void Guideline::Set(float anchorX, float anchorY, DWORD guideFlags) {
  x = anchorX;
  y = anchorY;
  flags = guideFlags;
  // Vertical is tested first and wins when both bits are set; FromPosition below tests horizontal
  // first.
  if (flags & kGuideVertical)
    angle = kGuideVerticalAngle;
  else if (flags & kGuideHorizontal)
    angle = 0;
}

Guideline Guideline::FromPosition(DWORD guideFlags, float position) {
  Guideline g;
  g.flags = guideFlags;
  if (guideFlags & kGuideHorizontal) {
    g.y = position;
  } else {
    g.x = position;
    g.angle = kGuideVerticalAngle;
  }
  return g;
}

Guideline Guideline::FromPacked(WORD flagWord, float position) {
  return FromPosition((flagWord & 0x1) ? kGuideHorizontal : kGuideVertical, position);
}

// Solves the line equation for x. With anchor (2, 3) and slope 1 the intercept is 1, so height 5
// gives x = 4. For a vertical guide the tangent is huge but finite, and the quotient comes back to
// about the anchor's x.
double Guideline::XAtY(double atY) const {
  const double t = std::tan(angle);
  if (t == 0) return kNoCrossing;
  return (atY - (y - t * x)) / t;
}

double Guideline::YAtX(double atX) const {
  const double t = std::tan(angle);
  return t * atX + (y - t * x);
}

bool Guideline::Intersect(const Guideline& a, const Guideline& b, FPOINT& out) {
  return LineSlopeIntersection(out, FPOINT(a.x, a.y), std::tan(a.angle), FPOINT(b.x, b.y),
                               std::tan(b.angle)) != nullptr;
}

int Guideline::GetPenStyle() const {
  if (flags & kGuideSolid) return PS_SOLID;
  if (flags & kGuideNeonStartRow) return PS_DASHDOT;
  return PS_DOT;
}

COLORREF Guideline::GetColor() const {
  // The order sets the priority: a fixed guide stays red even while selected.
  if (flags & kGuideFixed) return kGuideRed;
  if (flags & kGuideSelected) return kGuideSelectedColor;
  if (flags & (kGuideNeonStartRow | kGuideGreen1 | kGuideGreen2)) return kGuideGreen;
  if (!(flags & kGuideNotBlue)) return kGuideBlue;
  return kGuideRed;
}

// Tests the line against all four edges. In a world of 0..100 by 0..50, a horizontal guide at y =
// 20 misses top and bottom and yields (0, 20) and (100, 20).
bool Guideline::GetVisibleSegment(const CRealWnd& window, FPOINT& a, FPOINT& b) const {
  const FRECT world = window.WindowToRealRect(window.GetClientRect());
  const float left = std::fmin(world.left, world.right);
  const float right = std::fmax(world.left, world.right);
  const float bottom = std::fmin(world.top, world.bottom);
  const float top = std::fmax(world.top, world.bottom);
  // The crossings with the four edges that lie strictly inside them.
  std::vector<FPOINT> crossings;
  for (float edgeY : {top, bottom}) {
    const double cx = XAtY(edgeY);
    if (cx > left && cx < right) crossings.emplace_back(static_cast<float>(cx), edgeY);
  }
  for (float edgeX : {left, right}) {
    const double cy = YAtX(edgeX);
    if (cy > bottom && cy < top) crossings.emplace_back(edgeX, static_cast<float>(cy));
  }
  if (crossings.size() < 2) return false;
  a = crossings[0];
  b = crossings[1];
  return true;
}

// With a reversible raster operation such as R2_NOTXORPEN, a second identical call erases the
// first. The drag mode depends on this, so the picture must follow only from the guide, the window
// and the arguments.
void Guideline::Draw(CRealWnd& window, int rop2, bool showAnchor) const {
  HDC dc = window.GetDeviceContext();
  if (!dc) return;
  const int oldRop = SetROP2(dc, rop2);
  HPEN pen = CreatePen(GetPenStyle(), 1, GetColor());
  HGDIOBJ oldPen = SelectObject(dc, pen);
  FPOINT a, b;
  if (GetVisibleSegment(window, a, b)) window.DrawLine(a, b);
  if (showAnchor || (flags & kGuideShowAnchor))
    window.PatBltSquare(FPOINT(x, y), kAnchorMarkSize, DSTINVERT, false);
  // The pen has to leave the device context before it can be deleted.
  SelectObject(dc, oldPen);
  if (oldRop) SetROP2(dc, oldRop);
  DeleteObject(pen);
}

void Guideline::Invalidate(CRealWnd& window) const {
  FPOINT a, b;
  if (!GetVisibleSegment(window, a, b)) return;
  // The margin is in pixels, so it is converted to layout units and looks the same at every zoom.
  const float grow = window.WindowToRealLength(kInvalidateMargin);
  FRECT r;
  r.InitLBRT(std::fmin(a.x, b.x) - grow, std::fmin(a.y, b.y) - grow, std::fmax(a.x, b.x) + grow,
             std::fmax(a.y, b.y) + grow);
  window.InvalidateRealRect(r, false);
}

FPOINT Guideline::Project(const FPOINT& p) const {
  const double dx = std::cos(angle);
  const double dy = std::sin(angle);
  // The direction has length 1, so this is the signed distance from the anchor to the foot. With
  // angle 0, anchor (2, 3) and p (7, 9) it is 5, and the foot is (7, 3).
  const double along = (p.x - x) * dx + (p.y - y) * dy;
  return FPOINT(static_cast<float>(x + along * dx), static_cast<float>(y + along * dy));
}

bool Guideline::SnapPoint(FPOINT& p, double distance) const {
  const bool vertical =
      std::fabs(angle - kHalfPiExact) < 0.00001 || std::fabs(angle - 3 * kHalfPiExact) < 0.00001;
  if (vertical) {
    // The limit itself does not snap, so a distance of 0 never moves the point.
    if (std::fabs(p.x - x) >= distance) return false;
    p.x = x;
    return true;
  }
  const FPOINT foot = Project(p);
  if (std::hypot(foot.x - p.x, foot.y - p.y) >= distance) return false;
  p = foot;
  return true;
}
