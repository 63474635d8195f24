/*
 * Maps the control points of a graphic's blend record to device pixels, derives the gradient
 * geometry from them and fills the engine's GradientTable to match. The overloads that take a
 * graphic do the mapping and pass device points to the overloads that do the arithmetic. Linear,
 * circular and arc tables come from CGradientTableCache, while the elliptical one is interpolated
 * here from two colours. Every set-up writes from entry 0 of the same table, so its colours hold
 * only until the next set-up on that engine.
 */
#include "raster/fills/GradientSetUps.h"

#include <algorithm>
#include <cmath>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "core/logs/Trace.h"
#include "geometry/curves/arc.h"
#include "graphics/Graphic.h"
#include "raster/AGGEngine2.h"
#include "raster/fills/BlendStops.h"
#include "raster/fills/GradientTableCache.h"
#include "raster/fills/TransparencyParams.h"
#include "text/ParaText.h"

namespace {

// A graphic without a blender gets a default one. It is static because callers keep the reference
// after the return.
const CBlender& BlendOf(const CGraphic& graphic) {
  static const CBlender none;
  return graphic.Blender ? *graphic.Blender : none;
}

// The entries built are translated through colour management when it is
// on: exactly those, no more.
void ManageColors(CAGGEngine2& engine, const CBlender& blend, int built) {
  // The mapping is done in place, so it must run once per built table; a second run would
  // translate colours already translated.
  if (built > 0 && IsColorManaged()) blend.MapColors(engine.GradientTable.data(), built);
}

int BuildTable(CAGGEngine2& engine, const CBlender& blend, int entries) {
  const int built = CGradientTableCache::BuildTable(BlendGradientStops(blend), entries,
                                                    engine.GradientTable.data());
  // Colour management comes after the cache has stored or copied its entries. Kept tables
  // therefore hold untranslated colours, and a copied table is mapped once, just like a new one.
  ManageColors(engine, blend, built);
  return built;
}

}  // namespace

// Uses the transparency's own mapping, so that colour and transparency geometry land on the same
// device pixels.
FPOINT GradientDevicePoint(const CGraphic& graphic, const CAGGEngine2& engine,
                           const FPOINT& point) {
  return TransparencyDevicePoint(graphic, engine.state, point);
}

LinearGradientSetUp SetUpLinearGradient(CAGGEngine2& engine, const FPOINT& p0, const FPOINT& p1,
                                        bool mirror, const CBlender& blend) {
  LinearGradientSetUp g;
  g.mirror = mirror;
  // Turning by -theta lays the gradient's direction along the x axis, so the turned x of a point
  // is its position along the ramp. With theta 0, p0 (10, 0) and p1 (110, 0) give start 10, length
  // 100 and 101 entries.
  const double theta = p0.AngleTo(p1);
  const double c = std::cos(-theta), s = std::sin(-theta);
  const float e0 = static_cast<float>(p0.x * c - p0.y * s);
  const float e1 = static_cast<float>(p1.x * c - p1.y * s);
  g.start = static_cast<int>(e0);
  // Both projections are truncated before the subtraction, to agree with the integer start. From
  // 10.9 to 20.1 the length is 20 - 10 = 10, where truncating the difference 9.2 would give 9.
  g.length = std::abs(static_cast<int>(e1) - static_cast<int>(e0));
  // Fixed point with 16 fraction bits, as LinearPosition expects when it shifts its products right
  // by 16: a cosine of 0.5 becomes 32768.
  g.cos16 = static_cast<int>(c * 65536);
  g.sin16 = static_cast<int>(s * 65536);
  g.built = BuildTable(engine, blend, std::min(g.length + 1, kMaxGradientColours));
  return g;
}

CircularGradientSetUp SetUpCircularGradient(CAGGEngine2& engine, const FPOINT& p0, const FPOINT& p1,
                                            const CBlender& blend) {
  TraceMsg("Init PixGenCircularGradient");
  CircularGradientSetUp g;
  g.centre = p0;
  g.endPt = p1;
  const float dx = p1.x - p0.x, dy = p1.y - p0.y;
  // The distance is truncated, then capped. Offsets of 3 and 4 give radius 5 and 6 entries,
  // because the centre and the rim each need one.
  g.radius = std::min(static_cast<int>(std::sqrt(dx * dx + dy * dy)), kMaxGradientColours);
  g.built = BuildTable(engine, blend, std::min(g.radius + 1, kMaxGradientColours));
  return g;
}

EllipticalGradientSetUp SetUpEllipticalGradient(CAGGEngine2& engine, const FPOINT& p0,
                                                const FPOINT& p1, const FPOINT& p2,
                                                const CBlender& blend) {
  EllipticalGradientSetUp g;
  // Just the first two colours of the blend count here; further stops are not read. COLORREF has
  // red in its low byte, whereas a table entry has blue there, so the channels are taken apart and
  // packed again below.
  const COLORREF first = ColorComponentsToCOLORREF(blend.Colors[0].value);
  const COLORREF second = ColorComponentsToCOLORREF(blend.Colors[1].value);
  const int b0 = (first >> 16) & 255, g0 = (first >> 8) & 255, r0 = first & 255;
  // The differences are signed, so a channel that falls from the first colour to the second is
  // interpolated downwards.
  const int db = static_cast<int>((second >> 16) & 255) - b0;
  const int dg = static_cast<int>((second >> 8) & 255) - g0;
  const int dr = static_cast<int>(second & 255) - r0;
  const double theta = p0.AngleTo(p1);
  g.cos = std::cos(-theta);
  g.sin = std::sin(-theta);
  auto turn = [&g](const FPOINT& p) {
    return FPOINT(static_cast<float>(p.x * g.cos - p.y * g.sin),
                  static_cast<float>(p.x * g.sin + p.y * g.cos));
  };
  g.startRot = turn(p0);
  g.endRot = turn(p1);
  g.thirdRot = turn(p2);
  const int along = static_cast<int>(g.endRot.x) - static_cast<int>(g.startRot.x);
  // The third point's offset across the axis over the axis length, both from truncated
  // coordinates: 50 across and 100 along give 0.5. The sign is kept, so a third point on the other
  // side gives a negative ratio. An axis that truncates to no length takes 1 instead of dividing
  // by zero.
  g.ratio =
      along == 0
          ? 1.0f
          : static_cast<float>(static_cast<int>(g.thirdRot.y) - static_cast<int>(g.startRot.y)) /
                static_cast<float>(along);
  const float ex = g.endRot.x - g.startRot.x, ey = g.endRot.y - g.startRot.y;
  const float D = std::sqrt(ex * ex + ey * ey);
  g.radius = std::min(static_cast<int>(D), kMaxGradientColours);
  const int entries = std::min(g.radius + 1, kMaxGradientColours);
  for (int i = 0; i < entries; ++i) {
    // An axis of no length holds the first colour alone.
    auto channel = [&](int d, int base) {
      // Divides by the untruncated length D, not by the radius. With base 0, difference 200 and D
      // 4 the entries are 0, 50, 100, 150 and 200; with D 4.5 the last entry, i = 4, stops at 177,
      // short of the second colour.
      return D != 0 ? static_cast<int>(i * d / D + base) : base;
    };
    engine.GradientTable[static_cast<std::size_t>(i)] =
        static_cast<std::uint32_t>(channel(db, b0) & 255) |
        (static_cast<std::uint32_t>(channel(dg, g0) & 255) << 8) |
        (static_cast<std::uint32_t>(channel(dr, r0) & 255) << 16) | 0xFF000000u;
  }
  g.built = entries;
  ManageColors(engine, blend, entries);
  return g;
}

RadialGradientSetUp SetUpArcGradient(CAGGEngine2& engine, const FPOINT& p0, const FPOINT& p1,
                                     const FPOINT& centre, const CBlender& blend) {
  RadialGradientSetUp g;
  g.startPt = p0;
  g.endPt = p1;
  g.radial = true;
  g.centre = centre;
  const float dx = p1.x - p0.x, dy = p1.y - p0.y;
  // The radius is the distance from start to end, not from the centre. With centre (0, 0), start
  // (30, 40) and end (30, 140) it is 100 and the offset 50, so the index runs from 0 at distance
  // 50 to 100 at distance 150.
  g.radius = std::min(static_cast<int>(std::sqrt(dx * dx + dy * dy)), kMaxGradientColours);
  const double ox = p0.x - centre.x, oy = p0.y - centre.y;
  g.offset = std::sqrt(ox * ox + oy * oy);
  g.built = BuildTable(engine, blend, std::min(g.radius + 1, kMaxGradientColours));
  return g;
}

// The index is not checked, so the caller must keep i within 0 to 3. Device row 130 with a band
// offset of 100 gives row 30.
FPOINT FourColorCorner(const CGraphic& graphic, const CAGGEngine2& engine, int i) {
  FPOINT p = GradientDevicePoint(graphic, engine, BlendOf(graphic).ControlPoints[0][i]);
  p.y -= static_cast<float>(engine.state.bandOffset);
  return p;
}

LinearGradientSetUp SetUpLinearGradient(const CGraphic& graphic, CAGGEngine2& engine) {
  const CBlender& blend = BlendOf(graphic);
  return SetUpLinearGradient(engine,
                             GradientDevicePoint(graphic, engine, blend.ControlPoints[0][0]),
                             GradientDevicePoint(graphic, engine, blend.ControlPoints[0][1]),
                             (blend.FileSettings.GradientReflect & 1) != 0, blend);
}

RadialGradientSetUp SetUpRadialGradient(const CGraphic& graphic, CAGGEngine2& engine) {
  const CBlender& blend = BlendOf(graphic);
  const FPOINT p0 = GradientDevicePoint(graphic, engine, blend.ControlPoints[0][0]);
  const FPOINT p1 = GradientDevicePoint(graphic, engine, blend.ControlPoints[0][1]);
  ARC arc;
  // GetArc is asked only when the graphic has a ParaText, and arc is read only after it answers
  // true. The arc's centre is in the graphic's units and needs the same mapping as the control
  // points.
  if (graphic.ParaText && graphic.ParaText->Arc.GetArc(arc))
    return SetUpArcGradient(engine, p0, p1, GradientDevicePoint(graphic, engine, arc.centre),
                            blend);
  RadialGradientSetUp g;
  g.startPt = p0;
  g.endPt = p1;
  // This call also builds the table. Its count is copied up so that built can be read the same way
  // in both forms, while radius and offset stay 0.
  g.linear = SetUpLinearGradient(graphic, engine);
  g.built = g.linear.built;
  return g;
}

CircularGradientSetUp SetUpCircularGradient(const CGraphic& graphic, CAGGEngine2& engine) {
  const CBlender& blend = BlendOf(graphic);
  return SetUpCircularGradient(
      engine, GradientDevicePoint(graphic, engine, blend.ControlPoints[0][0]),
      GradientDevicePoint(graphic, engine, blend.ControlPoints[0][1]), blend);
}

EllipticalGradientSetUp SetUpEllipticalGradient(const CGraphic& graphic, CAGGEngine2& engine) {
  const CBlender& blend = BlendOf(graphic);
  return SetUpEllipticalGradient(
      engine, GradientDevicePoint(graphic, engine, blend.ControlPoints[0][0]),
      GradientDevicePoint(graphic, engine, blend.ControlPoints[0][1]),
      GradientDevicePoint(graphic, engine, blend.ControlPoints[0][2]), blend);
}
