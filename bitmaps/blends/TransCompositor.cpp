/*
 * Works out a weight from 0 to 255 for each pixel and mixes the source surface into the
 * destination in place. Init has to come first, because it stores the surfaces and fills the
 * product table that the mixing reads. The composite methods cut their rectangle with Clip, reach
 * pixels through Pixel and lower the opacity through Masked where a mask applies; the linear and
 * radial ones then shift the weight with TransLevel before Mix. MakeTransAxis and MakeTransEllipse
 * touch no surface, so CTransEnginePS uses the same geometry.
 */
#include "bitmaps/blends/TransCompositor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "bitmaps/blends/TransCompositorInternals.h"
#include "geometry/fpoint.h"
#include "render/DIBRenderSurface.h"

int trans_compositor_internals::g_product[256][256] = {{255}};

void trans_compositor_internals::FillProductTable() {
  if (trans_compositor_internals::g_product[0][0] == 0) return;
  for (int j = 0; j < 256; ++j)
    for (int k = 0; k < 256; ++k) trans_compositor_internals::g_product[j][k] = j * k / 255;
}

int trans_compositor_internals::ClampByte(int v) { return std::clamp(v, 0, 255); }

namespace {

int Trunc(double v) {
  // Converting NaN or an out-of-range double to int is undefined in C++, hence the zero and the
  // clamp.
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

int ApplyLevel(int e, int level) { return TransLevel(e, level); }
POINT Rotated(POINT p, double cosine, double sine) { return TransRotated(p, cosine, sine); }

}  // namespace

int TransLevel(int e, int level) {
  e = trans_compositor_internals::ClampByte(e);
  // Level 128 turns weight 0 into 255 - 128 = 127 and leaves 255 as it is; level 0 makes every
  // weight 255.
  if (level < 255) e = 255 - (((256 - e) * level) >> 8);
  return trans_compositor_internals::ClampByte(e);
}

POINT TransRotated(POINT p, double cosine, double sine) {
  return POINT{Trunc(p.x * cosine - p.y * sine), Trunc(p.x * sine + p.y * cosine)};
}

bool MakeTransEllipse(POINT p0, POINT p1, POINT p2, bool elliptical, TransEllipse& out) {
  out = TransEllipse();
  out.q0 = p0;
  if (!elliptical) return true;
  const double theta = FPOINT(static_cast<float>(p0.x), static_cast<float>(p0.y))
                           .AngleTo(FPOINT(static_cast<float>(p1.x), static_cast<float>(p1.y)));
  // The negative angle undoes the slope of the line from p0 to p1, so that distances along it can
  // be read from x alone.
  out.cosine = std::cos(-theta);
  out.sine = std::sin(-theta);
  out.q0 = TransRotated(p0, out.cosine, out.sine);
  const POINT q1 = TransRotated(p1, out.cosine, out.sine);
  const POINT q2 = TransRotated(p2, out.cosine, out.sine);
  // Both differences end up as divisors: the first in the ratio below, the second through the
  // ratio when a pixel's y distance is divided by it. A negative ratio does no harm, as the
  // distances are squared.
  if (q1.x == out.q0.x || q2.y == out.q0.y) return false;
  out.ratio = static_cast<float>(q2.y - out.q0.y) / static_cast<float>(q1.x - out.q0.x);
  return true;
}

void RotatedX(int& output, int x, int y, double cosine, double sine) {
  output = Trunc(x * cosine - y * sine);
}

TransAxis MakeTransAxis(POINT p0, POINT p1) {
  TransAxis axis;
  const double theta = FPOINT(static_cast<float>(p0.x), static_cast<float>(p0.y))
                           .AngleTo(FPOINT(static_cast<float>(p1.x), static_cast<float>(p1.y)));
  axis.cosine = std::cos(-theta);
  axis.sine = std::sin(-theta);
  RotatedX(axis.u0, p0.x, p0.y, axis.cosine, axis.sine);
  RotatedX(axis.u1, p1.x, p1.y, axis.cosine, axis.sine);
  return axis;
}

void CTransCompositor::Init(CDIBRenderSurface* source, CDIBRenderSurface* destination,
                            CDIBRenderSurface* mask, CDIBRenderSurface* alpha, LONG bandTop) {
  source_ = source;
  destination_ = destination;
  mask_ = mask;
  alpha_ = alpha;
  bandTop_ = bandTop;
  for (int i = 0; i < 256; ++i) tone_[i] = static_cast<BYTE>(i);
  trans_compositor_internals::FillProductTable();
}

DWORD* CTransCompositor::Pixel(CDIBRenderSurface* surface, int x, int y) const {
  if (!surface || x < 0 || x >= surface->GetWidth()) return nullptr;
  // Only rows are shifted by the band: with a band top of 200, window row 205 is surface row 5.
  const int row = y - bandTop_;
  if (row < 0 || row >= surface->GetHeight()) return nullptr;
  return surface->GetPixelPtr(x, row);
}

bool CTransCompositor::Clip(RECT& rect) const {
  if (!source_ || !destination_ || !source_->IsAllocated() || !destination_->IsAllocated())
    return false;
  // Only the source and destination limit the rectangle. A mask may be smaller, because Masked
  // lets pixels outside it keep their opacity.
  const int width = std::min(source_->GetWidth(), destination_->GetWidth());
  const int height = std::min(source_->GetHeight(), destination_->GetHeight());
  rect.left = std::max<LONG>(rect.left, 0);
  rect.top = std::max<LONG>(rect.top, bandTop_);
  rect.right = std::min<LONG>(rect.right, width);
  rect.bottom = std::min<LONG>(rect.bottom, bandTop_ + height);
  return rect.right > rect.left && rect.bottom > rect.top;
}

int CTransCompositor::Masked(int opacity, int x, int y) const {
  for (CDIBRenderSurface* surface : {mask_, alpha_}) {
    if (!surface) continue;
    const DWORD* m = Pixel(surface, x, y);
    const int weight = m ? tone_[255 - static_cast<int>(*m & 0xFF)] : 255;
    // Adding 1 before the shift keeps full opacity under black: (256 * 255) >> 8 = 255. A mask
    // byte of 127 gives weight 128 and so opacity 128, and white gives 0. With both surfaces set,
    // the second lowers what the first left.
    opacity = ((opacity + 1) * weight) >> 8;
  }
  return opacity;
}

// The weight picks table rows directly, so it must lie in 0..255; callers clamp it first. Both
// products truncate, so mixing equal colours can lose one step: at weight 128, two bytes of 100
// give 50 + 49 = 99.
void CTransCompositor::Mix(DWORD* destination, DWORD source, int e) {
  const int* s = trans_compositor_internals::g_product[e];
  const int* d = trans_compositor_internals::g_product[255 - e];
  const DWORD back = *destination;
  const DWORD b = static_cast<DWORD>(s[source & 0xFF] + d[back & 0xFF]);
  const DWORD g = static_cast<DWORD>(s[(source >> 8) & 0xFF] + d[(back >> 8) & 0xFF]);
  const DWORD r = static_cast<DWORD>(s[(source >> 16) & 0xFF] + d[(back >> 16) & 0xFF]);
  *destination =
      (std::min<DWORD>(r, 255) << 16) | (std::min<DWORD>(g, 255) << 8) | std::min<DWORD>(b, 255);
}

void CTransCompositor::CompositeLinear(int level, BYTE opacity, const RECT& rectIn, POINT p0,
                                       POINT p1) {
  const TransAxis axis = MakeTransAxis(p0, p1);
  const double c = axis.cosine;
  const double s = axis.sine;
  const int u0 = axis.u0;
  const int len = axis.u1 - axis.u0;
  // The length divides the weight below, so two points at one position have to stop here.
  if (len == 0) return;
  RECT rect = rectIn;
  if (!Clip(rect)) return;
  for (int y = rect.top; y < rect.bottom; ++y) {
    const int r = Trunc(y * s);
    for (int x = rect.left; x < rect.right; ++x) {
      DWORD* out = Pixel(destination_, x, y);
      const DWORD* in = Pixel(source_, x, y);
      if (!out || !in) continue;
      // The bounds are ordered for either sign of the length, so u / len stays between 0 and 1.
      // Pixels before p0 get 0 and those past p1 the full opacity.
      const int u = std::clamp(Trunc(x * c - r - u0), std::min(0, len), std::max(0, len));
      const int o = Masked(opacity, x, y);
      // With opacity 255, a length of 200 and u = 50 the weight is 12750 / 200 = 63. The product
      // is taken in 64 bits, as opacity times a long axis can pass the int range.
      const int e = static_cast<int>(static_cast<long long>(o) * u / len);
      Mix(out, *in, ApplyLevel(e, level));
    }
  }
}

void CTransCompositor::CompositeRadial(bool reverse, double r2, bool elliptical, int level,
                                       BYTE opacity, const RECT& rectIn, POINT p0, POINT p1,
                                       POINT p2) {
  // Written this way the test also turns away NaN; r2 is a divisor below.
  if (!(r2 > 0)) return;
  TransEllipse frame;
  if (!MakeTransEllipse(p0, p1, p2, elliptical, frame)) return;
  const double c = frame.cosine, s = frame.sine;
  const float ratio = frame.ratio;
  const POINT q0 = frame.q0;
  RECT rect = rectIn;
  if (!Clip(rect)) return;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      DWORD* out = Pixel(destination_, x, y);
      const DWORD* in = Pixel(source_, x, y);
      if (!out || !in) continue;
      double dx, dy;
      if (elliptical) {
        const POINT q = Rotated(POINT{x, y}, c, s);
        dx = q.x - q0.x;
        // Dividing by the ratio stretches the ellipse into a circle, so one radius serves both
        // axes: at ratio 0.5, a pixel 50 rows off the centre counts as 100 away.
        dy = Trunc((q.y - q0.y) / static_cast<double>(ratio));
      } else {
        dx = x - p0.x;
        dy = y - p0.y;
      }
      const double d2 = std::fabs(dx * dx + dy * dy);
      const double diff = std::max(0.0, r2 - d2);
      const int o = Masked(opacity, x, y);
      // For r2 = 10000, a pixel 50 away has 7500 left, and opacity 255 gives 191; reversed it is
      // 64. From r2 outwards the difference is held at 0.
      int e = Trunc(o * diff / r2);
      if (reverse) e = 255 - e;
      Mix(out, *in, ApplyLevel(e, level));
    }
  }
}

void CTransCompositor::CompositeUniform(int sourceWeight, int destinationWeight, BYTE opacity,
                                        const RECT& rectIn, LONG first, LONG end) {
  RECT rect{rectIn.left, first, rectIn.right, end};
  if (!Clip(rect)) return;
  const bool masked = mask_ || alpha_;
  // Without a mask the weights are the same for every pixel, so the two table rows are looked up
  // once, outside the loops.
  const int* sourceRow =
      trans_compositor_internals::g_product[trans_compositor_internals::ClampByte(sourceWeight >>
                                                                                  8)];
  const int* destinationRow =
      trans_compositor_internals::g_product[trans_compositor_internals::ClampByte(
          destinationWeight >> 8)];
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      DWORD* out = Pixel(destination_, x, y);
      const DWORD* in = Pixel(source_, x, y);
      if (!out || !in) continue;
      if (masked) {
        Mix(out, *in, trans_compositor_internals::ClampByte(Masked(opacity, x, y)));
        continue;
      }
      const DWORD back = *out;
      const DWORD src = *in;
      DWORD value = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        // The two weights are given separately and need not add up to 255, so the sum is capped;
        // otherwise it would carry into the next colour byte.
        const int v = sourceRow[(src >> shift) & 0xFF] + destinationRow[(back >> shift) & 0xFF];
        value |= static_cast<DWORD>(std::min(v, 255)) << shift;
      }
      *out = value;
    }
  }
}
