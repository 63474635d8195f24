// CVectorPreviewTool: the cursor, Escape and the slider notices.
#include "tools/smoothing/VectorPreviewTool.h"

#include "core/logs/Trace.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/WinMessages.h"

LRESULT CVectorPreviewTool::OnMouseMove(WPARAM, LPARAM) {
  if (m_hCursor) SetCursor(m_hCursor);
  return 0;
}

// Key 27 is Escape. Every key answers 1, and none is passed to the base class.
LRESULT CVectorPreviewTool::OnChar(WPARAM key, LPARAM) {
  if (key == 27) {
    Cancel();
    TraceMsg("Escape");
  }
  return 1;
}

// Horizontal scroll notices are answered here; all other messages go on to the base class
// unchanged.
LRESULT CVectorPreviewTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HSCROLL) return 0;
  return CEditTool::WindowProc(message, wParam, lParam);
}
