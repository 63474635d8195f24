// Regeneration of a graphic's device data: the vector list turned into the
// generated list of device nodes, the device points moved after a view
// change, the device path cache that mirrors the drawable nodes, the true
// bounds measured on the nodes and the path length.
#include <cmath>
#include <memory>

#include "bitmaps/blends/Blender.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "geometry/GeometrySettings.h"
#include "geometry/curves/arcpoly.h"
#include "geometry/curves/bez.h"
#include "geometry/device/RealWnd.h"
#include "geometry/list.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/CutVectors.h"
#include "graphics/devicedata/GenNode.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/devicedata/PathCache.h"
#include "graphics/host/GraphicHost.h"
#include "platform/windows/WindowPaint.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "render/device/DeviceNodePlacer.h"
#include "render/partdraw.h"

namespace {

// `Type`: a draw is pending.
constexpr DWORD kEODrawPending = 0x8;
// The samples a Bezier is measured by, and the chord step of arcs.
constexpr int kBezierLengthSamples = 64;
constexpr double kLengthArcStep = 0.017453292;
// What the chord points of an arc keep of the arc element's flags.
constexpr DWORD kChordDropped = VT_ARC | VT_END | VT_NEWPOLY | VT_SHARP_TURN;

PARTDRAWCOUNTERS g_counters;

// The generated-list builder of one regeneration. Without a path cache
// (null) it caches no device path.
class CNodeBuilder {
 public:
  CNodeBuilder(CGraphic& graphic, const CRealWnd* window, PATHCACHE* cache)
      : g_(graphic), window_(window), cache_(cache), placer_(graphic, window) {}

  // A node of the element's point with the flags, placed on the device.
  GENNODE& Add(DWORD flags, const FPOINT& pt) {
    GENNODE node;
    node.flags = flags;
    node.pt = pt;
    Place(node);
    return *g_.PLNodes->AddTail(&node);
  }
  void Place(GENNODE& node) const { placer_.Place(node); }
  GENNODE* Last() { return g_.PLNodes->GetLast(); }
  void CloseOpenArc() {
    GENNODE* last = Last();
    if (last && (last->flags & VT_ARC_MID)) last->flags = (last->flags & ~VT_ARC_MID) | VT_ARC_END;
  }
  void Cache(const GENNODE& node, bool close) {
    if (!cache_) return;
    cache_->AddDevicePoint(POINT{node.dx, node.dy}, NodeDrawType(node.flags, close));
  }

  CGraphic& g_;
  const CRealWnd* window_;
  PATHCACHE* cache_;
  CDeviceNodePlacer placer_;
};

// The device path cache made again from the generated nodes (both there):
// the PolyDraw points of the drawable nodes, each node first handed to
// before(node), in one walk; the hit tests' copy is made from the nodes at
// the first hit test.
template <class Before>
void RebuildDevicePath(CGraphic& g, Before before) {
  PATHCACHE& cache = *g.PathCache;
  CGenNodeList& nodes = *g.PLNodes;
  cache.ResetDevicePoints(static_cast<std::size_t>(nodes.GetCount()));
  const GENNODE* start = nullptr;
  for (GENNODE* node = nodes.GetFirst(); node; node = nodes.GetNext(node)) {
    before(*node);
    if (!IsDrawableNode(*node)) continue;
    if (node->flags & VT_START) start = node;
    const bool close = (node->flags & VT_END) && start && node->pt == start->pt;
    cache.AddDevicePoint(POINT{node->dx, node->dy}, NodeDrawType(node->flags, close));
  }
  cache.DeviceFromNodes = 1;
  cache.DevOrigin = POINT{g.DeviceRect.left, g.DeviceRect.top};
}

// The arc cut at the step into a chord buffer kept for the thread: making
// an ARCPOLY clears all its points, tens of kilobytes, for every arc.
ARCPOLY& ChordsAtStep(const ARC& arc, float step) {
  thread_local std::unique_ptr<ARCPOLY> buffer;
  if (!buffer)
    buffer = std::make_unique<ARCPOLY>(arc, step, false);
  else
    buffer->Create(arc, step, false);
  return *buffer;
}

void AddArcChords(CNodeBuilder& b, const VEC& element, const FPOINT& from, float step,
                  float chordLength) {
  ARC arc;
  arc.InitFromPoints(from, element.end, element.GetCentre(), element.GetSweep());
  ARCPOLY& poly = ChordsAtStep(arc, step);
  if (chordLength != 0) {
    poly.CreateFromChordLength(arc, chordLength);
  } else if (IsOptimizedRendering() && step == 0 && b.window_) {
    const float radius = static_cast<float>(arc.radius) * b.g_.scale * b.window_->GetXScale();
    poly.CreateForDevice(arc, step, static_cast<float>(arc.sweep), radius);
  }
  if (GENNODE* last = b.Last()) last->flags = (last->flags & ~VT_ARC_MID) | VT_ARC_START;
  const DWORD chordFlags = (element.flags & ~kChordDropped) | VT_LINE | VT_ARC_MID;
  for (int i = 0; i < poly.count; ++i) {
    const bool lastChord = i == poly.count - 1;
    GENNODE& node = b.Add(chordFlags, poly.points[i]);
    if (lastChord) {
      // The arc ends exactly where its element does.
      node.pt = element.end;
      b.Place(node);
      node.flags =
          (node.flags & ~VT_ARC_MID) | VT_ARC_END | VT_ARC | VT_LINE | (element.flags & VT_END);
    }
    b.Cache(node, lastChord && (element.flags & VT_END));
  }
}

void AddBezier(CNodeBuilder& b, const VEC& element, const FPOINT& from, int bezierMode) {
  GENNODE* last = b.Last();
  b.g_.AddBezierNodes(from, element, &last, bezierMode);
  // The three true-curve nodes go into the device path cache.
  if (!b.cache_) {
    if (last) last->flags |= VT_ARC | VT_LINE | (element.flags & VT_END);
    return;
  }
  GENNODE* trueNodes[3];
  int found = 0;
  for (GENNODE* node = b.g_.PLNodes->GetLast(); node; node = b.g_.PLNodes->GetPrev(node)) {
    if (!(node->flags & VT_LINE)) trueNodes[found++] = node;
    if (found == 3) break;
  }
  for (int i = found - 1; i >= 0; --i) b.Cache(*trueNodes[i], (trueNodes[i]->flags & VT_END) != 0);
  // The last flattened point also ends the curve's chord run and its loop.
  if (last) last->flags |= VT_ARC | VT_LINE | (element.flags & VT_END);
}

}  // namespace

PARTDRAWCOUNTERS& GetPartDrawCounters() { return g_counters; }

double GetDeviceCurveScale(const CGraphic& graphic) {
  const CRealWnd* window = GetDrawingWindow(graphic);
  return window ? graphic.scale * window->GetXScale() : 0.0;
}

bool CurvesCutForAnotherScale(const CGraphic& graphic) {
  return IsOptimizedRendering() && graphic.PLNodesCurveScale != GetDeviceCurveScale(graphic);
}

void CGraphic::Regenerate(float step, bool regenParaText, bool updateEffects) {
  CFunctionTimer timer("CGraphic::Regenerate", nullptr);
  // A paragraph text keeps its letters in the vectors until its own
  // regeneration exists; nothing to rebuild for it here.
  (void)regenParaText;
  if (CDrawingEngine* engine = GetDrawingEngine())
    engine->RegenGraphic(this, step);
  else
    Regenerate_A(step, 0, 0, true);
  if (updateEffects && DependantLinks.Any()) UpdateDynamicEffectGraphics();
}

namespace {

// The regeneration of Regenerate_A. With a draw's rectangle whose top-left
// corner is not the rotated bounds' one, the nodes are placed on the draw's
// rectangle, no device path is cached while they are made and the path
// cache is rebuilt from them at the end, as the move of the nodes onto that
// rectangle after a regeneration did; true then.
bool RegenerateNodes(CGraphic& g, float step, float chordLength, int bezierMode,
                     bool resetRasterNodes, const RECT* drawRect) {
  CFunctionTimer timer("CGraphic::Regenerate_A", nullptr);
  ++g_counters.regenerations;
  g.InvalidateCachedRWBounds();
  if (g.Flags3 & PF3_LOWRESARCS) step = kLowResArcStep;
  const CRealWnd* window = GetDrawingWindow(g);
  g.DeviceRect = window ? window->RealToWindowRect(g.GetRotatedBounds()) : RECT{0, 0, 0, 0};
  const bool onDrawRect = drawRect && window && (drawRect->left != g.DeviceRect.left ||
                                                 drawRect->top != g.DeviceRect.top);
  // A colour node's device y stays where the rotated bounds put it: the
  // move onto the draw's rectangle leaves colour nodes alone.
  const std::int64_t colourShift =
      onDrawRect ? static_cast<std::int64_t>(drawRect->top) - g.DeviceRect.top : 0;
  if (onDrawRect) g.DeviceRect = *drawRect;
  // The device scale the curves are cut for; 0 when the counts do not
  // follow it, so that switching the setting on cuts them again.
  g.PLNodesCurveScale = IsOptimizedRendering() ? GetDeviceCurveScale(g) : 0;
  if (resetRasterNodes && g.Nodes) {
    g.Nodes->Reset(true);
    g.Nodes->Bounds = FRECT();
  }
  if (!g.PLNodes) return onDrawRect;
  if (!g.Vecs) {
    // Off the draw's rectangle the device path stays as it is: its hit
    // tests' copy is made from the nodes before they go.
    if (!onDrawRect) g.SettleHitTestPath();
    g.PLNodes->RemoveAll();
    if (onDrawRect) g.RebuildDevicePathCache();
    return onDrawRect;
  }
  PATHCACHE* kept = g.PathCache.Get();
  PATHCACHE* cache = onDrawRect ? nullptr : kept;
  CNodeBuilder b(g, window, cache);
  PATHCACHE::NodeCut settings;
  settings.Step = step;
  settings.ChordLength = chordLength;
  settings.BezierMode = bezierMode;
  settings.CurveScale = g.PLNodesCurveScale;
  settings.AngleSpan = GetChordAngleSpan();
  settings.MaxChords = GetBezMaxChords();
  settings.Tangency = GetTangencyRadians();
  // The same elements cut with the same settings give the same nodes: those
  // of the last cut are placed again. Only when no device path is gathered
  // while the nodes are made, which a rebuild from them then gives. The
  // kept elements have their loop directions worked out, which working them
  // out again with the same tangency leaves as they are.
  if (!cache && window && kept && kept->Cut.Nodes == g.PLNodes->GetCount() &&
      kept->Cut.SameSettings(settings) && SameCutVectors(kept->Cut.Vectors, *g.Vecs)) {
    // Placed and gathered into the device path in one walk.
    RebuildDevicePath(g, [&b, colourShift](GENNODE& node) {
      if (node.flags != 0) {
        b.Place(node);
        return;
      }
      const std::int32_t colour = node.dx;
      b.Place(node);
      node.dx = colour;
      node.dy = static_cast<std::int32_t>(node.dy + colourShift);
    });
    if (g.Blender && g.Blender->IsActive()) g.Blender->RebuildMark = 1;
    return onDrawRect;
  }
  g.CalcAllLoopDirections();
  if (cache) cache->ResetDevicePath(static_cast<std::size_t>(g.Vecs->GetCount()));
  g.PLNodes->RemoveAll();
  const VEC* previous = nullptr;
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) {
    const DWORD f = v->flags;
    if ((f & VT_START) || f == VT_NEWPART || ((f & VT_LINE) && !(f & (VT_ARC | VT_BEZIER))) ||
        f == 0 || (f & VT_NEWCOLOR)) {
      b.CloseOpenArc();
      GENNODE& node = b.Add(f, v->end);
      if (f == 0) {
        node.dx = static_cast<std::int32_t>(v->GetColor());
        node.dy = static_cast<std::int32_t>(node.dy + colourShift);
      }
      if (f & VT_NEWCOLOR) node.color = v->GetColor();
      if ((f & (VT_START | VT_LINE)) && f != VT_NEWPART) b.Cache(node, (f & VT_END) != 0);
    } else if ((f & VT_ARC) && previous) {
      AddArcChords(b, *v, previous->end, step, chordLength);
    } else if ((f & VT_BEZIER) && previous) {
      AddBezier(b, *v, previous->end, bezierMode);
    } else {
      continue;  // nothing to draw from it; the previous point stays
    }
    previous = v;
  }
  b.CloseOpenArc();
  if (kept) {
    settings.Nodes = g.PLNodes->GetCount();
    KeepCutVectors(settings.Vectors = std::move(kept->Cut.Vectors), *g.Vecs);
    kept->Cut = std::move(settings);
  }
  if (cache) cache->DevOrigin = POINT{g.DeviceRect.left, g.DeviceRect.top};
  if (g.Blender && g.Blender->IsActive()) g.Blender->RebuildMark = 1;
  if (onDrawRect) g.RebuildDevicePathCache();
  return onDrawRect;
}

}  // namespace

void CGraphic::Regenerate_A(float step, float chordLength, int bezierMode, bool resetRasterNodes) {
  RegenerateNodes(*this, step, chordLength, bezierMode, resetRasterNodes, nullptr);
}

bool CGraphic::RegenerateOnDeviceRect(const RECT& rect) {
  return RegenerateNodes(*this, 0, 0, 0, true, &rect);
}

void CGraphic::RecalcDeviceData() {
  ++g_counters.recalculations;
  const CRealWnd* window = GetDrawingWindow(*this);
  Type &= ~kEODrawPending;
  if (!window || !PLNodes) return;
  DeviceRect = window->RealToWindowRect(GetRotatedBounds());
  const CDeviceNodePlacer placer(*this, window);
  for (GENNODE* node = PLNodes->GetFirst(); node; node = PLNodes->GetNext(node))
    if (node->flags != 0) placer.Place(*node);
  RebuildDevicePathCache();
}

void CGraphic::RebuildDevicePathCache() {
  if (!PathCache || !PLNodes) return;
  RebuildDevicePath(*this, [](GENNODE&) {});
}

void CGraphic::SettleHitTestPath() {
  PATHCACHE* cache = PathCache.Made();
  if (!cache || !cache->DeviceFromNodes) return;
  cache->DeviceFromNodes = 0;
  CGenNodeList* nodes = PLNodes.Made();
  cache->Device.Reset(nodes ? static_cast<std::size_t>(nodes->GetCount()) : 0);
  if (nodes) {
    for (const GENNODE* node = nodes->GetFirst(); node; node = nodes->GetNext(node)) {
      if (!IsDrawableNode(*node)) continue;
      DEVICEPATHNODE device;
      device.flags = node->flags;
      device.pt = node->pt;
      device.device = POINT{node->dx, node->dy};
      cache->Device.AddNode(device, true);
    }
  }
  cache->Device.SetValid(true);
}

const DevicePathCache& CGraphic::HitTestPath() {
  SettleHitTestPath();
  return PathCache->Device;
}

void CGraphic::InvalidateCachedRWBounds() {
  CFunctionTimer timer("CGraphic::InvalidateCachedRWBounds", nullptr);
  CachedRWBounds = FRECT();
}

FRECT CGraphic::CalcTrueDistortedRWBounds() {
  CFunctionTimer timer("CGraphic::_CalcTrueDistortedRWBounds", nullptr);
  if (GetGeneratedVectorCount() == 0) {
    FRECT r;
    return CalcTrueBounds(r, 1, 1, 0, 0);
  }
  if ((Type & EO_REGEN) || CurvesCutForAnotherScale(*this)) {
    CFunctionTimer regen("_CalcTrueDistortedRWBounds: regenerate", nullptr);
    Regenerate(0, false, true);
    Type &= ~EO_REGEN;
  }
  FRECT r;
  for (void* item = PLNodes->GetFirst(); item; item = PLNodes->GetNext(item)) {
    const auto& node = *static_cast<const GENNODE*>(item);
    const DWORD f = node.flags;
    if (!(f & (VT_START | VT_LINE))) continue;
    if ((f & VT_START) && (f & VT_END)) continue;
    r.AddPoint(LocalToLayoutPoint(node.pt.x, node.pt.y));
  }
  return r;
}

double CGraphic::CalcPathLength() {
  if (!Vecs) return 0;
  double length = 0;
  FPOINT previous(0, 0);  // in the graphic's units
  bool havePrevious = false;
  auto distance = [this](const FPOINT& a, const FPOINT& b) {
    return static_cast<double>(
        LocalToLayoutPoint(a.x, a.y).DistanceTo(LocalToLayoutPoint(b.x, b.y)));
  };
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) {
    if (v->IsStart()) {
      previous = v->end;
      havePrevious = true;
      continue;
    }
    if (!havePrevious) continue;
    if (v->flags & VT_ARC) {
      ARC arc;
      arc.InitFromPoints(previous, v->end, v->GetCentre(), v->GetSweep());
      const ARCPOLY poly(arc, kLengthArcStep, true);
      FPOINT from = previous;
      for (int i = 0; i < poly.count; ++i) {
        length += distance(from, poly.points[i]);
        from = poly.points[i];
      }
    } else if (v->flags & VT_BEZIER) {
      const BEZ curve = BEZ::FromVec(previous, *v);
      FPOINT points[kBezierLengthSamples + 1];
      const int count = curve.Flatten(kBezierLengthSamples, points);
      for (int i = 1; i < count; ++i) length += distance(points[i - 1], points[i]);
    } else if (v->flags & VT_LINE) {
      length += distance(previous, v->end);
    } else {
      continue;
    }
    previous = v->end;
  }
  return length;
}

void CGraphic::SetUpdatePending() { Flags |= PF_NOCOLOR; }

void CGraphic::UpdateIfPending() {
  if (!(Flags & PF_NOCOLOR)) return;
  Flags &= static_cast<WORD>(~PF_NOCOLOR);
  Update(0, 0);
}
