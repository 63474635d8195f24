// Whether the program renders for output now (printing, or rendering the
// layout into a bitmap, metafile or export file): surfaces then account
// their buffers and raise their creation failures, and the layout editor's
// redraws only show their last picture, since the shared render state
// belongs to the print or export. User-interface thread only.
#pragma once

// Set while a print job renders.
extern bool g_bPrinting;
// Set while the layout renders into a bitmap, metafile or export file.
extern bool g_bRenderingForOutput;
// Set while the layout or a graphic renders into a bitmap (beside
// g_bRenderingForOutput): the export drawing then takes every graphic,
// whatever the rectangle.
extern bool g_bRenderingBitmap;
// Set by a print job that prints placed bitmaps straight through the
// imaging layer's print path instead of the blend cache.
extern bool g_bDirectBitmapPrint;

// The printing code sets it for the duration of a print job (g_bPrinting).
void SetPrintingForOutput(bool on);
// Printing, rendering for output, or screen drawing suspended for a render
// into a bitmap.
bool IsRenderingForOutput();
// Drawing to the screen: neither for output (print or export) nor for a
// layout snapshot (a render into a bitmap).
bool IsDrawingToScreen();

// After an off-screen rendering (a print or a render into a bitmap): drops
// the per-graphic render caches of the current editor's graphics (their
// blend caches and raster caches), so that the screen draws them afresh.
void ResetRenderCaches();

// The two flags of an off-screen rendering, off-screen export
// (g_bRenderingForOutput) and bitmap rendering (g_bRenderingBitmap), set
// for the life of the object and put back as they were. With exportOnlyIfOff
// the export flag is left alone when it is already set (and so stays set).
class COffscreenRenderScope {
 public:
  explicit COffscreenRenderScope(bool exportOnlyIfOff = false);
  ~COffscreenRenderScope();
  COffscreenRenderScope(const COffscreenRenderScope&) = delete;
  COffscreenRenderScope& operator=(const COffscreenRenderScope&) = delete;

 private:
  bool export_;
  bool bitmap_;
  bool touchedExport_;
};
