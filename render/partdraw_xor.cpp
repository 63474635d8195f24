// Reversible drawing of single elements of a part on its editor window:
// every pixel the pen touches is inverted against the pen colour, so that
// the same drawing done twice leaves the window as it was.
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "render/RealWnd.h"
#include "render/partdraw.h"

namespace {

constexpr COLORREF kBlackPen = 0x00000000;
constexpr COLORREF kClockwisePen = 0x00FF0000;      // blue
constexpr COLORREF kAnticlockwisePen = 0x000000FF;  // red
// The editor's view flag that shows loop directions.
constexpr WORD kViewLoopDirections = 0x1;

COLORREF ElementPenColour(DWORD elementFlags, WORD viewFlags) {
  if (!(viewFlags & kViewLoopDirections)) return kBlackPen;
  if (elementFlags & VT_CW) return kClockwisePen;
  if (elementFlags & VT_CCW) return kAnticlockwisePen;
  return kBlackPen;
}

}  // namespace

void CGraphic::DrawVecXOR(const VEC* element, const VEC* previous, const VEC* second) {
  const CRealWnd* shown = GetDrawingWindow(*this);
  if (!shown || !element || !previous) return;
  CRealWnd window = *shown;
  HDC dc = window.GetDeviceContext();
  if (!dc) return;
  HPEN pen = CreatePen(PS_SOLID, 1, ElementPenColour(element->flags, GetDrawingViewFlags(*this)));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  // The pen starts at the previous element's end, placed as the element's
  // own points are.
  FPOINT start = previous->end;
  const VEC from(VT_START, start.x, start.y);
  from.Draw(&window, start, this, 0, nullptr, false);
  element->Draw(&window, start, this, 0, nullptr, false);
  if (second) second->Draw(&window, start, this, 0, nullptr, false);
  if (oldRop) SetROP2(dc, oldRop);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void CGraphic::DrawSegmentXOR(const FPOINT& from, const FPOINT& to) {
  const VEC start(VT_START, from.x, from.y);
  const VEC line(VT_LINE, to.x, to.y);
  DrawVecXOR(&line, &start, nullptr);
}
