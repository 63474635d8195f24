// CGraphic: reversible feedback on the editor window. Single elements,
// loops, node markers, loop-start chains, index labels, Bezier controls and
// text handles are drawn with inverting raster operations (R2_NOTXORPEN,
// R2_XORPEN, DSTINVERT), so that drawing the same thing twice gives the
// window back as it was. Every device-context setting changed is restored.
#include <cstdio>
#include <cstring>
#include <vector>

#include "bitmaps/Color6.h"
#include "core/logs/Trace.h"
#include "geometry/curves/bez.h"
#include "geometry/device/RealWnd.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFields.h"
#include "graphics/devicedata/PointList.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "render/EditorPens.h"
#include "render/ViewFlags.h"
#include "render/partdraw.h"

namespace {

constexpr int kHandleNormal = 4;
constexpr int kHandleLarge = 6;
constexpr int kChainSquare = 4;
constexpr int kTextHandleSquare = 4;
constexpr int kControlMarker = 8;

CRealWnd* WindowOf(const CGraphic* graphic) {
  return graphic ? const_cast<CRealWnd*>(GetDrawingWindow(*graphic)) : nullptr;
}

// A point of the graphic's own units in layout units.
FPOINT ToLayout(const CGraphic& graphic, FPOINT p) {
  graphic.MapLocalToLayout(p);
  return p;
}

}  // namespace

HPEN GetElementPen(const CGraphic& graphic, DWORD flagWord, const CColor6& colour) {
  CEditorPens& pens = CEditorPens::Global();
  const WORD view = GetDrawingViewFlags(graphic);
  if (!(view & kViewShowLoopDir)) return pens.GetXorPen(kXorPenBlack);
  if ((view & kViewShowStrokes) && colour.IsSet())
    return pens.GetColorPen(colour.ToCOLORREF() & 0x00FFFFFF);
  if (flagWord & VT_CW) return pens.GetXorPen(kXorPenBlue);
  if (flagWord & VT_CCW) return pens.GetXorPen(kXorPenRed);
  return pens.GetXorPen(kXorPenBlack);
}

int VEC_DrawXOR(CGraphic* graphic, const VEC* element, const VEC* previous, HPEN pen, int rop,
                int drawMode) {
  if (!graphic || !element) {
    TraceMsg("VEC_DrawXOR(this=%lX, w=%lX)",
             static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(element)),
             static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(graphic)));
    return 0;
  }
  CRealWnd* window = WindowOf(graphic);
  HDC dc = window ? window->GetDeviceContext() : nullptr;
  if (!dc) return 0;
  const int oldRop = rop ? SetROP2(dc, rop) : 0;
  HGDIOBJ oldPen = pen ? SelectObject(dc, pen) : nullptr;
  // The element is drawn from the previous element's end (its own start
  // when there is none), placed through the graphic's origin, scale and
  // transform by the vector drawing.
  FPOINT start = previous ? previous->end : element->end;
  window->MoveTo(ToLayout(*graphic, start));
  element->Draw(window, start, graphic, drawMode, nullptr, true);
  if (oldPen) SelectObject(dc, oldPen);
  if (oldRop) SetROP2(dc, oldRop);
  return 1;
}

int CGraphic::DrawVecXOR(const VEC* element, const VEC* previous, const VEC* second) {
  if (!element) return 0;
  HPEN pen = GetElementPen(*this, element->flags, Stroke.Color);
  int result = VEC_DrawXOR(this, element, previous, pen, R2_NOTXORPEN, 0);
  if (second) result = VEC_DrawXOR(this, second, element, pen, R2_NOTXORPEN, 0);
  return result;
}

void CGraphic::DrawSegmentXOR(const FPOINT& from, const FPOINT& to) {
  VEC previous;
  previous.flags = VT_LINE;
  previous.end = from;
  VEC line;
  line.flags = VT_LINE;
  line.end = to;
  DrawVecXOR(&line, &previous, nullptr);
}

void CGraphic::DrawDigitizeRubberBand(VEC element, VEC start, bool reflectedLine, bool handles) {
  CGraphic& graphic = *this;
  CRealWnd* window = WindowOf(&graphic);
  HDC dc = window ? window->GetDeviceContext() : nullptr;
  if (!dc) return;
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  const FPOINT from = start.end;
  if (element.flags & VT_BEZIER) {
    const BEZ curve(ToLayout(graphic, from), ToLayout(graphic, element.GetCP1()),
                    ToLayout(graphic, element.GetCP2()), ToLayout(graphic, element.end));
    curve.Draw(window, false, 1, RGB(0, 0, 0), PS_SOLID, true, false);
    if (handles) {
      element.DrawHandle(curve.p3, window, DSTINVERT, false, nullptr, true, kHandleLarge);
      curve.DrawEditHandles(window, reflectedLine ? 11 : 3);
    }
  } else {
    FPOINT at = from;
    window->MoveTo(ToLayout(graphic, at));
    element.Draw(window, at, &graphic, 2, nullptr, true);
  }
  SetROP2(dc, oldRop);
}

void CGraphic::DrawHandleAt(const FPOINT& point, int mode) {
  CRealWnd* window = WindowOf(this);
  if (!window) return;
  VEC handle;
  handle.flags = VT_LINE;
  handle.end = point;
  handle.DrawHandle(ToLayout(*this, point), window, DSTINVERT, false, nullptr, true,
                    mode == kHandleLarge ? kHandleLarge : kHandleNormal);
}

void CGraphic::DrawNodeMarkers(bool loopStartsOnly, DWORD rop) {
  CRealWnd* window = WindowOf(this);
  if (!window || !Vecs) return;
  std::vector<FPOINT> marked;
  RewindVectors();
  for (VEC* v = NextVector(nullptr); v; v = NextVector(v)) {
    if (loopStartsOnly && !(v->flags & VT_START)) continue;
    if (v->flags & (VT_2NDCOPY | VT_3RDCOPY)) continue;
    bool repeated = false;
    for (const FPOINT& p : marked) repeated = repeated || p == v->end;
    v->DrawHandle(ToLayout(*this, v->end), window, rop, false, nullptr, true,
                  repeated ? kHandleLarge : kHandleNormal);
    marked.push_back(v->end);
  }
  GdiFlush();
}

void CGraphic::DrawLoopXOR(VEC* first, HPEN pen, int drawMode) {
  if (!first || !Vecs) return;
  VEC* previous = PrevVector(first);
  for (VEC* v = first; v; previous = v, v = NextVector(v)) {
    if (v != first && v->IsStart()) break;
    if (v->IsNewPart()) break;
    VEC_DrawXOR(this, v, previous, pen ? pen : GetElementPen(*this, v->flags, Stroke.Color),
                R2_NOTXORPEN, drawMode);
    if (v->IsEnd()) break;
  }
}
