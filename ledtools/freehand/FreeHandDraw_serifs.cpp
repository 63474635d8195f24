// Serifs of the freehand LED tool: a serif is a short thin stroke closing a
// letter's stem at its top or bottom. It is found from the letter's outline
// alone (the tool's radar nodes, each with its normal into the stroke): the
// edge next to the start point is traced sideways, the thickness behind it
// is measured with a ray to the facing edge, and the trace moved inward by
// half of it is the serif's centre line. The command Shift+B makes a run
// along it at once; the symmetrical strategy collects the centre paths in
// m_SerifPaths and builds their runs itself. Serif runs carry
// LED_MOD_SERIF and LED_MOD_DONT_JOIN, so the joins leave them alone.
#include <algorithm>
#include <cmath>

#include "core/AppMessageBox.h"
#include "core/GeomConstants.h"
#include "core/FormatText.h"
#include "platform/windows/Timers.h"
#include "core/logs/ActivityLog.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/fpolar.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "led/freehand/PopStroke.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// Searches start from this distance; a thickness of it means nothing faced
// the edge, which refuses the serif as too thick.
constexpr double kNone = 10000000.0;
constexpr double kHorizontalTolerance = 0.5235987756666667;  // 30 degrees
constexpr double kVerticalTolerance = 0.34906585044444444;   // 20 degrees
constexpr double kSegmentTolerance = 0.17453292522222222;    // 10 degrees
constexpr double kCommandHeightFactor = 0.25;
constexpr double kCommandMaxTurn = 1.570796327;
constexpr float kPassHeightFactor = 0.1f;
constexpr double kPassMaxTurn = 0.5235987756666667;
constexpr float kEdgeShare = 0.05f;
constexpr double kTouching2 = 0.01;  // nodes closer than 0.1 touch
constexpr double kReplaceShare = 0.75;
constexpr const char* kPlaceCursor =
    "Place the cursor just inside the letter and near the edge of a serif, then press Shift+B "
    "to populate the serif.";
constexpr const char* kNoSerif = "No serif detected.";

double Distance2(const MagNode& a, const MagNode& b) {
  const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

double Distance2(const MagNode& a, const FPOINT& p) {
  const double dx = static_cast<double>(a.x) - p.x, dy = static_cast<double>(a.y) - p.y;
  return dx * dx + dy * dy;
}

bool IsValid(const MagNode& node) {
  return node.x != 0 || node.y != 0 || node.n != 0 || node.dist != 0 || node.flags != 0;
}

bool Near(double angle, double target, double tolerance) {
  return std::fabs(AngleDifference(target, angle)) < tolerance;
}

void Inform(const char* text) {
  AppMessageBox(TranslateText(text), nullptr, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

MagNode CRudevUvedTool::NearestOutlineNode(const FPOINT& point) const {
  double best = kNone;
  const MagNode* found = nullptr;
  for (const MagNode& node : m_Radar.m_WorkNodes) {
    const double d = std::sqrt(Distance2(node, point));
    if (d < best) {
      best = d;
      found = &node;
    }
  }
  return found ? *found : MagNode();
}

double CRudevUvedTool::NodePathLength(const CMagNodeArray& path) {
  double total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) total += std::sqrt(Distance2(path[i - 1], path[i]));
  return total;
}

void CRudevUvedTool::TraceOutline(CMagNodeArray& path, float dx, float dy, const MagNode& start,
                                  double maxTurn) {
  FPOINT pos(start.x, start.y);
  MagNode last;
  FPOINT lastPoint = pos;
  double turning = 0;
  bool hasAngle = false;
  double previous = 0;
  // The walk cannot take more steps than there are nodes to find.
  const std::size_t limit = m_Radar.m_WorkNodes.size() + 1;
  for (std::size_t steps = 0; std::fabs(turning) < maxTurn && steps < limit; ++steps) {
    pos.x += dx;
    pos.y += dy;
    const MagNode n = NearestOutlineNode(pos);
    if (!IsValid(n)) continue;
    if (n.x == last.x && n.y == last.y && IsValid(last)) break;
    const double a = lastPoint.AngleTo(FPOINT(n.x, n.y));
    if (hasAngle) turning += std::fabs(AngleDifference(a, previous));
    previous = a;
    hasAngle = true;
    if (n.x == start.x && n.y == start.y) break;
    last = n;
    lastPoint = FPOINT(n.x, n.y);
    path.push_back(n);
    pos = lastPoint;
  }
}

CMagNodeArray CRudevUvedTool::RayCastNodes(const CMagNodeArray& nodes, const FPOINT& origin,
                                           double direction, double tolerance, std::size_t count) {
  CMagNodeArray nearest = nodes;
  for (MagNode& n : nearest) n.dist = Distance2(n, origin);
  std::stable_sort(nearest.begin(), nearest.end(),
                   [](const MagNode& a, const MagNode& b) { return a.dist < b.dist; });
  if (nearest.size() > count) nearest.resize(count);
  CMagNodeArray hits;
  for (const MagNode& n : nearest) {
    const FPOINT p(n.x, n.y);
    if (p == origin) {
      hits.push_back(n);  // on the origin: only the second hit may count
      continue;
    }
    const double toNode = origin.AngleTo(p);
    if (!Near(toNode, direction, tolerance)) continue;
    if (!Near(n.n, AddAngles(toNode, kPi), tolerance)) continue;
    hits.push_back(n);
  }
  return hits;
}

bool CRudevUvedTool::FindFacingNode(const MagNode& node, MagNode& facing) {
  const FPOINT origin(node.x, node.y);
  const CMagNodeArray hits = RayCastNodes(m_Radar.m_WorkNodes, origin, node.n);
  if (hits.empty()) return false;
  std::size_t pick = 0;
  if (hits[0].x == node.x && hits[0].y == node.y) {
    if (hits.size() < 2) return false;
    pick = 1;
  }
  facing = hits[pick];
  return true;
}

double CRudevUvedTool::MinThickness(const CMagNodeArray& path, MagNode* facing, bool* found) {
  double best = kNone;
  bool kept = false;
  for (std::size_t i = 0; i < path.size(); i += 10) {
    MagNode f;
    if (!FindFacingNode(path[i], f)) continue;
    const double d = std::sqrt(Distance2(path[i], f));
    if (d != 0 && d < best) {
      best = d;
      kept = true;
      if (facing) *facing = f;
    }
  }
  if (found) *found = kept;
  return best;
}

void CRudevUvedTool::AddSerifPath(CMagNodeArray& path, double tolerance) {
  const double length = NodePathLength(path);
  const double tol2 = tolerance * tolerance;
  for (CMagNodeArray& stored : m_SerifPaths) {
    for (const MagNode& q : stored)
      for (const MagNode& p : path)
        if (Distance2(p, q) < kTouching2) return;  // touches a stored path
    bool close = false;
    for (const MagNode& p : path) {
      double best = kNone;
      for (const MagNode& q : stored) best = std::min(best, Distance2(p, q));
      if (best < tol2) {
        close = true;
        break;
      }
    }
    const double storedLength = NodePathLength(stored);
    if (close && kReplaceShare * length > storedLength) {
      stored = path;
      return;
    }
    if (close && length < kReplaceShare * storedLength) return;
  }
  m_SerifPaths.push_back(path);
}

int CRudevUvedTool::PopulateSerif(const FPOINT& start, bool longRun, bool quiet,
                                  float heightFactor, double maxTurn, bool checkInside,
                                  bool createRun) {
  if (checkInside && !m_OutlineElements.IsPointInside(start.x, start.y, false)) {
    Inform(kPlaceCursor);
    return 0;
  }
  const MagNode s = NearestOutlineNode(start);
  const double heightLimit = m_LetterBounds.Height() * heightFactor;
  const double minLength = 4.0 * (m_pLetter ? m_pLetter->LayoutToLocalDistance(m_Module.Length)
                                            : m_Module.Length);
  if (!IsValid(s)) return 0;
  const double dir = AddAngles(s.n, kHalfPi);
  const float stepLength = GetStepLength();
  const float step = 1.2f * stepLength;
  // The spacing is a layout length, the step the letter's own.
  const float maxSpacing = m_pLetter ? m_pLetter->LayoutToLocalDistance(m_Module.GetMaxSpacing())
                                     : m_Module.GetMaxSpacing();
  const int trim = stepLength > 0 ? static_cast<int>(0.4f * maxSpacing / stepLength) : 0;
  const DWORD options = longRun ? 0x8100 : 0x100;
  const bool horizontal = Near(dir, 0, kHorizontalTolerance) || Near(dir, kPi, kHorizontalTolerance);
  const bool vertical = !horizontal && (Near(dir, kHalfPi, kVerticalTolerance) ||
                                        Near(dir, 3 * kHalfPi, kVerticalTolerance));
  if (!horizontal && !vertical) return 0;

  // a runs toward s after its reversal, b away from s; each side loses its
  // trim nodes at its far end, so that the measured part is the serif's.
  CMagNodeArray a, b;
  if (horizontal) {
    TraceOutline(a, -step, 0, s, maxTurn);
    TraceOutline(b, step, 0, s, maxTurn);
  } else {
    TraceOutline(b, 0, step, s, maxTurn);  // up
    TraceOutline(a, 0, -step, s, maxTurn);  // down
  }
  std::reverse(a.begin(), a.end());
  double ta = 0, tb = 0;
  const auto trimmed = static_cast<std::size_t>(std::max(trim, 0));
  if (a.size() > trimmed) {
    a.erase(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(trimmed));
    ta = MinThickness(a, nullptr, nullptr);
  }
  if (b.size() > trimmed) {
    b.erase(b.end() - static_cast<std::ptrdiff_t>(trimmed), b.end());
    tb = MinThickness(b, nullptr, nullptr);
  }
  const double total = NodePathLength(a) + NodePathLength(b);
  double half = 0;
  if (ta != 0 && tb != 0)
    half = std::min(ta, tb) / 2;
  else if (ta != 0 || tb != 0)
    half = (ta != 0 ? ta : tb) / 2;
  if (!(half != 0 && half < heightLimit && total > minLength)) {
    if (!quiet) Inform(kNoSerif);
    return 0;
  }
  const float shift = static_cast<float>(half);
  if (createRun) {
    // Horizontal: left to right; vertical: the lower side first.
    m_CenterPoints.clear();
    for (const CMagNodeArray* side : {&a, &b})
      for (const MagNode& n : *side)
        m_CenterPoints.push_back(FPOINT(n.x, n.y).PlusPolar(FPOLAR(n.n, shift)));
    return CreateRunFromCenterPoints(options, PopStroke::kSerifModuleFlags) ? 1 : 0;
  }
  CMagNodeArray path;
  for (const CMagNodeArray* side : {&a, &b})
    for (MagNode n : *side) {
      const FPOINT p = FPOINT(n.x, n.y).PlusPolar(FPOLAR(n.n, shift));
      n.x = p.x;
      n.y = p.y;
      n.flags |= kNodeSerif;
      path.push_back(n);
    }
  if (horizontal)
    std::stable_sort(path.begin(), path.end(),
                     [](const MagNode& l, const MagNode& r) { return l.x < r.x; });
  AddSerifPath(path, half / 10);
  return 0;
}

int CRudevUvedTool::PopulateSerifs(bool longRun, bool createRuns) {
  if (!m_pLetter || !m_pLetter->Vecs) return 0;
  int made = 0;
  const float height = m_LetterBounds.Height();
  bool clockwise = false;
  const VEC* previous = nullptr;
  for (VEC* e = m_pLetter->Vecs->GetFirst(); e; previous = e, e = m_pLetter->Vecs->GetNext(e)) {
    if (e->flags & VT_START) {
      clockwise = (e->flags & VT_CW) != 0;
      continue;
    }
    if (!previous || !(e->flags & VT_LINE) || !clockwise) continue;
    const FPOINT from = previous->end, to = e->end;
    if (from == to) continue;
    const double direction = from.AngleTo(to);
    const FPOINT middle((from.x + to.x) / 2, (from.y + to.y) / 2);
    const bool top = AnglesNearlyEqual(direction, 0, kSegmentTolerance) &&
                     std::fabs(m_LetterBounds.top - from.y) < kEdgeShare * height;
    const bool bottom = !top && AnglesNearlyEqual(direction, kPi, kSegmentTolerance) &&
                        std::fabs(m_LetterBounds.bottom - from.y) < kEdgeShare * height;
    if (top || bottom)
      made += PopulateSerif(middle, longRun, true, kPassHeightFactor, kPassMaxTurn, false,
                            createRuns);
  }
  return made;
}

void CRudevUvedTool::AddSerifRunCmd() {
  CActivityLog::Global().LogCommand("IDPB_RUDEVUVED_ADD_SERIF_RUN");
  m_IntervalStart = GetTickCount();
  FPOINT cursor = m_CursorPoint;
  if (m_pLetter) m_pLetter->LayoutToLocalInto(m_CursorPoint, cursor);
  PopulateSerif(cursor, true, false, static_cast<float>(kCommandHeightFactor), kCommandMaxTurn,
                true, true);
  Redraw();
}
