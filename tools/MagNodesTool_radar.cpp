// Radar mode of the magnetic nodes tool: LED modules placed along the
// outline's source nodes, a clearance inside it or in the middle of a
// narrow stroke, and the chain of placed modules made into "RadarLED".
#include <algorithm>
#include <cmath>

#include "core/GeomConstants.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/database/LEDModules.h"
#include "led/runs/LEDWire.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "services/settings/SettingsStore2.h"
#include "tools/MagNodesTool.h"

namespace {

constexpr double kOpposite = 0.17453293;  // 10 degrees
constexpr double kNone = 10000000.0;      // squared distance when nothing was found
constexpr float kWireGrow = 1.35f;
constexpr float kWireShrink = 0.76f;
constexpr int kProbeSquare = 6;
constexpr int kRayPixels = 20;

// Brings an angle into one turn, counted from 0. std::fmod keeps the sign of its argument, so a
// negative remainder gets a full turn added: -90 degrees becomes 270.
double Wrapped(double a) {
  a = std::fmod(a, kTwoPiExact);
  return a < 0 ? a + kTwoPiExact : a;
}

double Distance(const FPOINT& a, const FPOINT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// Measures the layout distance between two window points that many pixels apart, so the scroll
// position cancels out and the zoom remains, then converts it to the graphic's units. Without an
// editor or a graphic the pixel count comes back unchanged.
double CMagNodesTool::PixelsToLocal(int pixels) const {
  if (!m_pParts || !m_pPart) return pixels;
  const FPOINT a = m_pParts->WindowToReal(0, 0);
  const FPOINT b = m_pParts->WindowToReal(pixels, 0);
  return m_pPart->LayoutToLocalLength(static_cast<float>(Distance(a, b)));
}

// DSTINVERT flips the pixels already there, so a second call at the same point, with no repaint
// between, removes the mark again.
void CMagNodesTool::InvertAt(const FPOINT& local) {
  if (!m_pParts || !m_pPart) return;
  m_pParts->PatBltSquare(m_pPart->LocalToLayoutPoint(local.x, local.y), kProbeSquare, DSTINVERT,
                         true);
}

bool CMagNodesTool::ChooseModule() {
  CLEDModules& modules = GetLEDModules();
  if (modules.empty()) modules.Load();
  CLEDModule* chosen = modules.GetCurrentModule();
  // Without a current module the database's default module is made the
  // current one.
  if (!chosen) chosen = modules.GetDefaultModule();
  if (!chosen) return false;
  toolModule.Assign(*chosen);
  return true;
}

// The module lies a quarter turn from the direction the node faces: a node facing 300 degrees
// gives a module at 30. A scale of zero, or no graphic, counts as 1.
void CMagNodesTool::PlaceAt(CLEDModule& module, const SRCNODE& node, double offset) {
  const FPOINT at = CMagNodes::MovedAlong(node, offset);
  const float scale = m_pPart && m_pPart->scale != 0 ? m_pPart->scale : 1.0f;
  module.SetPlacement(at, scale, Wrapped(node.dir + kHalfPiExact), 0, nullptr);
}

// Walks the source nodes from processor.radarIndex, working out a candidate module at each and
// skipping on until one passes the distance tests. The position lives in the processor and the
// result in placed, so the next call resumes where this one stopped. Each pass that ends in
// continue has already moved the index on, so the loop ends at the last node at the latest.
bool CMagNodesTool::RadarStep(bool draw) {
  if (!m_pPart) return false;
  CMagNodes& p = processor;
  float setting = 0;
  if (CurrentSettingsStore) CurrentSettingsStore->GetFloat(&setting, "m_nDefLEDClearance", "0");
  // The stored clearance is a layout length and is converted to the graphic's units. When it is
  // zero or there is no settings store, 2 percent of the processor's height is used: a height of
  // 500 gives 10.
  const double clearance = setting != 0 ? m_pPart->LayoutToLocalLength(setting) : 0.02 * p.height;
  const double spacing = m_pPart->LayoutToLocalLength(toolModule.GetMaxSpacing());
  // The walk aims slightly under the module's largest spacing and accepts a gap from 0.96 of this
  // target on. With a spacing of 100 the target is 99 and the smallest accepted gap 95.04.
  const double target = 0.99 * spacing;
  const float scale = m_pPart->scale != 0 ? m_pPart->scale : 1.0f;

  for (;;) {
    if (p.radarIndex < 0 || static_cast<size_t>(p.radarIndex) >= p.sourceNodes.size()) return false;
    const SRCNODE node = p.sourceNodes[static_cast<size_t>(p.radarIndex)];
    // From here on radarIndex is one past the node being tried; the step back for a failed wire
    // further down relies on that.
    ++p.radarIndex;
    nodeDirection = node.dir;
    CLEDModule module(toolModule);
    // The copied tool module may carry the run start flag, which would split the chain in
    // MakeRadarLED. Here the first module placed gets it back.
    module.ClearFlags(LED_MOD_START);

    // Across the stroke: a stroke narrower than three clearances takes the
    // module in its middle.
    radarHits = p.Radar(FPOINT(node.x, node.y), node.dir, nearbyCount);
    double offset = clearance;
    if (!radarHits.empty()) {
      const double across = std::sqrt(radarHits.front().dist2);
      // With a clearance of 10 and a far side 16 away, 30 is more than 16, so the module goes 8
      // in. At 40 away it keeps the clearance of 10.
      if (3 * clearance > across) offset = across / 2;
    }
    const FPOINT at = CMagNodes::MovedAlong(node, offset);
    if (draw && showProbes) {
      InvertAt(FPOINT(node.x, node.y));
      InvertAt(at);
    }
    radarPoint = at;
    // The second radar starts from the candidate's own position. It replaces the hits taken from
    // the outline node, and PaintRadar draws its rays from this point and these hits.
    radarHits = p.Radar(at, node.dir, nearbyCount);
    nearbyEdgeNodes = CMagNodes::NearbyOf(p.moduleEdgeNodes, at, nearbyCount);
    PlaceAt(module, node, offset);

    if (placed.empty()) {
      // The first module has no predecessor to keep a distance from or to be wired to, so it skips
      // the tests below and the walk goes on in the same call.
      module.ChangeFlags(LED_MOD_START, true);
      placed.push_back(module);
      continue;
    }
    const CLEDModule& last = placed.back();
    const double hit = radarHits.empty() ? kNone : radarHits.front().dist2;
    const double edge = nearbyEdgeNodes.empty() ? kNone : nearbyEdgeNodes.front().dist2;
    const double gap = Distance(last.GetCenter(), module.GetCenter());
    // Too close to the far side, beside a placed module's edge (the walk
    // has come round to modules placed before), or not yet a spacing on
    // from the last module: the walk goes on to the next node.
    if (offset == clearance && clearance > 1.01 * hit) continue;
    if (0.75 * spacing > 1.01 * edge) continue;
    if (gap < 0.96 * target) continue;

    // A wire that cannot reach the new module takes the module back
    // towards the last one, node by node.
    {
      CLEDModule previous(last);
      // The wire gets what the spacing leaves after the module's own length: a target of 99 and a
      // module 20 long leave 79.
      const double wireLength = target - m_pPart->LayoutToLocalLength(module.Length);
      LEDWIRE wire;
      wire.CalcModuleWire(&previous, &module, wireLength, kWireGrow, kWireShrink, false);
      // If node 7 was being tried, the index is 8; it drops to 7 and node 6 is tried. The loop
      // ends at node 0 even if the wire still fails, and the module stays where it was last put.
      while (wire.IsFailed() && p.radarIndex > 1) {
        --p.radarIndex;
        const SRCNODE& back = p.sourceNodes[static_cast<size_t>(p.radarIndex - 1)];
        PlaceAt(module, back, offset);
        if (draw) InvertAt(module.GetCenter());
        wire = LEDWIRE();
        wire.CalcModuleWire(&previous, &module, wireLength, kWireGrow, kWireShrink, false);
      }
    }

    // A node right across, facing back within 10 degrees and closer than
    // twice the offset, centres the module between the two sides.
    const std::vector<SRCNODE> across = p.Radar(module.GetCenter(), node.dir, nearbyCount);
    if (!across.empty()) {
      const SRCNODE& first = across.front();
      // Zero means the two nodes face exactly opposite ways. Directions of 30 and 215 degrees
      // differ by 185, which is 5 off and passes. Wrapping the difference first makes 350 and 165
      // give the same 5.
      const double turn = std::fabs(Wrapped(first.dir - node.dir) - kPiExact);
      if (turn < kOpposite && offset > 0 && std::sqrt(first.dist2) / offset < 2) {
        const FPOINT middle((first.x + node.x) / 2, (first.y + node.y) / 2);
        module.SetPlacement(middle, scale, Wrapped(node.dir + kHalfPiExact), 0, nullptr);
      }
    }

    if (draw) {
      if (showProbes) {
        InvertAt(last.GetCenter());
        InvertAt(module.GetCenter());
      } else {
        DrawModule(module);
      }
    }
    // The midpoints of the last module's outline edges keep later modules
    // off it.
    const VECARRAY& outline = placed.back().Outline;
    // These are the edges of the module placed before this one, since the new module is appended
    // after the loop. A module's edges therefore enter the search one placement late, and the gap
    // test alone separates direct neighbours.
    for (int i = 1; i < outline.GetCount(); ++i) {
      const FPOINT a = outline[i - 1].end, b = outline[i].end;
      SRCNODE mid;
      mid.x = (a.x + b.x) / 2;
      mid.y = (a.y + b.y) / 2;
      // The stored direction is the edge's own direction less a quarter turn: an edge running
      // along the x axis gets 270 degrees.
      mid.dir = Wrapped(std::atan2(b.y - a.y, b.x - a.x) - kHalfPiExact);
      mid.flags = SN_POINT | SN_KEEPDIR;
      p.moduleEdgeNodes.push_back(mid);
      if (draw) InvertAt(FPOINT(mid.x, mid.y));
    }
    // Appending may move the vector's storage, so last and outline must not be used after this
    // line. The centre is read afresh from the stored module.
    placed.push_back(std::move(module));
    // The walk passes the nodes that still come nearer to the module.
    const FPOINT centre = placed.back().GetCenter();
    while (static_cast<size_t>(p.radarIndex) + 1 < p.sourceNodes.size()) {
      const SRCNODE& a = p.sourceNodes[static_cast<size_t>(p.radarIndex)];
      const SRCNODE& b = p.sourceNodes[static_cast<size_t>(p.radarIndex) + 1];
      if (Distance(centre, FPOINT(b.x, b.y)) >= Distance(centre, FPOINT(a.x, a.y))) break;
      ++p.radarIndex;
    }
    return true;
  }
}

// Continues from the current walk position and keeps the modules already placed; it resets
// neither. Radar mode stays on even when no module can be chosen. Steps run without drawing, and
// one redraw at the end shows the result.
int CMagNodesTool::PlaceAlongOutline() {
  radarMode = true;
  if (!ChooseModule()) return 0;
  int count = 0;
  while (RadarStep(false)) ++count;
  Redraw();
  return count;
}

// Turns each run of placed modules into one open path: a start node at the first module's wire
// exit, then one Bezier segment per following module. The run start flags decide where a path ends
// and the next begins.
CGraphic* CMagNodesTool::MakeRadarLED() {
  if (placed.empty() || !m_pParts) return nullptr;
  CGraphic made;
  made.Create(nullptr, nullptr, false);
  for (size_t i = 0; i < placed.size(); ++i) {
    const CLEDModule& m = placed[i];
    const bool nextStarts = i + 1 >= placed.size() || placed[i + 1].IsRunStart();
    if (i == 0 || m.IsRunStart()) {
      // Closes off the run before this one. For the very first module there is no node yet, so the
      // null test matters.
      if (VEC* last = made.Vecs->GetLast()) last->flags |= VT_END;
      const FPOINT exit = m.GetWireExitPoint(true);
      made.Vecs->AddVec(VEC(VT_START, exit.x, exit.y));
      continue;
    }
    const CLEDModule& before = placed[i - 1];
    const double c = Distance(before.GetCenter(), m.GetCenter());
    // The last module of a run ends the path at its wire exit; modules in between are passed
    // through at their centres.
    const FPOINT end = nextStarts ? m.GetWireExitPoint(true) : m.GetCenter();
    VEC curve(VT_BEZIER, end.x, end.y);
    const double a = before.GetAngle(), b = m.GetAngle();
    // The control points lie a third of the centre distance along each module's angle, so the path
    // follows the modules' directions. A module at (0, 0) with angle 0 and the next 90 away gives
    // a first control point at (30, 0).
    curve.SetCP1(FPOINT(static_cast<float>(before.x + std::cos(a) * c / 3),
                        static_cast<float>(before.y + std::sin(a) * c / 3)));
    curve.SetCP2(FPOINT(static_cast<float>(end.x - std::cos(b) * c / 3),
                        static_cast<float>(end.y - std::sin(b) * c / 3)));
    made.Vecs->AddVec(curve);
  }
  if (VEC* last = made.Vecs->GetLast()) last->flags |= VT_END;
  // The nodes are in the source graphic's units, so the new graphic needs the same origin and
  // scale to lie over it.
  made.Org = m_pPart ? m_pPart->Org : made.Org;
  made.scale = m_pPart ? m_pPart->scale : made.scale;
  made.SetFlag(3, PF3_LED, true);
  made.SetName("RadarLED");
  made.CalcBoundsFromVectors();
  CGraphic* added = m_pParts->AddPart(made, true, false, 0);
  made.Delete();
  if (added) {
    added->AssignLEDModule(&placed.back());
    added->RegenNeonTube(0, 1);
  }
  if (auto* layout = dynamic_cast<CLayoutEditor*>(m_pParts)) layout->PostLayoutToolCommand();
  return added;
}

// Draws a grey line from the last probe point to each node found there, then a short stroke from
// that node along its direction. Placed modules are drawn whether or not the rays are shown.
void CMagNodesTool::PaintRadar() {
  if (!m_pParts || !m_pPart) return;
  auto layout = [this](const FPOINT& p) { return m_pPart->LocalToLayoutPoint(p.x, p.y); };
  HDC dc = m_pParts->GetDeviceContext();
  if (showRays && showProbes && dc) {
    const double ray = PixelsToLocal(kRayPixels);
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(160, 160, 160));
    HGDIOBJ old = SelectObject(dc, grey);
    const int oldRop = SetROP2(dc, R2_COPYPEN);
    for (const std::vector<SRCNODE>* list : {&radarHits, &nearbyEdgeNodes}) {
      for (const SRCNODE& n : *list) {
        m_pParts->DrawLine(layout(radarPoint), layout(FPOINT(n.x, n.y)));
        m_pParts->DrawLine(layout(FPOINT(n.x, n.y)), layout(CMagNodes::MovedAlong(n, ray)));
      }
    }
    // The old pen must be selected back before the grey one is deleted, because GDI does not
    // delete a pen still selected into a device context.
    SetROP2(dc, oldRop);
    SelectObject(dc, old);
    DeleteObject(grey);
  }
  for (const CLEDModule& m : placed) DrawModule(m);
}

void CMagNodesTool::DrawModule(const CLEDModule& module) {
  HDC dc = m_pParts ? m_pParts->GetDeviceContext() : nullptr;
  if (!dc || !m_pPart) return;
  HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, black);
  const int oldRop = SetROP2(dc, R2_COPYPEN);
  const VECARRAY& outline = module.Outline;
  // Each edge joins the end points of two successive outline nodes, so node 0 merely supplies the
  // first start point and an outline of fewer than two nodes draws nothing.
  for (int i = 1; i < outline.GetCount(); ++i) {
    const FPOINT a = outline[i - 1].end, b = outline[i].end;
    m_pParts->DrawLine(m_pPart->LocalToLayoutPoint(a.x, a.y),
                       m_pPart->LocalToLayoutPoint(b.x, b.y));
  }
  SetROP2(dc, oldRop);
  SelectObject(dc, old);
  DeleteObject(black);
}
