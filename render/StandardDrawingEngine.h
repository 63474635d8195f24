// The standard drawing engine: GDI drawing through the graphic's own GDI
// operations (menu command 24187 "Standard Drawing Mode").
#pragma once

#include "render/DrawingEngine.h"

class CStandardDrawingEngine : public CDrawingEngine {
 public:
  // CGraphic::Regenerate_A with the step, the raster nodes reset.
  void RegenGraphic(CGraphic* graphic, float arcStep) override;
  void RecalcDeviceData(CGraphic* graphic) override;
  int PartialRegen(CGraphic* graphic, DWORD flags) override;
  // CGraphic::DrawGDI in the shared frame.
  int DrawGraphic(CGraphic* graphic, HDC dc, const DRAWREQUEST& request, DWORD flags) override;
  // The outline drawing (mode 1).
  int DrawWireframeGraphic(CGraphic* graphic, HDC dc, DWORD flags) override;
  int RefreshGraphic(CGraphic* graphic, DWORD flags) override;
  FRECT& CalcTrueDistortedRWBounds(FRECT& out, CGraphic* graphic) override;
  // The edge test of the graphic's device path cache (window pixels, the
  // cache's points relative to its device origin); the distance goes out in
  // layout units when the graphic has a drawing window, else in pixels.
  // False while the cache has not been filled since the path changed.
  bool IsPtOnEdge(CGraphic* graphic, int x, int y, int tolerance, double* value,
                  int extra) override;
  void FlushCache() override {}
};
