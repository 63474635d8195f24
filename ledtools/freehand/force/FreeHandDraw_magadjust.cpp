// The magnetic adjustment of the freehand LED tool ("Mag Adjust"): the wire
// points of every module and the nodes of the letter's outline act as
// magnets, and each module moves once by the pull of the magnets near its
// own wire points. One undo step restores every module.
#include <cmath>
#include <memory>
#include <vector>

#include "core/GeomConstants.h"
#include "editor/BasePartEditor.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "led/freehand/FreehandModuleHelpers.h"
#include "led/freehand/force/Magnet.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"

namespace {

// Only magnets nearer than this pull.
constexpr double kMagnetReach = 5.0;
constexpr float kEntryStrength = 2.0f;
constexpr float kExitStrength = 0.2f;
constexpr float kOutlineStrength = 0.1f;
constexpr float kOutlineNodeFactor = 0.003f;

double Wrap(double a) {
  a = std::fmod(a, kTwoPiExact);
  return a < 0 ? a + kTwoPiExact : a;
}

}  // namespace

void CRudevUvedTool::MagAdjust() {
  if (!m_pLetter) return;
  const CLEDModulePtrList modules = BuildModuleListOfRuns(m_pLetter->LEDParams.Runs, false);
  std::vector<Magnet> magnets;
  for (CLEDModule* m : modules) {
    magnets.emplace_back(m->GetWireEntryPoint(true), kEntryStrength, Magnet::kEntry, m);
    magnets.emplace_back(m->GetWireExitPoint(true), kExitStrength, Magnet::kExit, m);
  }
  if (m_pLetter->Vecs) {
    // The outline with its curves as chords, a node every 0.003 of its
    // height (at least 2).
    std::unique_ptr<VECLIST> flat(m_pLetter->Vecs->Clone());
    if (flat) {
      flat->ChordCurves(0.0, 0, 0.0, 0.0, false);
      CMagNodeArray nodes;
      FRECT bounds;
      nodes.InitNodes(&bounds, *flat, kOutlineNodeFactor, true);
      for (const MagNode& node : nodes)
        magnets.emplace_back(FPOINT(node.x, node.y), kOutlineStrength, Magnet::kOutline, nullptr);
      ClearVectorList(*flat);
    }
  }
  // Every magnet shown where it pulls from.
  constexpr int kMagnetSquare = 6;
  if (m_pEditor)
    for (const Magnet& magnet : magnets) magnet.Draw(*m_pEditor, kMagnetSquare);
  auto action =
      std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Mag Adjust", 0);
  const float scale = LetterScale();
  // The magnets keep the places they had before any module moved.
  for (const Magnet& e : magnets) {
    if (!e.module) continue;
    CLEDModule* m = e.module;
    for (const Magnet& g : magnets) {
      if (e.position.DistanceTo(g.position) >= kMagnetReach) continue;
      const FPOLAR pull = e.Pull(g);
      if (pull.length == 0) continue;
      const FPOINT moved = m->GetCenter() + pull;
      if (!std::isfinite(moved.x) || !std::isfinite(moved.y)) continue;
      m->x = moved.x;
      m->y = moved.y;
      // The module turns by the pull's direction as well.
      m->SetAngle(Wrap(m->GetAngle() + pull.angle));
      m->InvalidateCaches();
      m->UpdateGeometry(scale);
      m->DrawBody(m_pLetter, 1.0f);
    }
  }
  action.release()->Commit();
  Redraw();
}
