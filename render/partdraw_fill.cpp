// The filled drawing of a graphic's generated loops: the nodes are walked
// once, loops are collected into batches, and a batch is flushed whenever
// the colour changes, an open loop ends, a new polygon begins or a large
// graphic starts a new part. A graphic too big to fill has its arc chords
// thinned and is tried again; when that does not help it is outlined, with
// a hint. The anti-aliased mode hands each batch to the anti-aliased loop
// filler instead of a GDI path.
#include <memory>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/ProgressSink.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "geometry/list.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"
#include "graphics/devicedata/GenNode.h"
#include "graphics/devicedata/PathCache.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/InfoBarLink.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/gdi/gdiplus/GdiplusTypes.h"
#include "render/OutputRendering.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr int kHintTooManyPoints = 7316;
constexpr int kHintTooManyLoops = 7317;
constexpr int kPartNodeThreshold = 5000;

// The loop point counts of the batch being filled: one array for the
// program, as the drawing runs on the user-interface thread only.
std::vector<int>& LoopCounts() {
  static std::vector<int> counts;
  return counts;
}

template <typename T>
std::vector<T>& Buffer() {
  static std::vector<T> buffer;
  return buffer;
}

// The points of one pass in the form the flush takes: GDI points, or the
// float points of the anti-aliased filler.
template <typename Point>
struct FillBatch {
  // The program's buffers of this point form, grown as needed and kept
  // between passes, so that a pass allocates nothing.
  std::vector<Point>& points = Buffer<Point>();
  std::vector<BYTE>& types = Buffer<BYTE>();
  int pointCount = 0;
  // The points the batch took, lines to a point already reached included:
  // the limits count these.
  int taken = 0;
  int loopCount = 0;
  int inLoop = 0;      // points of the loop being collected
  int loopStart = -1;  // index of its first point
  const GENNODE* startNode = nullptr;

  void Reset() {
    pointCount = 0;
    taken = 0;
    loopCount = 0;
    inLoop = 0;
    loopStart = -1;
  }
  void Append(const Point& p, BYTE type) {
    points[static_cast<std::size_t>(pointCount)] = p;
    types[static_cast<std::size_t>(pointCount)] = type;
    ++pointCount;
    ++taken;
    ++inLoop;
  }
  void EndLoop() {
    std::vector<int>& counts = LoopCounts();
    if (static_cast<int>(counts.size()) <= loopCount)
      counts.resize(static_cast<std::size_t>(loopCount) + 64);
    counts[static_cast<std::size_t>(loopCount++)] = inLoop;
    inLoop = 0;
  }
};

POINT MakePoint(const CGraphic& g, const GENNODE& node, POINT*) {
  return POINT{node.dx + g.DeviceRect.left, node.dy + g.DeviceRect.top};
}
Gdiplus::PointF MakePoint(const CGraphic& g, const GENNODE& node, Gdiplus::PointF*) {
  return Gdiplus::PointF(static_cast<float>(node.dx + g.DeviceRect.left),
                         static_cast<float>(node.dy + g.DeviceRect.top));
}

bool SamePoint(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
bool SamePoint(const Gdiplus::PointF& a, const Gdiplus::PointF& b) {
  return a.X == b.X && a.Y == b.Y;
}

// Whether the walk looks at the node: drawable nodes, colour nodes,
// colour changes and part markers; flattened Bezier points are not.
bool IsWalked(const GENNODE& node) {
  const DWORD f = node.flags;
  return f == 0 || f == VT_NEWPART || (f & VT_NEWCOLOR) || IsDrawableNode(node);
}

// The hint and the trace of a graphic too big to fill.
void ReportTooBig(bool tooManyPoints, int loop) {
  AppMessageBeep(MB_ICONEXCLAMATION);
  if (tooManyPoints)
    TraceMsg("\aPART::Draw Filled : loop %d makes it too big!", loop);
  else
    TraceMsg("\aPART::Draw Filled : too many loops! (%d)", loop);
  // A negative id shows the hint again even when it is the last one shown.
  if (CEditorLink* editor = CEditorLink::GetCurrent())
    editor->ShowHint(-(tooManyPoints ? kHintTooManyPoints : kHintTooManyLoops));
}

// One filled-drawing pass over the generated nodes, shared by the GDI and
// the anti-aliased forms. Flush(loops, renderNow) fills the first loops of
// the batch; StrokeOpen() strokes the open loop just ended; Colour(c)
// changes the brush. Answers false when the limits were exceeded.
template <typename Point, typename Flush, typename StrokeOpen, typename Colour>
bool WalkFill(CGraphic& g, FillBatch<Point>& batch, bool noFillNeon, bool hasColourVecs,
              bool hasOpenLoops, bool fillOpenLoops, bool& tooManyPoints, int& where, Flush flush,
              StrokeOpen strokeOpen, Colour colour) {
  const bool manyNodes = g.PLNodes->GetCount() > kPartNodeThreshold;
  batch.Reset();
  int loopIndex = 0;
  for (void* item = g.PLNodes->GetFirst(); item; item = g.PLNodes->GetNext(item)) {
    const auto& node = *static_cast<const GENNODE*>(item);
    if (!IsWalked(node)) continue;
    const DWORD f = node.flags;
    if (f != VT_NEWPART && (f & VT_START)) {
      batch.startNode = &node;
      batch.loopStart = batch.pointCount;
    }
    const bool colourChange = f == 0 || (f & VT_NEWCOLOR);
    if (batch.taken > kMaxFillPoints || batch.loopCount > kMaxFillLoops) {
      tooManyPoints = batch.taken > kMaxFillPoints;
      where = tooManyPoints ? loopIndex : batch.loopCount;
      return false;
    }
    if (f == VT_NEWPART) {
      if (batch.pointCount > 0 && manyNodes) {
        TraceMsg("NEW PART");
        flush(batch.loopCount + (batch.inLoop > 0 ? 1 : 0), hasColourVecs);
        batch.Reset();
      }
      continue;
    }
    const bool loopEnd = (f & VT_END) != 0 && !colourChange;
    if (!colourChange && !noFillNeon) {
      if (batch.pointCount >= static_cast<int>(batch.points.size())) {
        TraceMsg("\a\aFATAL ERROR (CGraphic::Draw Filled): i >= nSize");
        break;
      }
      const bool close = loopEnd && batch.startNode && node.pt == batch.startNode->pt;
      const BYTE type = NodeDrawType(f, close);
      const Point p = MakePoint(g, node, static_cast<Point*>(nullptr));
      // A line to the device point already reached adds nothing to the
      // fill: small graphics have many chords on one pixel.
      const bool repeat =
          type == PT_LINETO && batch.inLoop > 0 &&
          batch.types[static_cast<std::size_t>(batch.pointCount - 1)] != PT_BEZIERTO &&
          SamePoint(batch.points[static_cast<std::size_t>(batch.pointCount - 1)], p);
      if (repeat)
        ++batch.taken;
      else
        batch.Append(p, type);
      if (loopEnd) {
        batch.EndLoop();
        ++loopIndex;
      }
    }
    const bool openEnd = loopEnd && batch.startNode && !(node.pt == batch.startNode->pt);
    const bool polyEnd = loopEnd && (f & VT_NEWPOLY);
    if ((colourChange || openEnd || polyEnd) && batch.pointCount > 0) {
      const bool strokeInstead = openEnd && !fillOpenLoops;
      const int loops = batch.loopCount - (strokeInstead ? 1 : 0);
      if (colourChange) TraceMsg("COLOR CHANGE - flush");
      if (loops > 0) {
        TraceMsg("FLUSH");
        flush(loops, hasOpenLoops || hasColourVecs || openEnd);
        if (!strokeInstead) batch.Reset();
      }
      if (strokeInstead) {
        strokeOpen(batch.loopStart, batch.pointCount - batch.loopStart);
        batch.Reset();
      }
    }
    if (f & VT_NEWCOLOR) {
      // The colour change starts the next batch as its first point.
      batch.Reset();
      batch.Append(MakePoint(g, node, static_cast<Point*>(nullptr)), PT_MOVETO);
    }
    if (colourChange) colour(f == 0 ? static_cast<COLORREF>(node.dx) : node.color);
  }
  // The last loop may have brought the batch over a limit.
  if (batch.taken > kMaxFillPoints || batch.loopCount > kMaxFillLoops) {
    tooManyPoints = batch.taken > kMaxFillPoints;
    where = tooManyPoints ? loopIndex : batch.loopCount;
    return false;
  }
  TraceMsg("FINAL FLUSH");
  if (batch.pointCount > 0) flush(batch.loopCount + (batch.inLoop > 0 ? 1 : 0), hasColourVecs);
  return true;
}

// Closes the loop being collected so that a flush of all loops includes it
// (a loop that no VT_END node closes is drawn all the same).
template <typename Point>
void IncludeOpenTail(FillBatch<Point>& batch, int loops) {
  if (loops > batch.loopCount && batch.inLoop > 0) batch.EndLoop();
}

}  // namespace

int CGraphic::DrawFilled(HDC dc) {
  CFunctionTimer timer("CGraphic::DrawFilled", nullptr);
  if (Globals.StandardPlusMode != 0 && !g_bPrinting && !IsRenderingForOutput())
    return DrawFilledAA(dc);
  // A text note has no drawing of its own yet: nothing to fill.
  if (TextNote) return 1;
  if (ClipsWithinGroup(this)) {
    TraceMsg("Draw Filled: Not drawing clip path (%s)", GetNameSafe(this));
    return 1;
  }
  const int saved = SaveDC(dc);
  CGraphics clipPaths;
  const bool clipped = SetClippingPath(dc, &clipPaths);
  const int rop = SetROP2(
      dc, (Flags2 & PF2_FORCEXORDRAW) && !(Flags2 & PF2_NOXORDRAW) ? R2_NOTXORPEN : R2_COPYPEN);
  const bool noFillNeon = IsNeonGraphic(this) && !(Flags3 & PF3_LED) && !NeedsTransparency(0);
  const bool hasColourVecs = HasColorVecs();
  const bool hasOpenLoops = Vecs && Vecs->HasOpenLoops();
  const bool usePath = !(Flags2 & PF2_DONTUSEPATHS) && !hasColourVecs && !hasOpenLoops;
  const bool fillOpenLoops = Globals.FillOpenLoops != 0;
  HBRUSH brush = nullptr;
  HGDIOBJ oldBrush = nullptr;
  COLORREF lastColour = 0xFFFFFFFF;
  int result = 1;
  if (usePath) BeginPath(dc);

  if (PLNodes) {
    FillBatch<POINT> batch;
    for (;;) {
      ResetCapturedPolygons();
      // The device PolyDraw cache of an unstroked one-colour graphic on
      // the screen is drawn as it stands, when it keeps within the limits.
      if (!IsStroked() && !hasOpenLoops && !IsRenderingForOutput() && !g_bPrinting && PathCache &&
          !PathCache->DevPoints.empty() &&
          PathCache->DevPoints.size() <= static_cast<std::size_t>(kMaxFillPoints) &&
          PathCache->DevLoopStarts.size() <= static_cast<std::size_t>(kMaxFillLoops) &&
          !hasColourVecs && usePath) {
        // Moved to the window into the batch's kept buffer, which allocates
        // nothing once it has grown.
        const std::size_t count = PathCache->DevPoints.size();
        if (batch.points.size() < count) batch.points.resize(count);
        for (std::size_t i = 0; i < count; ++i)
          batch.points[i] = POINT{PathCache->DevPoints[i].x + DeviceRect.left,
                                  PathCache->DevPoints[i].y + DeviceRect.top};
        SetPolyFillMode(dc, (Type2 & EO2_WINDINGFILL) ? WINDING : GetGlobalPolyFillMode());
        PolyDraw(dc, batch.points.data(), PathCache->DevTypes.data(), static_cast<int>(count));
        break;
      }
      const std::size_t size = static_cast<std::size_t>(PLNodes->GetCount()) + 1;
      if (batch.points.size() < size) batch.points.resize(size);
      if (batch.types.size() < size) batch.types.resize(size);
      auto flush = [&](int loops, bool renderNow) {
        IncludeOpenTail(batch, loops);
        DrawColorLoopData(dc, batch.points.data(), batch.types.data(), LoopCounts().data(), loops,
                          renderNow);
      };
      auto strokeOpen = [&](int first, int count) {
        if (usePath) EndPath(dc);
        HPEN pen;
        if (ShowsStrokes()) {
          pen = CreateStrokePen(this, IsNeonGraphic(this) && !(Flags3 & PF3_LED) ? 5 : -1, true);
        } else {
          const COLORREF c = HasFillColor() ? GetFillScreenColor(false) : 0;
          pen = CreatePen(PS_SOLID, 1, c);
        }
        HGDIOBJ old = SelectObject(dc, pen);
        PolyDraw(dc, batch.points.data() + first, batch.types.data() + first, count);
        SelectObject(dc, old);
        DeleteObject(pen);
        if (usePath) BeginPath(dc);
      };
      auto colour = [&](COLORREF c) {
        if (c == lastColour) return;
        lastColour = c;
        HBRUSH next = CreateSolidBrush(c & 0x00FFFFFF);
        HGDIOBJ previous = SelectObject(dc, next);
        if (brush) {
          DeleteObject(brush);
        } else {
          oldBrush = previous;
        }
        brush = next;
      };
      bool tooManyPoints = false;
      int where = 0;
      if (WalkFill(*this, batch, noFillNeon, hasColourVecs, hasOpenLoops, fillOpenLoops,
                   tooManyPoints, where, flush, strokeOpen, colour))
        break;
      if (DeresChords()) {
        TraceMsg("Drawing again...");
        // What the path holds of the failed pass is drawn again.
        if (usePath) {
          AbortPath(dc);
          BeginPath(dc);
        }
        continue;
      }
      ReportTooBig(tooManyPoints, where);
      if (usePath) RenderPath(dc);
      if (brush) {
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
        brush = nullptr;
      }
      SetROP2(dc, rop);
      RestoreDC(dc, saved);
      DrawOutlinedEx(dc, 0, 1);
      return 0;
    }
  }
  if (brush) {
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
  }
  if (usePath) RenderPath(dc);
  SetROP2(dc, rop);
  if (clipped && !(Flags6 & PF6_RASTERIZE_GRAD)) StrokeGraphics(dc, clipPaths);
  RestoreDC(dc, saved);
  return result;
}

int CGraphic::DrawFilledAA(HDC dc) {
  CFunctionTimer timer("CGraphic::DrawFilledAA", nullptr);
  if (TextNote) return 1;
  if (ClipsWithinGroup(this)) {
    TraceMsg("Draw Filled: Not drawing clip path (%s)", GetNameSafe(this));
    return 1;
  }
  const int saved = SaveDC(dc);
  CGraphics clipPaths;
  const bool clipped = SetClippingPath(dc, &clipPaths);
  std::unique_ptr<Gdiplus::Pen> pen;
  if (ShowsStrokes()) pen.reset(CreateStrokePenGdiPlus(-1));
  const bool noFillNeon = IsNeonGraphic(this) && !(Flags3 & PF3_LED) && !NeedsTransparency(0);
  const bool hasColourVecs = HasColorVecs();
  const bool hasOpenLoops = Vecs && Vecs->HasOpenLoops();
  const bool fillOpenLoops = Globals.FillOpenLoops != 0;
  int result = 1;
  if (PLNodes) {
    FillBatch<Gdiplus::PointF> batch;
    CColor6 fill = ShowsFill() ? GetFillColor() : CColor6();
    for (;;) {
      ResetCapturedPolygons();
      const std::size_t size = static_cast<std::size_t>(PLNodes->GetCount()) + 1;
      if (batch.points.size() < size) batch.points.resize(size);
      if (batch.types.size() < size) batch.types.resize(size);
      auto flush = [&](int loops, bool) {
        IncludeOpenTail(batch, loops);
        FillLoopsAA(dc, batch.points.data(), batch.types.data(), LoopCounts().data(), loops,
                    pen.get(), fill);
      };
      // Open loops are filled or left with the batch; the filler strokes
      // them with the rest.
      auto strokeOpen = [&](int, int) {};
      auto colour = [&](COLORREF c) { fill.InitFromCOLORREF(c & 0x00FFFFFF); };
      bool tooManyPoints = false;
      int where = 0;
      if (WalkFill(*this, batch, noFillNeon, hasColourVecs, hasOpenLoops, fillOpenLoops,
                   tooManyPoints, where, flush, strokeOpen, colour))
        break;
      if (DeresChords()) {
        TraceMsg("Drawing again...");
        continue;
      }
      ReportTooBig(tooManyPoints, where);
      RestoreDC(dc, saved);
      DrawOutlined(dc, 0);
      return 0;
    }
  }
  if (clipped && !(Flags6 & PF6_RASTERIZE_GRAD)) StrokeGraphics(dc, clipPaths);
  RestoreDC(dc, saved);
  return result;
}

bool CGraphic::DeresChords() {
  CFunctionTimer timer("CGraphic::DeresChords", nullptr);
  if (!PLNodes) return false;
  // The device path is rebuilt only when the thinning gets the nodes below
  // the target; until then hit tests see the path of the nodes as they were.
  SettleHitTestPath();
  CProgressSink& progress = ProgramProgress();
  progress.BeginBusy();
  std::string dots;
  bool done = false;
  while (PLNodes->GetCount() >= kDeresTargetNodes) {
    dots += ".";
    ShowDiagnosticInfoLine(("Preparing image to color display" + dots).c_str());
    bool drop = true;  // the first inner chord of a run goes, the next stays
    const long removed = PLNodes->RemoveWhere([&drop](const GENNODE& node) {
      // The inner chord points of an arc are thinned; the arc's ends and
      // every other node stay and start the next run afresh.
      if ((node.flags & VT_ARC_MID) && !(node.flags & VT_END)) {
        const bool dropped = drop;
        drop = !drop;
        return dropped;
      }
      drop = true;
      return false;
    });
    TraceMsg("Deres: removed %ld Chords", removed);
    progress.AnimateBusy();
    if (removed == 0) break;
  }
  done = PLNodes->GetCount() < kDeresTargetNodes;
  progress.EndBusy();
  if (done) RebuildDevicePathCache();
  return done;
}
