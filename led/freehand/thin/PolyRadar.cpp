/*
 * Casts rays outward from an ellipse around an LED module and records where they first meet a wall
 * of the letter. BuildEllipse must run before Project, since it fills the points and rays that
 * Project walks in step. Project keeps the nearest hit of each ray, clips it to the longest length
 * allowed and ends with FilterProjections, which thins out the right-angle marks. The total,
 * average and variation are then read from the stored projections.
 */
#include "led/freehand/thin/PolyRadar.h"

#include <algorithm>
#include <cmath>

#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/logs/LogFile.h"
#include "geometry/curves/Angles.h"
#include "geometry/savec/LineIntersections.h"
#include "led/modules/LEDModule.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr int kEllipsePoints = 73;
constexpr double kEllipseStep = 0.0872664626;  // 5 degrees
constexpr float kInitialRayLength = 2.0f;
constexpr double kDegreesPerRadian = 57.29577951;
constexpr const char* kLog = "poly-radar-project.log";

// A crossing that lands on an end of the wall segment is a ray through a
// node, not a hit on the wall.
bool AtSegmentEnd(const FPOINT& x, const FPOINT& a, const FPOINT& b) {
  // The tolerance is squared and grows with the wall: on a wall 100 long a crossing within 0.001
  // of an end counts as the end. Walls shorter than 1 use the tolerance of length 1.
  const double eps2 = 1e-10 * std::max(1.0, a.DistanceTo(b) * a.DistanceTo(b));
  const auto near = [&](const FPOINT& p) {
    const double dx = static_cast<double>(x.x) - p.x, dy = static_cast<double>(x.y) - p.y;
    return dx * dx + dy * dy <= eps2;
  };
  return near(a) || near(b);
}

}  // namespace

float CPolyRadar::MaxProjectionLength(const CLEDModule* module) {
  return module ? module->Length * Globals.PR_LL : 0.0f;
}

void CPolyRadar::BuildEllipse() {
  // Emptied before the module is tested, so that without a module no rays of an earlier one
  // remain.
  m_Ellipse.clear();
  m_Rays.clear();
  if (!m_pModule) return;
  const CLEDModule& m = *m_pModule;
  const double r = m.Width * 1.5;
  // The half axis along the module is r * s, or 0.75 of its length: a module 4 long and 1 wide has
  // r = 1.5 and s = 2, so the ellipse reaches 3 along and 1.5 across. A width of 0 puts all the
  // points on the module's centre.
  const double s = m.Width != 0 ? (m.Length / m.Width) * 0.5 : 0.0;
  const double theta = m.GetAngle();
  const double c = std::cos(theta), sn = std::sin(theta);
  m_Ellipse.reserve(kEllipsePoints);
  // Counting from 1 puts the points at 5, 10 and so on up to 365 degrees, where the last meets the
  // first.
  for (int k = 1; k <= kEllipsePoints; ++k) {
    const double t = k * kEllipseStep;
    const double ex = r * std::cos(t) * s;
    const double ey = r * std::sin(t);
    m_Ellipse.emplace_back(static_cast<float>(m.x + ex * c - ey * sn),
                           static_cast<float>(m.y + ex * sn + ey * c));
  }
  // The last point repeats the first: the neighbours of the ends are taken
  // around the loop without it.
  const int unique = kEllipsePoints - 1;
  m_Rays.reserve(m_Ellipse.size());
  for (int i = 0; i < kEllipsePoints; ++i) {
    const int at = i % unique;
    const FPOINT& prev = m_Ellipse[static_cast<std::size_t>((at + unique - 1) % unique)];
    const FPOINT& here = m_Ellipse[static_cast<std::size_t>(at)];
    const FPOINT& next = m_Ellipse[static_cast<std::size_t>((at + 1) % unique)];
    const double in = prev.AngleTo(here);
    const double out = here.AngleTo(next);
    // The tangent is the first chord's direction plus half the turn to the second. A plain mean
    // would fail where angles wrap: 350 and 10 degrees should give 0, not 180. A quarter turn back
    // from the tangent points away from the module.
    const double tangent = AddAngles(in, AngleDifference(out, in) / 2);
    m_Rays.emplace_back(AngleDifference(tangent, kHalfPi), kInitialRayLength);
  }
}

void CPolyRadar::AppendEllipseNodes(CMagNodeArray& nodes) const {
  for (std::size_t i = 0; i < m_Ellipse.size(); ++i) {
    MagNode node(m_Ellipse[i].x, m_Ellipse[i].y);
    // The start flag keeps the ellipse from being joined to the nodes already in the list.
    node.flags = i == 0 ? VT_START : VT_LINE;
    nodes.PushWithNormal(node);
  }
}

bool CPolyRadar::FindWallHits(const CMagNodeArray& nodes, const FPOINT& origin, const FPOINT& end,
                              std::vector<CPolyRadarProjection>& result) {
  result.clear();
  int counter = 1;
  const double lo = (90.0 - kRightAngleTolerance) / kDegreesPerRadian;
  const double hi = (90.0 + kRightAngleTolerance) / kDegreesPerRadian;
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    const MagNode& node = nodes[i];
    // A start node begins a new contour, so there is no wall between it and the node before.
    if (node.flags & VT_START) continue;
    const FPOINT a(nodes[i - 1].x, nodes[i - 1].y);
    const FPOINT b(node.x, node.y);
    FPOINT x;
    if (!IntersectSegments(a, b, origin, end, x)) continue;
    if (AtSegmentEnd(x, a, b)) continue;
    CPolyRadarProjection p;
    p.index = ++counter;
    p.origin = origin;
    p.wall.InitPoints(a, b);
    p.hit = x;
    p.wallRef = node.placeRef;
    const double bearing = origin.AngleTo(x);
    p.ray = FPOLAR(bearing, static_cast<float>(origin.DistanceTo(x)));
    // The absolute value makes the wall's direction of travel irrelevant: a square hit is near 90
    // degrees either way, and 80 becomes 100, equally far from it.
    p.incidence = std::fabs(AngleDifference(p.wall.angle, bearing));
    p.is_right_angle = (p.incidence > lo && p.incidence < hi) ? 1 : 0;
    result.push_back(p);
  }
  return !result.empty();
}

void CPolyRadar::Project(const CMagNodeArray& nodes, const FRECT& bounds, float maxLength) {
  CLogFile log(kLog, "at", true);
  const float reach = std::max(bounds.Width(), bounds.Height());
  m_Projections.clear();
  std::vector<CPolyRadarProjection> hits;
  for (std::size_t i = 0; i < m_Rays.size() && i < m_Ellipse.size(); ++i) {
    FPOLAR& ray = m_Rays[i];
    // Reset on each call, so that a length clipped by an earlier call does not shorten the search.
    // A ray that hits nothing keeps this length and adds no projection.
    ray.length = reach;
    const FPOINT& origin = m_Ellipse[i];
    if (!FindWallHits(nodes, origin, origin + ray, hits)) continue;
    // The hits come in wall order, not by distance. The list cannot be empty here, as FindWallHits
    // returned true.
    const auto nearest = std::min_element(
        hits.begin(), hits.end(), [](const CPolyRadarProjection& a, const CPolyRadarProjection& b) {
          return a.Length() < b.Length();
        });
    CPolyRadarProjection p = *nearest;
    const float e = static_cast<float>(p.Length());
    p.ray.length = e;
    ray.length = e;
    // With a limit of 3 and a wall at 5 the ray is cut to 3. It then stops short of the wall, so
    // it no longer counts as a right angle.
    if (maxLength < e) {
      p.ray.length = maxLength;
      ray.length = maxLength;
      p.is_right_angle = 0;
    }
    if (p.wallRef == 0) p.is_right_angle = 0;
    log.Write(FormatTemp("adding projection at angle %f, is_right_angle %d",
                         p.Angle() * kDegreesPerRadian, static_cast<int>(p.is_right_angle)));
    m_Projections.push_back(p);
  }
  FilterProjections();
}

void CPolyRadar::FilterProjections() {
  std::stable_sort(m_Projections.begin(), m_Projections.end(),
                   [](const CPolyRadarProjection& a, const CPolyRadarProjection& b) {
                     return AngleDifference(a.Angle(), b.Angle()) < 0;
                   });
  // Nothing is removed here; projections just lose their right-angle mark when another marked one
  // lies within kSquareSeparation of their bearing.
  for (std::size_t i = 0; i < m_Projections.size(); ++i) {
    if (!m_Projections[i].is_right_angle) continue;
    for (std::size_t j = i + 1; j < m_Projections.size(); ++j) {
      CPolyRadarProjection& pi = m_Projections[i];
      CPolyRadarProjection& pj = m_Projections[j];
      if (!pj.is_right_angle) continue;
      if (std::fabs(AngleDifference(pi.Angle(), pj.Angle())) >= kSquareSeparation) continue;
      // The longer of the two loses the mark; at equal lengths it is the earlier one in the order.
      if (pj.Length() > pi.Length())
        pj.is_right_angle = 0;
      else
        pi.is_right_angle = 0;
    }
  }
}

double CPolyRadar::GetTotal() const {
  double total = 0;
  // The ray's length is summed, so a clipped projection counts with the limit and not with its
  // distance to the wall. GetAverage follows from this.
  for (const CPolyRadarProjection& p : m_Projections) total += p.ray.length;
  return total;
}

double CPolyRadar::GetAverage() const {
  return m_Projections.empty() ? 0 : GetTotal() / static_cast<double>(m_Projections.size());
}

double CPolyRadar::GetVariation(double* smallest, double* largest) const {
  // If no projection passes the test below, the two start values remain, so a negative result
  // tells that nothing was measured.
  double low = 10000000.0;
  double high = 0;
  for (const CPolyRadarProjection& p : m_Projections) {
    // A ray clipped to the longest projection met nothing within it.
    if (p.ray.length + 1e-6 < p.Length()) continue;
    low = std::min(low, static_cast<double>(p.ray.length));
    high = std::max(high, static_cast<double>(p.ray.length));
  }
  if (smallest) *smallest = low;
  if (largest) *largest = high;
  return high - low;
}
