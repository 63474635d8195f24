// Drawing an outline segment on an editor window, for previews and
// diagnostics.
#include "geometry/curves/ArcDrawing.h"
#include "geometry/device/RealWnd.h"
#include "geometry/savec/savec.h"
#include "platform/gdi/Gdi.h"

void SAVEC::DrawOnWindow(CRealWnd* window, bool xorMode, const FPOINT* offset, int width) const {
  if (!window) return;
  HDC dc = window->GetDeviceContext();
  // SetROP2 returns the mode it replaces, and that value is what the end of the method puts back.
  // The 0 is never handed to GDI, because the restore runs under the same xorMode test.
  const int oldRop = xorMode ? SetROP2(dc, R2_NOTXORPEN) : 0;

  HPEN markPen = nullptr;
  HGDIOBJ oldPen = nullptr;
  if (marks & SAVEC_MARK_AGAINST) {
    markPen = CreatePen(PS_DOT, 0, RGB(255, 0, 0));
    oldPen = SelectObject(dc, markPen);
  }

  const FPOINT shift = offset ? *offset : FPOINT(0, 0);
  if (IsLine()) {
    HPEN pen = CreatePen(PS_SOLID, width, RGB(0, 0, 0));
    HGDIOBJ before = SelectObject(dc, pen);
    window->DrawLineROP(FPOINT(line.start.x + shift.x, line.start.y + shift.y),
                        FPOINT(line.end.x + shift.x, line.end.y + shift.y), R2_COPYPEN);
    SelectObject(dc, before);
    DeleteObject(pen);
  } else if (IsArc()) {
    // Shifting a copy keeps this const method from touching the segment. Only the centre moves,
    // since radius and angles do not change under a translation.
    ARC moved = arc;
    moved.centre = FPOINT(arc.centre.x + shift.x, arc.centre.y + shift.y);
    DrawArcPolyline(moved, window, true);
  } else if (IsBezier()) {
    bez.Draw(window, false, 1, RGB(0, 0, 0), PS_SOLID, true, false);
  }

  // The previous pen goes back first, because GDI must not delete a pen still selected into a
  // device context.
  if (markPen) {
    SelectObject(dc, oldPen);
    DeleteObject(markPen);
  }
  if (xorMode) SetROP2(dc, oldRop);
}
