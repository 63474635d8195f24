// Outlining (offsetting) of vector lists: every loop is cut into segments,
// the segments are moved sideways by the distance and joined again at the
// corners, each loop is closed, and the loops are welded into one clean
// outline. The work is done on a copy scaled to unit height, so that the
// small lengths of the joins are relative to the size of the shape.
#include <atomic>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/GeomConstants.h"
#include "core/LibSettings.h"
#include "core/ProgressSink.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/outline/Outliner.h"
#include "geometry/outline/veclist_outlineInternals.h"
#include "geometry/plnode.h"
#include "geometry/savec/SavecList.h"
#include "geometry/veclist.h"
#include "geometry/weld/WeldContext.h"
#include "platform/system/ThreadId.h"

std::atomic<bool> veclist_outline_internals::optimizedOutliner{false};

namespace {


// The closed point loops of the input shape, for dropping result loops
// that reach into it. A point is inside when the clockwise loops around it
// outnumber the counter-clockwise ones.
class CPolygonSet {
 public:
  explicit CPolygonSet(VECLIST& shape) {
    LIST* nodes = shape.ToPolyline(0);
    std::vector<FPOINT> points;
    auto finish = [&] {
      if (points.size() >= 2 && points.front() == points.back()) polygons_.push_back({points, 0});
      points.clear();
    };
    for (auto* n = static_cast<PLNODE*>(nodes->GetFirst()); n;
         n = static_cast<PLNODE*>(nodes->GetNext(n))) {
      if (n->flags & VT_START) finish();
      points.push_back(n->pt);
    }
    finish();
    LIST::Destroy(nodes);
  }

  bool Contains(const FPOINT& p) {
    int winding = 0;
    for (Polygon& polygon : polygons_) {
      if (!EvenOddContains(polygon.points, p)) continue;
      winding += IsClockwise(polygon) ? 1 : -1;
    }
    return winding > 0;
  }

 private:
  struct Polygon {
    std::vector<FPOINT> points;
    int direction;  // 0 until worked out, then 1 clockwise, -1 not
  };

  static bool IsClockwise(Polygon& polygon) {
    if (polygon.direction == 0) {
      // The sum of the turns between consecutive edges of the closed loop
      // (its last point repeats the first).
      const std::vector<FPOINT>& q = polygon.points;
      const std::size_t edges = q.size() - 1;
      double total = 0;
      for (std::size_t i = 0; i < edges; ++i) {
        const std::size_t j = (i + 1) % edges;
        total += AngleDifference(q[j].AngleTo(q[j + 1]), q[i].AngleTo(q[i + 1]));
      }
      polygon.direction = total < 0 ? 1 : -1;
    }
    return polygon.direction > 0;
  }

  static bool EvenOddContains(const std::vector<FPOINT>& q, const FPOINT& p) {
    bool inside = false;
    for (std::size_t i = 0, j = q.size() - 1; i < q.size(); j = i++) {
      if ((q[i].y > p.y) != (q[j].y > p.y) &&
          p.x < (q[j].x - q[i].x) * (p.y - q[i].y) / (q[j].y - q[i].y) + q[i].x) {
        inside = !inside;
      }
    }
    return inside;
  }

  std::vector<Polygon> polygons_;
};

// Deletes every loop of the list with an element ending inside the shape.
void DropLoopsInside(VECLIST& list, CPolygonSet& shape) {
  VEC* start = list.LoopStartAtOrAfter(nullptr);
  while (start) {
    bool hit = false;
    VEC* v = start;
    for (; v; v = list.GetNext(v)) {
      if (v != start && v->IsStart()) break;
      if ((v->flags & (VT_START | VT_LINE | VT_ARC | VT_BEZIER)) && shape.Contains(v->end)) {
        hit = true;
        break;
      }
      if (v->IsEnd()) break;
    }
    if (hit) {
      VEC* after = list.DeleteLoop(start, true);
      start = after ? list.LoopStartAtOrAfter(after) : nullptr;
    } else {
      start = list.NextLoopStart(start);
    }
  }
}

// The joined loop comes back through AppendSavecLoop, which reads an arc of
// more than three quarters of a turn as its complement, and trimming at a
// joint can make an arc longer: arcs of more than a half turn (the bowls of
// an "8") are halved first.
void HalveLargeArcs(CSavecList& segments) {
  for (SAVEC* s = segments.GetFirst(); s; s = segments.GetNext(s)) {
    if (!s->IsArc() || std::fabs(s->arc.sweep) <= kPi) continue;
    const double half = s->arc.sweep / 2;
    const double middle = AddAngles(s->arc.start, half);
    SAVEC second = *s;
    second.arc.start = middle;
    second.arc.sweep = half;
    second.type &= ~VT_START;
    s->arc.end = middle;
    s->arc.sweep = half;
    s->type &= ~VT_END;
    s = static_cast<SAVEC*>(segments.InsertAfter(s, &second));
  }
}

}  // namespace

bool IsOptimizedOutliner() { return veclist_outline_internals::optimizedOutliner; }

VEC* COutliner::OutlineLoop(VECLIST* source, VEC* loopStart, VECLIST* result, VEC** firstOut) {
  if (firstOut) *firstOut = nullptr;
  if (!source || !loopStart || !result) return loopStart;

  // A hole narrower than twice the distance closes up under a growing
  // outline, and an outline narrower than that under a shrinking one.
  const FRECT bounds = source->GetLoopBounds(loopStart);
  const double smaller = std::fmin(bounds.Width(), bounds.Height());
  if (std::fabs(offset) > smaller / 2 &&
      (((loopStart->flags & VT_CCW) && offset > 0) || ((loopStart->flags & VT_CW) && offset < 0))) {
    return loopStart;
  }
  const bool closed = source->IsLoopClosed(loopStart);
  const bool newLetter = (loopStart->flags & VT_NEWLETTER) != 0;

  // A loop of two segments (a circle of two half arcs) gets a third one, so
  // that its joins cannot meet the same neighbour on both sides.
  VEC* first = source->GetNext(loopStart);
  VEC* second = first ? source->GetNext(first) : nullptr;
  if (first && second && !first->IsStart() && !first->IsEnd() && !second->IsStart() &&
      second->IsEnd()) {
    if (first->flags & VT_ARC) {
      source->SplitVecAtPoint(first, loopStart, first->MidPoint(loopStart));
    } else if (second->flags & VT_ARC) {
      source->SplitVecAtPoint(second, first, second->MidPoint(first));
    }
  }

  CSavecList* segments = LoopToSavecs(source, loopStart);
  HalveLargeArcs(*segments);
  segments = OffsetSavecs(segments);
  roundAngle = static_cast<float>(roundPointyThreshold / kRadToDeg);
  SAVECJoinStartEnd(*this, segments, closed);
  if (flags & kOutlineSplice) Splice(segments);
  if (SAVEC* s = segments->GetFirst()) {
    if (newLetter) s->type |= VT_NEWLETTER;
    VEC* appended = result->AppendSavecLoop(segments, closed, false);
    if (firstOut) *firstOut = appended;
  }
  delete segments;
  return loopStart;
}

VECLIST* VECLIST::OutlineVectors(double distance, std::uint64_t flags, VEC* onlyLoop, float angle,
                                 VECLIST* weldList, BYTE weldOption1, BYTE weldOption2,
                                 COutliner* outliner, int weldValue) {
  TraceMsg(">> VECLIST::OutlineVectors(): %d vectors", GetCount());

  if ((flags & kOutlineFiveSteps) && !(flags & kOutlineNoWeld)) {
    const std::uint64_t stepFlags = (flags | kOutlineDestroyInput) & ~kOutlineFiveSteps;
    VECLIST* step = Clone();
    for (int i = 0; i < 5; ++i) {
      step =
          step->OutlineVectors(distance / 5, stepFlags, nullptr, angle, nullptr, 1, 0, outliner, 0);
    }
    if (flags & kOutlineDestroyInput) delete this;
    return step;
  }

  // Each run works on its own settings: the caller's outliner, or a copy of
  // the default one, so that concurrent runs never share the fields.
  COutliner local = GetDefaultOutliner();
  local.roundPointyThreshold = GetRoundPointyThreshold();
  COutliner& run = outliner ? *outliner : local;

  VECLIST* result = NewResultList();
  VECLIST* shape = (flags & kOutlineDropInside) ? Clone() : nullptr;

  // The threshold of this call only, the setting left as it is: the angle
  // when one is given, else the one the run's outliner carries (a caller's
  // outliner may hold its own; a new one holds the setting).
  if (angle != 0) run.roundPointyThreshold = 180 - angle;

  // An empty list (all zeros) and one without drawable elements (inverted
  // bounds) have no height.
  const FRECT bounds = GetBounds();
  const double h = bounds.Height() > 0 ? bounds.Height() : 0.0;
  const bool tooFlat = (flags & kOutlineSkipFlat) && h < 0.001;

  if (h != 0 && !tooFlat) {
    VECLIST* scaled = ScaledCopy(1 / h);
    // Segments are lines and arcs: curves become arcs first.
    if (scaled->HasBeziers()) {
      VECLIST* arcs = scaled->BeziersToArcs(false, false, 0);
      delete scaled;
      scaled = arcs;
    }
    run.offset = static_cast<float>(distance / h);
    run.extendAtSharpTurns = (flags & kOutlineExtendSharpTurns) ? 1.0f : 0.0f;
    run.bridgeAlways = (flags & kOutlineBridgeAlways) ? 1 : 0;
    run.anyCrossing = (flags & kOutlineAnyCrossing) ? 1 : 0;
    run.flags = static_cast<DWORD>(flags);

    if (IsOptimizedOutliner()) TraceMsg("optimized outliner: using the standard outliner");
    const int wanted = onlyLoop ? GetLoopIndex(FindLoopStart(onlyLoop)) : -1;
    const bool onUiThread = PlatformOnUiThread();
    int loop = 0;
    for (VEC* v = scaled->GetFirst(); v; v = scaled->GetNext(v)) {
      if (!v->IsStart()) continue;
      const int index = loop++;
      if (onUiThread) ProgramProgress().AnimateBusy();
      if (wanted >= 0 && index != wanted) continue;
      // Loops whose direction was never worked out cannot tell whether
      // they are holes; closed ones get it here, on the copy.
      if (!(v->flags & (VT_CW | VT_CCW)) && scaled->IsLoopClosed(v)) scaled->CalcLoopDirection(v);
      VEC* firstOut = nullptr;
      run.OutlineLoop(scaled, v, result, &firstOut);
      if ((v->flags & VT_NEWLETTER) && firstOut) firstOut->flags |= VT_NEWLETTER;
    }
    delete scaled;
    VECLIST* full = result->ScaledCopy(h);
    delete result;
    result = full;
  }

  if (!(flags & kOutlineNoWeld) && h != 0) {
    VEC* head = result->GetFirst();
    const bool firstNewLetter = head && (head->flags & VT_NEWLETTER);
    DWORD base = WELD_DROP_INNER;
    if (IsDeveloperMode() && (flags & kOutlineWeldNoArcs)) base = 0;
    result->WeldVectors(base | static_cast<DWORD>(flags & kOutlineWeldMask), weldList, weldValue,
                        weldOption1, weldOption2);
    if (!(flags & kOutlineNoCleanup)) {
      result->Cleanup(1.0, 0.0008, 0.5, 0, 0.0, 0.5);
      result->FixVectors(1, false, 0);
    }
    if ((flags & kOutlineKeepNewLetter) && firstNewLetter) {
      if (VEC* first = result->GetFirst()) first->flags |= VT_NEWLETTER;
    }
    if (shape) {
      CPolygonSet inside(*shape);
      DropLoopsInside(*result, inside);
    }
  }

  delete shape;
  if (flags & kOutlineDestroyInput) delete this;
  return result;
}
