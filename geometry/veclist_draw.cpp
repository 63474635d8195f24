// Drawing a vector list straight onto an editor view with a device-context
// pen, element by element.
#include "core/GeomConstants.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "platform/gdi/Gdi.h"

namespace {

bool IsSegment(const VEC& v) { return (v.flags & (VT_LINE | VT_ARC | VT_BEZIER)) != 0; }

// Draws v as the walk of DrawOutline does: a loop start from
// the previous point, a segment from the end of the element drawn before
// it. Answers whether v was drawn (it then becomes the previous element).
bool DrawInWalk(CRealWnd* view, const VEC& v, FPOINT& previousPoint, const VEC*& previous,
                int handleMode) {
  FPOINT from;
  if (v.IsStart()) {
    from = previousPoint;
  } else if (IsSegment(v) && previous) {
    from = previous->end;
  } else {
    return false;
  }
  v.Draw(view, from, nullptr, handleMode, nullptr, false);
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
    DrawInWalk(view, *v, previousPoint, previous, mode);
    GdiFlush();
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}
