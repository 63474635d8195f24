// Drawing of vector elements and their node handles on an editor window,
// and the device paths recorded while drawing.
#include <cmath>

#include "core/logs/Trace.h"
#include "geometry/DevicePath.h"
#include "geometry/GeometrySettings.h"
#include "geometry/GraphicTransform.h"
#include "geometry/curves/arcpoly.h"
#include "geometry/curves/bez.h"
#include "geometry/device/RealWnd.h"
#include "geometry/list.h"
#include "geometry/vec.h"
#include "graphics/base/BaseGraphic.h"
#include "platform/gdi/Gdi.h"

namespace {

// The arc step of handle mode 2: chords of at most 2 degrees.
constexpr double kHandleModeArcStep = 0.034906585044444445;
constexpr int kNodeHandleSize = 6;
constexpr int kStartHandleSize = 10;

// The handle brushes by element type, made once and shared.
HBRUSH TypeBrush(int index) {
  static const HBRUSH brushes[4] = {
      CreateSolidBrush(RGB(0, 0, 0)), CreateSolidBrush(RGB(255, 0, 0)),
      CreateSolidBrush(RGB(0, 130, 0)), CreateSolidBrush(RGB(0, 0, 255))};
  return brushes[index];
}

// A copy of an element and its start placed through a graphic: moved by
// its origin; the points passed through its transform. The arc keeps its
// centre untransformed (the chord builder places its points about the
// transformed centre) and the graphic's scale for the arc's pixel radius.
struct Placed {
  VEC element;
  FPOINT start;     // transformed
  ARC arc;          // moved, with its centre transformed
  float scale = 1;  // the graphic's scale factor
};

Placed Place(const VEC& source, const FPOINT& start, const CBaseGraphic* graphic) {
  Placed p;
  p.element = source;
  p.start = start;
  VEC& e = p.element;
  if (graphic) {
    const FPOINT& o = graphic->Org;
    auto move = [&o](FPOINT q) { return FPOINT(q.x + o.x, q.y + o.y); };
    p.start = move(p.start);
    e.end = move(e.end);
    if (e.flags & (VT_ARC | VT_BEZIER)) e.aux = move(e.aux);
    if (e.flags & VT_BEZIER) e.SetCP1(move(e.GetCP1()));
    p.scale = graphic->scale;
  }
  if (e.flags & VT_ARC) {
    p.arc = e.ToArc(p.start);
    GRAPHICTRANSFORM::ApplyToPoint(graphic, p.arc.centre);
  }
  GRAPHICTRANSFORM::ApplyToPoint(graphic, p.start);
  GRAPHICTRANSFORM::ApplyToPoint(graphic, e.end);
  if (e.flags & VT_BEZIER) {
    FPOINT cp1 = e.GetCP1();
    GRAPHICTRANSFORM::ApplyToPoint(graphic, cp1);
    e.SetCP1(cp1);
    GRAPHICTRANSFORM::ApplyToPoint(graphic, e.aux);
  }
  return p;
}

// Where a device point came from, for the recorders.
enum class Piece { Start, Line, ArcInner, ArcLast, BezierSample };

// Calls sink(piece, device point) for each device point of the placed
// element in drawing order: a start's point, a line's end, the chord end
// points of an arc (the exact end last), the samples 1 ... n of a Bezier.
template <class Sink>
void ForEachDevicePoint(const Placed& p, const CBaseGraphic* graphic, const CRealWnd& window,
                        double arcStep, Sink&& sink) {
  const VEC& e = p.element;
  if (e.IsStart()) {
    sink(Piece::Start, window.RealToWindow(e.end));
  } else if (e.flags & VT_LINE) {
    sink(Piece::Line, window.RealToWindow(e.end));
  } else if (e.flags & VT_ARC) {
    float radius = static_cast<float>(p.arc.radius * p.scale * window.GetXScale());
    ARCPOLY poly(ARC(), 0, false);
    poly.CreateTransformed(p.arc, arcStep, graphic, false, radius);
    for (int i = 0; i < poly.count; ++i)
      sink(i + 1 < poly.count ? Piece::ArcInner : Piece::ArcLast,
           window.RealToWindow(poly.points[i]));
  } else if (e.flags & VT_BEZIER) {
    BEZ bez = BEZ::FromVec(p.start, e);
    FPOINT samples[kBezChordLimit + 1];
    int count = bez.Flatten(bez.ChordCount(GetBezMaxChords(), 0), samples);
    for (int i = 1; i < count; ++i) sink(Piece::BezierSample, window.RealToWindow(samples[i]));
  }
}

void AddPathPoint(LIST* path, std::int32_t kind, const POINT& d) {
  if (!path) return;
  DEVICEPATHPT record{kind, d.x, d.y};
  path->AddTail(&record);
}

}  // namespace

void VEC::DrawHandle(const FPOINT& point, CRealWnd* window, DWORD rop, bool colourByType,
                     const FPOINT* loopStart, bool drawFinal, int size) const {
  if (!window || (flags & VT_NEONTUBE)) return;
  FRECT visible = window->WindowToRealRect(window->GetClientRect());
  if (point.x < visible.left || point.x > visible.right || point.y < visible.bottom ||
      point.y > visible.top)
    return;
  if (IsStart()) {
    window->PatBltSquare(point, kStartHandleSize, DSTINVERT, false);
    return;
  }
  if (IsNewPart()) return;
  if (IsEnd() && (!drawFinal || (loopStart && end == *loopStart))) {
    TraceMsg("Skip drawing final closed loop handle\n");
    return;
  }
  HDC dc = window->GetDeviceContext();
  HGDIOBJ oldBrush = nullptr;
  if (colourByType) {
    int index = -1;
    if (flags & VT_START) index = 0;
    if (flags & VT_LINE) index = 1;
    if (flags & VT_ARC) index = 2;
    if (flags & VT_BEZIER) index = 3;
    if (index >= 0) {
      oldBrush = SelectObject(dc, TypeBrush(index));
      rop = PATCOPY;
    }
  }
  if (flags & VT_TANGENT) {
    // A plus sign: a centre pixel and four arms of 4 pixels.
    POINT d = window->RealToWindow(point);
    int x = d.x - 1, y = d.y - 1;
    PatBlt(dc, x, y, 1, 1, rop);
    PatBlt(dc, x, y - 4, 1, 4, rop);
    PatBlt(dc, x, y + 1, 1, 4, rop);
    PatBlt(dc, x + 1, y, 4, 1, rop);
    PatBlt(dc, x - 4, y, 4, 1, rop);
  } else {
    window->PatBltSquare(point, size, rop, false);
  }
  if (oldBrush) SelectObject(dc, oldBrush);
}

void VEC::Draw(CRealWnd* window, FPOINT& start, const CBaseGraphic* graphic, int handleMode,
               LIST* path, bool drawFinal) const {
  if (!window) return;
  HDC dc = window->GetDeviceContext();
  Placed p = Place(*this, start, graphic);
  double arcStep = handleMode == 2 ? kHandleModeArcStep : 0;
  ForEachDevicePoint(p, graphic, *window, arcStep, [&](Piece piece, const POINT& d) {
    switch (piece) {
      case Piece::Start:
        MoveToEx(dc, d.x, d.y, nullptr);
        AddPathPoint(path, DP_MOVE, d);
        break;
      case Piece::ArcInner:
        LineTo(dc, d.x, d.y);
        AddPathPoint(path, DP_ARCPOINT, d);
        break;
      case Piece::Line:
      case Piece::ArcLast:
        LineTo(dc, d.x, d.y);
        AddPathPoint(path, DP_LINE, d);
        break;
      case Piece::BezierSample:
        AddPathPoint(path, DP_LINE, d);
        break;
    }
  });
  if (p.element.flags & VT_BEZIER) BEZ::FromVec(p.start, p.element).DrawTo(window, false);
  if (handleMode != 0)
    DrawHandle(p.element.end, window, DSTINVERT, false, nullptr, drawFinal, kNodeHandleSize);
  start = end;
}

void VEC::DrawWithROP(CRealWnd* window, FPOINT& start, const CBaseGraphic* graphic, int handleMode,
                      LIST* path, int rop2) const {
  if (!window) return;
  HDC dc = window->GetDeviceContext();
  int old = SetROP2(dc, rop2);
  Draw(window, start, graphic, handleMode, path, true);
  if (old) SetROP2(dc, old);
}
