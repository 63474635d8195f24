/*
 * Turns a graphic's blend record into the descriptor that a fill's transparency step reads at each
 * pixel. The Make functions start a descriptor tied to the engine, read the settings, and for
 * ramps convert the control points to whole device pixels before the matching SetUp function
 * computes the step's numbers. The engine's view must already be in place, because its mapping and
 * band offset go into those points.
 */
#include "raster/fills/TransparencyParams.h"

#include <algorithm>
#include <cmath>

#include "bitmaps/blends/Blender.h"
#include "graphics/Graphic.h"
#include "raster/AGGEngine2.h"
#include "raster/EngineClipState.h"

// Without a blend record the defaults come back: start 0 gives a uniform factor of 255, which
// leaves colours as they are.
TransparencySettings GetTransparencySettings(const CGraphic& graphic) {
  TransparencySettings out;
  const CBlender* blend = graphic.Blender;
  if (!blend) return out;
  out.type = blend->Type;
  out.start = blend->Transparency;
  out.strength = blend->TransparencyStrength;
  out.channels = (blend->TransparencyFlags & 0x1) != 0;
  out.reverse = blend->TransparencyReverse != 0;
  for (int i = 0; i < 3; ++i) out.points[i] = blend->ControlPoints[1][i];
  return out;
}

// The clamp matters at start 0, where the product is 256 and becomes 255; a start of 0.5 gives
// 128.
int TransparencyPeak(float start) {
  const int v = static_cast<int>((1.0f - start) * 256.0f);
  return std::clamp(v, 0, 255);
}

// The sign is dropped, so -0.5 and 0.5 both give 127. In Strengthen, 255 leaves the ramp's factor
// alone and 0 turns every factor into 255.
int TransparencyOpacity(float strength) {
  return static_cast<int>(std::min(std::max(std::fabs(strength), 0.0f), 1.0f) * 255.0f);
}

FPOINT TransparencyDevicePoint(const CGraphic& graphic, const EngineClipState& view,
                               const FPOINT& point) {
  const FPOINT layout = CBaseGraphic::GetLayoutPoint(&graphic, point);
  double x, y;
  // The offset is added before the cast: y = -20.5 with offset 100 gives 79.5 and so 79, while
  // casting first would give 80.
  view.ToDevice(layout.x, layout.y, x, y);
  // Whole pixels of the device rows, so that every band finds the same.
  return FPOINT(static_cast<float>(static_cast<int>(x)),
                static_cast<float>(static_cast<int>(y + view.bandOffset)));
}

UniformTransparency SetUpUniformTransparency(const TransparencySettings& settings) {
  return UniformTransparency{TransparencyPeak(settings.start), settings.channels};
}

LinearTransparency SetUpLinearTransparency(const TransparencySettings& settings, FPOINT p1,
                                           FPOINT p2, int bandOffset) {
  LinearTransparency t;
  const double theta = p1.AngleTo(p2);
  const double c = std::cos(-theta);
  const double sn = std::sin(-theta);
  const float u1 = static_cast<float>(p1.x * c - sn * p1.y);
  const float u2 = static_cast<float>(c * p2.x - sn * p2.y);
  t.s = static_cast<int>(u1);
  t.L = static_cast<int>(u2) - t.s;
  t.kx = static_cast<int>(c * 65536.0);
  t.ky = static_cast<int>(sn * 65536.0);
  const int top = TransparencyPeak(settings.start);
  // A ramp of no length gives the raw value 0 everywhere.
  t.k = t.L != 0 ? static_cast<int>(static_cast<double>(top) / t.L * 65536.0) : 0;
  t.bandOffset = bandOffset;
  t.invert = settings.reverse;
  t.o = TransparencyOpacity(settings.strength);
  t.channels = settings.channels;
  return t;
}

RadialTransparency SetUpRadialTransparency(const TransparencySettings& settings, FPOINT p1,
                                           FPOINT p2, FPOINT p3, const CAGGEngine2* engine) {
  RadialTransparency t;
  const double dx = static_cast<double>(p2.x) - p1.x;
  const double dy = static_cast<double>(p2.y) - p1.y;
  // Coinciding points give 0, which makes Factor return -1 and Apply leave the colour alone.
  t.R2 = static_cast<std::int64_t>(dx * dx + dy * dy);
  t.m = TransparencyPeak(settings.start);
  t.o = TransparencyOpacity(settings.strength);
  t.invert = settings.reverse;
  t.channels = settings.channels;
  t.engine = engine;
  t.cx = p1.x;
  t.cy = p1.y;
  if (settings.type == 4) {
    t.rotated = true;
    const double theta = p1.AngleTo(p2);
    t.cosT = std::cos(-theta);
    t.sinT = std::sin(-theta);
    auto rotate = [&t](FPOINT p) {
      return FPOINT(static_cast<float>(p.x * t.cosT - p.y * t.sinT),
                    static_cast<float>(p.x * t.sinT + p.y * t.cosT));
    };
    // Factor turns each pixel before subtracting the centre, so the centre is stored turned too.
    // Turned points (0, 0), (100, 0) and (0, 50) give q = 0.5, so 50 pixels along the second axis
    // count as 100.
    const FPOINT r1 = rotate(p1), r2 = rotate(p2), r3 = rotate(p3);
    t.cx = r1.x;
    t.cy = r1.y;
    t.q = (r3.y - r1.y) / (r2.x - r1.x);
  }
  return t;
}

namespace {

// The descriptor only points to the engine, which must outlive it.
TransparencyParams Base(CAGGEngine2& engine, TransparencyKind kind, bool masked) {
  TransparencyParams p;
  p.kind = kind;
  p.masked = masked;
  p.engine = &engine;
  return p;
}

}  // namespace

TransparencyParams MakeUniformParams(const CGraphic& graphic, CAGGEngine2& engine, bool masked) {
  TransparencyParams p = Base(engine, TransparencyKind::Uniform, masked);
  p.uniform = SetUpUniformTransparency(GetTransparencySettings(graphic));
  return p;
}

TransparencyParams MakeLinearParams(const CGraphic& graphic, CAGGEngine2& engine, bool masked) {
  TransparencyParams p = Base(engine, TransparencyKind::Linear, masked);
  const TransparencySettings s = GetTransparencySettings(graphic);
  p.linear = SetUpLinearTransparency(s, TransparencyDevicePoint(graphic, engine.state, s.points[0]),
                                     TransparencyDevicePoint(graphic, engine.state, s.points[1]),
                                     engine.state.bandOffset);
  return p;
}

TransparencyParams MakeRadialParams(const CGraphic& graphic, CAGGEngine2& engine, bool masked) {
  TransparencyParams p = Base(engine, TransparencyKind::Radial, masked);
  const TransparencySettings s = GetTransparencySettings(graphic);
  p.radial =
      SetUpRadialTransparency(s, TransparencyDevicePoint(graphic, engine.state, s.points[0]),
                              TransparencyDevicePoint(graphic, engine.state, s.points[1]),
                              TransparencyDevicePoint(graphic, engine.state, s.points[2]), &engine);
  return p;
}
