// The current drawing engine and its selection. The program keeps one
// current engine; only SelectDrawingEngine changes it. The engines are
// global objects that live for the whole run: the standard engine is made
// here, the pixel-buffer engine and the two raster-engine instances are
// the raster engine's and are handed over with SetRasterDrawingEngines
// when it starts. User-interface thread only.
#pragma once

class CDrawingEngine;
class CStandardDrawingEngine;

// Drawing-mode commands.
constexpr int kStandardDrawingMode = 24187;     // "Standard Drawing Mode"
constexpr int kPixelBufferDrawingMode = 24190;  // "High Quality Anti-alias Mode"
constexpr int kRasterDrawingMode = 24564;       // "Next generation drawing engine"
// The command that toggles "Use Standard Mode when fills are off".
constexpr int kCmdStandardModeWhenFillsOff = 24223;

// The current engine: the standard engine until a selection chose another.
CDrawingEngine* GetDrawingEngine();
CStandardDrawingEngine* GetStandardDrawingEngine();

// The pixel-buffer engine and the two raster-engine instances (any may be
// null). Modes whose engine is missing are drawn by the standard engine.
void SetRasterDrawingEngines(CDrawingEngine* pixelBuffer, CDrawingEngine* first,
                             CDrawingEngine* second);

// Makes the engine of the drawing mode current and answers it. A non-zero
// mode is first remembered as the drawing mode ("Globals.DrawingMode");
// mode 0 takes the remembered one. Modes 24190 and 24564 give their engine
// except that, without force, while the current part editor shows no fills
// and "Use Standard Mode when fills are off" is on, the standard engine
// draws; any other mode gives the standard engine. The raster switch
// (Globals.NextGenerationEngine) is on while the raster engine is current;
// with it the image processor of surface mode is chosen (CImageProcessor2),
// else the library's (SelectImageProcessor). When surface mode comes on the
// current layout's bitmaps get their main surfaces (UpdateAllSurfaces);
// when it goes off they are written back and deleted (FlushAllSurfaces).
CDrawingEngine* SelectDrawingEngine(int mode, bool force);

// "Use Standard Mode when fills are off": on at start, not stored.
bool IsStandardModeWhenFillsOff();
void SetStandardModeWhenFillsOff(bool on);

// The engine-kind queries, by the identity of the current engine.
// Either raster-engine instance.
bool IsAGG2DrawingEngine();
// The pixel-buffer engine.
bool IsAGGPBDrawingEngine();
// The pixel-buffer engine or either raster-engine instance.
bool IsAnyAGGDrawingEngine();
bool IsStandardDrawingEngine();
// The first raster-engine instance; with needSwitch also the raster switch on.
// Only the tests call it; defined in tests/support/probes.
bool IsFirstAGG2DrawingEngine(bool needSwitch);
// Only the tests call it; defined in tests/support/probes.
bool IsSecondAGG2DrawingEngine();
// Either raster-engine instance current and surface mode (the 32-bit
// bitmaps) on.
bool IsRasterEngineCurrent();

// The first raster-engine instance, which draws paragraph-text notes; null
// while the raster engine has not started.
CDrawingEngine* GetFirstAGG2DrawingEngine();

namespace drawing_engine_selection_internals {
// The second raster-engine instance; null while it has not started.
extern CDrawingEngine*& g_rasterEngine2;
}  // namespace drawing_engine_selection_internals
