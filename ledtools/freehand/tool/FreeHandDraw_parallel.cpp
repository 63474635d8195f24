// The parallel guide lines and the knife lines under the mouse: picking,
// selecting and moving the parallel lines (cut back to the frame around
// the letter), and grabbing, rebuilding and recording the knife lines of
// the letter's LED data.
#include <algorithm>
#include <cmath>

#include "geometry/curves/fpolar.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/tool/HandToolHelpers.h"
#include "ledtools/freehand/tool/MoveKnifeLineAction.h"

using handtool::Step;

namespace {

constexpr float kPickPixels = 6.0f;
constexpr float kKnifeEndPixels = 5.0f;
constexpr double kNoDistance = 10000000.0;

// Where the segments ab and cd cross; false when they do not.
bool Crossing(const FPOINT& a, const FPOINT& b, const FPOINT& c, const FPOINT& d, FPOINT& out) {
  // Solves a + t*r = c + u*s with cross products. For a=(0,0), b=(10,0), c=(4,-3), d=(4,3), den is
  // 60, t is 0.4 and u is 0.5, so the crossing is (4,0).
  const double rx = b.x - a.x, ry = b.y - a.y;
  const double sx = d.x - c.x, sy = d.y - c.y;
  const double den = rx * sy - ry * sx;
  // Zero means the segments are parallel or one has no length. Two segments lying on top of each
  // other also count as not crossing.
  if (den == 0) return false;
  const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / den;
  const double u = ((c.x - a.x) * ry - (c.y - a.y) * rx) / den;
  if (t < 0 || t > 1 || u < 0 || u > 1) return false;
  out = FPOINT(static_cast<float>(a.x + t * rx), static_cast<float>(a.y + t * ry));
  return true;
}

}  // namespace

// ---- Selection of the parallel lines.

bool CRudevUvedTool::IsParallelSelected(int index) const {
  // The flag list may be shorter than ParallelLines, because it is sized only when a flag is set
  // or all are cleared. A line without a flag counts as unselected.
  return index >= 0 && index < static_cast<int>(m_ParallelSelected.size()) &&
         index < static_cast<int>(ParallelLines.size()) &&
         m_ParallelSelected[static_cast<std::size_t>(index)] != 0;
}

void CRudevUvedTool::SetParallelSelected(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(ParallelLines.size())) return;
  // Resizing keeps the flags already set and gives lines added since then a 0, so the index below
  // is in range.
  m_ParallelSelected.resize(ParallelLines.size(), 0);
  m_ParallelSelected[static_cast<std::size_t>(index)] = on ? 1 : 0;
}

int CRudevUvedTool::CountSelectedParallelLines() const {
  int n = 0;
  for (int i = 0; i < static_cast<int>(ParallelLines.size()); ++i) n += IsParallelSelected(i);
  return n;
}

void CRudevUvedTool::DeselectParallelLines() { m_ParallelSelected.assign(ParallelLines.size(), 0); }

// Takes the nearest line within tolerance as the grabbed one. toggle goes before
// selectIfUnselected; with both false the pick itself selects nothing. With clearOthers the
// selection is emptied during the search, even when no line turns out to be close enough.
bool CRudevUvedTool::PickParallelLine(const FPOINT& point, bool toggle, bool selectIfUnselected,
                                      bool clearOthers) {
  const float tol = PixelsToLayout(kPickPixels);
  // Inside the outline no line can be picked, and this return comes before clearOthers has touched
  // a flag.
  if (m_OutlineElements.IsPointInside(point.x, point.y, false)) return false;
  double best = kNoDistance;
  int picked = -1;
  FPOINT at;
  for (int i = 0; i < static_cast<int>(ParallelLines.size()); ++i) {
    const LINESEG& line = ParallelLines[static_cast<std::size_t>(i)];
    const FPOINT foot = handtool::NearestOnSegment(point, line.start, line.end);
    const double d = foot.DistanceTo(point);
    if (clearOthers) SetParallelSelected(i, false);
    if (d < tol && d < best) {
      best = d;
      picked = i;
      at = foot;
    }
  }
  if (picked < 0) return false;
  if (toggle) {
    SetParallelSelected(picked, !IsParallelSelected(picked));
  } else if (selectIfUnselected && !IsParallelSelected(picked)) {
    SetParallelSelected(picked, true);
  }
  // The grabbed line is kept as a copy, so it still holds the position at the press after
  // ParallelLines has been moved.
  m_GrabbedParallelLine = ParallelLines[static_cast<std::size_t>(picked)];
  m_GrabbedParallelIndex = picked;
  m_ParallelGrabPoint = at;
  return true;
}

bool CRudevUvedTool::ClickParallelLines(bool shift, bool ctrl) {
  if (m_ParallelMode == 0) return false;
  m_ParallelGrabPending = 0;
  if (!shift) {
    if (!PickParallelLine(m_PressPoint, false, false, ctrl)) return false;
    m_ParallelGrabPending = 1;
    Redraw();
    Step("Drag parallel guide path start");
    return true;
  }
  const int before = m_GrabbedParallelIndex;
  if (!PickParallelLine(m_PressPoint, false, false, ctrl)) return false;
  if (before < 0 || before == m_GrabbedParallelIndex) return false;
  const int lo = std::min(before, m_GrabbedParallelIndex);
  const int hi = std::max(before, m_GrabbedParallelIndex);
  for (int i = 0; i < static_cast<int>(ParallelLines.size()); ++i)
    SetParallelSelected(i, i >= lo && i <= hi);
  Redraw();
  Step("Make parallel guide path selection");
  return true;
}

// Lengthens the line both ways by twice the letter's larger side, then pulls the nearer end back
// to each channel side it crosses. On a line running from 0 to 100 with crossings at 20 and 90,
// the first moves a to 20 and the second moves b to 90.
void CRudevUvedTool::ClipToParallelFrame(LINESEG& line) const {
  const double ext = 2.0 * std::max(m_LetterBounds.Width(), m_LetterBounds.Height());
  const double direction = line.start.AngleTo(line.end);
  FPOINT a = line.start + FPOLAR(direction, static_cast<float>(-ext));
  FPOINT b = line.end + FPOLAR(direction, static_cast<float>(ext));
  // Crossings are tested against the full extended line, while the distances below use the ends as
  // trimmed so far.
  const FPOINT extendedA = a, extendedB = b;
  for (const LINESEG& side : m_ChannelSides) {
    FPOINT cross;
    if (!Crossing(extendedA, extendedB, side.start, side.end, cross)) continue;
    if (cross.DistanceTo(a) <= cross.DistanceTo(b)) {
      a = cross;
    } else {
      b = cross;
    }
  }
  line.InitPoints(a, b);
}

void CRudevUvedTool::MoveParallelLines(float dx, float dy, bool ctrl) {
  // With exactly one line selected and no Ctrl, the whole set moves together. Otherwise just the
  // selected lines move, and with none selected no line does.
  const bool all = CountSelectedParallelLines() == 1 && !ctrl;
  if (IsGridActive()) m_ParallelOffsetX += dx;
  for (int i = 0; i < static_cast<int>(ParallelLines.size()); ++i) {
    if (!all && !IsParallelSelected(i)) continue;
    LINESEG& line = ParallelLines[static_cast<std::size_t>(i)];
    line.InitPoints(FPOINT(line.start.x + dx, line.start.y + dy),
                    FPOINT(line.end.x + dx, line.end.y + dy));
    // The frame cuts a shifted line at other places, so its ends are worked out again after each
    // move.
    ClipToParallelFrame(line);
  }
}

// ---- Knife lines.

std::vector<KNIFELINE>* CRudevUvedTool::KnifeLinesOfLetter() const {
  // The result is null without a letter and can also be null with one, so callers test it before
  // use.
  return m_pLetter ? m_pLetter->LEDParams.KnifeLines : nullptr;
}

void CRudevUvedTool::RebuildKnifeLines() {
  // Length is derived from the two end points and goes stale when one of them moves.
  if (std::vector<KNIFELINE>* lines = KnifeLinesOfLetter())
    for (KNIFELINE& line : *lines) line.Length = line.Start.DistanceTo(line.End);
  if (m_pLetter) RefreshDensityDisplay();
  Redraw();
}

// Sets m_KnifeLineGrab to 1 for a start point and 2 for an end point, which the press handler
// later raises to 3 or 4. The first line in reach wins, and its start goes before its end. A miss
// leaves the earlier grab values as they were.
bool CRudevUvedTool::GrabKnifeLineEnd(const FPOINT& point) {
  std::vector<KNIFELINE>* lines = KnifeLinesOfLetter();
  if (!lines) return false;
  const float reach = PixelsToLayout(kKnifeEndPixels);
  for (int i = 0; i < static_cast<int>(lines->size()); ++i) {
    const KNIFELINE& line = (*lines)[static_cast<std::size_t>(i)];
    const int end = line.Start.DistanceTo(point) < reach ? 1
                    : line.End.DistanceTo(point) < reach ? 2
                                                         : 0;
    if (end == 0) continue;
    m_GrabbedKnifeLine = i;
    m_KnifeLineGrab = end;
    return true;
  }
  return false;
}

void CRudevUvedTool::RecordKnifeLineMove() {
  std::vector<KNIFELINE>* lines = KnifeLinesOfLetter();
  // The index was stored at grab time, so it is checked against the present list before an action
  // is made from it.
  if (!lines || m_GrabbedKnifeLine < 0 || m_GrabbedKnifeLine >= static_cast<int>(lines->size()))
    return;
  new CMoveKnifeLineAction(this, m_GrabbedKnifeOld, m_GrabbedKnifeLine);
}
