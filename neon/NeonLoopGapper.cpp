/*
 * Cuts a gap into each closed centre-line loop by working directly on the part's vector list.
 * OpenLoops picks one row height for the whole part and walks the loops; for a closed one it finds
 * the crossing element, splits it there and makes the split point the loop's start. OpenGap then
 * trims half the gap from either side of that start, or removes a loop that is too short. Init has
 * to run first, since it supplies the list and end gap that these steps share. Elements are
 * removed and starts moved during the walk, so loop ends are looked up again after each change.
 */
#include "neon/NeonLoopGapper.h"

#include <algorithm>
#include <cmath>

#include "geometry/curves/lineseg.h"
#include "geometry/savec/savec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"

namespace {

// Null until a source is installed; OpenLoops then works without marked rows.
NeonStartRowSource startRowSource = nullptr;

constexpr double kRowReach = 1000000.0;
constexpr double kRowTolerance = 0.001;
constexpr double kClosedTolerance = 1e-4;

FPOINT BoxCentre(const FRECT& box) {
  return FPOINT((box.left + box.right) / 2, (box.bottom + box.top) / 2);
}

}  // namespace

VEC* NeonLoopGapper::LoopEnd(VECLIST& list, VEC* start) {
  // The search stops at the next start, so a loop without VT_END answers null and is not treated
  // as closed.
  for (VEC* v = list.GetNext(start); v && !v->IsStart(); v = list.GetNext(v))
    if (v->IsEnd()) return v;
  return nullptr;
}

NeonStartRowSource SetNeonStartRowSource(NeonStartRowSource source) {
  const NeonStartRowSource previous = startRowSource;
  startRowSource = source;
  return previous;
}

bool NeonCrossingOrder(const NeonRowCrossing& a, const NeonRowCrossing& b) {
  // Only end points count, not an arc's bulge. An element from x 0 to 5 sorts after one from 2 to
  // 3, because 5 is greater than 3.
  const float aMax = std::max(a.from.x, a.element->end.x);
  const float bMax = std::max(b.from.x, b.element->end.x);
  if (aMax != bMax) return aMax < bMax;
  return std::min(a.from.x, a.element->end.x) < std::min(b.from.x, b.element->end.x);
}

void NeonLoopGapper::Init(CGraphic* part, float endGap) {
  part_ = part;
  vectors_ = part ? part->Vecs : nullptr;
  endGap_ = endGap;
}

float NeonLoopGapper::FindStartRow(const FRECT& box, const std::vector<float>& rows) {
  // List order decides, not nearness to the middle: in a box from 0 to 10 the rows 12, 7, 3 give
  // 7.
  for (float y : rows)
    if (y > box.bottom && y < box.top) return y;
  return BoxCentre(box).y;
}

VEC* NeonLoopGapper::FindRowCrossing(VECLIST& list, VEC* start, float y, FRECT& bounds) {
  bounds = FRECT::Inverted();
  std::vector<NeonRowCrossing> crossings;
  FPOINT from = start->end;
  for (VEC* v = list.GetNext(start); v && !v->IsStart(); v = list.GetNext(v)) {
    v->AddToBounds(bounds, from);
    const bool drawn = (v->flags & (VT_LINE | VT_ARC)) != 0 && (v->flags & VT_BLACKOUT) == 0;
    // Both comparisons are strict, so a horizontal element, or one that merely touches the row
    // with an end, is no crossing. A loop that meets the row only at its corners therefore answers
    // null, and OpenLoops tries another height.
    if (drawn && std::min(from.y, v->end.y) < y && y < std::max(from.y, v->end.y))
      crossings.push_back({v, from});
    from = v->end;
    if (v->IsEnd()) break;
  }
  if (crossings.empty()) return nullptr;
  return std::min_element(crossings.begin(), crossings.end(), NeonCrossingOrder)->element;
}

bool NeonLoopGapper::IntersectRow(const VEC* prev, const VEC& e, float y, FPOINT& at) {
  SAVEC segment;
  segment.SetFromVecs(prev, e);
  LINESEG rowLine;
  rowLine.InitPoints(FPOINT(static_cast<float>(-kRowReach), y),
                     FPOINT(static_cast<float>(kRowReach), y));
  SAVEC row;
  row.SetLine(rowLine);
  // Of two meetings (an arc), the one nearer the row's right end.
  return row.Intersect(at, segment, kRowTolerance);
}

void NeonLoopGapper::TrimLoopEnd(VECLIST& list, VEC*& end, VEC* start, double s) {
  while (s > 0 && end != start) {
    VEC* prev = list.GetPrev(end);
    if (!prev || prev == start) break;
    // With s = 5 and last elements of 4 and 3, the 3 is removed and the 4 is shortened to 2.
    const double length = end->Length(prev->end);
    if (length > s) {
      end->SetLength(prev->end, length - s, false);
      return;
    }
    s -= length;
    // The end mark passes on before the removal, otherwise the loop would run into the next one.
    prev->flags |= VT_END;
    list.Remove(end);
    end = prev;
  }
}

void NeonLoopGapper::TrimLoopStart(VECLIST& list, VEC* start, double s) {
  while (s > 0) {
    VEC* first = list.GetNext(start);
    if (!first || first->IsStart()) return;
    const double length = first->Length(start->end);
    if (length <= s && !first->IsEnd()) {
      // Moving the start onto the element's end keeps the path joined when the element goes.
      start->end = first->end;
      list.Remove(first);
      s -= length;
      continue;
    }
    if (length <= s) return;
    SAVEC segment;
    segment.SetFromVecs(start, *first);
    FPOINT p;
    segment.PointAtDistance(p, s);
    if (first->flags & VT_ARC) {
      // The arc keeps its end and centre, so its sweep must shrink with its length: 90 degrees
      // over length 10, trimmed by 2, leaves 72.
      first->SetArc(first->end, first->GetCentre(), first->GetSweep() * (length - s) / length,
                    first->flags);
    }
    start->end = p;
    return;
  }
}

VEC* NeonLoopGapper::OpenGap(VEC* end, VEC* start, double halfWidth) {
  VECLIST& list = *vectors_;
  // Half the gap for each side: a half width of 6 and an end gap of 3 give 7.5, together 15.
  const float g = static_cast<float>((2 * halfWidth + endGap_) / 2);
  if (end) {
    // A loop no longer than the gap is used up by it: it goes.
    double length = 0;
    FPOINT from = start->end;
    for (VEC* v = list.GetNext(start); v; v = list.GetNext(v)) {
      length += v->Length(from);
      from = v->end;
      if (v == end) break;
    }
    if (length <= 2.0 * g) {
      while (VEC* v = list.GetNext(start)) {
        const bool last = v == end;
        list.Remove(v);
        if (last) break;
      }
      list.Remove(start);
      return nullptr;
    }
    TrimLoopEnd(list, end, start, g);
  }
  VEC* first = list.GetNext(start);
  if (!first || first->IsStart()) return start;
  TrimLoopStart(list, start, g);
  return start;
}

int NeonLoopGapper::OpenLoops(double halfWidth) {
  if (!vectors_ || vectors_->GetCount() == 0) return 0;
  VECLIST& list = *vectors_;
  FRECT box = FRECT::Inverted();
  FPOINT from;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (!v->IsStart()) v->AddToBounds(box, from);
    from = v->end;
  }
  const std::vector<float> rows =
      startRowSource ? startRowSource(part_) : std::vector<float>();
  const float rowY = FindStartRow(box, rows);

  int opened = 0;
  VEC* start = list.GetFirst();
  while (start && !start->IsStart()) start = list.GetNext(start);
  while (start) {
    VEC* end = LoopEnd(list, start);
    // Noted before any change, as the place to go on from if the loop is removed.
    VEC* after = end ? list.GetPrev(start) : nullptr;
    const bool closed = end && (start->flags & VT_NEONTUBE) == 0 &&
                        end->end.DistanceTo(start->end) <= kClosedTolerance;
    if (closed) {
      FRECT loopBox;
      float y = rowY;
      VEC* crossing = FindRowCrossing(list, start, y, loopBox);
      if (!crossing) {
        y = BoxCentre(loopBox).y;
        crossing = FindRowCrossing(list, start, y, loopBox);
      }
      FPOINT at;
      VEC* prev = crossing ? list.GetPrev(crossing) : nullptr;
      if (prev && IntersectRow(prev, *crossing, y, at) && list.SplitVector(crossing, at)) {
        // The crossing now ends at the split point, and the loop is reordered to begin there, so
        // the old end no longer holds. If no split succeeds, the gap opens at the loop's own
        // start.
        start = list.MakeLoopStart(crossing);
        end = LoopEnd(list, start);
      }
      VEC* kept = OpenGap(end, start, halfWidth);
      if (kept) {
        ++opened;
        end = LoopEnd(list, kept);
      } else {
        end = after;  // the loop was removed: go on after what came before it
      }
      // With nothing before a removed loop the walk begins again at the head of the list; loops
      // opened earlier are no longer closed and are passed over.
      if (!end) {
        start = list.GetFirst();
        while (start && !start->IsStart()) start = list.GetNext(start);
        continue;
      }
    }
    VEC* next = end ? list.GetNext(end) : list.GetNext(start);
    while (next && !next->IsStart()) next = list.GetNext(next);
    start = next;
  }
  return opened;
}
