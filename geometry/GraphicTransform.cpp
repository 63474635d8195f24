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
  double x1 = xScale * u + v * tanH;
  double y1 = v + u * tanV;
  return FPOINT(static_cast<float>(cosR * x1 - sinR * y1 + centre.x),
                static_cast<float>(sinR * x1 + cosR * y1 + centre.y));
}

void GRAPHICTRANSFORM::ApplyToPoint(const CBaseGraphic* graphic, FPOINT& p) {
  if (!graphic) return;
  if (graphic->xScale != 1.0f) p.x = graphic->Org.x + (p.x - graphic->Org.x) * graphic->xScale;
  if (graphic->Italic != 0 || graphic->Shear != 0 || graphic->Rotation != 0)
    p = SlantAndRotate(graphic->Org, graphic->Italic, graphic->Shear, graphic->Rotation, p);
}

FPOINT GRAPHICTRANSFORM::SlantAndRotate(const FPOINT& org, float italic, float shear,
                                        float rotation, const FPOINT& point) {
  float x = point.x + std::tan(italic) * (point.y - org.y);
  float y = point.y + std::tan(shear) * (x - org.x);
  float dx = x - org.x;
  float dy = y - org.y;
  float c = std::cos(rotation);
  float s = std::sin(rotation);
  return FPOINT(dx * c - dy * s + org.x, dx * s + dy * c + org.y);
}
