// The outline sweep: stroke centre points straight from the outline, the
// midpoint between an outline node and the node that faces it across the
// stroke; and the repair of modules of a run that point the wrong way.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GeomConstants.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/lineseg.h"
#include "led/runs/LEDRun.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/nextgen/NGPlaceState.h"

namespace {

constexpr double kNone = 10000000.0;
constexpr double kTurn = 0.17453292522222222;            // 10 degrees
constexpr double kInterpolation = 0.034906585044444445;  // 2 degrees
constexpr double kFacing = 0.5235987756666667;           // 30 degrees
constexpr double kFacingAtTurn = 1.0471975513333334;     // 60 degrees
constexpr std::size_t kExamined = 10;
constexpr double kRayTolerance = 0.5;
constexpr DWORD kVisited = 0x1000000;
constexpr DWORD kInvert = 0x550009;

}  // namespace

void CRudevUvedTool::SweepCenterPoints() {
  NGPlaceState* state = GetNGPlaceState(m_pCurModule);
  state->NGCenterPoints.clear();
  state->NGPointsOrdered = 1;
  m_Radar.RestoreWorkNodes();
  CMagNodeArray& nodes = m_Radar.m_WorkNodes;
  nodes.ClearFlags(kVisited);
  const float rayLength = m_LetterBounds.Height();
  const double accept = 2.0 * m_StrokeWidth;
  CRealWnd* view = m_pEditor;
  double prevNormal = kNone;
  for (std::size_t hi = 0; hi < nodes.size(); ++hi) {
    MagNode& h = nodes[hi];
    // A path start casts no ray and leaves the previous normal as it is.
    if (h.flags & VT_START) continue;
    std::vector<double> directions{h.n};
    const double diff = prevNormal == kNone ? 0.0 : AngleDifference(h.n, prevNormal);
    // Only a counter-clockwise turn is interpolated.
    const bool turn = diff > kTurn;
    if (turn) {
      const int n = static_cast<int>(std::fabs(diff) / kInterpolation);
      const double per = diff / n;
      for (int k = 1; k <= n; ++k) directions.push_back(AddAngles(prevNormal, per * k));
    }
    h.flags |= kVisited;
    prevNormal = h.n;
    const FPOINT at(h.x, h.y);
    CMagNodeArray w = nodes;
    for (const double c : directions) {
      LINESEG ray;
      ray.InitPoints(at, at + FPOLAR(c, rayLength));
      const double tolerance = turn ? kFacingAtTurn : kFacing;
      const double back = AddAngles(c, kPi);
      for (MagNode& l : w) {
        l.dist = kNone;
        if (l.x == h.x && l.y == h.y) continue;
        if (std::fabs(AngleDifference(l.n, back)) < tolerance) {
          l.dist = ray.DistanceToLine(FPOINT(l.x, l.y));
          if (view) view->PatBltSquare(FPOINT(l.x, l.y), 6, kInvert, false);
        }
      }
      const std::size_t examined = std::min(kExamined, w.size());
      std::partial_sort(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(examined), w.end(),
                        [](const MagNode& x, const MagNode& y) { return x.dist < y.dist; });
      if (view) {
        view->PatBltSquare(at, 10, kInvert, false);
        view->PatBltSquare(at, 10, kInvert, false);
      }
      const MagNode* best = nullptr;
      double bestKey = kNone;
      for (std::size_t i = 0; i < examined; ++i) {
        const MagNode& l = w[i];
        const FPOINT lat(l.x, l.y);
        // Visited as the outline stood when this node's sweep began.
        if (l.flags & kVisited) continue;
        if (!ray.ProjectsWithin(lat, kRayTolerance, true)) continue;
        if (view) view->PatBltSquare(lat, 6, kInvert, false);
        const double key = at.DistanceTo(lat);
        if (key < bestKey) {
          bestKey = key;
          best = &l;
        }
      }
      if (best && bestKey < accept)
        state->NGCenterPoints.push_back(FPOINT((h.x + best->x) / 2.0f, (h.y + best->y) / 2.0f));
    }
  }
  Redraw();
}

void CRudevUvedTool::FixRunFlips(CLEDRun* run) {
  if (!run) return;
  CLEDModule* previous = nullptr;
  for (int i = 0; i < run->GetModuleCount(); ++i) {
    CLEDModule* m = run->GetModule(i);
    if (!m) continue;
    if (previous) AutoFlipModule(m, previous);
    previous = m;
  }
}
