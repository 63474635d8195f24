// The part editor's two view modes: the zoom box ("ZoomBox": a dragged
// rectangle becomes the view, a click without a drag is a zoom click) and
// the hand pan ("HandPan": the view follows the mouse while the space bar
// or, with "Globals.MiddleButtonUsage" 1, the middle button is held).
// Both are mode procedures for CreateMode; RegisterZoomModes makes the
// zoom box the one the right button and "Zoom In" start.
#pragma once

#include "editor/modes/EditorMode.h"
#include "geometry/frect.h"
#include "platform/gdi/GdiTypes.h"

std::intptr_t ZoomBoxModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                              WPARAM wParam, LPARAM lParam);
std::intptr_t HandPanModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                              WPARAM wParam, LPARAM lParam);
void RegisterZoomModes();

// The zoom box's state.
struct CZoomBoxState : CEditorMode {
  FPOINT start;
  float width = 0;  // signed extent in layout units
  float height = 0;
  HPEN pen = nullptr;
  float aspect = 0;  // |height / width| of the work area
  DWORD flags = 0x2;
  ~CZoomBoxState() override;
};

// The hand pan's state: the last mouse position (missing while either
// coordinate is 0), the moves that arrived while a step ran, and whether
// the middle button (kind 1 at creation) rather than the space bar pans.
// The program-wide pan flag (PanState of services/AppFlags.h) is set while
// the mode runs, as the application sets it while the space bar is down;
// the middle button coming up clears it.
struct CHandPanState : CEditorMode {
  POINT last{0, 0};
  int queued = 0;
  bool middle = false;
};
constexpr int kHandPanBySpace = 0;
constexpr int kHandPanByMiddle = 1;
