// GDI path building and path rendering: the generated device nodes of a
// graphic become GDI path figures, batches of loops are put into the path
// or filled at once, and an open path is filled and stroked in the order
// the graphic asks for.
#include <memory>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLogging.h"
#include "geometry/list.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/base/PartIteration.h"
#include "graphics/devicedata/GenNode.h"
#include "graphics/devicedata/PathCache.h"
#include "graphics/devicedata/PolyPolyCache.h"
#include "led/freehand/LedOutlineView.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "render/OutputRendering.h"
#include "render/partdraw.h"

namespace {

// Decides the fill of graphics that do not ask for winding fill. With ALTERNATE a loop lying
// inside another one leaves a hole, whichever way the two run.
int g_polyFillMode = ALTERNATE;

bool SamePoint(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// The loop being collected: absolute device points and PolyDraw types.
struct LoopBuffer {
  std::vector<POINT> points;
  std::vector<BYTE> types;
  // Points into the generated list and is not owned. Clear() leaves it alone, so it stays the last
  // VT_START node met until the next one replaces it.
  const GENNODE* start = nullptr;

  void Clear() {
    points.clear();
    types.clear();
  }
};

}  // namespace

int GetGlobalPolyFillMode() { return g_polyFillMode; }

// Replays PolyDraw data as single GDI calls, so the figures land in the path the caller has open.
// Points of an unknown type are skipped, and the result is 1 in every case.
int EmulatePolyDraw(HDC dc, const POINT* points, const BYTE* types, int count) {
  POINT start{0, 0};
  for (int i = 0; i < count; ++i) {
    const BYTE type = types[i];
    int reached = i;
    // PT_CLOSEFIGURE is a bit added to the point type, so it is masked off first: a closing line
    // point, 3, is handled as PT_LINETO, 2.
    switch (type & ~PT_CLOSEFIGURE) {
      case PT_MOVETO:
        MoveToEx(dc, points[i].x, points[i].y, nullptr);
        start = points[i];
        break;
      case PT_LINETO:
        LineTo(dc, points[i].x, points[i].y);
        // A line that merely returns to the start leaves two loose ends with caps. CloseFigure
        // makes them one corner with the pen's join.
        if (SamePoint(points[i], start)) CloseFigure(dc);
        break;
      case PT_BEZIERTO:
        // A Bezier needs its two control points and its end.
        if (i + 2 >= count) continue;
        PolyBezierTo(dc, &points[i], 3);
        if (SamePoint(points[i + 2], start)) CloseFigure(dc);
        // The curve's last point can carry the close bit, so that point is tested below. A curve
        // at i = 4 uses points 4 to 6, reached becomes 6, and the loop goes on at 7.
        reached = i + 2;
        i += 2;
        break;
      default:
        continue;
    }
    if ((types[reached] & PT_CLOSEFIGURE) || (type & PT_CLOSEFIGURE)) CloseFigure(dc);
  }
  return 1;
}

// Null when the graphic has no polygon cache or is barred from using it, so callers must test the
// result before adding polygons.
CPolyPolyCache* CGraphic::CapturedPolygons() {
  return PolyPolyCache && !(Flags4 & PF4_NOPOLYCACHE) ? PolyPolyCache.Get() : nullptr;
}

// Called at the start of a drawing pass. Without it the polygons of the previous pass would stay
// and the new ones would be added behind them.
void CGraphic::ResetCapturedPolygons() {
  CPolyPolyCache* captured = CapturedPolygons();
  if (!captured) return;
  captured->Clear();
  captured->SetName(GetNameSafe(this));
}

// Adds the figures to a path but neither begins nor ends it: the caller brackets the call with
// BeginPath and EndPath, as StrokeGraphic does. openLoops and closedLoops choose which loops are
// added.
int CGraphic::BuildDevicePath(HDC dc, bool regenerate, bool* hasOpenLoop, bool openLoops,
                              bool closedLoops) {
  // Must run before anything reads the nodes, since it replaces them and DeviceRect. Curves cut
  // for another device scale are cut again even when the caller did not ask for it.
  if (regenerate || CurvesCutForAnotherScale(*this)) Regenerate_A(0, 0, 0, true);
  ResetCapturedPolygons();
  if (PathCache) PathCache->DevOrigin = POINT{DeviceRect.left, DeviceRect.top};
  if (!PLNodes) return 1;
  LoopBuffer loop;
  auto emit = [&](bool open) {
    // Reported even when open loops are filtered out below. It is only ever set to true, so the
    // caller has to start it at false.
    if (open && hasOpenLoop) *hasOpenLoop = true;
    if ((open && openLoops) || (!open && closedLoops))
      EmulatePolyDraw(dc, loop.points.data(), loop.types.data(),
                      static_cast<int>(loop.points.size()));
    loop.Clear();
  };
  const GENNODE* last = nullptr;
  for (void* item = PLNodes->GetFirst(); item; item = PLNodes->GetNext(item)) {
    const auto& node = *static_cast<const GENNODE*>(item);
    // A node without flags holds a colour in dx instead of a coordinate. It must not become a
    // point, but it does end the loop collected so far, which then counts as closed.
    const bool colourNode = node.flags == 0;
    if (!colourNode && !IsDrawableNode(node)) continue;
    if (!colourNode) {
      if (node.flags & VT_START) loop.start = &node;
      // Nodes are kept relative to the corner of DeviceRect: dx 5 with a left edge of 100 gives x
      // 105.
      loop.points.push_back(POINT{node.dx + DeviceRect.left, node.dy + DeviceRect.top});
      loop.types.push_back(NodeDrawType(node.flags, false));
      last = &node;
    }
    if ((colourNode || (node.flags & VT_END)) && !loop.points.empty()) {
      // Compared in the graphic's own units, not in pixels, so two ends that merely round to the
      // same pixel still make an open loop.
      const bool open = !colourNode && loop.start && !(node.pt == loop.start->pt);
      emit(open);
    }
  }
  // A loop that no VT_END node closes is drawn all the same.
  if (!loop.points.empty()) emit(!(last && loop.start && last->pt == loop.start->pt));
  RebuildDevicePathCache();
  return 1;
}

// The loops lie one behind the other in points and types, and counts cuts them apart: counts 4 and
// 3 put the second loop at offset 4. Captured polygons are not reset here, so successive batches
// add up.
void CGraphic::PathPolyPolygon(HDC dc, const POINT* points, const BYTE* types, const int* counts,
                               int loops) {
  CFunctionTimer timer("CGraphic::PathPolyPolygon", nullptr);
  CPolyPolyCache* captured = CapturedPolygons();
  const bool output = IsRenderingForOutput();
  int offset = 0;
  for (int i = 0; i < loops; ++i) {
    const int n = counts[i];
    const POINT* p = points + offset;
    // Only loops whose first and last device points coincide are captured. The points are copied,
    // so the caller's arrays may go afterwards.
    if (captured && n >= 2 && SamePoint(p[0], p[n - 1])) {
      captured->AddPolygon().Points.assign(p, p + n);
    }
    if (output)
      EmulatePolyDraw(dc, p, types + offset, n);
    else if (!PolyDraw(dc, p, types + offset, n))
      LogPrintStep("CGraphic::DrawColorLoopData.PolyPolygon");
    offset += n;
  }
}

// With renderNow this opens a path, fills it with the loops and paints it. Without it the loops
// join whatever path the caller has open, and painting is left to the caller.
int CGraphic::DrawColorLoopData(HDC dc, const POINT* points, const BYTE* types, const int* counts,
                                int loops, bool renderNow) {
  CFunctionTimer timer("CGraphic::DrawColorLoopData", nullptr);
  if (loops == 0) return 1;
  // Polygons without a path only fill: nothing while stroking over a blend
  // fill.
  if (strokeOnly_ && (Flags2 & PF2_DONTUSEPATHS)) return 1;
  // FillPath uses the mode set in the device context when it paints, not when the points were
  // added, so the mode has to be in place until RenderPath is done.
  const int mode = SetPolyFillMode(dc, (Type2 & EO2_WINDINGFILL) ? WINDING : g_polyFillMode);
  if (renderNow && !BeginPath(dc)) LogPrintStep("CGraphic::DrawColorLoopData.BeginPath");
  if (Flags2 & PF2_DONTUSEPATHS) {
    HPEN pen = CreateStrokePen(this, PS_NULL, true);
    HGDIOBJ old = SelectObject(dc, pen);
    // PolyPolygon takes no point types: each point becomes a corner, and each loop is closed by
    // GDI itself.
    if (!PolyPolygon(dc, points, counts, loops))
      LogPrintStep("CGraphic::DrawColorLoopData.PolyPolygon");
    SelectObject(dc, old);
    DeleteObject(pen);
  } else {
    PathPolyPolygon(dc, points, types, counts, loops);
  }
  if (renderNow) {
    if (!RenderPath(dc)) LogPrintStep("CGraphic::DrawColorLoopData.RenderPath");
    // The fill mode stays only for a path that is painted later.
    SetPolyFillMode(dc, mode);
  }
  return 1;
}

bool CGraphic::ShowsFill() {
  if (strokeOnly_) return false;
  const WORD view = GetDrawingViewFlags(*this);
  return (view & 0x2) && HasFillColor();
}

bool CGraphic::ShowsStrokes() {
  const WORD view = GetDrawingViewFlags(*this);
  return (view & 0x100) && IsStroked() && !(Flags6 & PF6_HIDE_STROKE);
}

// Expects a path begun by the caller and ends it first, because FillPath and StrokePath work only
// on a finished path. The fill uses the brush already selected. The result is that of the last
// paint call, so an earlier failure shows only in the log.
BOOL CGraphic::RenderPath(HDC dc) {
  CFunctionTimer timer("CGraphic::RenderPath", nullptr);
  const bool filled = ShowsFill();
  const bool strokes = ShowsStrokes();
  const bool contour = IsVisibleContourCutPath();
  BOOL result = EndPath(dc);
  // FillPath uses up the path. SaveDC keeps a copy of it and RestoreDC brings it back, so that
  // strokes can still follow.
  auto fillKeepingPath = [&](const char* failure) {
    SaveDC(dc);
    result = FillPath(dc);
    if (!result) LogPrintStep(failure);
    RestoreDC(dc, -1);
  };
  // The LED outline view strokes an ordinary graphic in a grey hairline
  // instead of its own strokes.
  const bool ledOutline = strokes && IsLedOutlineView() && !IsColorTestExempt();
  if (ledOutline) {
    if (filled) fillKeepingPath("CGraphic::RenderPath.FillPath");
    HPEN pen = CreatePen(PS_SOLID, 1, GetStrokeColor().ToCOLORREF() & 0x00FFFFFF);
    HGDIOBJ old = SelectObject(dc, pen);
    result = StrokePath(dc);
    if (!result) LogPrintStep("CGraphic::RenderPath.StrokePath");
    SelectObject(dc, old);
    DeleteObject(pen);
  } else if (strokes) {
    // Strokes are centred on the path, so a fill painted after them covers their inner half, while
    // a fill painted before leaves their full width visible.
    const bool strokeFirst = (Flags3 & PF3_STROKEFIRST) != 0;
    if (filled && !strokeFirst) fillKeepingPath("CGraphic::RenderPath.FillPath");
    std::vector<STROKELISTENTRY> list;
    BuildStrokeList(list);
    const bool nullPen = IsNeonGraphic(this) && !(Flags3 & PF3_LED);
    for (const STROKELISTENTRY& entry : list) {
      // GetPenStyle and CreateStrokePen read the current stroke record, so it must be switched
      // before either is called.
      SetCurrentStroke(entry.index);
      DWORD style = GetPenStyle(-1);
      // A stroke without colour paints nothing.
      if ((style & PS_STYLE_MASK) == PS_NULL) continue;
      // Bit 0x2 is set in PS_DOT (2) and PS_DASHDOT (3), which keep their style. PS_DASH (1) and
      // PS_DASHDOTDOT (4) lack it and become solid, with cap and join bits kept.
      if (style & 0x2)
        TraceMsg("PS_DOT");
      else
        style &= ~PS_STYLE_MASK;
      if (nullPen) style = PS_NULL;
      HPEN pen = CreateStrokePen(this, static_cast<int>(style), true);
      if (!pen) LogPrintStep("CGraphic::RenderPath.CreateStrokePen == NULL");
      HGDIOBJ old = SelectObject(dc, pen ? pen : GetStockObject(NULL_PEN));
      // Each stroke uses up the path, so it is saved for the next entry, a later fill or the
      // contour pass.
      SaveDC(dc);
      result = StrokePath(dc);
      if (!result) LogPrintStep("CGraphic::RenderPath.StrokePath");
      RestoreDC(dc, -1);
      SelectObject(dc, old);
      if (pen) DeleteObject(pen);
    }
    // Back to the main stroke. Otherwise later queries of pen style or width would answer for the
    // last extra stroke.
    SetCurrentStroke(0);
    if (filled && strokeFirst)
      fillKeepingPath("CGraphic::RenderPath.FillPath (stroke-first + fill)");
  } else if (filled) {
    // The contour pass below needs the path once more, so only a graphic without contour may let
    // FillPath use it up.
    if (contour) {
      fillKeepingPath("CGraphic::RenderPath.FillPath");
    } else {
      result = FillPath(dc);
      if (!result) LogPrintStep("CGraphic::RenderPath.FillPath");
    }
  } else {
    // With neither fill nor strokes to show, the path is still traced with a one-pixel black pen.
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    HGDIOBJ old = SelectObject(dc, pen);
    if (contour) {
      SaveDC(dc);
      result = StrokePath(dc);
      if (!result) LogPrintStep("CGraphic::RenderPath.StrokePath (contour)");
      RestoreDC(dc, -1);
    } else {
      result = StrokePath(dc);
      if (!result) LogPrintStep("CGraphic::RenderPath.StrokePath");
    }
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  if (contour) {
    HPEN pen = CreateStrokePen(this, -1, false);
    if (!pen) LogPrintStep("CGraphic::RenderPath.CreateStrokePen == NULL");
    // The mix mode is put back after the stroke. Left in place, it would combine all later pen
    // drawing with the pixels below.
    const int rop = SetROP2(dc, R2_XORPEN);
    HGDIOBJ old = SelectObject(dc, pen ? pen : GetStockObject(NULL_PEN));
    result = StrokePath(dc);
    if (!result) LogPrintStep("CGraphic::RenderPath.StrokePath (contour 2)");
    SelectObject(dc, old);
    if (pen) DeleteObject(pen);
    SetROP2(dc, rop);
  }
  // The path the restores brought back is not wanted by anyone after us.
  AbortPath(dc);
  return result;
}
