// A drawing engine for tests: it draws nothing and records which graphics
// it was asked to draw, in order, with the flags. ScopedRasterEngine makes
// an engine the program's raster engine (and current) for a scope.
#pragma once

#include <vector>

#include "services/settings/GlobalSettings.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"

class CRecordingDrawingEngine : public CDrawingEngine {
 public:
  void RegenGraphic(CGraphic*, float) override {}
  void RecalcDeviceData(CGraphic*) override {}
  int PartialRegen(CGraphic* graphic, DWORD) override {
    regenerated.push_back(graphic);
    return 1;
  }
  int DrawGraphic(CGraphic* graphic, HDC, const DRAWREQUEST& request, DWORD flags) override {
    drawn.push_back(graphic);
    drawFlags.push_back(flags);
    lastRequest = request;
    return 1;
  }
  int DrawWireframeGraphic(CGraphic*, HDC, DWORD) override { return 1; }
  int RefreshGraphic(CGraphic*, DWORD) override { return 1; }
  FRECT& CalcTrueDistortedRWBounds(FRECT& out, CGraphic*) override { return out = FRECT(); }
  void FlushCache() override {}

  std::vector<CGraphic*> drawn;
  std::vector<DWORD> drawFlags;
  std::vector<CGraphic*> regenerated;
  DRAWREQUEST lastRequest;
};

class ScopedRasterEngine {
 public:
  explicit ScopedRasterEngine(CDrawingEngine* engine) : mode_(Globals.DrawingMode) {
    SetRasterDrawingEngines(nullptr, engine, nullptr);
    SelectDrawingEngine(kRasterDrawingMode, true);
  }
  ~ScopedRasterEngine() {
    SetRasterDrawingEngines(nullptr, nullptr, nullptr);
    SelectDrawingEngine(mode_, true);
  }
  ScopedRasterEngine(const ScopedRasterEngine&) = delete;
  ScopedRasterEngine& operator=(const ScopedRasterEngine&) = delete;

 private:
  int mode_;
};
