// An outline owned elsewhere (a node array's prepared outline), swept with
// the column guard.
#pragma once

#include "raster/renderers/OutlineRasterizer.h"

class PreparedOutlineRasterizer : public OutlineRasterizer {
 public:
  explicit PreparedOutlineRasterizer(CellOutline& outline) : OutlineRasterizer(&outline, true) {}
};
