// The force-directed placement of the freehand LED tool ("Mag Pop"): the
// letter's outline nodes and the modules a module can see carry like
// charges that push the module away with a strength falling with the
// square of the distance; after each push the module settles back onto the
// nearest guide node. The force on every module can also be computed for
// display.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/GeomConstants.h"
#include "core/undo/UndoGroups.h"
#include "geometry/curves/Angles.h"
#include "geometry/savec/LineIntersections.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "services/settings/GlobalSettings.h"

namespace {

// Computes inverse-square pushes from outline nodes and modules and moves modules by them. For
// each module MagPop gathers the nearest outline node per direction with CollectForceNodes, lets
// ComputeForce add up the pushes, moves the module and snaps it to a guide node.
// ComputeAllModuleForces uses the same two steps but only stores the results for display. The
// outline nodes come from the radar's source nodes, which also serve as the walls when
// FindVisibleModules decides which modules see each other.
constexpr const char* kSourceFile = "FreeHandDraw_magpop.cpp";
// Divides the full circle into about 120 directions, so at most about that many outline nodes act
// on a module.
constexpr double kMagPopSector = 0.052359877566666664;  // 3 degrees
constexpr double kAllModulesSector = 0.07853981635;     // 4.5 degrees
constexpr double kFlipLimit = 2.0943951023931953;       // 120 degrees

// fmod keeps the sign of its argument, so a negative remainder is lifted by a full turn: minus 90
// degrees becomes 270.
double Wrap(double a) {
  a = std::fmod(a, kTwoPiExact);
  return a < 0 ? a + kTwoPiExact : a;
}

bool Finite(const FPOINT& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The term of a charge at `from` pushing the point: a charge standing on
// the point has no direction to push in, so it is kept as skipped.
ForceTerm Push(const FPOINT& from, const FPOINT& point, double charge, const MagNode& node) {
  // The push points from the charge to the point, and its strength is the charge over the squared
  // distance: a charge of 8 at distance 2 gives 8 / 4 = 2.
  ForceTerm term;
  term.node = node;
  const double dx = static_cast<double>(point.x) - from.x;
  const double dy = static_cast<double>(point.y) - from.y;
  const double d2 = dx * dx + dy * dy;
  if (d2 <= 0 || !std::isfinite(d2)) {
    term.skipped = true;
    return term;
  }
  term.force = FPOLAR(from.AngleTo(point), static_cast<float>(charge / d2));
  return term;
}

}  // namespace

// Appends to out without clearing it, so callers pass an empty array. A sector of zero or less has
// to return early, as the loop over the angles would never advance.
void CRudevUvedTool::CollectForceNodes(CMagNodeArray& out, const FPOINT& point, double sector) {
  m_Radar.RestoreWorkNodes();
  if (sector <= 0) return;
  // A copy is sorted and given distances, because the order of the source nodes defines the edges
  // of the outline that FindVisibleModules reads.
  CMagNodeArray nodes = m_Radar.m_SourceNodes;
  for (MagNode& node : nodes) {
    const double dx = static_cast<double>(node.x) - point.x;
    const double dy = static_cast<double>(node.y) - point.y;
    node.dist = dx * dx + dy * dy;
    node.oppAngle = point.AngleTo(FPOINT(node.x, node.y));
  }
  std::stable_sort(nodes.begin(), nodes.end(),
                   [](const MagNode& a, const MagNode& b) { return a.dist < b.dist; });
  // Sorted by distance, the first node met in each sector is its nearest.
  for (double a0 = 0; a0 < kTwoPi; a0 += sector)
    for (const MagNode& node : nodes)
      if (node.oppAngle >= a0 && node.oppAngle < a0 + sector) {
        // The sectors are half open, so a node on a border is taken once only; a sector without
        // nodes adds nothing.
        out.push_back(node);
        break;
      }
}

// A module is visible when the straight line between the two centres crosses no outline edge. The
// module itself is not filtered out, so ComputeForce has to skip it.
int CRudevUvedTool::FindVisibleModules(std::vector<CLEDModule*>& out, CLEDModule* module) {
  out.clear();
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!module || !runs) return 0;
  CLEDModulePtrList all;
  runs->CollectModules(all, false);
  const CMagNodeArray& edges = m_Radar.m_SourceNodes;
  const FPOINT from = module->GetCenter();
  for (CLEDModule* m : all) {
    const FPOINT to = m->GetCenter();
    bool hidden = false;
    for (size_t i = 1; i < edges.size() && !hidden; ++i) {
      if (edges[i].flags & VT_START) continue;  // no edge between two paths
      FPOINT crossing;
      hidden = IntersectSegments(from, to, FPOINT(edges[i - 1].x, edges[i - 1].y),
                                 FPOINT(edges[i].x, edges[i].y), crossing);
    }
    if (!hidden) out.push_back(m);
  }
  return static_cast<int>(out.size());
}

// Adds up the pushes on one point. Outline nodes count when useEdges is set; visible modules count
// when it is not, or in addition when Globals.F_IMF is set.
FPOLAR CRudevUvedTool::ComputeForce(const CMagNodeArray& nodes, CLEDModule* module,
                                    const FPOINT& point, double scale, float edgeCharge,
                                    float constantK, std::vector<ForceTerm>* termsOut, int edgeStep,
                                    float moduleCharge, float, bool useEdges, bool storeTerms) {
  std::vector<ForceTerm> terms;
  terms.reserve(nodes.size() + 200);
  if (edgeStep < 1) edgeStep = 1;
  if (useEdges) {
    const float k = static_cast<float>(edgeCharge * scale * constantK);
    for (size_t i = 0; i < nodes.size(); ++i) {
      const MagNode& node = nodes[i];
      // The start node of a path is kept in the terms whatever the step, but is left out of the
      // sum below.
      if (node.flags & VT_START) {
        ForceTerm term;
        term.node = node;
        terms.push_back(term);
      } else if (i % static_cast<size_t>(edgeStep) == 0) {
        terms.push_back(Push(FPOINT(node.x, node.y), point, k, node));
      }
    }
  }
  if (!useEdges || Globals.F_IMF) {
    std::vector<CLEDModule*> visible;
    if (FindVisibleModules(visible, module) > 0) {
      // With no edge charge the module charge stands on its own.
      const double q = edgeCharge == 0 ? moduleCharge : moduleCharge * edgeCharge;
      const double km = q * scale * constantK;
      for (CLEDModule* m : visible) {
        if (m == module) continue;
        const FPOINT at = m->GetCenter();
        MagNode node(at.x, at.y);
        node.n = at.AngleTo(point);
        terms.push_back(Push(at, point, km, node));
      }
    }
  }
  // The pushes are added as components, so equal pushes from opposite sides cancel out.
  double sx = 0, sy = 0;
  for (const ForceTerm& term : terms) {
    if (term.skipped || (term.node.flags & VT_START)) continue;
    sx += std::cos(term.force.angle) * term.force.length;
    sy += std::sin(term.force.angle) * term.force.length;
  }
  // The terms of the current module are kept even without storeTerms. This must come before
  // termsOut takes them over, as the move leaves the local list without its contents.
  if (storeTerms || (module && module == m_pCurModule)) LastForceTerms = terms;
  FPOLAR force(FPOINT(0, 0).AngleTo(FPOINT(static_cast<float>(sx), static_cast<float>(sy))),
               static_cast<float>(std::hypot(sx, sy)));
  if (!std::isfinite(force.length)) force = FPOLAR();
  if (termsOut) *termsOut = std::move(terms);
  return force;
}

void CRudevUvedTool::MagPop(int iterations, float moveFactor, bool useEdges) {
  if (!m_pLetter) return;
  std::vector<CLEDModule*> list = m_Selection;
  if (Globals.F_AM || (!HasSelection() && !m_pCurModule))
    SelectAllModules();
  else if (m_Selection.empty() && m_pCurModule)
    list.assign(1, m_pCurModule);
  if (list.empty()) return;
  // The distance of one push is a share of the letter's height: 20 high with a factor of 0.05
  // moves a module by 1.
  const float step = m_LetterBounds.Height() * moveFactor;
  StartActionGroup("Mag Pop", __LINE__, kSourceFile);
  auto action = std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Mag Pop", 0);
  const float scale = LetterScale();
  // Modules move one after another, so where module charges count, a later module already feels
  // the new places of the earlier ones in the same pass.
  for (int pass = 0; pass < iterations; ++pass)
    for (CLEDModule* m : list) {
      const FPOINT before = m->GetCenter();
      const double heading = m->GetAngle();
      CMagNodeArray nodes;
      CollectForceNodes(nodes, before, kMagPopSector);
      if (Globals.F_TL) {
        const FPOINT entry = m->GetWireEntryPoint(true);
        const FPOINT exit = m->GetWireExitPoint(true);
        FPOLAR f1 = ComputeForce(nodes, m, entry, ForceScale, Globals.F_EC, Globals.F_CK, nullptr,
                                 Globals.F_ES, Globals.F_MC, 0, true, false);
        FPOLAR f2 = ComputeForce(nodes, m, exit, ForceScale, Globals.F_EC, Globals.F_CK, nullptr,
                                 Globals.F_ES, Globals.F_MC, 0, true, false);
        // Only the directions of the two forces are used. Entry and exit each move by the same
        // step, then the module is centred between them and turned along their line: ends at (0,
        // 2) and (4, 2) put it at (2, 2).
        f1.length = step;
        f2.length = step;
        const FPOINT e1 = entry + f1;
        const FPOINT e2 = exit + f2;
        m->x = (e1.x + e2.x) / 2;
        m->y = (e1.y + e2.y) / 2;
        m->SetAngle(e1.AngleTo(e2));
      } else {
        FPOLAR f = ComputeForce(nodes, m, before, ForceScale, Globals.F_EC, Globals.F_CK, nullptr,
                                Globals.F_ES, Globals.F_MC, 0, useEdges, false);
        // Stored before the length is replaced, so LastForce keeps the computed strength.
        LastForce = f;
        // With Globals.F_USM the force sets the distance, damped by the root: a force of 4 moves
        // the module by 0.1.
        f.length = Globals.F_USM ? static_cast<float>(std::sqrt(f.length) * 0.05) : step;
        const FPOINT moved = before + f;
        m->x = moved.x;
        m->y = moved.y;
        const MagNode g = FindNearestNode(OrigClearanceInline, moved);
        if (g.IsSet()) {
          double dir = Wrap(g.n + kHalfPi);
          // The direction across the node's angle is ambiguous by half a turn. If it is more than
          // 120 degrees off the present angle the opposite one is taken: 170 degrees against 0
          // becomes 350, only 10 degrees off.
          if (std::fabs(AngleDifference(dir, m->GetAngle())) > kFlipLimit) dir = Wrap(dir + kPi);
          m->x = g.x;
          m->y = g.y;
          m->SetAngle(dir);
        }
      }
      // No push may leave a module at a position that is not a number.
      if (!Finite(m->GetCenter()) || !std::isfinite(m->GetAngle())) {
        m->x = before.x;
        m->y = before.y;
        m->SetAngle(heading);
      }
      // Position and angle were set directly, so the cached values and the geometry must be
      // renewed before the next module's force is computed.
      m->InvalidateCaches();
      m->UpdateGeometry(scale);
    }
  // "Auto Add Modules" inserts modules until every wire reaches (evenly
  // spaced, flips fixed); without it "Globals.F_RS" respaces the selection.
  if (Globals.F_AA)
    InsertUntilReachable(true, true, true);
  else if (Globals.F_RS)
    MakeUniformSelection(false);
  Redraw();
  action.release()->Commit();
  StopActionGroup(__LINE__, kSourceFile, false);
}

// The current module counts as the origin only while the force display is on; otherwise the centre
// of m_Module is used.
FPOINT CRudevUvedTool::GetForceOrigin() const {
  if (ForceDisplay && m_pCurModule) return m_pCurModule->GetCenter();
  return m_Module.GetCenter();
}

void CRudevUvedTool::ComputeAllModuleForces() {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  const float step = m_LetterBounds.Height() * Globals.F_MI;
  CLEDModulePtrList all;
  if (runs) runs->CollectModules(all, false);
  // Must be set before GetForceOrigin is called below, or the current module would not be taken as
  // the origin.
  ForceDisplay = 1;
  ForceNodes.clear();
  // The outline nodes are gathered once, as seen from the origin, and used for every module,
  // whereas MagPop gathers them anew for each.
  CollectForceNodes(ForceNodes, GetForceOrigin(), kAllModulesSector);
  ModuleForces.clear();
  for (CLEDModule* m : all) {
    FPOLAR f = ComputeForce(ForceNodes, m, m->GetCenter(), ForceScale, Globals.F_EC, Globals.F_CK,
                            nullptr, Globals.F_ES, Globals.F_MC, 0, true, false);
    LastForce = f;
    // Without Globals.F_USM all stored forces get the same length, so they show direction only.
    if (!Globals.F_USM) f.length = step;
    ForceTerm term;
    term.force = f;
    term.node = MagNode(m->x, m->y);
    ModuleForces.push_back(term);
  }
}
