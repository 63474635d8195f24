// A small scene for the shape-fill renderer tests: an engine over a view of
// one layout unit per device pixel, a graphic whose vectors are
// regenerated into its node array and rasterized into its prepared outline
// for the engine's band, and an opaque black destination surface.
#pragma once

#include <cstring>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/AGGEngine2.h"
#include "raster/PlacementParams.h"
#include "raster/renderers/ShapeFillRenderer.h"
#include "render/DIBRenderSurface.h"

struct ShapeFillScene {
  explicit ShapeFillScene(int width = 64, int height = 48) : w(width), h(height) {
    g.Create(nullptr, nullptr, false);
    g.scale = 1;
    g.xScale = 1;
    g.Rotation = 0;
    g.Italic = 0;
    g.Shear = 0;
    g.Org = FPOINT(0, 0);
    if (!g.Nodes) g.Nodes = new CNodeArray;
    Band(0, h);
  }

  // The engine renders device rows top .. bottom - 1 as its band.
  void Band(int top, int bottom, BYTE renderMode = 0) {
    const float world[4] = {0, static_cast<float>(h), static_cast<float>(w), 0};
    const int device[4] = {0, 0, w, h};
    const int clip[4] = {0, top, w, bottom};
    engine.BeginRender(world, device, clip, nullptr, renderMode, 0);
    surface.Free();
    surface.Create(w, bottom - top, RS_TOPDOWN, nullptr);
    surface.FillPixels(0xFF000000u);
  }

  // A loop through the layout points (y up), closed on its start.
  void Loop(std::initializer_list<FPOINT> points) {
    bool first = true;
    FPOINT start;
    for (const FPOINT& p : points) {
      g.Vecs->AddVec(VEC(first ? (VT_START | VT_CCW) : VT_LINE, p.x, p.y));
      if (first) start = p;
      first = false;
    }
    g.Vecs->AddVec(VEC(VT_LINE | VT_END, start.x, start.y));
  }
  // A rectangle of layout units (x, y) to (x + sw, y + sh), counter-clockwise.
  void Rect(float x, float y, float sw, float sh) {
    Loop({FPOINT(x, y), FPOINT(x + sw, y), FPOINT(x + sw, y + sh), FPOINT(x, y + sh)});
  }

  // Regenerates the node array and rasterizes its prepared outline for the
  // engine's current band.
  void Prepare() {
    PlacementParams placement;
    MakePlacementParams(placement, g);
    engine.FullOVRegen(&g, placement);
    g.Nodes->DrawToClipScratchImpl(engine.state, RECT{0, 0, w, h}, 1);
  }

  template <class Gen>
  RECT Fill(Gen& fill, DWORD flags = 0, COLORREF colour = RGB(255, 255, 255),
            CellOutline* outline = nullptr) {
    RECT result{};
    RenderFillPasses(result, engine, g, colour, surface, fill, flags, outline);
    return result;
  }

  DWORD At(int x, int y) { return *surface.GetPixelPtr(x, y); }
  std::vector<DWORD> Pixels() {
    std::vector<DWORD> out;
    for (int y = 0; y < surface.GetHeight(); ++y)
      for (int x = 0; x < w; ++x) out.push_back(At(x, y));
    return out;
  }

  int w, h;
  CAGGEngine2 engine;
  CGraphic g;
  CDIBRenderSurface surface;
};
