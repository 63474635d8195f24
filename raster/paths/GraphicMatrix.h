// The transform handed to a vertex source: the view's zoom (device pixels
// per layout unit), which only steers how finely curves are cut, and the
// affine that maps a graphic's own units to layout units.
#pragma once

#include <agg2/agg_trans_affine.h>

class CBaseGraphic;

struct GraphicMatrix {
  double scale = 1;         // device pixels per layout unit
  double inverseScale = 1;  // 1 / scale
  agg::trans_affine affine;

  // The point through the affine, in double precision, stored back as floats.
  void Map(float& x, float& y) const {
    double dx = x, dy = y;
    affine.transform(&dx, &dy);
    x = static_cast<float>(dx);
    y = static_cast<float>(dy);
  }
};

// The affine of the graphic: a horizontal skew by its slant, then its
// rotation, then its scale (x by xScale times scale), then its position.
// The scale members are left for the caller. Returns the matrix.
GraphicMatrix& MakeGraphicAffine(GraphicMatrix& matrix, const CBaseGraphic& graphic);
