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

// Set while a hand pan runs (the application sets it too while the space
// bar pans); cleared when the middle button comes up.
bool IsHandPanActive();
void SetHandPanActive(bool on);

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
// coordinate is 0) and the moves that arrived while a step ran.
struct CHandPanState : CEditorMode {
  POINT last{0, 0};
  int queued = 0;
};
