// The raster engine as the program registers and chooses it, for a scope;
// the drawing mode and the registration are put back when it ends.
#pragma once

#include "raster/AGG2DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "services/settings/GlobalSettings.h"

class ProgramRasterEngine {
 public:
  ProgramRasterEngine() : mode_(Globals.DrawingMode) {
    SetRasterDrawingEngines(nullptr, &TheFirstAGG2DrawingEngine(), &TheSecondAGG2DrawingEngine());
    SelectDrawingEngine(kRasterDrawingMode, true);
  }
  ~ProgramRasterEngine() {
    SetRasterDrawingEngines(nullptr, nullptr, nullptr);
    SelectDrawingEngine(mode_, true);
  }
  ProgramRasterEngine(const ProgramRasterEngine&) = delete;
  ProgramRasterEngine& operator=(const ProgramRasterEngine&) = delete;

 private:
  int mode_;
};
