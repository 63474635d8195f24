/*
 * Joins the LED runs of a letter by splicing the loops of its path together, one join per pass. A
 * pass records the two ends of the usable runs, lists the unobstructed straight connections
 * between them, and splices the shortest that works for the first run that has one. It then drops
 * the runs and regenerates the letter, because the splice has made loop numbers and end points out
 * of date. AutoConnectLEDRuns repeats passes until one joins nothing or the bound is reached, all
 * within one optional undo step.
 */
#include "led/LEDAutoConnect.h"

#include <algorithm>

#include "core/ProgressSink.h"
#include "geometry/RectTests.h"
#include "geometry/savec/LineIntersections.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/EditorLink.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "neon/NeonTubeEnds.h"

namespace {

constexpr const char* kSource = "LEDLayout";
// Curves of obstacles are cut into chords of this many degrees.
constexpr double kObstacleChordDegrees = 5.0;

LINESEG Segment(const FPOINT& a, const FPOINT& b) {
  LINESEG s;
  s.InitPoints(a, b);
  return s;
}

// The connection's end points in the letter's own coordinates.
void ConnectionEnds(const LEDRunEnd& from, const LEDRunEnd& to, int kind, FPOINT& a, FPOINT& b) {
  // The kind names the side of the first run, then that of the second: kConnectEndToStart gives a
  // = from.End and b = to.Start.
  const bool fromEnd = kind == kConnectEndToStart || kind == kConnectEndToEnd;
  const bool toEnd = kind == kConnectStartToEnd || kind == kConnectEndToEnd;
  a = fromEnd ? from.End : from.Start;
  b = toEnd ? to.End : to.Start;
}

bool IsClear(const CGraphic* letter, const CLEDRuns& runs, const std::vector<LINESEG>& obstacles,
             const FPOINT& a, const FPOINT& b) {
  if (!obstacles.empty()) {
    // Obstacles are held in layout coordinates and the runs in the letter's own, so the connection
    // is tested once in each system.
    const LINESEG onLayout = Segment(CBaseGraphic::GetLayoutPoint(letter, a),
                                     CBaseGraphic::GetLayoutPoint(letter, b));
    if (ObstaclesCrossSegment(obstacles, onLayout)) return false;
  }
  RunSegmentQuery query;
  query.Segment = Segment(a, b);
  // Both end points lie on runs themselves, so they are named as points to ignore.
  query.IgnoreA = a;
  query.IgnoreB = b;
  return !runs.AnyRunCrossesSegment(query);
}

// Joins the two runs' loops as the kind says; false when either loop is
// missing (or both runs lie on one loop), changing nothing.
bool Splice(VECLIST& list, const LEDConnection& c) {
  // SourceLoopNum counts from 1, so a run without a loop (0) becomes -1 and is refused below.
  const int fromIndex = static_cast<int>(c.From->Run->SourceLoopNum) - 1;
  const int toIndex = static_cast<int>(c.To->Run->SourceLoopNum) - 1;
  if (fromIndex < 0 || toIndex < 0 || fromIndex == toIndex) return false;
  if (!list.GetLoopStartAt(fromIndex) || !list.GetLoopStartAt(toIndex)) return false;
  // A seam runs from the end of one loop to the start of another, so two like ends need one loop
  // turned round first. For start to start, the second loop is reversed and then ends at its old
  // start, where the first loop's start is attached.
  if (c.Kind == kConnectStartToStart) list.ReverseLoop(list.GetLoopStartAt(toIndex));
  if (c.Kind == kConnectEndToEnd) list.ReverseLoop(list.GetLoopStartAt(fromIndex));
  // The loop that stays and the one moved after its end.
  const bool toStays = c.Kind != kConnectEndToStart;
  // The loop starts are looked up again here, after a possible reversal.
  VEC* stays = list.GetLoopStartAt(toStays ? toIndex : fromIndex);
  VEC* moved = list.GetLoopStartAt(toStays ? fromIndex : toIndex);
  if (!stays || !moved) return false;
  // The end is found before the move; once the other loop is inserted, it lies inside the joined
  // loop.
  VEC* end = list.FindLoopEnd(stays);
  VECLIST temporary("VEC");
  list.MoveLoopTo(moved, &temporary, true);
  list.InsertListAfter(end, &temporary);
  // The seam: the moved loop's first point is reached by a straight line
  // from the end that stayed.
  VEC* next = list.GetNext(end);
  // With the end mark and the following start mark cleared, the two loops read as one.
  end->flags &= ~VT_END;
  if (next) {
    next->flags &= ~VT_START;
    next->flags |= VT_LINE;
  }
  return true;
}

}  // namespace

std::vector<LINESEG> CollectObstacleSegments(CGraphic* graphic, CEditorLink& editor) {
  std::vector<LINESEG> segments;
  const FRECT bounds = graphic->GetRotatedBounds();
  void* position = nullptr;
  while (CGraphic* other = editor.GetNextGraphic(position)) {
    // The letter itself, graphics without a path, LED graphics and LED modules do not count as
    // obstacles.
    if (other == graphic || !other->Vecs || other->IsLED() || (other->Flags3 & PF3_LED_MODULES))
      continue;
    if (!FRECT_Overlaps(bounds, other->GetRotatedBounds())) continue;
    // Chording changes the nodes, so it is done on a clone, which is destroyed below.
    VECLIST* nodes = other->Vecs->Clone();
    nodes->ChordCurves(kObstacleChordDegrees, 0, 0, 0, false);
    const VEC* before = nullptr;
    for (VEC* v = nodes->GetFirst(); v; v = nodes->GetNext(v)) {
      // A start node opens a new loop; a segment drawn to it from the previous loop's end would be
      // an obstacle that is not there.
      if (before && !v->IsStart())
        segments.push_back(Segment(CBaseGraphic::GetLayoutPoint(other, before->end),
                                   CBaseGraphic::GetLayoutPoint(other, v->end)));
      before = v;
    }
    VECLIST::Destroy(nodes);
  }
  return segments;
}

bool ObstaclesCrossSegment(const std::vector<LINESEG>& obstacles, const LINESEG& segment) {
  FPOINT crossing;
  for (const LINESEG& o : obstacles)
    if (IntersectSegments(segment.start, segment.end, o.start, o.end, crossing)) return true;
  return false;
}

int AutoConnectPass(CEditorLink& editor, CGraphic* graphic, int& count) {
  count = 0;
  CLEDRuns* runs = graphic->LEDParams.Runs;
  if (runs && graphic->Vecs) {
    std::vector<std::unique_ptr<LEDRunEnd>> records;
    for (int i = 0; i < runs->GetCount(); ++i) {
      CLEDRun* run = runs->GetAt(i);
      // A run needs a module and two points, otherwise it has no pair of ends to connect.
      if (!run || run->GetModuleCount() < 1 || run->RunPts.size() < 2) continue;
      auto record = std::make_unique<LEDRunEnd>();
      record->Start = run->RunPts.front();
      record->End = run->RunPts.back();
      record->Run = run;
      run->GetFirstModuleRecord(record->ModuleType);
      records.push_back(std::move(record));
    }
    const std::vector<LINESEG> obstacles = CollectObstacleSegments(graphic, editor);
    for (auto& from : records) {
      for (auto& to : records) {
        // A run that has candidates has already been tested against the others, so the pair is not
        // listed again from the other side. With runs A, B and C, once A has candidates, B is
        // tested only against C.
        if (to == from || !to->Candidates.empty()) continue;
        for (int kind : {kConnectStartToEnd, kConnectEndToStart, kConnectEndToEnd,
                         kConnectStartToStart}) {
          FPOINT a;
          FPOINT b;
          ConnectionEnds(*from, *to, kind, a, b);
          if (!IsClear(graphic, *runs, obstacles, a, b)) continue;
          auto c = std::make_unique<LEDConnection>();
          c->From = from.get();
          c->To = to.get();
          c->Kind = kind;
          c->Length = static_cast<float>(a.DistanceTo(b));
          from->Candidates.push_back(std::move(c));
        }
      }
      // The sort is stable, so among equal lengths the kinds keep the order they were tried in,
      // start to end first.
      std::stable_sort(from->Candidates.begin(), from->Candidates.end(),
                       [](const auto& x, const auto& y) { return x->Length < y->Length; });
    }
    for (auto& k : records) {
      // One join ends the pass, since the remaining candidates still describe the path before the
      // splice.
      if (count > 0) break;
      if (k->Partner) continue;
      for (auto& c : k->Candidates) {
        if (k->Partner) break;
        // A refused splice leaves the path as it was, and the next longer candidate is tried.
        if (!Splice(*graphic->Vecs, *c)) continue;
        ++count;
        k->Partner = c->To;
        c->To->Partner = k.get();
      }
    }
  }
  // The letter's LED data follows its path, also after a pass that joined
  // nothing.
  delete graphic->LEDParams.Runs;
  graphic->LEDParams.Runs = nullptr;
  graphic->Regenerate(0, false, false);
  RegenNeonTubeAndInvalidate(graphic, 0);
  return count;
}

int AutoConnectLEDRuns(CEditorLink& editor, CGraphic* graphic, bool withUndo) {
  if (!graphic || !graphic->IsLED()) return 0;
  // Made before the first pass and committed after the last, so one undo covers all the joins.
  std::unique_ptr<COVDeepAction> action;
  if (withUndo)
    action = std::make_unique<COVDeepAction>("Auto Connect LED Runs", graphic, false, 0, __LINE__,
                                             kSource);
  int count = 0;
  {
    CBusyScope busy;
    // Each join removes a run: a pass that rebuilds as many runs as before
    // cannot keep the loop going.
    const int bound = graphic->LEDParams.Runs ? graphic->LEDParams.Runs->GetCount() : 0;
    int passes = 0;
    do {
      // For example, three runs on separate loops can take two joining passes, and the third finds
      // nothing to join. Without runs, the bound is 0 and a single pass still regenerates the
      // letter.
      AutoConnectPass(editor, graphic, count);
    } while (count > 0 && ++passes < bound);
  }
  if (action) action.release()->Commit();
  graphic->Update(0, 0);
  return count;
}
