// The gradient renderers of the blend cache: the colour table along the
// gradient's axis or radius, built once per draw (one colour conversion per
// entry, never per pixel), then one index and one copy per pixel of the
// cached rectangle inside the area that may be painted.
#include <algorithm>
#include <cmath>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/TransCompositor.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "render/DIBRenderSurface.h"

namespace {

// Paints linear, circular and elliptical gradients into a 32-bit surface that may be one
// horizontal band of the window. Each renderer converts the control points to window pixels, fills
// a colour table, clips the cached rectangle to the blend's rectangle and the band, and then turns
// each pixel's position into a table index. Distances become indices by truncation towards zero,
// with NaN taken as 0 and large values held to the range of a LONG. The renderers return 1 on
// every path, including those that paint nothing.
LONG Trunc(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<LONG>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

// The window rectangle's rows and columns that lie on the surface, moved
// into its rows by the band top.
struct SurfaceSpan {
  int left = 0, top = 0, right = 0, bottom = 0;  // window pixels, exclusive ends
  // Rectangles that do not meet give ends below the starts, hence the comparison with less than or
  // equal.
  bool Empty() const { return right <= left || bottom <= top; }
};

// Rows stay in window coordinates, and callers subtract the band top to address the surface. With
// a band top of 100, a surface 50 rows high and both rectangles running from 80 to 200, the rows
// are 100 to 149, which are surface rows 0 to 49. Columns need no shift.
SurfaceSpan SpanOn(CDIBRenderSurface& surface, const RECT& rect, const RECT& blend, LONG band) {
  SurfaceSpan s;
  s.left = std::max({rect.left, blend.left, LONG{0}});
  s.top = std::max({rect.top, blend.top, band});
  s.right = std::min({rect.right, blend.right, static_cast<LONG>(surface.GetWidth())});
  s.bottom = std::min({rect.bottom, blend.bottom, band + surface.GetHeight()});
  return s;
}

FPOINT ToFloat(POINT p) { return FPOINT(static_cast<float>(p.x), static_cast<float>(p.y)); }

// Three colour channels of a screen colour (blue, green, red).
void Channels(COLORREF c, int out[3]) {
  // A COLORREF keeps red in its lowest byte: 0x00102030 gives 16, 32 and 48.
  out[0] = static_cast<int>((c >> 16) & 0xFF);
  out[1] = static_cast<int>((c >> 8) & 0xFF);
  out[2] = static_cast<int>(c & 0xFF);
}

}  // namespace

// Uses the same clipping as the gradients; the pixel value is stored as given, without colour
// mapping.
void CBlender::FillBlendRect(CDIBRenderSurface& surface, const RECT& rect, DWORD pixel) {
  const SurfaceSpan s = SpanOn(surface, rect, m_rcBlend, m_Cache.nBandTop);
  if (s.Empty() || !surface.IsAllocated()) return;
  for (int y = s.top; y < s.bottom; ++y) {
    DWORD* row = surface.GetPixelPtr(0, y - m_Cache.nBandTop);
    if (row) std::fill(row + s.left, row + s.right, pixel);
  }
}

int CBlender::RenderLinearGradient(CDIBRenderSurface& surface) {
  const CRealWnd* window = GetWindow();
  if (!window) return 1;
  const RECT& r = m_Cache.rcCache;
  POINT p0 = Owner->LocalToWindow(ControlPoints[0][0], *window);
  POINT p1 = Owner->LocalToWindow(ControlPoints[0][1], *window);
  // Both ends are made relative to the cached rectangle, as the pixel positions in the loop are.
  p0.x -= r.left, p0.y -= r.top;
  p1.x -= r.left, p1.y -= r.top;
  const double theta = ToFloat(p0).AngleTo(ToFloat(p1));
  // Turning by the negative angle lays the axis along x, so a pixel's place in the gradient
  // depends on its turned x alone.
  const double c = std::cos(-theta);
  const double sn = std::sin(-theta);
  int x0 = 0, x1 = 0;
  RotatedX(x0, p0.x, p0.y, c, sn);
  RotatedX(x1, p1.x, p1.y, c, sn);
  const int length = x1 - x0;
  // Ends that fall on the same pixel leave no axis, and nothing is painted.
  if (length <= 0) return 1;

  // One entry more than the length, because both ends have a colour: a length of 100 uses the
  // indices 0 to 100.
  const std::vector<CColor6> colours = BlendColors(length + 1);
  std::vector<DWORD> table(colours.size());
  for (std::size_t i = 0; i < colours.size(); ++i) table[i] = colours[i].ToRGBValue();
  MapColors(table.data(), static_cast<int>(table.size()));

  const SurfaceSpan s = SpanOn(surface, r, m_rcBlend, m_Cache.nBandTop);
  if (s.Empty() || !surface.IsAllocated()) return 1;
  for (int y = s.top; y < s.bottom; ++y) {
    DWORD* row = surface.GetPixelPtr(0, y - m_Cache.nBandTop);
    if (!row) continue;
    // The part of the rotation that depends on y is the same for a whole row, so it is computed
    // once.
    const LONG shift = Trunc((y - r.top) * sn);
    for (int x = s.left; x < s.right; ++x) {
      // Pixels before the start take the first colour and those past the end the last. For a
      // horizontal axis from 10 to 110, x = 5 gives -5 and so entry 0, x = 60 gives entry 50, and
      // x = 150 gives 140, held to 100.
      const LONG i = std::clamp<LONG>(Trunc((x - r.left) * c - shift - x0), 0, length);
      row[x] = table[static_cast<std::size_t>(i)];
    }
  }
  return 1;
}

int CBlender::RenderCircularGradient(CDIBRenderSurface& surface) {
  const CRealWnd* window = GetWindow();
  if (!window) return 1;
  // The points stay in window coordinates here, since only differences from the centre are used.
  const POINT centre = Owner->LocalToWindow(ControlPoints[0][0], *window);
  const POINT edge = Owner->LocalToWindow(ControlPoints[0][1], *window);
  const double radius =
      std::hypot(static_cast<double>(edge.x - centre.x), static_cast<double>(edge.y - centre.y));
  // A radius beyond any window only lengthens the table.
  const LONG r = std::min<LONG>(Trunc(radius), 100000);

  const std::vector<CColor6> colours = BlendColors(r + 1);
  std::vector<DWORD> table(colours.size());
  for (std::size_t i = 0; i < colours.size(); ++i) table[i] = colours[i].ToRGBValue() | 0xFF000000u;
  if (IsColorManaged()) MapColors(table.data(), static_cast<int>(table.size()));

  const SurfaceSpan s = SpanOn(surface, m_Cache.rcCache, m_rcBlend, m_Cache.nBandTop);
  if (s.Empty() || !surface.IsAllocated()) return 1;
  for (int y = s.top; y < s.bottom; ++y) {
    DWORD* row = surface.GetPixelPtr(0, y - m_Cache.nBandTop);
    if (!row) continue;
    const float dy = static_cast<float>(y - centre.y);
    for (int x = s.left; x < s.right; ++x) {
      const float dx = static_cast<float>(x - centre.x);
      // Everything outside the circle gets the last colour. An offset of 3 and 4 has distance 5;
      // with a radius of 4 it is held to entry 4.
      const double d = std::min<double>(std::sqrt(dx * dx + dy * dy), static_cast<double>(r));
      row[x] = table[static_cast<std::size_t>(Trunc(d))];
    }
  }
  return 1;
}

namespace {

// The elliptical renderer's axis in pixels of the cached rectangle: the
// centre and both axis ends turned so that the major axis runs along x.
struct EllipseAxes {
  double cosine = 1, sine = 0;
  FPOINT p0;
  // Length of the minor axis over the major one. It stays 1, a circle, when the turned major axis
  // spans no whole pixel in x.
  double ratio = 1;
  double length = 0;
};

}  // namespace

// The precise form keeps fractions in the control points and in every turned point; the other
// truncates both to whole pixels.
int CBlender::RenderEllipse(CDIBRenderSurface& surface, bool precise) {
  CBlender& blend = *this;
  const CRealWnd* window = GetWindow();
  if (!window) return 1;
  const RECT& r = blend.m_Cache.rcCache;
  FPOINT p[3];
  for (int i = 0; i < 3; ++i) {
    if (precise) {
      p[i] = blend.Owner->LocalToWindowPointF(blend.ControlPoints[0][i], *window);
    } else {
      const POINT q = blend.Owner->LocalToWindow(blend.ControlPoints[0][i], *window);
      p[i] = ToFloat(q);
    }
    p[i].x -= static_cast<float>(r.left);
    p[i].y -= static_cast<float>(r.top);
  }
  EllipseAxes axes;
  const double theta = p[0].AngleTo(p[1]);
  axes.cosine = std::cos(-theta);
  axes.sine = std::sin(-theta);
  const auto turn = [&](FPOINT q) {
    const double x = q.x * axes.cosine - q.y * axes.sine;
    const double y = q.x * axes.sine + q.y * axes.cosine;
    if (precise) return FPOINT(static_cast<float>(x), static_cast<float>(y));
    return FPOINT(static_cast<float>(Trunc(x)), static_cast<float>(Trunc(y)));
  };
  const FPOINT q0 = turn(p[0]), q1 = turn(p[1]), q2 = turn(p[2]);
  axes.p0 = q0;
  // Also guards the division. The ratio may be negative, which does no harm because the scaled
  // distance is squared later.
  if (Trunc(q1.x) != Trunc(q0.x))
    axes.ratio = static_cast<float>(Trunc(q2.y) - Trunc(q0.y)) /
                 static_cast<float>(Trunc(q1.x) - Trunc(q0.x));
  // A minor axis of no length has no ellipse to fill.
  if (axes.ratio == 0) return 1;
  axes.length = std::hypot(static_cast<double>(q1.x - q0.x), static_cast<double>(q1.y - q0.y));
  const LONG n = std::min<LONG>(Trunc(axes.length), 100000);
  if (n == 0) return 1;

  int a[3], b[3];
  // Only the first two colours are used, mixed straight from one to the other. A channel going
  // from 0 to 200 over a length of 100 is 50 at entry 25.
  Channels(blend.Colors[0].ToCOLORREF(), a);
  Channels(blend.Colors[1].ToCOLORREF(), b);
  std::vector<DWORD> table(static_cast<std::size_t>(n) + 1);
  for (LONG i = 0; i <= n; ++i) {
    DWORD value = 0;
    for (int k = 0; k < 3; ++k) {
      const LONG channel = std::clamp<LONG>(Trunc(a[k] + i * (b[k] - a[k]) / axes.length), 0, 255);
      value |= static_cast<DWORD>(channel) << (16 - 8 * k);
    }
    table[static_cast<std::size_t>(i)] = value;
  }
  if (IsColorManaged()) blend.MapColors(table.data(), static_cast<int>(table.size()));

  const LONG band = blend.m_Cache.nBandTop;
  const LONG left = std::max({r.left, blend.m_rcBlend.left, LONG{0}});
  const LONG top = std::max({r.top, blend.m_rcBlend.top, band});
  const LONG right = std::min({r.right, blend.m_rcBlend.right, LONG{surface.GetWidth()}});
  const LONG bottom = std::min({r.bottom, blend.m_rcBlend.bottom, band + surface.GetHeight()});
  if (right <= left || bottom <= top || !surface.IsAllocated()) return 1;
  const double limit = precise ? axes.length : static_cast<double>(n);
  for (LONG y = top; y < bottom; ++y) {
    DWORD* row = surface.GetPixelPtr(0, y - band);
    if (!row) continue;
    for (LONG x = left; x < right; ++x) {
      // The pixel goes through the same shift and rotation as the centre, so the two can be
      // subtracted.
      const FPOINT q = turn(FPOINT(static_cast<float>(x - r.left), static_cast<float>(y - r.top)));
      double dx = q.x - axes.p0.x;
      double dy = q.y - axes.p0.y;
      if (precise) dx = Trunc(dx), dy = Trunc(dy);
      // Dividing by the ratio stretches the minor direction until the ellipse is a circle. With
      // axes of 100 and 50 the ratio is 0.5, and a pixel 25 along the minor axis counts as 50,
      // halfway through the table.
      dy = Trunc(dy / axes.ratio);
      double d = std::sqrt(dx * dx + dy * dy);
      if (!precise) d = Trunc(d);
      d = std::min(d, limit);
      // The limit may exceed the last index when the length was capped, so the index is held to it
      // once more.
      row[x] = table[static_cast<std::size_t>(std::min<LONG>(Trunc(d), n))];
    }
  }
  return 1;
}

int CBlender::RenderEllipticalGradient(CDIBRenderSurface& surface) {
  return RenderEllipse(surface, false);
}

int CBlender::RenderEllipticalGradientPrecise(CDIBRenderSurface& surface) {
  return RenderEllipse(surface, true);
}
