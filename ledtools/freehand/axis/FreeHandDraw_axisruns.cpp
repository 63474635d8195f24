// The axis and inline population steps of the freehand LED tool: the
// straight stretches of the guide paths that run along two directions
// (horizontal or vertical strokes) laid as runs first, then what each
// inline ring has left uncovered, ring by ring.
#include <memory>
#include <vector>

#include "graphics/Graphic.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

double Heading(const MagNode& a, const MagNode& b) {
  return FPOINT(a.x, a.y).AngleTo(FPOINT(b.x, b.y));
}

}  // namespace

bool CRudevUvedTool::LayGuideStretch(const std::vector<FPOINT>& points) {
  if (!m_pLetter || points.size() < 2) return false;
  const float maxSpacing = m_pLetter->LayoutToLocalDistance(m_Module.GetMaxSpacing());
  // A stretch shorter than half a spacing holds no module.
  if (PolylineLength(points) < 0.5 * maxSpacing) return false;
  CLEDRuns* runs = m_pLetter->LEDParams.Runs;
  if (!runs) {
    runs = new CLEDRuns();
    m_pLetter->LEDParams.Runs = runs;
  }
  auto run = std::make_unique<CLEDRun>();
  run->Graphic = m_pLetter;
  CLEDRun* made = &runs->AddRun(std::move(run));
  m_pCurRun = made;
  m_pCurModule = nullptr;
  m_CenterPoints = points;
  CreateRunFromPoints(false, m_CurrentStroke, 0, 0, 1, 2);
  if (made->GetModuleCount() == 0) {
    m_pCurRun = nullptr;
    runs->DeleteRun(made);
    return false;
  }
  return true;
}

void CRudevUvedTool::PopulateAxisRuns(double angleA, double angleB, double toleranceDegrees) {
  const double a = angleA * kDegree;
  const double b = angleB * kDegree;
  const double tolerance = toleranceDegrees * kDegree;
  const CMagNodeArray nodes = OrigClearanceInline;
  std::vector<FPOINT> stretch;
  const auto flush = [&] {
    if (stretch.size() > 1) LayGuideStretch(stretch);
    stretch.clear();
  };
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
    const MagNode& p = nodes[i];
    const MagNode& q = nodes[i + 1];
    // A stretch ends at a new path, at a covered node and where the path
    // turns off both directions.
    const bool along = !(q.flags & VT_START) && !(p.flags & VT_NODE_USED) &&
                       !(q.flags & VT_NODE_USED) &&
                       (AnglesNearlyEqual(Heading(p, q), a, tolerance) ||
                        AnglesNearlyEqual(Heading(p, q), b, tolerance));
    if (!along) {
      flush();
      continue;
    }
    if (stretch.empty()) stretch.emplace_back(p.x, p.y);
    stretch.emplace_back(q.x, q.y);
  }
  flush();
}

void CRudevUvedTool::ProcessInline(int ordinal) {
  const CMagNodeArray nodes = OrigClearanceInline;
  std::vector<FPOINT> stretch;
  const auto flush = [&] {
    if (stretch.size() > 1) LayGuideStretch(stretch);
    stretch.clear();
  };
  for (const MagNode& node : nodes) {
    if (node.flags & VT_START) flush();
    if (node.inlineOrd != ordinal || (node.flags & VT_NODE_USED)) {
      flush();
      continue;
    }
    stretch.emplace_back(node.x, node.y);
  }
  flush();
}
