// CVectorPreviewTool: what the tools share that rework a graphic's
// outlines on copies shown in its place until Done (the smooth vectors
// tool and the Bezier filter tool): the mouse presses and the wheel do
// nothing, the cursor stays the tool's arrow, Escape cancels, painting
// draws the copies, and the bar's slider notices stay with the tool.
// User-interface thread only.
#pragma once

#include "editor/tools/EditTool.h"

class CVectorPreviewTool : public CEditTool {
 public:
  LRESULT OnLButtonDown(WPARAM, LPARAM) override { return 0; }
  LRESULT OnLButtonUp(WPARAM, LPARAM) override { return 0; }
  LRESULT OnMouseWheel(WPARAM, LPARAM) override { return 0; }
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnChar(WPARAM key, LPARAM lParam) override;
  void OnPaint() override { DrawCopies(false); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Draws the copies on the editor, regenerated first when asked.
  virtual void DrawCopies(bool regenerate) = 0;
};
