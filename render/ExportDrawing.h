// Export drawing: DrawForExport draws a device rectangle of the whole layout
// for output (printing strips, the layout rendered into a bitmap, raster
// export). It follows the screen drawing but draws only what belongs in the
// output: layers marked for export (and for printing when printing), the
// selected group or graphic when only the selection is exported, no text
// notes and no paragraph-text frames. Each graphic is written to the log
// "draw-for-export.log"; Esc or the progress window's cancel stops the
// drawing after the current graphic with UserCancel. User-interface thread
// only.
#pragma once

#include "render/DrawRequest.h"
#include "render/ScreenDrawingEngine.h"
#include "render/StandardDrawingEngine.h"

class CExportHost;
class CGraphic;

// A filter of the graphics the export drawing draws, installed for one
// output (a print pass's black separations): Skip leaves a graphic out,
// Before and After bracket each graphic that is drawn. One at a time.
class COutputFilter {
 public:
  virtual ~COutputFilter() = default;
  virtual bool Skip(CGraphic& graphic) = 0;
  virtual void Before(CGraphic& graphic) {}
  virtual void After(CGraphic& graphic) {}
};
// Installs the filter for the life of the scope (null: none).
class COutputFilterScope {
 public:
  explicit COutputFilterScope(COutputFilter* filter);
  ~COutputFilterScope();
  COutputFilterScope(const COutputFilterScope&) = delete;
  COutputFilterScope& operator=(const COutputFilterScope&) = delete;

 private:
  COutputFilter* previous_;
};

// What the export drawing draws over its LED graphics, installed for one
// output (a print pass, with its print switches and its device). Without
// one, the wires and the modules as the screen shows them, on a device
// when the DC is a metafile's. One at a time.
class CLEDOverlayScope {
 public:
  explicit CLEDOverlayScope(const LEDOVERLAY& overlay);
  ~CLEDOverlayScope();
  CLEDOverlayScope(const CLEDOverlayScope&) = delete;
  CLEDOverlayScope& operator=(const CLEDOverlayScope&) = delete;

 private:
  const LEDOVERLAY* previous_;
  LEDOVERLAY overlay_;
};

// Fills the layers' draw lists with the graphics of the rectangle; with the
// raster engine and "Globals.PreCalcMode" on, only the graphics that belong
// in the output, which are then regenerated and pre-rendered (answers 1),
// else every graphic of a layer (answers 0).
int CollectForExport(CExportHost& host, const RECT& rect, DWORD flags);

// Whether a print strip leaves out the graphics that cannot reach its rows
// (on unless a test turns it off to compare with every graphic drawn).
void SetStripRowSkipForTest(bool on);

// Draws the request's rectangle (with its stepProgress set, stepping the
// host's progress bar) and answers 1; raises UserCancel when cancelled.
// "Globals.ShowParaTextFrames" is off while it draws and comes back, and
// the log is closed, on every way out.
int DrawForExport(CExportHost& host, const DRAWREQUEST& request);
