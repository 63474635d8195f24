// The next-generation centre path of a letter: the stroke centres found
// across every outline node, chained by nearest neighbours into guide
// nodes; and the clearance and node-order displays of the guide nodes.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "core/BottomProgress.h"
#include "core/DeveloperMode.h"
#include "core/GeomConstants.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/nextgen/NGPlaceState.h"

namespace {

constexpr double kOpposite = 3.054326191388889;  // 175 degrees
constexpr int kCentreNodes = 10000;
constexpr DWORD kInvert = 0x550009;
constexpr int kRop10 = 10;

// The pause between drawn steps, only while the steps are shown.
void Pause(bool shown, int ms) {
  if (shown) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The node's angles from the segment that leads to it.
void SetFromPrevious(MagNode& node, const FPOINT& previous) {
  node.n = AddAngles(previous.AngleTo(FPOINT(node.x, node.y)), -kHalfPi);
  node.a = AddAngles(node.n, kHalfPi);
  node.oppAngle = AddAngles(node.a, kPi);
  node.loopOrd = 1;
  node.inlineOrd = 1;
}

// Only a and oppAngle change. A node first set by SetFromPrevious keeps the n of the segment
// leading to it, while its a now points to the next node.
double AimAt(MagNode& node, const FPOINT& p) {
  node.a = FPOINT(node.x, node.y).AngleTo(p);
  node.oppAngle = AddAngles(node.a, kPi);
  return node.a;
}

}  // namespace

// True only with an editor, so callers may use m_pEditor without a further test.
bool CRudevUvedTool::ShowsNGSteps() const {
  return m_pEditor && !m_PopulatingAll && IsDeveloperMode();
}

// Looks for a stroke centre from each outline node, orders the centres by nearest neighbour and
// turns them into guide nodes. OrigClearanceInline and ClearanceInline are both replaced, also
// when no centre is found and they end up empty.
void CRudevUvedTool::BuildNGCenterPath() {
  const float height = m_pLetter ? m_pLetter->GetBoundsHeight() : 0.0f;
  CBottomProgress progress(nullptr, 7);
  NGPlaceState* state = GetNGPlaceState(m_pCurModule);
  const bool shown = ShowsNGSteps();
  OrigClearanceInline.clear();
  state->NGCenterPoints.clear();
  state->NGCenterPoints.reserve(m_Radar.m_WorkNodes.size());
  const float offset = 0.1f * m_StrokeWidth;
  const double widthLimit = 0.5 * height;
  // A copy, so nothing the search does to m_Radar can disturb this loop.
  const CMagNodeArray outline = m_Radar.m_WorkNodes;
  for (const MagNode& n : outline) {
    // FindCenterPathPoint takes its start from m_CursorPoint and leaves its results in m_SnapPoint
    // and m_StrokeCrossLine, so the cursor must be set first. The start lies a tenth of the stroke
    // width off the outline along n: 2 for a width of 20.
    m_CursorPoint = FPOINT(n.x, n.y) + FPOLAR(n.n, offset);
    if (!FindCenterPathPoint(false, nullptr, true, kCentreNodes, true, kOpposite, 30.0)) continue;
    const double width = m_StrokeCrossLine.start.DistanceTo(m_StrokeCrossLine.end);
    // For a letter 100 high, the line across the stroke must be shorter than 50. Without a letter
    // the limit is 0 and no point passes.
    if (!(width < widthLimit)) continue;
    state->NGCenterPoints.push_back(m_SnapPoint);
    if (shown) m_pEditor->PatBltSquare(m_SnapPoint, 6, kInvert, false);
    Pause(shown, 3);
  }
  progress.SetPos(1);
  // DrawNextGenMarks joins the centre points with lines only while this flag is set, so it stays 0
  // until their order is final.
  state->NGPointsOrdered = 0;
  OrderPointsByNearest(state->NGCenterPoints);
  if (shown)
    for (const FPOINT& p : state->NGCenterPoints) {
      m_pEditor->PatBltSquare(p, 6, kInvert, false);
      Pause(shown, 3);
    }
  progress.SetPos(2);
  state->NGPointsOrdered = 1;

  const std::vector<FPOINT>& points = state->NGCenterPoints;
  for (std::size_t j = 0; j < points.size(); ++j) {
    MagNode node(points[j].x, points[j].y);
    if (j == 0) {
      node.flags = VT_START;
    } else {
      node.flags = VT_LINE;
      // The last node can be aimed only now that its follower is known. This has to come before
      // push_back, while back() is still that node.
      AimAt(OrigClearanceInline.back(), points[j]);
      SetFromPrevious(node, points[j - 1]);
    }
    OrigClearanceInline.push_back(node);
  }
  progress.SetPos(3);
  // Copied before the gaps are marked, so the start flags added below do not reach
  // ClearanceInline.
  ClearanceInline = OrigClearanceInline;
  state->NGCenterPoints.clear();
  state->NGPointsOrdered = 0;
  // A gap starts a new path in the saved nodes only.
  const double gapLimit = 0.06 * height;
  for (std::size_t k = 1; k < OrigClearanceInline.size(); ++k) {
    MagNode& node = OrigClearanceInline[k];
    const MagNode& before = OrigClearanceInline[k - 1];
    // For a letter 100 high, a distance above 6 counts as a gap. The flag is added to VT_LINE and
    // does not replace it.
    if (FPOINT(node.x, node.y).DistanceTo(FPOINT(before.x, before.y)) > gapLimit) {
      node.flags |= VT_START;
      Pause(shown, 500);
    }
  }
  progress.SetPos(4);
}

// A greedy chain: from the first node it always goes on to the nearest one left, so x = 0, 10, 3,
// 7 becomes 0, 3, 7, 10. Nodes keep their flags and angles from the old order. The time grows with
// the square of the node count.
void CRudevUvedTool::OrderNodesByNearest(CMagNodeArray& nodes, bool draw) {
  (void)draw;
  if (nodes.size() < 2) return;
  CMagNodeArray rest(nodes);
  CMagNodeArray out;
  out.reserve(nodes.size());
  FPOINT reference(rest.front().x, rest.front().y);
  while (!rest.empty()) {
    auto nearest =
        std::min_element(rest.begin(), rest.end(), [&](const MagNode& a, const MagNode& b) {
          const double da = (a.x - reference.x) * static_cast<double>(a.x - reference.x) +
                            (a.y - reference.y) * static_cast<double>(a.y - reference.y);
          const double db = (b.x - reference.x) * static_cast<double>(b.x - reference.x) +
                            (b.y - reference.y) * static_cast<double>(b.y - reference.y);
          return da < db;
        });
    // The position and the node are copied out before erase makes the iterator invalid.
    reference = FPOINT(nearest->x, nearest->y);
    out.push_back(*nearest);
    rest.erase(nearest);
  }
  nodes.swap(out);
}

// Reorders ClearanceInline itself, and does so without an editor too; OrigClearanceInline keeps
// its order.
void CRudevUvedTool::ShowGuideNodeOrder() {
  OrderNodesByNearest(ClearanceInline, true);
  if (!m_pEditor) return;
  for (const MagNode& node : ClearanceInline) {
    m_pEditor->PatBltSquare(FPOINT(node.x, node.y), 6, kInvert, false);
    Pause(true, 2);
  }
}

// Rebuilds one record for each guide node that has a facing hit. A record gets either a clearance
// point or a middle point, and the other stays unset, which is how DrawNextGenMarks tells them
// apart.
void CRudevUvedTool::ShowClearancePoints() {
  NGPlaceState* state = GetNGPlaceState(m_pCurModule);
  state->ClearancePoints.clear();
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const double c = bar ? bar->GetClearance() : 0.0;
  const double maxLength = 2.0 * m_LetterBounds.Height();
  for (const MagNode& g : ClearanceInline) {
    const FPOINT at(g.x, g.y);
    m_Radar.FindFacingNodes(m_StrokeHits, g.x, g.y, 0, 30.0, 4000, maxLength, false);
    if (m_Radar.m_Hits.empty()) continue;
    ClearanceRecord record;
    record.node = at;
    const MagNode& hit = m_Radar.m_Hits.front();
    record.nearestHit = FPOINT(hit.x, hit.y);
    const double d = hit.dist;
    // With a clearance of 20, a hit 10 away (limit 22) gives a point 20 along the node's n. A hit
    // 9 away (limit 19.8) gives the point halfway to the hit instead.
    if (c < 2.2 * d) {
      record.clearancePoint = at + FPOLAR(g.n, static_cast<float>(c));
      if (m_pEditor) m_pEditor->PatBltSquare(record.clearancePoint, 8, kInvert, false);
    } else {
      record.middlePoint = FPOINT((at.x + hit.x) / 2.0f, (at.y + hit.y) / 2.0f);
      if (m_pEditor) m_pEditor->PatBltSquare(record.middlePoint, 6, kInvert, false);
    }
    state->ClearancePoints.push_back(record);
  }
  Redraw();
}
