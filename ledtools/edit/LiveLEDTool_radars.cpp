// The live LED tool's radar sweeps (rays from a point to the letter's
// outline), the stroke analysis that pairs the outline's edges into strokes,
// and the stroke queries of its diagnostic commands.
#include <algorithm>
#include <cmath>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/fpolar.h"
#include "geometry/device/RealWnd.h"
#include "geometry/savec/LineIntersections.h"
#include "graphics/Graphic.h"
#include "led/live/LiveLEDSettings.h"
#include "ledtools/edit/LiveLEDTool.h"
#include "platform/gdi/GdiTypes.h"

namespace {

// Radar directions closer together than this count as one. The test is a strict "less than", so 14
// degrees apart is a duplicate and 16 is not.
constexpr double kDuplicateAngle = 0.26179938783333334;  // 15 degrees
// Caps the directions remembered for the duplicate test, not the radars returned: past 20, a radar
// is still added, but later ones are no longer compared with it.
constexpr int kMaxAcceptedAngles = 20;
constexpr double kEdgeSplitTurn = 0.5235987756666667;      // 30 degrees
// Half-width of the incidence window around 90 degrees: a radar between sister edges has to strike
// the far line at 55 to 125 degrees.
constexpr double kSisterWindow = 0.6108652382777777;       // 35 degrees
constexpr double kSisterOpposition = 0.34906585044444444;  // 20 degrees

// How far a ray reaches: over the larger side of the box of every line end.
double RayLength(const std::vector<StrokeLine>& lines) {
  // Zero also comes back for a list whose points all coincide. Callers test reach > 0 and then
  // cast no rays. Otherwise a box of 300 by 400 gives 400.
  if (lines.empty()) return 0;
  float left = lines[0].start.x, right = left, bottom = lines[0].start.y, top = bottom;
  for (const StrokeLine& l : lines)
    for (const FPOINT& p : {l.start, l.end}) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      bottom = std::min(bottom, p.y);
      top = std::max(top, p.y);
    }
  return std::max(right - left, top - bottom);
}

// The nearest crossing of the segment from origin to far with a line of the
// list (the first of equal distances). With positiveOnly a crossing at the
// origin itself does not count.
struct Hit {
  // A null line means that nothing was crossed. It points into the searched list, so it holds only
  // while that list is neither changed nor destroyed; the radars carry the same pointer on as
  // hitLine.
  const StrokeLine* line = nullptr;
  FPOINT at{0, 0};
  double distance = kStrokeUnset;
};

Hit NearestHit(const std::vector<StrokeLine>& lines, const FPOINT& origin, const FPOINT& far,
               bool positiveOnly) {
  Hit best;
  for (const StrokeLine& l : lines) {
    FPOINT at;
    if (!IntersectSegments(origin, far, l.start, l.end, at)) continue;
    const double d = origin.DistanceTo(at);
    // Needed when the ray starts on a line of the list, whose own crossing at distance 0 would win
    // over the opposite side. Without the flag that zero crossing does win, and the callers then
    // drop the whole ray.
    if (positiveOnly && !(d > 0)) continue;
    if (d < best.distance) {
      best.distance = d;
      best.at = at;
      best.line = &l;
    }
  }
  return best;
}

// A radar from start to end that met line.
StrokeLine Radar(const FPOINT& start, const FPOINT& end, const StrokeLine* line, double rayAngle) {
  StrokeLine r(start, end);
  r.index = -1;
  r.tag = -1;
  r.nodeFlags = 0;
  r.reserved = 0;
  r.hitLine = line;
  // Incidence is the unsigned angle between the outline line and the ray, so a square hit gives
  // half a pi. It uses the ray's angle as passed in, which in CastPerpendicularRadars is not the
  // direction of the perpendicular itself.
  if (line) r.incidence = std::fabs(AngleDifference(line->angle, rayAngle));
  return r;
}

void SortByLength(std::vector<StrokeLine>& radars) {
  // Callers read radars[0] as the shortest and back() as the longest. The stable sort keeps radars
  // of equal length in the order they were cast, so the result is repeatable.
  std::stable_sort(radars.begin(), radars.end(), CompareLineLength);
}

bool IsDuplicateAngle(const std::vector<double>& accepted, double angle) {
  for (double a : accepted) {
    const double difference = std::fabs(AngleDifference(angle, a));
    if (difference < kDuplicateAngle) {
      TraceMsg("Dup angle: %.3f -> %.3f (diff %.3f)", a * kRadToDeg, angle * kRadToDeg,
               difference * kRadToDeg);
      return true;
    }
  }
  return false;
}

}  // namespace

void CLiveLEDTool::InvertSquare(const FPOINT& p, int size) {
  // DSTINVERT flips the pixels, so a second call with the same point and size restores them. That
  // is why calls come in pairs around a sweep, or back to back as a flash. Without an editor or
  // device context nothing is drawn.
  if (m_pEditor && m_pEditor->GetDeviceContext()) m_pEditor->PatBltSquare(p, size, DSTINVERT, true);
}

// Casts rays over the full turn and keeps the nearest hit of each. True comes back even when no
// ray met anything, so the caller must test radars for empty as well.
bool CLiveLEDTool::CastRadars(std::vector<StrokeLine>& radars, const std::vector<StrokeLine>& lines,
                              float x, float y, double step, bool draw) {
  radars.clear();
  radars.reserve(360);
  const FPOINT origin(x, y);
  if (draw) InvertSquare(origin, 6);
  const double reach = RayLength(lines);
  // A step of zero or less would never bring t to the full turn, so such a sweep is skipped.
  if (step > 0 && reach > 0)
    for (double t = 0; t < kTwoPiExact; t += step) {
      const FPOINT far(static_cast<float>(x + reach * std::cos(t)),
                       static_cast<float>(y + reach * std::sin(t)));
      const Hit hit = NearestHit(lines, origin, far, false);
      if (!hit.line || !(hit.distance > 0)) continue;
      radars.push_back(Radar(origin, hit.at, hit.line, t));
    }
  SortByLength(radars);
  if (draw) InvertSquare(origin, 6);
  return true;
}

// Like CastRadars, but keeps only rays that strike the outline nearly square, within window of 90
// degrees, and that are not close in direction to one already kept. With a window of one degree
// the incidence must lie strictly between 89 and 91. Of several neighbouring rays that qualify,
// the first in sweep order stays, not the squarest.
bool CLiveLEDTool::CastNormalRadars(std::vector<StrokeLine>& radars,
                                    const std::vector<StrokeLine>& lines, float x, float y,
                                    double step, double window, bool draw) {
  radars.clear();
  radars.reserve(360);
  const FPOINT origin(x, y);
  if (draw) InvertSquare(origin, 6);
  const double reach = RayLength(lines);
  std::vector<double> accepted;
  if (step > 0 && reach > 0)
    for (double t = 0; t < kTwoPiExact; t += step) {
      const FPOINT far(static_cast<float>(x + reach * std::cos(t)),
                       static_cast<float>(y + reach * std::sin(t)));
      const Hit hit = NearestHit(lines, origin, far, false);
      if (!hit.line || !(hit.distance > 0)) continue;
      const StrokeLine radar = Radar(origin, hit.at, hit.line, t);
      if (IsDuplicateAngle(accepted, radar.angle)) continue;
      if (!(radar.incidence > kHalfPi - window && radar.incidence < kHalfPi + window)) continue;
      if (static_cast<int>(accepted.size()) < kMaxAcceptedAngles) accepted.push_back(radar.angle);
      radars.push_back(radar);
    }
  SortByLength(radars);
  if (draw) InvertSquare(origin, 6);
  return true;
}

// Sweeps from start towards end in 4 degree steps, either way round by the sign of the difference.
// Returns the longest radar after clipping, or 0 if there is none. With sort false the radars stay
// in angular order; CentringWalk depends on this, as it starts at the middle index and steps to
// neighbours.
double CLiveLEDTool::CastRadarFan(std::vector<StrokeLine>& radars,
                                  const std::vector<StrokeLine>& lines, float x, float y,
                                  double start, double end, double maxLength, bool sort,
                                  bool draw) {
  radars.clear();
  radars.reserve(360);
  const FPOINT origin(x, y);
  if (draw) InvertSquare(origin, 6);
  const double difference = AngleDifference(end, start);
  const double step = difference >= 0 ? kRadar4Degrees : -kRadar4Degrees;
  // Truncated, and k stops below count, so the end angle itself is not cast: a difference of -90
  // degrees gives 22 rays, the last one 84 degrees from the start.
  const int count = static_cast<int>(difference / step);
  const double reach = RayLength(lines);
  double longest = 0;
  for (int k = 0; reach > 0 && k < count; ++k) {
    const double t = start + k * step;
    const FPOINT far(static_cast<float>(x + reach * std::cos(t)),
                     static_cast<float>(y + reach * std::sin(t)));
    const Hit hit = NearestHit(lines, origin, far, false);
    if (!hit.line || !(hit.distance > 0)) continue;
    const double angle = origin.AngleTo(hit.at);
    // The tip stops 2 percent short of the outline, so that a light or a further fan can start
    // there inside the stroke. With maxLength 10, a hit at 25 gives 10 and a hit at 8 gives 7.84.
    // A maxLength of 0 sets no cap.
    const double length =
        maxLength > 0 && hit.distance > maxLength ? maxLength : 0.98 * hit.distance;
    const FPOINT tip = origin.PlusPolar(FPOLAR(angle, static_cast<float>(length)));
    radars.push_back(Radar(origin, tip, hit.line, t));
    longest = std::max(longest, radars.back().Length());
  }
  if (sort) SortByLength(radars);
  if (draw) InvertSquare(origin, 6);
  return longest;
}

// Collects perpendiculars from the point to the outline's lines. The rays only select lines: every
// line a ray crosses is tried, not just the nearest, and the radar then ends at the foot of the
// perpendicular instead of at the crossing.
bool CLiveLEDTool::CastPerpendicularRadars(std::vector<StrokeLine>& radars,
                                           const std::vector<StrokeLine>& lines, float x, float y,
                                           bool draw) {
  radars.clear();
  radars.reserve(360);
  const FPOINT origin(x, y);
  const double reach = RayLength(lines);
  for (int k = 0; reach > 0 && k < 90; ++k) {
    const double t = k * kRadar4Degrees;
    const FPOINT far(static_cast<float>(x + reach * std::cos(t)),
                     static_cast<float>(y + reach * std::sin(t)));
    for (const StrokeLine& l : lines) {
      FPOINT crossing;
      if (!IntersectSegments(origin, far, l.start, l.end, crossing)) continue;
      FPOINT foot = origin;
      foot.ProjectOntoLine(l.start, l.end);
      if (draw) {
        InvertSquare(foot, 10);
        InvertSquare(foot, 10);
      }
      // The foot may lie a little past an end of the line if m_fFootReach is above 1. With length
      // 10 and factor 1.2 the limit is 12: a foot 1 beyond an end is 11 from the other and passes,
      // one 3 beyond is 13 away and fails.
      const double limit = l.Length() * m_fFootReach;
      if (!(foot.DistanceTo(l.start) < limit && foot.DistanceTo(l.end) < limit)) continue;
      // Several rays can cross the same line, and each yields the same foot from the same inputs,
      // so exact comparison is enough to keep one radar per foot.
      const bool known = std::any_of(radars.begin(), radars.end(), [&](const StrokeLine& r) {
        return r.end.x == foot.x && r.end.y == foot.y;
      });
      if (known) continue;
      radars.push_back(Radar(origin, foot, &l, t));
      if (draw) InvertSquare(foot, 15);
    }
  }
  SortByLength(radars);
  return true;
}

// Casts parallel rays from four points along source, at right angles to it, and keeps those that
// meet a line running the opposite way. Radars are appended, not cleared first. False means a ray
// came out shorter than stopLength; radars found before that remain in the list.
bool CLiveLEDTool::SweepRadarsFromLine(std::vector<StrokeLine>& radars,
                                       const LetterOutline& outline, double minLength,
                                       const StrokeLine& source, double stopLength, bool draw,
                                       double windowAngle, double opposition) {
  const double size = std::max(outline.width, outline.height);
  const double direction = AddAngles(source.angle, -kHalfPi);
  const FPOINT middle((source.start.x + source.end.x) / 2, (source.start.y + source.end.y) / 2);
  if (draw) InvertSquare(middle, 6);
  const double length = source.Length();
  std::vector<double> accepted;
  bool result = true;
  for (double t = 0.2; t < 1; t += 0.2) {
    const FPOINT origin =
        source.start.PlusPolar(FPOLAR(source.angle, static_cast<float>(t * length)));
    const FPOINT far = origin.PlusPolar(FPOLAR(direction, static_cast<float>(size)));
    const Hit hit = NearestHit(outline.lines, origin, far, true);
    // A miss counts as length 0, so with a positive stopLength it ends the sweep just as a gap
    // that is too narrow does.
    const double radarLength = hit.line ? hit.distance : 0;
    if (radarLength < stopLength) {
      result = false;
      // Leaves the loop rather than the method, so that the marker square is still inverted back
      // and the radars are sorted.
      break;
    }
    if (!(radarLength > minLength)) continue;
    StrokeLine radar = Radar(origin, hit.at, hit.line, origin.AngleTo(far));
    // The rays of one call share a direction, so once a radar is kept the later ones are
    // duplicates of it.
    if (IsDuplicateAngle(accepted, radar.angle)) continue;
    const double facing = std::fabs(AngleDifference(hit.line->angle, source.angle));
    // The two sides of a stroke run in opposite directions along the outline, so their angles
    // differ by about 180 degrees; an opposition of 20 degrees asks for more than 160.
    const bool opposed = facing > kPi - opposition && facing < kPi + opposition;
    if (!opposed) continue;
    if (!(radar.incidence > kHalfPi - windowAngle && radar.incidence < kHalfPi + windowAngle))
      continue;
    radars.push_back(radar);
    if (static_cast<int>(accepted.size()) < kMaxAcceptedAngles) accepted.push_back(radar.angle);
  }
  if (draw) {
    if (m_bShowRadars) {
      DrawRadars(radars, 0);
      DrawRadars(radars, 0);
    }
    InvertSquare(middle, 6);
  }
  SortByLength(radars);
  return result;
}

// Rebuilds m_Edges and m_Strokes from the part's outline in order: split into edges, pair sisters,
// collect strokes, drop duplicate caps. Pointers into either list, such as those in a
// NearestStroke, do not survive a call.
void CLiveLEDTool::AnalyseStrokes(bool draw) {
  if (!m_pPart) return;
  LetterOutline outline;
  outline.Build(*m_pPart, 1.0, 0, true);
  const double letterSize = std::max(outline.width, outline.height);
  const double nearLimit = 0.75 * letterSize;
  // The strokes point into the edges: both go together.
  m_Strokes.clear();
  m_Edges.clear();
  GetLiveLEDSettings().LEDShowStrokes = 1;
  if (draw && m_pEditor) DrawNew(0);

  // Edges: a new one wherever the outline turns by more than 30 degrees.
  if (!outline.lines.empty()) {
    StrokeEdge edge;
    edge.ID = 1;
    edge.lines.push_back(outline.lines[0]);
    for (std::size_t i = 1; i < outline.lines.size(); ++i) {
      const double turn = AngleDifference(outline.lines[i - 1].angle, outline.lines[i].angle);
      // Only neighbouring lines are compared, so a curve made of 10 degree turns stays one edge
      // however far it bends in total, while a single 40 degree corner splits it. The turn is
      // stored on the edge that ends at the corner; the last edge gets none.
      if (std::fabs(turn) > kEdgeSplitTurn) {
        edge.turn = turn;
        m_Edges.push_back(edge);
        const int id = edge.ID + 1;
        edge = StrokeEdge();
        edge.ID = id;
      }
      edge.lines.push_back(outline.lines[i]);
    }
    m_Edges.push_back(edge);
  }

  // Sisters: an edge whose perpendicular radars meet another edge near by.
  for (std::size_t i = 0; i < m_Edges.size(); ++i)
    for (std::size_t j = 0; j < m_Edges.size(); ++j) {
      if (i == j) continue;
      for (const StrokeLine& line : m_Edges[i].lines) {
        std::vector<StrokeLine> radars;
        // The return value is ignored on purpose of the search: radars gathered before a gap below
        // 1.0 still count as evidence of a sister.
        SweepRadarsFromLine(radars, outline, 0, line, 1.0, false, kSisterWindow, kSisterOpposition);
        for (const StrokeLine& r : radars)
          if (r.Length() < nearLimit && r.hitLine && m_Edges[j].ContainsLine(*r.hitLine)) {
            // The link is written on both edges, and a later match overwrites an earlier one, so
            // the last pair found in loop order stands. The edges hold copies of the outline's
            // lines, so hitLine never points into an edge.
            m_Edges[i].SisterID = m_Edges[j].ID;
            m_Edges[j].SisterID = m_Edges[i].ID;
          }
      }
    }
  for (std::size_t i = 0; i < m_Edges.size(); ++i)
    TraceMsg("Stroke[%d]: ID %d  SisterID %d  SisterCount %d", static_cast<int>(i), m_Edges[i].ID,
             m_Edges[i].SisterID, m_Edges[i].SisterCount);

  // Strokes: sister edges with the caps between them.
  CLetterStroke working;
  // From here on m_Edges must not grow or shrink, since the collected strokes keep pointers to its
  // elements. The same working object serves each call; just its edges and caps are emptied in
  // between.
  while (working.CollectNext(m_Edges)) {
    m_Strokes.push_back(working);
    working.edges.clear();
    working.caps.clear();
  }
  // A stroke that is only a cap another stroke already has goes.
  for (std::size_t i = 0; i < m_Strokes.size();) {
    const CLetterStroke& s = m_Strokes[i];
    bool duplicate = false;
    if (!s.edges.empty() && s.caps.empty() && s.edges[0]->cap)
      for (std::size_t k = 0; k < m_Strokes.size() && !duplicate; ++k)
        duplicate = k != i && m_Strokes[k].HasCapLike(*s.edges[0]);
    if (duplicate)
      m_Strokes.erase(m_Strokes.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  for (std::size_t i = 0; i < m_Strokes.size(); ++i)
    TraceMsg("Drawn: stroke %d", static_cast<int>(i));
  // FillStrokes resumes from this index, which would be meaningless for the new list.
  m_nStrokeCursor = 0;
  if (draw && m_pEditor) DrawNew(0);
}

// Picks the stroke with the shortest square-on radar from the point; on a tie the earlier stroke
// stays. If no stroke is struck squarely, stroke keeps its initial value, so callers test it
// first.
NearestStroke CLiveLEDTool::FindNearestStroke(const FPOINT& point) {
  NearestStroke found;
  for (CLetterStroke& stroke : m_Strokes) {
    stroke.CollectLines();
    std::vector<StrokeLine> radars;
    CastNormalRadars(radars, stroke.lines, point.x, point.y, kRadar1Degree, kRadar1Degree, false);
    if (radars.empty() || !(radars[0].Length() < found.shortest)) continue;
    found.stroke = &stroke;
    found.radarCount = static_cast<int>(radars.size());
    found.shortest = radars[0].Length();
    // hitLine points into stroke.lines, so the edge is looked up now, before the lines are
    // collected again.
    found.firstEdge = radars[0].hitLine ? stroke.FindEdgeOfLine(*radars[0].hitLine) : nullptr;
    found.firstEnd = radars[0].end;
    // Clears what a farther stroke may have left. secondEnd is not cleared, so it has meaning only
    // when radarCount is at least 2.
    found.secondEdge = nullptr;
    if (radars.size() >= 2) {
      found.secondEdge = radars[1].hitLine ? stroke.FindEdgeOfLine(*radars[1].hitLine) : nullptr;
      found.secondEnd = radars[1].end;
    }
  }
  return found;
}

// Walks along the edge from start until a point has a square-on radar to the stroke's lines, then
// takes the middle of that radar: from (0,0) to (0,40) the centre is (0,20) and halfWidth 20. On
// false, centre and halfWidth are left as they were.
bool CLiveLEDTool::FindStrokeCenter(CLetterStroke& stroke, const StrokeEdge& edge,
                                    const FPOINT& start, FPOINT& centre, double& halfWidth) {
  if (stroke.lines.empty()) stroke.CollectLines();
  const double step = 0.01 * RayLength(stroke.lines);
  StrokeLines::Cursor cursor;
  cursor.distance = StrokeLines::DistanceAlong(edge.lines, start);
  if (cursor.distance >= kStrokeUnset) return false;  // the start is not on the edge
  cursor.point = StrokeLines::PointAt(edge.lines, cursor.distance, &cursor.line);
  InvertSquare(cursor.point, 6);
  InvertSquare(cursor.point, 6);
  FPOINT current = start;
  for (;;) {
    std::vector<StrokeLine> radars;
    CastNormalRadars(radars, stroke.lines, current.x, current.y, kRadar1Degree, kRadar1Degree,
                     false);
    if (!radars.empty()) {
      centre = FPOINT((current.x + radars[0].end.x) / 2, (current.y + radars[0].end.y) / 2);
      halfWidth = current.DistanceTo(centre);
      InvertSquare(centre, 6);
      return true;
    }
    // A step of 0 would leave the cursor in place and the loop without an end. When the cursor can
    // advance no further, the search has failed.
    if (!(step > 0) || !StrokeLines::Advance(edge.lines, cursor, step)) return false;
    current = cursor.point;
  }
}

// Returns the point it was given; the centre shows only as the square FindStrokeCenter inverts.
// The last point is static, hence shared by all instances, and a repeat of it does no new search.
FPOINT CLiveLEDTool::LocateStrokeCenter(const FPOINT& point) {
  static FPOINT previous(0, 0);
  if (m_pEditor && m_pEditor->GetDeviceContext()) DrawNew(0);
  if (m_Strokes.empty() || (point.x == previous.x && point.y == previous.y)) return point;
  previous = point;
  NearestStroke nearest = FindNearestStroke(point);
  if (nearest.stroke && nearest.firstEdge) {
    nearest.stroke->CollectLines();
    FPOINT centre;
    double halfWidth = 0;
    FindStrokeCenter(*nearest.stroke, *nearest.firstEdge, nearest.firstEnd, centre, halfWidth);
  }
  return point;
}

void CLiveLEDTool::AnalyseAndLocate(const FPOINT& point) {
  // Must come first: the search works on the strokes this builds.
  AnalyseStrokes(false);
  LocateStrokeCenter(point);
}

// Draws the first stroke and its square-on radars from the mouse position. It needs strokes from
// AnalyseStrokes and does nothing while the mouse has not moved since the last drawing.
void CLiveLEDTool::ShowStrokeRadars() {
  static FPOINT previous(0, 0);
  if (m_Strokes.empty() || (m_ptMouse.x == previous.x && m_ptMouse.y == previous.y)) return;
  CLetterStroke& stroke = m_Strokes.front();
  stroke.CollectLines();
  if (m_pEditor) DrawNew(0);
  if (m_pEditor && m_pEditor->GetDeviceContext()) {
    for (const StrokeLine& l : stroke.lines) m_pEditor->DrawLineXor(l.start, l.end, 1);
    for (const StrokeEdge* e : stroke.edges)
      for (const StrokeLine& l : e->lines) m_pEditor->DrawLineXor(l.start, l.end, 3);
  }
  previous = m_ptMouse;
  std::vector<StrokeLine> radars;
  CastNormalRadars(radars, stroke.lines, m_ptMouse.x, m_ptMouse.y, kRadar1Degree, kRadar1Degree,
                   false);
  DrawRadars(radars, 0);
}
