// What the layout editor does for a tool that draws interactively: keep a
// copy of the work window's picture as the tool's background, draw the
// tool's graphics over it, put it back, repaint a graphic's area and
// refresh the per-graphic screen caches afterwards. The layout editor
// implements it; a tool finds it through its editor, and an editor without
// it gets only the full redraws of CGraphicsEditor::DBUpdate.
#pragma once

#include "platform/windows/WinTypes.h"

class CBaseGraphic;

class CToolDrawingServices {
 public:
  virtual ~CToolDrawingServices() = default;
  // Copies the work window's picture between the display buffers before a
  // tool draws (the graphic, when given, left out).
  virtual void PrepareToolBackground(CBaseGraphic* graphic, int flags) = 0;
  // Draws the tool graphics over the background with the mode bits 1, 2
  // and 4; first is drawn before second.
  virtual void DrawToolGraphic(CBaseGraphic* graphic, int mode) = 0;
  virtual void DrawToolGraphics(CBaseGraphic* first, CBaseGraphic* second, int mode) = 0;
  // Copies the background back over the client rectangle.
  virtual void RestoreToolArea() = 0;
  // Repaints the graphic's device bounds (flags or 1) united with extra and
  // answers that rectangle.
  virtual RECT RepaintGraphicArea(CBaseGraphic* graphic, UINT flags, const RECT& extra) = 0;
  // Recomputes the per-graphic screen caches for the client rectangle.
  virtual void RefreshScreenCaches() = 0;
};
