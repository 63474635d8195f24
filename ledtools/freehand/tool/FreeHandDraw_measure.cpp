// The stroke of the letter measured at a point: from the radar's outline
// nodes that face the point, the near edge and the nearest node on the far
// side of the stroke give its width, centre and direction; the preview
// module stands on the centre line just off the cross line, on the
// cursor's side. Also the midpoint smoothing of drawn points.
#include <cmath>

#include "core/DeveloperMode.h"
#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/fpolar.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/tool/HandToolHelpers.h"

namespace {

// The best distance of the opposite-edge search before any node.
constexpr double kNoOpposite = 10000000.0;
// Below this the cursor stands on the cross line and snaps to the centre.
constexpr double kOnCrossLine = 0.017453292522222223;
// The share of the width the two axis points lie off the centre.
constexpr float kAxisShare = 0.01f;
// The retry: the nearest outline nodes looked at, and the second search.
constexpr int kRetryNearest = 20;
constexpr int kRetryNodes = 1000;
constexpr double kRetryFacing = 20.0;
constexpr std::size_t kSnapTrailLimit = 150;

double Wrap(double a) {
  while (a < 0) a += kTwoPi;
  while (a >= kTwoPi) a -= kTwoPi;
  return a;
}

// The hit nearest to the origin whose bearing to it differs by more than
// the opposite angle from the bearing of the first hit (the near edge);
// null when none does.
const MagNode* OppositeEdge(const CMagNodeArray& hits, const FPOINT& origin, double opposite) {
  if (hits.empty()) return nullptr;
  const MagNode& near = hits.front();
  const double a0 = FPOINT(near.x, near.y).AngleTo(origin);
  double best = kNoOpposite;
  const MagNode* far = nullptr;
  for (const MagNode& h : hits) {
    const FPOINT at(h.x, h.y);
    const double d = std::fabs(AngleDifference(at.AngleTo(origin), a0));
    const double distance = at.DistanceTo(origin);
    if (d > opposite && distance < best) {
      best = distance;
      far = &h;
    }
  }
  return far;
}

}  // namespace

bool CRudevUvedTool::FindStrokeNodes(FPOINT& a, FPOINT& b, float x, float y, double factor) {
  (void)factor;
  const FPOINT origin(x, y);
  CMagNodeArray hits;
  m_Radar.GatherFacingNodes(hits, origin, 0, 30.0, m_LetterBounds.Height() * 0.5);
  const MagNode* far = OppositeEdge(hits, origin, 2.0943951026666667);
  if (!far) return false;
  a = FPOINT(hits.front().x, hits.front().y);
  b = FPOINT(far->x, far->y);
  return true;
}

bool CRudevUvedTool::FindCenterPathPoint(bool heading, FPOINT* corrected, bool retry, int nodeCount,
                                         bool giveUp, double opposite, double facing) {
  m_RadarOrigin = m_CursorPoint;
  const double maxLength = m_LetterBounds.Height() * 0.5;
  const bool diagnostic = IsDeveloperMode();
  m_Radar.GatherFacingNodes(m_StrokeHits, m_RadarOrigin, nodeCount, facing, maxLength);
  if (diagnostic) {
    m_DiagRadarHits = m_StrokeHits;
    m_DiagRadarOrigin = m_RadarOrigin;
  }
  const MagNode* far = nullptr;
  MagNode near;
  for (int pass = 0; pass < 2; ++pass) {
    if (m_StrokeHits.empty()) return false;
    near = m_StrokeHits.front();
    far = OppositeEdge(m_StrokeHits, m_RadarOrigin, opposite);
    m_StrokeEdgeHits.assign(1, near);
    if (far || !retry) break;
    if (giveUp) return false;
    // From inside the stroke: one module width in from the nearest node.
    CMagNodeArray nearest;
    m_Radar.GatherCandidates(nearest, m_RadarOrigin, kRetryNearest);
    if (nearest.empty()) return false;
    const MagNode& n0 = nearest.front();
    const FPOINT moved =
        FPOINT(n0.x, n0.y) + FPOLAR(n0.n, m_Module.Width / std::max(0.0001f, LetterScale()));
    m_CursorPoint = m_RadarOrigin = moved;
    if (corrected) *corrected = moved;
    m_Radar.GatherFacingNodes(m_StrokeHits, m_RadarOrigin, kRetryNodes, kRetryFacing, 0);
    if (diagnostic) {
      m_DiagRadarHits = m_StrokeHits;
      m_DiagRadarOrigin = m_RadarOrigin;
    }
    if (pass == 1) return false;
  }
  if (!far) return false;
  const MagNode h1 = *far;
  m_StrokeEdgeHits.push_back(h1);
  const FPOINT p0(near.x, near.y);
  const FPOINT p1(h1.x, h1.y);
  const float width = static_cast<float>(p0.DistanceTo(p1));
  m_StrokeCenter = handtool::Midpoint(p0, p1);
  m_StrokeCrossLine.InitPoints(p0, p1);
  m_CurrentNodeValid = 0;
  const double c = p0.AngleTo(p1);
  const double dirA = Wrap(c + kHalfPi);
  const double dirB = Wrap(c - kHalfPi);
  m_StrokeAngle = dirA;
  const double t = AngleDifference(c, m_RadarOrigin.AngleTo(p1));
  const FPOINT pA = m_StrokeCenter + FPOLAR(dirA, width * kAxisShare);
  const FPOINT pB = m_StrokeCenter + FPOLAR(dirB, width * kAxisShare);
  m_StrokeAxisA = m_PreviewAxisA = pA;
  m_StrokeAxisB = m_PreviewAxisB = pB;
  if (m_ShowDragPts) m_CenterTrail.push_back(m_StrokeCenter);
  m_PreviewOnNode = 1;
  if (std::fabs(t) < kOnCrossLine) {
    m_SnapPoint = m_StrokeCenter;
  } else {
    m_SnapPoint = pA.DistanceTo(m_RadarOrigin) < pB.DistanceTo(m_RadarOrigin) ? pA : pB;
  }
  if (m_ShowCenters) {
    m_SnapTrail.push_back(m_SnapPoint);
    while (m_SnapTrail.size() > kSnapTrailLimit) m_SnapTrail.pop_front();
  }
  if (heading) {
    if (m_pModuleBeforeHit) {
      const FPOINT q = LetterToLayout(m_pModuleBeforeHit->GetCenter());
      m_StrokeAngle = pA.DistanceTo(q) < pB.DistanceTo(q) ? dirB : dirA;
    } else if (m_pModuleAfterHit) {
      const FPOINT q = LetterToLayout(m_pModuleAfterHit->GetCenter());
      m_StrokeAngle = pB.DistanceTo(q) < pA.DistanceTo(q) ? dirB : dirA;
    }
  }
  return true;
}

void CRudevUvedTool::SmoothPointsByMidpoints(std::vector<FPOINT>& points) {
  if (points.size() < 3) return;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const FPOINT a = handtool::Midpoint(points[i - 1], points[i]);
    const FPOINT b = handtool::Midpoint(points[i], points[i + 1]);
    if (a.x == b.x && a.y == b.y) continue;
    points[i].ProjectOntoLine(a, b);
  }
}
