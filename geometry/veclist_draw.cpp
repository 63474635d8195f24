// Drawing a vector list straight onto an editor view: with a device-context
// pen, element by element, or anti-aliased as one device polyline per loop.
#include "core/GeomConstants.h"
#include "geometry/curves/DevicePolylines.h"
#include "geometry/device/PolylineGdiPlus.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"

namespace {

bool IsSegment(const VEC& v) { return (v.flags & (VT_LINE | VT_ARC | VT_BEZIER)) != 0; }

// Draws v as the walks of DrawOutline and DrawLoops do: a loop start from
// the previous point, a segment from the end of the element drawn before
// it. Answers whether v was drawn (it then becomes the previous element).
bool DrawInWalk(CRealWnd* view, const VEC& v, FPOINT& previousPoint, const VEC*& previous,
                int handleMode, int rop2, bool drawFinal) {
  FPOINT from;
  if (v.IsStart()) {
    from = previousPoint;
  } else if (IsSegment(v) && previous) {
    from = previous->end;
  } else {
    return false;
  }
  if (rop2)
    v.DrawWithROP(view, from, nullptr, handleMode, nullptr, rop2);
  else
    v.Draw(view, from, nullptr, handleMode, nullptr, drawFinal);
  previousPoint = from;
  previous = &v;
  return true;
}

}  // namespace

void VECLIST::DrawOutline(CRealWnd* view, COLORREF colour, int width, int mode) {
  if (!view) return;
  HDC dc = view->GetDeviceContext();
  HPEN pen = CreatePen(PS_SOLID, width, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  FPOINT previousPoint(static_cast<float>(kInfinite), static_cast<float>(kInfinite));
  const VEC* previous = nullptr;
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    DrawInWalk(view, *v, previousPoint, previous, mode, 0, false);
    GdiFlush();
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

void VECLIST::DrawLoops(CRealWnd* view, int rop2, VEC* loop, int flags, int penStyle,
                        COLORREF colour) {
  if (!view) return;
  HDC dc = view->GetDeviceContext();
  HPEN pen = CreatePen(penStyle, 0, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  FPOINT previousPoint(static_cast<float>(kInfinite), static_cast<float>(kInfinite));
  const VEC* previous = nullptr;
  VEC* v = GetFirst();
  if (loop) {
    DrawInWalk(view, *loop, previousPoint, previous, flags, rop2, true);
    GdiFlush();
    // A single-node loop ends at its start.
    v = loop->IsEnd() ? nullptr : GetNext(loop);
  }
  for (; v; v = GetNext(v)) {
    DrawInWalk(view, *v, previousPoint, previous, flags, rop2, true);
    GdiFlush();
    if (loop && v->IsEnd()) break;
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

void VECLIST::DrawWithGdiPlus(CRealWnd* view, COLORREF colour, float width) {
  if (!view) return;
  Gdiplus::Graphics graphics(view->GetDeviceContext());
  ListDevicePolylines(*this, view, [&](const std::vector<POINT>& points) {
    DrawPolylineGdiPlus(&graphics, points.data(), static_cast<int>(points.size()), width, colour);
  });
}
