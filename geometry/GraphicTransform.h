// A graphic's placement as element drawing and the arc builders apply it:
// the x-scale (a stretch about the graphic's origin), the horizontal and
// vertical slants and the rotation, each about the origin. Points of the
// graphic's vectors are first moved by the origin, then transformed.
#pragma once

#include "geometry/fpoint.h"

class CBaseGraphic;

struct GRAPHICTRANSFORM {
  double xScale = 1;
  double tanH = 0;  // tangent of the horizontal slant
  double tanV = 0;  // tangent of the vertical slant
  double cosR = 1;  // the rotation
  double sinR = 0;

  // The linear part of the graphic's placement; a null graphic gives none.
  static GRAPHICTRANSFORM Of(const CBaseGraphic* graphic);

  // The offset (u, v) from a centre through the x-scale and slants, turned
  // by the rotation and added to the centre: how the arc builders place the
  // points of an arc about its (already transformed) centre.
  FPOINT ApplyAbout(const FPOINT& centre, double u, double v) const;

  // Applies the graphic's x-scale when it is not 1, then its slants and
  // rotation when any of them is set, about the graphic's origin. A null
  // graphic leaves the point alone.
  static void ApplyToPoint(const CBaseGraphic* graphic, FPOINT& p);

  // The horizontal slant, then the vertical slant, then the rotation of a
  // point about the origin `org`, in single precision: how a graphic places
  // the points of its vectors.
  static FPOINT SlantAndRotate(const FPOINT& org, float italic, float shear, float rotation,
                               const FPOINT& point);

  // The same for `count` points at once (`in` and `out` may be the same
  // array), with the slants' tangents and the rotation's cosine and sine
  // taken once; a zero angle takes none (its tangent and sine are that zero,
  // its cosine one), so every point comes out bit for bit as one at a time.
  static void SlantAndRotate(const FPOINT& org, float italic, float shear, float rotation,
                             const FPOINT* in, FPOINT* out, int count);
};
