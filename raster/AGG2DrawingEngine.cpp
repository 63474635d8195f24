/*
 * Draws, refreshes and measures graphics, choosing for each between the shared CAGGEngine2 and
 * plain GDI drawing. Both drawing engine objects made here go through TheAGGEngine2(), so its
 * target, clip stack and clip state are shared. BeginScreenPaint needs its EndScreenPaint and
 * PushClip its PopClip. Bounds and hit queries first bring a graphic's node array up to date and
 * then read it. While the current tool works on nodes, the GDI device nodes are kept up as well.
 */
#include "raster/AGG2DrawingEngine.h"

#include <cmath>
#include <memory>

#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLogging.h"
#include "geometry/device/RealWnd.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/EditorWindows.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/WindowPosition.h"
#include "raster/AGGEngine2.h"
#include "raster/FillDispatch.h"
#include "raster/PlacementParams.h"
#include "raster/paths/GPath.h"
#include "render/DrawFlags.h"
#include "services/settings/GlobalSettings.h"
#include "render/OutputRendering.h"
#include "render/RenderSurface.h"
#include "render/TrueTypeStatistics.h"
#include "render/partdraw.h"

namespace {

// All three arrays run left, top, right, bottom, for the engine calls that take plain arrays.
void ToArrays(const FRECT& world, const RECT& device, const RECT& clip, float w[4], int d[4],
              int c[4]) {
  w[0] = world.left;
  w[1] = world.top;
  w[2] = world.right;
  w[3] = world.bottom;
  d[0] = device.left;
  d[1] = device.top;
  d[2] = device.right;
  d[3] = device.bottom;
  c[0] = clip.left;
  c[1] = clip.top;
  c[2] = clip.right;
  c[3] = clip.bottom;
}

// The top bit of a graphic's Flags7: its cached real-world bounds hold its
// true bounds.
constexpr DWORD kPF7CachedBoundsValid = 0x80000000;

// Quick mode: only the bounds move.
bool IsQuickMode(DWORD flags) { return (flags & DE_RUBBER) && (flags & 0x800); }

}  // namespace

CAGGEngine2& CAGG2DrawingEngine::Engine() { return TheAGGEngine2(); }

CAGG2DrawingEngine& TheFirstAGG2DrawingEngine() {
  static CAGG2DrawingEngine engine;
  return engine;
}

CAGG2DrawingEngine& TheSecondAGG2DrawingEngine() {
  static CAGG2DrawingEngine engine;
  return engine;
}

bool CAGG2DrawingEngine::IsEditingNodes() {
  const CEditorLink* editor = CEditorLink::GetCurrent();
  return editor && editor->ToolNeedsDeviceNodes();
}

void CAGG2DrawingEngine::RegenGraphic(CGraphic* graphic, float arcStep) {
  if (!graphic) return;
  PlacementParams placement;
  MakePlacementParams(placement, *graphic);
  Engine().FullOVRegen(graphic, placement);
  // The cached bounds were taken from the old nodes, so they are dropped once the new ones are
  // built.
  graphic->InvalidateCachedRWBounds();
  // The node tools draw their handles from the GDI device nodes; the node
  // array just built stays.
  if (IsEditingNodes()) graphic->Regenerate_A(arcStep, 0, 0, false);
}

void CAGG2DrawingEngine::RecalcDeviceData(CGraphic* graphic) {
  if (!graphic) return;
  // Only drops the cached bounds and leaves the nodes alone; the next query works them out again.
  graphic->InvalidateCachedRWBounds();
  ClearNodeArrayBounds(graphic->Nodes);
  if (IsEditingNodes()) graphic->RecalcDeviceData();
}

void CAGG2DrawingEngine::UpdateGeometryNodes(CGraphic* graphic) {
  if (graphic) Engine().UpdateGeometryNodes(*graphic);
}

int CAGG2DrawingEngine::PartialRegen(CGraphic* graphic, DWORD flags) {
  if (!graphic) return 1;
  Engine().PartialRegen(graphic, flags);
  if (IsEditingNodes()) graphic->Regenerate_A(0, 0, 0, false);
  return 1;
}

void CAGG2DrawingEngine::DrawToClipScratch(CGraphic* graphic, DWORD flags) {
  if (!graphic || !graphic->Nodes || IsQuickMode(flags)) return;
  CNodeArray& nodes = *ScreenDrawNodes(*graphic);
  // The view, device rectangle and force setting come from the node array itself, so nothing is
  // drawn until a target has been stored there.
  if (!nodes.TargetSet) return;
  nodes.DrawToClipScratchImpl(nodes.TargetView, nodes.TargetDeviceRect, nodes.TargetForce);
}

bool CAGG2DrawingEngine::IsDrawnByGDI(CGraphic& graphic) {
  // Only a graphic forced to the standard mode; bitmap graphics and image
  // fills have their own rows in the fill dispatch.
  return (graphic.Flags5 & PF5_FORCE_STD_MODE) != 0;
}

int CAGG2DrawingEngine::DrawGraphic(CGraphic* graphic, HDC dc, const DRAWREQUEST& request,
                                    DWORD flags) {
  // When BeginDraw refuses, EndDraw is not called. After it succeeds, both the GDI and the engine
  // way run through EndDraw.
  if (!BeginDraw(graphic)) return 0;
  int result = 0;
  if (IsDrawnByGDI(*graphic)) {
    result = graphic->DrawGDI(dc, request, flags);
  } else {
    if (Globals.GPath) PreparePath(*graphic, flags);
    result = Engine().DrawGraphic(graphic, flags, dc);
  }
  EndDraw(graphic, dc, flags);
  return result;
}

void CAGG2DrawingEngine::PreparePath(CGraphic& graphic, DWORD flags) {
  // A graphic without vectors has no path; the engine draws nothing for it.
  if (!graphic.Vecs) return;
  GPath path;
  path.BuildFromVectors(*graphic.Vecs);
  path.CalcChordBounds();
  path.SetGraphicTransform(graphic);
  // The new path gets the device transform of the path prepared before it, and only after
  // SetDeviceTransform has run is that reference replaced. Swapping these steps would give the
  // path its own transform as reference. Without a drawing window the reference and pathChanged_
  // stay as they were.
  path.referenceTransform = pathReference_;
  if (const CRealWnd* window = GetDrawingWindow(graphic)) {
    GPathSurface surface;
    surface.world = window->GetWorld();
    const RECT device = window->GetDeviceRect();
    surface.orgX = device.left;
    surface.orgY = device.top;
    surface.width = device.right - device.left;
    surface.height = device.bottom - device.top;
    surface.realScaleX = window->GetXScale();
    surface.realScaleY = window->GetYScale();
    pathChanged_ = path.SetDeviceTransform(surface);
    pathReference_ = path.deviceTransform;
  }
  // With the path the paint makes no regeneration before it draws, nor
  // does the engine's drawing: the node array follows the vectors here.
  Engine().RegenForDraw(&graphic, flags);
}

void CAGG2DrawingEngine::BeginScreenPaint(CRenderSurface* target) {
  CAGGEngine2& engine = Engine();
  // The engine holds a plain pointer, so the surface must live until EndScreenPaint clears it. The
  // counters start again from 0 and so count for one paint.
  engine.target = target;
  engine.fullRegenCount = 0;
  engine.partialRegenCount = 0;
  engine.screenRegenCount = 0;
  engine.clipMembersDrawn = 0;
  engine.clipMaskDraws = 0;
  engine.clipRequests = 0;
  engine.clipRebuilds = 0;
  engine.clipEmpty = 0;
}

void CAGG2DrawingEngine::EndScreenPaint() { Engine().target = nullptr; }

int CAGG2DrawingEngine::DrawWireframeGraphic(CGraphic* graphic, HDC, DWORD flags) {
  LogHistoryText("CAGG2DrawingEngine::DrawWireframeGraphic()");
  if (!graphic) return 0;
  // Flags of 0 are replaced with 0x100; other values go through unchanged.
  return Engine().DrawWireframe(graphic, flags ? flags : 0x100, false, 0);
}

int CAGG2DrawingEngine::RefreshGraphic(CGraphic* graphic, DWORD flags) {
  if (!graphic) return 0;
  if (IsDrawnByGDI(*graphic)) return graphic->RefreshA(flags);
  // When the statistics are drawn they take the graphic's place and count as a successful refresh.
  if (DrawTrueTypeStatistics(*graphic, nullptr)) return 1;
  // On the screen, outside a paint, the graphic is drawn into the current
  // surface through its window's mapping, clipped to the update rectangle.
  const CRealWnd* window = IsDrawingToScreen() ? GetDrawingWindow(*graphic) : nullptr;
  CRenderSurface* surface = GetCurrentRenderSurface();
  // A clip depth above 0 means that a caller has already set up clip and target, and both are then
  // used as they are.
  const bool ownClip = window && surface && Engine().GetClipDepth() == 0;
  CRenderSurface* previous = Engine().target;
  if (ownClip) {
    RECT clip = window->GetClientRect();
    // An empty update rectangle means no limit, and the whole client area is the clip. Otherwise a
    // client area of 800 by 600 and an update rectangle {700, 500, 900, 700} give {700, 500, 800,
    // 600}.
    if (!IsRectEmpty(&m_UpdateRect)) IntersectRect(&clip, &clip, &m_UpdateRect);
    PushClip(window->GetWorld(), window->GetDeviceRect(), clip, 0);
    Engine().target = surface;
  }
  int result = 1;
  // When the engine cannot regenerate the graphic, the graphic refreshes itself. Otherwise its
  // clip scratch is drawn before the graphic.
  if (!Engine().PartialRegen(graphic, flags)) {
    result = graphic->RefreshA(flags);
  } else {
    if (CNodeArray* nodes = ScreenDrawNodes(*graphic)) nodes->DrawToClipScratch(flags);
    Engine().RedrawGraphic(graphic, flags, window ? window->GetDeviceContext() : nullptr);
  }
  // Undoes the setup above. Code added in between must not return early, or the clip would stay on
  // the stack and the target would remain this surface.
  if (ownClip) {
    PopClip();
    Engine().target = previous;
  }
  return result;
}

FRECT& CAGG2DrawingEngine::CalcTrueDistortedRWBounds(FRECT& out, CGraphic* graphic) {
  CFunctionTimer timer("CAGG2DrawingEngine::CalcTrueDistortedRWBounds", nullptr);
  if (!graphic) return out = FRECT();
  if (!graphic->Nodes) return out = graphic->CalcTrueDistortedRWBounds();
  Engine().UpdateGeometryNodes(*graphic);
  // Still empty after the update means that the nodes were never built, or were dropped, so they
  // are built in full before being measured.
  if (graphic->Nodes->Nodes.empty()) {
    PlacementParams placement;
    MakePlacementParams(placement, *graphic);
    Engine().FullOVRegen(graphic, placement);
  }
  const FRECT& cached = graphic->CachedRWBounds;
  // The cache counts only with its bit set and with both sides non-zero. A level line has height
  // 0, so its bounds are worked out from the nodes on each call. The result is not stored in the
  // cache here.
  if ((graphic->Flags7 & kPF7CachedBoundsValid) && cached.Width() != 0 && cached.Height() != 0)
    return out = cached;
  out = graphic->Nodes->CalcBounds();
  return out;
}

bool CAGG2DrawingEngine::FindNearestPathPoint(CGraphic* graphic, float x, float y, double tolerance,
                                              double* distance, PATHHIT* hit, FPOINT* point) {
  // The update comes before the test for empty nodes, as it may fill them. Without usable nodes,
  // or without a graphic, the base class does the search.
  if (graphic && graphic->Nodes) Engine().UpdateGeometryNodes(*graphic);
  if (!graphic || !graphic->Nodes || graphic->Nodes->Nodes.empty())
    return CDrawingEngine::FindNearestPathPoint(graphic, x, y, tolerance, distance, hit, point);
  // Nodes that end a segment: lines, chords of arcs and curves.
  constexpr DWORD kSegmentEnd = NODE_START | NODE_LINE | VT_BEZIER;
  // Also what the caller gets in distance when no segment is near enough.
  double best = 10000000.0;
  bool found = false;
  PATHHIT bestHit;
  FPOINT bestPoint(0, 0);
  const NODE* previous = nullptr;
  for (const NODE& node : graphic->Nodes->Nodes) {
    // A start node begins a new figure, so no segment is measured across the gap from the figure
    // before.
    if (node.flags & NODE_START) {
      previous = &node;
      continue;
    }
    // Other nodes are passed over without becoming previous, so the next segment still begins at
    // the last accepted node.
    if (!(node.flags & kSegmentEnd)) continue;
    double fx = 0, fy = 0, angle = 0;
    if (previous &&
        ProjectOntoSegment(previous->x, previous->y, node.x, node.y, x, y, fx, fy, angle)) {
      const double d = std::hypot(fx - x, fy - y);
      // Both tests are strict: with a tolerance of 5 a distance of exactly 5 is no hit, and of two
      // segments equally near the first one stays.
      if (d < best && d < tolerance) {
        best = d;
        found = true;
        bestPoint = FPOINT(static_cast<float>(fx), static_cast<float>(fy));
        bestHit = PATHHIT{};
        // The segment's ends are converted to the graphic's local coordinates, while bestPoint
        // stays in those of x and y.
        bestHit.start = graphic->LayoutToLocal(
            FPOINT(static_cast<float>(previous->x), static_cast<float>(previous->y)));
        bestHit.end =
            graphic->LayoutToLocal(FPOINT(static_cast<float>(node.x), static_cast<float>(node.y)));
        bestHit.angle = angle;
        // The nearest chord is known only by its nodes, so no element index is given.
        bestHit.element = -1;
        bestHit.nextElement = -1;
      }
    }
    previous = &node;
  }
  if (found) {
    if (hit) *hit = bestHit;
    if (point) *point = bestPoint;
  }
  if (distance) *distance = best;
  return found;
}

void CAGG2DrawingEngine::BeginRender(const FRECT& world, const RECT& device, const RECT& band,
                                     CRenderSurface* target, BYTE flag, int marginRows) {
  float w[4];
  int d[4], c[4];
  ToArrays(world, device, band, w, d, c);
  Engine().BeginRender(w, d, c, target, flag, marginRows);
}

void CAGG2DrawingEngine::PushClip(const FRECT& world, const RECT& device, const RECT& clip,
                                  int bandRowOffset) {
  float w[4];
  int d[4], c[4];
  ToArrays(world, device, clip, w, d, c);
  Engine().PushClip(w, d, c, bandRowOffset);
}

void CAGG2DrawingEngine::PopClip() { Engine().PopClip(); }

double CAGG2DrawingEngine::EstimateMemoryMB(const RECT& device) {
  return CAGGEngine2::EstimateMemoryMB(device);
}

void CAGG2DrawingEngine::SetUpdateRect(const RECT& rect) {
  EngineClipState& state = Engine().state;
  // On the screen the rectangle is cut to the main editor window's client area: {-10, 0, 500, 400}
  // in a client area of 800 by 600 becomes {0, 0, 500, 400}. If that area cannot be had, the
  // rectangle is used as given. When not drawing to the screen the argument is ignored, and
  // m_UpdateRect takes over the clip the engine already has.
  if (IsDrawingToScreen()) {
    RECT clipped = rect;
    HWND* main = MainEditorWindowSlot();
    RECT client{0, 0, 0, 0};
    if (main && *main && GetClientRect(*main, &client)) IntersectRect(&clipped, &rect, &client);
    state.clip[0] = clipped.left;
    state.clip[1] = clipped.top;
    state.clip[2] = clipped.right;
    state.clip[3] = clipped.bottom;
  }
  m_UpdateRect = RECT{state.clip[0], state.clip[1], state.clip[2], state.clip[3]};
}

bool CAGG2DrawingEngine::IsPtOnEdge(CGraphic* graphic, int x, int y, int tolerance, double* value,
                                    int) {
  if (!graphic || !graphic->Nodes) return false;
  Engine().UpdateGeometryNodes(*graphic);
  const EngineClipState& s = Engine().state;
  // Without a scale no device point can be turned into a world point, so there is no hit.
  if (s.xInvScale == 0 || s.yInvScale == 0) return false;
  // Device y grows downwards and world y upwards, so y is counted from the bottom of the device
  // area. With origin 0, a height of 100, a yInvScale of 0.5 and world[3] at 0, device row 100
  // gives 0 and row 0 gives 50.
  const FPOINT p(static_cast<float>((x - s.origin[0]) * s.xInvScale + s.world[0]),
                 static_cast<float>(s.world[3] + (s.size[1] - (y - s.origin[1])) * s.yInvScale));
  // The tolerance is in device pixels and the x scale turns it into world units for both
  // directions: 4 pixels at 0.5 reach 2 units.
  const float reach = static_cast<float>(tolerance * s.xInvScale);
  if (!graphic->Nodes->HitTestEdge(p, reach, value)) return false;
  TraceMsg("\nIsPtOnEdge(%f %f) returned true for '%s'\n", static_cast<double>(p.x),
           static_cast<double>(p.y), CBaseGraphic::GetNameSafe(graphic));
  return true;
}

void CAGG2DrawingEngine::EndRender() { Engine().EndRender(); }
