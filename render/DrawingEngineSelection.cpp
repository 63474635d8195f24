#include "render/DrawingEngineSelection.h"

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/ImageProcessor2.h"
#include "core/logs/Trace.h"
#include "graphics/host/EditorLink.h"
#include "render/StandardDrawingEngine.h"
#include "services/settings/GlobalSettings.h"

namespace {

CStandardDrawingEngine g_standardEngine;
CDrawingEngine* g_pixelBufferEngine = nullptr;
CDrawingEngine* g_rasterEngine1 = nullptr;
CDrawingEngine* g_rasterEngine2 = nullptr;
CDrawingEngine* g_currentEngine = &g_standardEngine;
bool g_standardWhenFillsOff = true;

// Without force, a part editor that shows no fills is drawn with the
// standard engine while the option asks for it.
bool FillsOffWantStandard(bool force) {
  if (force || !g_standardWhenFillsOff) return false;
  const CEditorLink* editor = CEditorLink::GetCurrent();
  return editor && !(editor->GetViewFlags() & kViewShowColors);
}

// Surface mode on or off with its processor. Turning it on gives every
// bitmap of the current layout its main surface; turning it off writes
// every surface back into its bitmap and deletes it.
void SetSurfaceMode(bool on) {
  const bool was = IsSurfaceMode();
  SelectImageProcessor(on);
  if (on == was) return;
  if (on)
    CImageProcessor2::UpdateAllSurfaces(CEditorLink::GetCurrent());
  else
    CImageProcessor2::FlushAllSurfaces(CEditorLink::GetCurrent());
}

}  // namespace

CDrawingEngine* GetDrawingEngine() { return g_currentEngine; }

CStandardDrawingEngine* GetStandardDrawingEngine() { return &g_standardEngine; }

void SetRasterDrawingEngines(CDrawingEngine* pixelBuffer, CDrawingEngine* first,
                             CDrawingEngine* second) {
  const bool wasRaster = IsAnyAGGDrawingEngine();
  g_pixelBufferEngine = pixelBuffer;
  g_rasterEngine1 = first;
  g_rasterEngine2 = second;
  // An engine taken away is no longer current.
  if (wasRaster && g_currentEngine != pixelBuffer && g_currentEngine != first &&
      g_currentEngine != second) {
    g_currentEngine = &g_standardEngine;
    Globals.NextGenerationEngine = 0;
    SetSurfaceMode(false);
  }
}

CDrawingEngine* SelectDrawingEngine(int mode, bool force) {
  if (mode != 0) Globals.DrawingMode = mode;
  CDrawingEngine* engine = &g_standardEngine;
  switch (Globals.DrawingMode) {
    case kPixelBufferDrawingMode:
      Globals.NextGenerationEngine = 0;
      if (!g_pixelBufferEngine) {
        TraceMsg("SelectDrawingEngine: no pixel-buffer engine, standard engine used");
      } else if (!FillsOffWantStandard(force)) {
        engine = g_pixelBufferEngine;
      }
      break;
    case kRasterDrawingMode:
      if (!g_rasterEngine1) {
        // The standard engine stands in; the stored mode stays, so the
        // raster engine is chosen once it exists.
        Globals.NextGenerationEngine = 0;
        TraceMsg("SelectDrawingEngine: no raster engine, standard engine used");
      } else {
        Globals.NextGenerationEngine = 1;
        if (!FillsOffWantStandard(force)) engine = g_rasterEngine1;
      }
      break;
    default:
      Globals.NextGenerationEngine = 0;
      break;
  }
  g_currentEngine = engine;
  // The raster engine's bitmaps keep their pixels in engine surfaces, also
  // while the standard engine stands in for a view without fills.
  SetSurfaceMode(Globals.NextGenerationEngine != 0);
  return engine;
}

bool IsStandardModeWhenFillsOff() { return g_standardWhenFillsOff; }

void SetStandardModeWhenFillsOff(bool on) { g_standardWhenFillsOff = on; }

bool IsRasterEngineCurrent() { return IsAGG2DrawingEngine() && IsSurfaceMode(); }

bool IsAGG2DrawingEngine() {
  return g_currentEngine &&
         (g_currentEngine == g_rasterEngine1 || g_currentEngine == g_rasterEngine2);
}

bool IsAGGPBDrawingEngine() {
  return g_pixelBufferEngine && g_currentEngine == g_pixelBufferEngine;
}

bool IsAnyAGGDrawingEngine() { return IsAGG2DrawingEngine() || IsAGGPBDrawingEngine(); }

bool IsStandardDrawingEngine() { return g_currentEngine == &g_standardEngine; }

// The second raster engine, under the name the tests read it by.
CDrawingEngine*& drawing_engine_selection_internals::g_rasterEngine2 = ::g_rasterEngine2;

CDrawingEngine* GetFirstAGG2DrawingEngine() { return g_rasterEngine1; }
