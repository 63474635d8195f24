// A graphic drawn by the raster engine, as a paint of the layout draws it:
// regenerated for a view of the layout rectangle (0, 0) to (20, 10) on the
// whole target, its outline rasterized, then filled into the target.
#pragma once

#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/AGGEngine2.h"
#include "raster/PlacementParams.h"
#include "render/DIBRenderSurface.h"

inline void RasterDrawGraphic(CGraphic& g, CDIBRenderSurface& target) {
  const int w = target.GetWidth(), h = target.GetHeight();
  CAGGEngine2 engine;
  const float world[4] = {0, 10, 20, 0};
  const int device[4] = {0, 0, w, h};
  engine.BeginRender(world, device, device, nullptr, 0, 0);
  PlacementParams placement;
  MakePlacementParams(placement, g);
  engine.FullOVRegen(&g, placement);
  g.Nodes->DrawToClipScratchImpl(engine.state, RECT{0, 0, w, h}, 1);
  engine.UpdateFeatherMask(&g, RGB(255, 255, 255), target, RECT{0, 0, w, h}, 0);
}
