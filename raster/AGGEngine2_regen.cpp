// Full regeneration: a graphic's vector elements flattened into the nodes
// of its node array, placed into layout units.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "geometry/GeometrySettings.h"
#include "geometry/curves/arc.h"
#include "geometry/curves/arcpoly.h"
#include "geometry/curves/bez.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/CutVectors.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/AGGEngine2.h"
#include "raster/paths/PTVecEnumer.h"
#include "raster/paths/VLVecEnumer.h"
#include "render/OutputRendering.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr DWORD kDirectionBits = VT_CCW | VT_CW;

bool FirstLoopHasDirection(CGraphic* graphic) {
  if (!graphic->Vecs) return true;
  for (VEC* v = graphic->Vecs->GetFirst(); v; v = graphic->Vecs->GetNext(v)) {
    if ((v->flags & VT_START) && !(v->flags & VT_END)) return (v->flags & kDirectionBits) != 0;
  }
  return true;
}

// The chord error allowed on screen, in device pixels.
constexpr double kScreenChordError = 0.125;

// Chords of an arc of the given sweep (radians) and device radius whose
// sagitta stays within the screen's chord error.
int ScreenArcChords(double sweep, double deviceRadius) {
  const double cosHalf = 1 - kScreenChordError / deviceRadius;
  if (!(deviceRadius > kScreenChordError) || !(cosHalf < 1)) return 1;
  const double n = std::ceil(std::fabs(sweep) / (2 * std::acos(cosHalf)));
  if (!(n >= 1)) return 1;
  return n > ARCPOLY::kCapacity ? ARCPOLY::kCapacity : static_cast<int>(n);
}

// Chords of a cubic Bezier whose flattening error stays within the screen's
// chord error: n^2 >= 6 d, d the larger device length of its two second
// differences.
int ScreenBezierChords(const BEZ& bez, double deviceScale, int limit) {
  const double ax = bez.p0.x - 2.0 * bez.p1.x + bez.p2.x;
  const double ay = bez.p0.y - 2.0 * bez.p1.y + bez.p2.y;
  const double bx = bez.p1.x - 2.0 * bez.p2.x + bez.p3.x;
  const double by = bez.p1.y - 2.0 * bez.p2.y + bez.p3.y;
  const double d =
      std::sqrt(std::max(ax * ax + ay * ay, bx * bx + by * by)) * std::fabs(deviceScale);
  const double n = std::ceil(std::sqrt(6 * d));
  if (!(n >= 1)) return 1;
  return n > limit ? limit : static_cast<int>(n);
}

// Keeps what a cut of the screen's chords was made from and gave.
void KeepCut(CScreenNodeArray& screen, VECLIST& vectors, double scale) {
  KeepCutVectors(screen.CutVectors, vectors);
  screen.CutNodes.clear();
  for (const NODE& n : screen.Nodes)
    screen.CutNodes.push_back(
        CScreenNodeArray::CutNode{static_cast<float>(n.x), static_cast<float>(n.y), n.flags});
  screen.CutSections.clear();
  for (const NODESECTION& section : screen.Sections)
    screen.CutSections.emplace_back(section.colour, section.firstNode);
  screen.CutScale = scale;
}

}  // namespace

namespace {
bool g_ScreenNodesSuspended = false;
}  // namespace

bool UsesScreenNodes() {
  return !g_ScreenNodesSuspended && !IsOptimizedRendering() && Globals.OptimizedRendering == 0 &&
         IsDrawingToScreen();
}

bool SuspendScreenNodes(bool suspend) { return std::exchange(g_ScreenNodesSuspended, suspend); }

CNodeArray* ScreenDrawNodes(const CGraphic& graphic) {
  CNodeArray* nodes = graphic.Nodes;
  if (nodes && nodes->HasCurrentScreenArray() && UsesScreenNodes()) return nodes->Screen.get();
  return nodes;
}

void CAGGEngine2::FullOVRegen(CGraphic* graphic, PlacementParams& placement) {
  CFunctionTimer timer("CAGGEngine2::FullOVRegen", nullptr);
  // The graphic, then its soft-shadow graphic with its own placement, and
  // so on down the shadow links. Loaded data may link shadows in a ring
  // (A's shadow B, B's shadow A): each graphic is regenerated once and the
  // ring ends with a trace line.
  PlacementParams shadowPlacement;
  PlacementParams* place = &placement;
  std::vector<const CGraphic*> seen;
  while (graphic) {
    if (!graphic->Nodes) return;
    RegenNodes(*graphic, *graphic->Nodes, *place, false);
    CGraphic* shadow = graphic->SoftShadow.Shadow;
    graphic->ClearRegenFlag();
    graphic->ClearPendingDrawFlag();
    if (!shadow) return;
    seen.push_back(graphic);
    if (std::find(seen.begin(), seen.end(), shadow) != seen.end()) {
      if (shadow != graphic)
        TraceMsg("[@Links] the soft-shadow links of '%s' come back to '%s'", graphic->Name,
                 shadow->Name);
      return;
    }
    MakePlacementParams(shadowPlacement, *shadow);
    place = &shadowPlacement;
    graphic = shadow;
  }
}

double CAGGEngine2::CurveScale(const CGraphic& graphic) const {
  if (!IsOptimizedRendering()) return 0;
  const CRealWnd* view = m_View ? m_View : GetDrawingWindow(graphic);
  return graphic.scale * (view ? view->GetYScale() : state.yScale);
}

double CAGGEngine2::ScreenCurveScale(const CGraphic& graphic) const {
  const CRealWnd* view = m_View ? m_View : GetDrawingWindow(graphic);
  return graphic.scale * (view ? view->GetYScale() : state.yScale);
}

void CAGGEngine2::RegenScreenNodes(CGraphic& graphic, PlacementParams& placement) {
  CNodeArray& geometry = *graphic.Nodes;
  CScreenNodeArray& screen = geometry.ScreenArray();
  RegenNodes(graphic, screen, placement, true);
  screen.CurveScale = ScreenCurveScale(graphic);
  screen.SourceRevision = geometry.Revision;
}

void CAGGEngine2::UpdateGeometryNodes(CGraphic& graphic) {
  CNodeArray* const geometry = graphic.Nodes;
  if (!geometry || !graphic.Vecs) return;
  CScreenNodeArray* const screen = geometry->Screen.get();
  const bool behind = screen && screen->AheadOfSource;
  // Under "Globals.OptimizedRendering" the draws keep the nodes as before.
  if (!behind && (Globals.OptimizedRendering || geometry->Nodes.empty())) return;
  PlacementParams placement;
  MakePlacementParams(placement, graphic);
  if (behind) {
    // Made from the vectors the screen's chords were cut from, unless they
    // changed since: the screen's array then stays current.
    const bool sameVectors =
        screen && screen->SourceRevision == geometry->Revision && !(graphic.Type & EO_REGEN);
    FullOVRegen(&graphic, placement);
    if (screen) {
      screen->AheadOfSource = 0;
      if (sameVectors) screen->SourceRevision = geometry->Revision;
    }
  } else {
    geometry->ReTransform(placement, 0);
  }
}

void CAGGEngine2::RegenNodes(CGraphic& target, CNodeArray& nodes, PlacementParams& placement,
                             bool screenChords) {
  CGraphic* const graphic = &target;
  ++(screenChords ? screenRegenCount : fullRegenCount);
  ++nodes.Revision;

  const double arcStep = (graphic->Flags3 & PF3_LOWRESARCS) ? kLowResArcStep : 0;
  // Device pixels per layout unit of the view, for the curve counts; the
  // device rectangle is the view's mapping of the rotated bounds.
  const CRealWnd* view = m_View ? m_View : GetDrawingWindow(*graphic);
  const double deviceScale = view ? view->GetYScale() : state.yScale;
  if (view) graphic->DeviceRect = view->RealToWindowRect(graphic->GetRotatedBounds());

  const bool paraText = HasParaTextLetterVectors(graphic);
  if (!paraText && !FirstLoopHasDirection(graphic)) graphic->CalcAllLoopDirections();
  // The screen's chords depend only on the vector elements and the device
  // pixels per unit of the graphic; cut from the same, they are taken as
  // they were cut (every chord a float of the elements' own).
  CScreenNodeArray* const screen =
      screenChords ? static_cast<CScreenNodeArray*>(&nodes) : nullptr;
  const double screenScale = graphic->scale * deviceScale;
  const bool keepsCut = screen && !paraText && graphic->Vecs;
  const bool sameCut = keepsCut && screen->CutScale != 0 && screen->CutScale == screenScale &&
                       SameCutVectors(screen->CutVectors, *graphic->Vecs);

  nodes.Nodes.clear();
  nodes.MovedFillKey = 0;
  // The sections' cell stores are kept for the new sections, emptied but at
  // their capacity, so that a regeneration allocates no cell memory again.
  std::vector<std::unique_ptr<CellOutline>> spareCells = std::move(m_SpareSectionCells);
  spareCells.clear();
  for (NODESECTION& section : nodes.Sections)
    if (section.cells) spareCells.push_back(std::move(section.cells));
  nodes.ClearSections();
  const int elements = paraText ? static_cast<int>(CPTVecEnumer(graphic).GetCount())
                                : (graphic->Vecs ? graphic->Vecs->GetCount() : 0);
  nodes.Nodes.reserve(static_cast<std::size_t>(elements) * 4);
  nodes.Bounds = FRECT();

  auto takeSpareCells = [&spareCells]() {
    std::unique_ptr<CellOutline> cells;
    if (spareCells.empty()) {
      cells.reset(new (std::nothrow) CellOutline);
    } else {
      cells = std::move(spareCells.back());
      spareCells.pop_back();
      cells->Reset();
    }
    return cells;
  };
  if (sameCut) {
    for (const auto& [colour, firstNode] : screen->CutSections) {
      NODESECTION section;
      section.cells = takeSpareCells();
      section.colour = colour;
      section.firstNode = firstNode;
      nodes.Sections.push_back(std::move(section));
    }
    nodes.Nodes.reserve(screen->CutNodes.size());
    for (const CScreenNodeArray::CutNode& n : screen->CutNodes)
      nodes.Nodes.emplace_back(n.x, n.y, n.flags);
  }

  std::optional<CPTVecEnumer> textEnumer;
  std::optional<CVLVecEnumer> listEnumer;
  CVecEnumer* const enumer = paraText ? static_cast<CVecEnumer*>(&textEnumer.emplace(graphic))
                                      : &listEnumer.emplace(graphic);

  const bool optimized = !screenChords && IsOptimizedRendering();
  nodes.CurveScale = screenChords ? 0 : CurveScale(*graphic);
  const int maxChords = GetBezMaxChords();
  const double curveScale = optimized ? graphic->scale * deviceScale : 0;
  long loopStart = -1;
  FPOINT startPoint(0, 0);
  FPOINT previous(0, 0);
  for (VEC* v = sameCut ? nullptr : enumer->Next(nullptr); v; v = enumer->Next(v)) {
    const DWORD flags = v->flags;
    const DWORD direction = flags & kDirectionBits;
    const FPOINT end = v->GetEndPoint();
    if (flags & VT_END) {
      if (flags & VT_START) continue;
      if (loopStart >= 0 && (end.x != startPoint.x || end.y != startPoint.y)) {
        nodes.Nodes[static_cast<std::size_t>(loopStart)].flags |= NODE_OPENLOOP;
      }
    }
    if (flags & VT_START) {
      if (!nodes.Nodes.empty()) nodes.Nodes.back().flags |= NODE_END;
      if (flags & VT_NEWCOLOR) {
        NODESECTION section;
        section.cells = takeSpareCells();
        section.colour = v->GetColor();
        section.firstNode = static_cast<int>(nodes.Nodes.size());
        nodes.Sections.push_back(std::move(section));
      }
      nodes.Nodes.emplace_back(end.x, end.y, direction | NODE_START);
      loopStart = static_cast<long>(nodes.Nodes.size()) - 1;
      startPoint = end;
    } else if (flags & VT_LINE) {
      nodes.Nodes.emplace_back(end.x, end.y, direction | NODE_LINE);
    } else if (flags & VT_ARC) {
      ARC arc;
      arc.InitFromPoints(previous, end, v->GetCentre(), v->GetSweep());
      if (!m_Chords) m_Chords = std::make_unique<ARCPOLY>(arc, arcStep, false);
      ARCPOLY* const chords = m_Chords.get();
      if (screenChords) {
        chords->Fill(arc, ScreenArcChords(arc.sweep, arc.radius * graphic->scale * deviceScale));
      } else if (optimized) {
        chords->CreateForDevice(arc, arcStep, static_cast<float>(v->GetSweep()),
                                static_cast<float>(arc.radius * graphic->scale * deviceScale));
      } else {
        chords->Create(arc, arcStep, false);
      }
      if (chords->count > 0) chords->points[chords->count - 1] = end;
      for (int i = 0; i < chords->count; ++i) {
        nodes.Nodes.emplace_back(chords->points[i].x, chords->points[i].y, direction | NODE_LINE);
      }
    } else if (flags & VT_BEZIER) {
      BEZ* bez = GetSharedBEZ(previous, *v);
      int n = screenChords
                  ? ScreenBezierChords(*bez, graphic->scale * deviceScale, kBezierPoints - 1)
                  : bez->ChordCount(maxChords, curveScale);
      if (n < 1) n = 1;
      if (n > kBezierPoints - 1) n = kBezierPoints - 1;
      // The chords' ends go straight into the nodes; the curve's start is
      // the node before.
      std::vector<NODE>& list = nodes.Nodes;
      const std::size_t base = list.size();
      list.resize(base + static_cast<std::size_t>(n));
      NODE* out = list.data() + base;
      bool first = true;
      bez->ForEachFlattened(n, [&out, &first, direction](float x, float y) {
        if (first) {
          first = false;
          return;
        }
        out->x = x;
        out->y = y;
        out->flags = direction | NODE_LINE;
        ++out;
      });
      list.resize(static_cast<std::size_t>(out - list.data()));
    }
    previous = end;
  }
  if (!sameCut) {
    if (!nodes.Nodes.empty()) nodes.Nodes.back().flags |= NODE_END;
    if (keepsCut) {
      KeepCut(*screen, *graphic->Vecs, screenScale);
    } else if (screen) {
      screen->CutScale = 0;
    }
  }
  // Stores no new section took are freed; the list keeps its room.
  spareCells.clear();
  m_SpareSectionCells = std::move(spareCells);

  ResetDevicePathCache(graphic);
  if (graphic->NeedsTransparency(0)) nodes.SnapshotNodes();
  nodes.ApplyTransform(placement, true, true, 0);

  const bool contourPath =
      (graphic->Flags4 & PF4_CONTOURCUTPATH) && !(graphic->Flags4 & PF4_HIDECONTOUR);
  if (graphic->IsStroked(true) || contourPath || g_bStrokeAllPaths) {
    nodes.BuildStrokePath((graphic->Flags5 & 0x100) != 0);
  } else {
    // A graphic that is no longer stroked keeps no stroke of its old shape.
    nodes.StrokePath.remove_all();
    nodes.StrokeNodes.clear();
  }
}
