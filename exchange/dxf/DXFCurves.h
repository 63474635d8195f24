// The curves of a DXF drawing as the program's elements: ellipses and their
// arcs, B-splines given by control points or by fit points, and the affine
// placement of a block's elements by a scaled, rotated INSERT.
#pragma once

#include <vector>

#include "geometry/fpoint.h"
#include "geometry/vec.h"

// x' = a x + c y + e, y' = b x + d y + f.
struct DXFTRANSFORM {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  FPOINT Apply(const FPOINT& p) const;
  // This transform applied after inner.
  DXFTRANSFORM After(const DXFTRANSFORM& inner) const;
  bool IsTranslation() const { return a == 1 && b == 0 && c == 0 && d == 1; }
  // Keeps circles circles: equal scale on both axes, with or without a mirror.
  bool IsSimilarity() const;
  // Whether it mirrors (a negative determinant).
  bool Mirrors() const { return a * d - b * c < 0; }
  // The factor lengths along the y axis are scaled by (a text's height).
  double YScale() const;
  // Placement of a block by an INSERT: the block's base point goes to at,
  // scaled by sx and sy, turned by rotation (degrees), the array cell's
  // offset along the turned axes.
  static DXFTRANSFORM Insert(const FPOINT& at, const FPOINT& base, double sx, double sy,
                             double rotationDegrees, double cellX, double cellY);
  // An entity's object coordinate system seen from above: its x and y
  // axes by the arbitrary axis rule of the extrusion direction (nx, ny,
  // nz), at the elevation along it, projected onto the drawing's plane.
  // (0, 0, 1) and a zero direction give the identity; (0, 0, -1) mirrors x.
  static DXFTRANSFORM FromExtrusion(double nx, double ny, double nz, double elevation);
  bool IsIdentity() const { return IsTranslation() && e == 0 && f == 0; }
};

// The elements of an ellipse of that centre, major axis end (relative to
// the centre) and minor-to-major ratio, from parameter t0 to t1 (radians,
// counter-clockwise, t1 > t0): Béziers of at most a quarter turn each, the
// first one preceded by a start element.
void EllipseToBeziers(const FPOINT& centre, const FPOINT& major, double ratio, double t0, double t1,
                      std::vector<VEC>& out);

// A B-spline of that degree over its control points, knots and weights
// (empty for a uniform weight 1; empty knots make a clamped uniform
// vector) as a start element and Béziers. Exact for non-rational splines
// up to degree 3; others are split finer. False when the data describe no
// curve (too few points or knots, knots that decrease).
bool BSplineToBeziers(int degree, const std::vector<FPOINT>& control,
                      const std::vector<double>& knots, const std::vector<double>& weights,
                      std::vector<VEC>& out);

// The cubic spline through the fit points, parameterised by chord length,
// as a start element and one Bézier a span. startTangent and endTangent
// give the end directions where known (zero vectors when not: they are
// then estimated from the neighbouring points).
bool FitPointsToBeziers(const std::vector<FPOINT>& fit, const FPOINT& startTangent,
                        const FPOINT& endTangent, std::vector<VEC>& out);

// The element placed by the transform; start is the element's start point
// before placing. An arc under a transform that does not keep circles
// becomes Béziers. The element's flags other than its kind are kept (its
// end flag on the last of several).
void TransformElement(const VEC& element, const FPOINT& start, const DXFTRANSFORM& t,
                      std::vector<VEC>& out);
