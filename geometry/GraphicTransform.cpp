/*
 * Places points by x-scale, slants and rotation along two routes. Of gathers the factors in double
 * precision for ApplyAbout, which works on offsets from a centre; ApplyToPoint scales x itself and
 * hands the rest to SlantAndRotate, which works on absolute points in floats.
 */
#include "geometry/GraphicTransform.h"

#include <cmath>

#include "graphics/base/BaseGraphic.h"

GRAPHICTRANSFORM GRAPHICTRANSFORM::Of(const CBaseGraphic* graphic) {
  GRAPHICTRANSFORM t;
  if (!graphic) return t;
  t.xScale = graphic->xScale;
  t.tanH = std::tan(graphic->Italic);
  t.tanV = std::tan(graphic->Shear);
  t.cosR = std::cos(graphic->Rotation);
  t.sinR = std::sin(graphic->Rotation);
  return t;
}

FPOINT GRAPHICTRANSFORM::ApplyAbout(const FPOINT& centre, double u, double v) const {
  // With xScale 2, tanH 0.5, tanV 0 and no rotation, the offset (10, 4) becomes (22, 4).
  double x1 = xScale * u + v * tanH;
  double y1 = v + u * tanV;
  return FPOINT(static_cast<float>(cosR * x1 - sinR * y1 + centre.x),
                static_cast<float>(sinR * x1 + cosR * y1 + centre.y));
}

void GRAPHICTRANSFORM::ApplyToPoint(const CBaseGraphic* graphic, FPOINT& p) {
  if (!graphic) return;
  // The scale goes first because the vertical slant depends on x.
  if (graphic->xScale != 1.0f) p.x = graphic->Org.x + (p.x - graphic->Org.x) * graphic->xScale;
  if (graphic->Italic != 0 || graphic->Shear != 0 || graphic->Rotation != 0)
    p = SlantAndRotate(graphic->Org, graphic->Italic, graphic->Shear, graphic->Rotation, p);
}

FPOINT GRAPHICTRANSFORM::SlantAndRotate(const FPOINT& org, float italic, float shear,
                                        float rotation, const FPOINT& point) {
  FPOINT turned;
  SlantAndRotate(org, italic, shear, rotation, &point, &turned, 1);
  return turned;
}

void GRAPHICTRANSFORM::SlantAndRotate(const FPOINT& org, float italic, float shear, float rotation,
                                      const FPOINT* in, FPOINT* out, int count) {
  const float tanI = italic == 0 ? italic : std::tan(italic);
  const float tanS = shear == 0 ? shear : std::tan(shear);
  const float c = rotation == 0 ? 1.0f : std::cos(rotation);
  const float s = rotation == 0 ? rotation : std::sin(rotation);
  for (int i = 0; i < count; ++i) {
    float x = in[i].x + tanI * (in[i].y - org.y);
    // Uses the x already slanted: with the origin at 0, tanI 1 and tanS 0.5, the point (2, 4) gets
    // x 6, then y 7.
    float y = in[i].y + tanS * (x - org.x);
    float dx = x - org.x;
    float dy = y - org.y;
    // Written only after both coordinates were read, which lets `in` and `out` be the same array.
    out[i] = FPOINT(dx * c - dy * s + org.x, dx * s + dy * c + org.y);
  }
}
