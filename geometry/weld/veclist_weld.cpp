// Welding a vector list: its closed loops become the outline of their union.
// The geometry is welded as integer lines (geometry/weld/LinesList.h); the list
// is emptied and refilled with the result.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/GeomConstants.h"
#include "core/ProgressSink.h"
#include "core/logs/EnterExitTimer.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "geometry/weld/LinesList.h"
#include "geometry/weld/LinesPipe.h"
#include "geometry/weld/WeldContext.h"
#include "geometry/weld/WeldFallbackUnion.h"
#include "geometry/weld/WeldHandOver.h"
#include "geometry/weld/WeldResultCheck.h"
#include "geometry/weld/WeldStatusText.h"

namespace {

constexpr int kTraceTagPP = 59;

// The second bar of the bottom progress display, when one is shown.
void ProgressRange(bool show, int max) {
  if (show) ProgramProgress().SetRange2(max);
}
void ProgressPos(bool show, int pos) {
  if (show) ProgramProgress().SetPos2(pos);
}

// Whether the weld's trace lines are sent: the loop counts they report take
// a walk of the whole list, made only for them.
bool WeldTraceOn() {
  if (!GetAllowDebugOutput()) return false;
  const TraceTag* tag = GetTraceTag(kTraceTagWeld);
  return tag && tag->enabled;
}

// Kept per thread, so that its buffers serve one weld after another and
// the segments of one weld record their inputs in it.
CWeldResultCheck& ThreadCheck() {
  static thread_local CWeldResultCheck check;
  return check;
}

// The lines a list's first weld leaves for its second (WeldVectors with one
// segment), kept per thread as the check's record is.
CWeldHandOver& ThreadHandOver() {
  static thread_local CWeldHandOver handOver;
  return handOver;
}

// What a weld does to its list before the lines are made: the clean-up
// (unless the flags skip it) and the deletion of tiny elements.
void PrepareForWeld(VECLIST& list, DWORD flags) {
  if (!(flags & WELD_NO_PRECLEAN)) {
    SetWeldStatusText("Weld : Precleanup");
    DebugTrace(kTraceTagWeld, "pre-weld cleanup/fix");
    list.Cleanup(0.0, CWeldHandOver::kPrecleanMinLength, 0.03, 0, 0.001, 0.5);
    DebugTrace(kTraceTagWeld, "fix");
    list.FixVectorsReport(false, 0);
    DebugTrace(kTraceTagWeld, "remove backtracks");
    list.FixDoublebacks(CWeldHandOver::kDoublebackDegrees);
  }
  SetWeldStatusText("Weld : DTL");
  DebugTrace(kTraceTagWeld, "delete tiny ");
  list.DeleteTinyVecs(0.0005f);
  DebugTrace(kTraceTagWeld, "delete tiny - done");
}

// What a weld does to its result: tiny elements deleted, and the starts
// left of loops whose lines were all shorter than that.
void FinishWeld(VECLIST& list) {
  list.DeleteTinyVecs(0.0005f);
  // Such a loop keeps only its start (a start is never deleted): a loop of
  // no lines, whose last point is no line's end. Such starts go.
  for (VEC* v = list.GetFirst(); v;) {
    VEC* next = list.GetNext(v);
    if (v->IsStart() && v->IsEnd()) list.Remove(v);
    v = next;
  }
}

}  // namespace

int VECLIST::WeldVectors2(DWORD flags, VECLIST* setAside, BOOL showProgress, int maxPasses) {
  return WeldVectorsChecked(flags, setAside, showProgress, maxPasses, WeldCheck::kOwnInput,
                            nullptr);
}

int VECLIST::WeldVectorsChecked(DWORD flags, VECLIST* setAside, BOOL showProgress, int maxPasses,
                                WeldCheck checkMode, bool* sound) {
  bool show = (showProgress & 0xFF) != 0;
  // A weld checked against the record passes only where its check ran and
  // found the result sound.
  if (sound) *sound = false;
  CWeldResultCheck& check = ThreadCheck();
  const bool recording = checkMode == WeldCheck::kRecordInput;
  // The weld after a recording one takes the lines it handed over, where
  // it did; then its list is empty and the clean-ups have nothing to do.
  CWeldHandOver& handOver = ThreadHandOver();
  const bool handedOver =
      checkMode == WeldCheck::kRecordedInput && handOver.Ready() && GetCount() == 0;
  if (!handedOver) handOver.Release();
  CWeldContext context(flags, setAside);
  FRECT bounds = handedOver ? handOver.Bounds() : GetBounds();
  context.scale.ChooseFor(bounds);
  CEnterExitTimer timer("VECLIST::WeldVectors2");
  DebugTrace(kTraceTagWeld, "Entering: WeldVectors2(%d vecs)", GetCount());
  DebugTrace(kTraceTagWeld, "Flags=0x%x", static_cast<unsigned>(flags));
  // A caller that limits the passes may take a result the passes have
  // not finished; that is not checked.
  const bool callersLimit = maxPasses != 0;
  if (maxPasses == 0) maxPasses = 15;
  // Integers are 32 bits: beyond about 214,748 units even the coarsest
  // scale overflows, and such a drawing is left as it is.
  if (!bounds.IsInverted() && !context.scale.Fits(bounds)) {
    DebugTrace(kTraceTagWeld,
               "drawing too large to weld: bounds %g %g %g %g exceed the integer range at "
               "scale %g",
               bounds.left, bounds.bottom, bounds.right, bounds.top, context.scale.factor);
    TraceMsg(">> VECLIST::WeldVectors2(): drawing too large to weld (%g to %g, %g to %g)",
             bounds.left, bounds.right, bounds.bottom, bounds.top);
    if (recording) check.MarkRecordIncomplete();
    handOver.Release();
    return 0;
  }

  if (handedOver) {
    DebugTrace(kTraceTagWeld, "the lines of the weld before, cleaned where the clean-ups act");
  } else {
    if (flags & WELD_NO_PRECLEAN) DebugTrace(kTraceTagWeld, "skipping pre-weld cleanup/fix!");
    PrepareForWeld(*this, flags);
  }
  ProgressRange(show, 7);
  ProgressPos(show, 1);
  if (WeldTraceOn()) DebugTrace(kTraceTagWeld, "%d loops", CountLoops());

  int result = 0;
  const int count = handedOver ? handOver.ElementCount() : GetCount();
  if (count < 3 && recording) check.MarkRecordIncomplete();
  if (count >= 3) {
    SetWeldStatusWindow(GetWeldInfoBarWindow());
    CLinesPipe pipe;
    CLinesList lines(context);
    CLinesList aside(context);
    context.pass = 1;
    SetWeldStatusText("Weld : Pipe");
    ProgressPos(show, 2);
    if (handedOver) {
      pipe.FromPoints(lines, handOver, 0.0005f);
      handOver.Release();
    } else {
      pipe.FromVecList(lines, *this, 0.0005f);
    }
    // Where the result is to be the union (loops of the wrong direction
    // dropped or set aside), it is checked against the input's lines, or
    // against those of the segments welded before it.
    bool checked = ((flags & WELD_DROP_INNER) || setAside) && !recording;
    if (recording) {
      if (context.overflow) check.MarkRecordIncomplete();
      check.AddToRecord(lines, context.scale.factor);
    } else if (checked && checkMode == WeldCheck::kRecordedInput) {
      checked = check.TakeRecordedInput(context.scale.factor);
    } else if (checked) {
      check.TakeInput(lines);
    }
    if (context.overflow) {
      DebugTrace(kTraceTagWeld, "coordinates beyond the integer range: weld abandoned");
      TraceMsg(">> VECLIST::WeldVectors2(): coordinates beyond the integer range, not welded");
    } else if (lines.IsEmpty()) {
      DebugTrace(kTraceTagWeld, "no lines to weld");
      if (checked && checkMode == WeldCheck::kRecordedInput && sound)
        *sound = check.Check(lines) == CWeldResultCheck::kSound;
    } else {
      CLinesPipe asidePipe;
      int n = 0;
      // Passes that keep adding lines (the coincident moves of each making
      // new crossings among many lines lying nearly along one another) end
      // past a bound: with the loops the pass before left.
      CLinesList lastPass(context);
      const int initialCount = lines.GetCount();
      int firstPassCount = initialCount;
      int lastPassAside = setAside ? setAside->GetCount() : 0, lastPassResult = 0;
      auto lineLimit = [&] { return 4 * std::max(initialCount, firstPassCount) + 1024; };
      auto dropAsideAfter = [&](int count) {
        if (!setAside) return;
        while (setAside->GetCount() > count) setAside->Remove(setAside->GetLast());
      };
      do {
        if (context.pass > 1) {
          if (lines.GetCount() > lineLimit()) {
            DebugTrace(kTraceTagWeld, "lines grew to %d from %d: passes ended", lines.GetCount(),
                       initialCount);
            break;
          }
          lastPass.Assign(lines);
          lastPassAside = setAside ? setAside->GetCount() : 0;
          lastPassResult = result;
        }
        lines.CloseLoops();
        if (!context.outlineMT) lines.SortSweep();
        ProgressPos(show, 2);
        lines.AdjustCoincident();
        ProgressPos(show, 3);
        // The first search splits as many lines as cross.
        context.searchLineLimit = context.pass > 1 ? lineLimit() : 0;
        lines.Weld(show);
        if (context.searchOverrun) {
          DebugTrace(kTraceTagWeld, "lines grew to %d from %d: passes ended", lines.GetCount(),
                     initialCount);
          lines.Assign(lastPass);
          dropAsideAfter(lastPassAside);
          result = lastPassResult;
          break;
        }
        ProgressPos(show, 4);
        if (setAside) {
          n = lines.ReorderLoops(flags, &aside);
          asidePipe.SetTarget(aside, setAside);
          aside.ToVecList(asidePipe, true);
          if (VEC* last = setAside->GetLast()) last->flags |= VT_END;
          aside.Clear();
        } else {
          n = lines.ReorderLoops(flags, nullptr);
        }
        result += n;
        if (context.pass == 1) firstPassCount = lines.GetCount();
        ++context.pass;
      } while (!lines.IsEmpty() && n > 0 && context.pass < maxPasses);
      DebugTrace(kTraceTagWeld, "***** Weld passes performed = %d", context.pass);
      // A result that does not bound the union is replaced by the union
      // computed another way, from the input lines again, which the list
      // still holds.
      const bool cutShort = callersLimit && n > 0 && context.pass >= maxPasses;
      if (checked && !cutShort && checkMode == WeldCheck::kRecordedInput) {
        // The caller welds again, checking each weld, where this fails.
        const CWeldResultCheck::Fault fault = check.Check(lines);
        if (sound) *sound = fault == CWeldResultCheck::kSound;
        DebugTrace(kTraceTagWeld, "result checked against the segments' input: %d",
                   static_cast<int>(fault));
      } else if (checked && !cutShort) {
        const CWeldResultCheck::Fault fault = check.Check(lines);
        if (fault != CWeldResultCheck::kSound) {
          CLinesList input(context);
          CLinesPipe inputPipe;
          inputPipe.FromVecList(input, *this, 0.0005f);
          const bool replaced = CWeldFallbackUnion::Compute(input, lines);
          DebugTrace(kTraceTagWeld, "result failed its check (%d): %s", static_cast<int>(fault),
                     replaced ? "union computed again" : "kept");
        }
      }
      ProgressPos(show, 5);
      RemoveAll();
      // A recording weld is followed by the whole list's weld, which takes
      // its lines as the way out to vector elements and back would give
      // them (geometry/weld/WeldHandOver.h). The loop counts of the trace
      // are of the list itself, which then stays empty.
      if (!recording || WeldTraceOn() ||
          !handOver.Take(lines, !(flags & WELD_NO_ARCS), [flags](VECLIST& group) {
            FinishWeld(group);
            PrepareForWeld(group, flags);
          })) {
        pipe.SetTarget(lines, this);
        lines.ToVecList(pipe, !(flags & WELD_NO_ARCS));
        if (VEC* last = GetLast()) last->flags |= VT_END;
      }
    }
  }

  if (WeldTraceOn()) DebugTrace(kTraceTagWeld, "exiting %d loops", CountLoops());
  ProgressPos(show, 6);
  FinishWeld(*this);
  if (WeldTraceOn()) DebugTrace(kTraceTagWeld, "exiting 2 %d loops", CountLoops());
  return result;
}

int VECLIST::WeldVectors(DWORD flags, VECLIST* setAside, int maxPasses, BOOL showProgress,
                         int /*unused*/) {
  char count[32];
  std::snprintf(count, sizeof count, "%d vectors", GetCount());
  TraceMsg(">> VECLIST::WeldVectors(): %s", count);
  CEnterExitTimer timer("VECLIST::WeldVectors");
  bool show = (showProgress & 0xFF) != 0;
  RemoveCusps();

  if (flags & WELD_SINGLE_SEGMENT) {
    // The list is welded as it stands; moving its items out and back drops
    // its absent items, as taking a copy and appending it back would.
    VECLIST items(GetName());
    items.MoveAllFrom(this);
    MoveAllFrom(&items);
    return WeldVectors2(flags, setAside, showProgress, maxPasses);
  }
  // The list's items move to the copy (no copying); the list is empty.
  std::unique_ptr<VECLIST> copy(new VECLIST(GetName()));
  copy->MoveAllFrom(this);
  // With "Globals.MTWeld" the segments are groups of overlapping loops,
  // welded on worker threads (veclist_mtweld.cpp).
  if (CWeldContext(flags, setAside).mtWeld)
    return WeldVectorsParallel(copy.get(), flags, setAside, maxPasses, showProgress);

  // Segments end after an element that carries both VT_END and
  // VT_NEWPOLY; small ones are combined while they stay below the limit.
  // The items of the list given move to the segments.
  auto split = [](VECLIST* from) {
    auto endsSegment = [](const VEC* v) {
      return (v->flags & VT_END) && (v->flags & VT_NEWPOLY);
    };
    bool severalSegments = false;
    for (VEC* v = from->GetFirst(); v && !severalSegments; v = from->GetNext(v)) {
      severalSegments = endsSegment(v) && from->PeekNext(v);
    }
    std::vector<std::unique_ptr<VECLIST>> segments;
    if (!severalSegments) {
      // One segment holds everything: the items move on once more.
      if (from->GetCount() > 0) {
        segments.emplace_back(NewResultList());
        segments.back()->MoveAllFrom(from);
      }
    } else {
      std::unique_ptr<VECLIST> current;
      for (VEC* v = from->GetFirst(); v; v = from->GetNext(v)) {
        if (!current) current.reset(NewResultList());
        current->AddVec(*v);
        if (endsSegment(v)) segments.push_back(std::move(current));
      }
      if (current && current->GetCount() > 0) segments.push_back(std::move(current));
    }
    if (CWeldContext::kCombineSegments && segments.size() > 1) {
      for (std::size_t i = 0; i < segments.size(); ++i) {
        if (!segments[i]) continue;
        for (std::size_t j = i + 1; j < segments.size(); ++j) {
          if (!segments[j]) continue;
          if (segments[i]->GetCount() + segments[j]->GetCount() >=
              CWeldContext::kCombineSegmentsSize) {
            break;
          }
          segments[i]->MoveAllFrom(segments[j].get());
          segments[j].reset();
        }
      }
      std::size_t kept = 0;
      for (auto& s : segments) {
        if (s) segments[kept++] = std::move(s);
      }
      segments.resize(kept);
    }
    return segments;
  };

  // Each segment is welded, then the whole list once more. Where the list
  // is one segment, its result is to be the union and nothing limits the
  // passes, only the second weld is checked, against the input of the
  // first (a first weld gone wrong leaves a whole that does not bound it);
  // where that check fails, the input is welded again with both welds
  // checked and mended. Several segments are checked one by one: a check
  // of the whole spreads its scan lines over all of them.
  std::vector<std::unique_ptr<VECLIST>> segments = split(copy.get());
  const bool checkOnce =
      segments.size() == 1 && (flags & WELD_DROP_INNER) && !setAside && maxPasses == 0;
  std::unique_ptr<VECLIST> original;
  if (checkOnce) {
    original.reset(new VECLIST(GetName()));
    original->CopyFrom(segments[0].get());
    ThreadCheck().ClearRecord();
  }
  auto weldSegments = [&](std::vector<std::unique_ptr<VECLIST>> parts, WeldCheck segmentCheck,
                          WeldCheck wholeCheck, bool* sound) {
    int nSegments = static_cast<int>(parts.size());
    ProgressRange(show, 2 * nSegments);
    auto started = std::chrono::steady_clock::now();
    int result = 0;
    for (int i = 0; i < nSegments; ++i) {
      VECLIST* segment = parts[static_cast<std::size_t>(i)].get();
      std::unique_ptr<VECLIST> segmentAside(setAside ? NewResultList() : nullptr);
      ProgressPos(show, 2 * i + 1);
      result |= segment->WeldVectorsChecked(flags, segmentAside.get(), FALSE, maxPasses,
                                            segmentCheck, nullptr);
      ProgressPos(show, 2 * i + 2);
      MoveAllFrom(segment);
      if (setAside) setAside->MoveAllFrom(segmentAside.get());
    }
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    DebugTrace(kTraceTagPP, "ST Weld Time: %d ms", static_cast<int>(elapsed.count()));
    result |= WeldVectorsChecked(flags, setAside, showProgress, maxPasses, wholeCheck, sound);
    return result;
  };
  if (!checkOnce)
    return weldSegments(std::move(segments), WeldCheck::kOwnInput, WeldCheck::kOwnInput, nullptr);
  bool sound = false;
  const int result = weldSegments(std::move(segments), WeldCheck::kRecordInput,
                                  WeldCheck::kRecordedInput, &sound);
  if (sound) return result;
  DebugTrace(kTraceTagWeld, "whole-list weld failed its check: welded again, checking each weld");
  RemoveAll();
  return weldSegments(split(original.get()), WeldCheck::kOwnInput, WeldCheck::kOwnInput, nullptr);
}

int VECLIST::DeleteTinyVecs(float minLength) {
  CEnterExitTimer timer("VECLIST::DeleteTinyVecs");
  VEC* p = GetFirst();
  VEC* e = p ? GetNext(p) : nullptr;
  while (e) {
    if ((e->flags & (VT_LINE | VT_ARC)) && !(e->flags & VT_START)) {
      float distance = static_cast<float>(p->end.DistanceTo(e->end));
      if (minLength > distance) {
        VEC* following = DeleteVec(e, kDeleteKeepClosed | 0x40);
        VEC* from = following ? GetPrev(following) : GetFirst();
        if (!from) break;
        p = from;
        e = GetNext(from);
        continue;
      }
    }
    p = e;
    e = GetNext(e);
  }
  return 0;
}

void VECLIST::RemoveCusps() {
  VEC* lastRepaired = nullptr;
  // Nothing is deleted, so the element before e is the one walked before it.
  VEC* b = nullptr;
  VEC* n = nullptr;
  for (VEC* e = GetFirst(); e; b = e, e = n) {
    n = GetNext(e);
    if (!b || !n) continue;
    VEC* arcVec = nullptr;
    FPOINT start;
    bool first = false;
    if ((n->flags & VT_ARC) && (e->flags & VT_LINE)) {
      arcVec = n;
      start = e->end;
      first = true;
    } else if ((e->flags & VT_ARC) && (n->flags & VT_LINE) && e != lastRepaired) {
      arcVec = e;
      start = b->end;
    } else {
      continue;
    }
    double turn = e->JointAngle(b, n, 0);
    if (std::fabs(std::fabs(turn) * kRadToDeg - 180.0) >= 1.0) continue;
    ARC arc = arcVec->ToArc(start);
    FPOINT c = arc.centre;
    FPOINT q = arc.GetMidPoint();
    FPOINT oldEnd = arcVec->end;
    DWORD oldFlags = arcVec->flags;
    FPOINT c2(static_cast<float>(q.x + (c.x - q.x) * 1.05),
              static_cast<float>(q.y + (c.y - q.y) * 1.05));
    double sweep = AngleDifference(c2.AngleTo(oldEnd), c2.AngleTo(start));
    ARC reshaped;
    reshaped.InitFromPoints(start, oldEnd, c2, sweep);
    arcVec->SetFromArc(reshaped);
    arcVec->end = oldEnd;
    arcVec->flags = oldFlags;
    if (first) lastRepaired = arcVec;
  }
}
