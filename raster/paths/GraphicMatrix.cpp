/*
 * Builds a graphic's placement affine by appending skew, rotation, scaling and translation in that
 * order, so the position comes last and is neither rotated nor scaled.
 */
#include "raster/paths/GraphicMatrix.h"

#include <cmath>

#include "graphics/base/BaseGraphic.h"

GraphicMatrix& MakeGraphicAffine(GraphicMatrix& m, const CBaseGraphic& g) {
  agg::trans_affine a;
  a.multiply(agg::trans_affine(1, 0, std::tan(static_cast<double>(g.Italic)), 1, 0, 0));
  a.multiply(agg::trans_affine_rotation(g.Rotation));
  a.multiply(agg::trans_affine_scaling(static_cast<double>(g.xScale) * g.scale, g.scale));
  a.multiply(agg::trans_affine_translation(g.Org.x, g.Org.y));
  m.affine = a;
  return m;
}
