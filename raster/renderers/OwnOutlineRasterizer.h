// The renderer's own outline: made empty for one call, filled from nodes
// or vectors, no column guard.
#pragma once

#include "raster/renderers/OutlineRasterizer.h"

class OwnOutlineRasterizer : public OutlineRasterizer {
 public:
  OwnOutlineRasterizer() : OutlineRasterizer(&m_Cells, false) {}
  OwnOutlineRasterizer(const OwnOutlineRasterizer&) = delete;
  OwnOutlineRasterizer& operator=(const OwnOutlineRasterizer&) = delete;

 private:
  CellOutline m_Cells;
};
