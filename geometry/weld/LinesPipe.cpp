#include "geometry/weld/LinesPipe.h"

#include <memory>

#include "geometry/curves/arcpoly.h"
#include "geometry/curves/Arcs.h"
#include "geometry/weld/LinesList.h"
#include "geometry/weld/WeldContext.h"
#include "geometry/veclist.h"

namespace {

// The chords of an arc, cut into one buffer per thread: making an ARCPOLY
// clears all of its 3,600 points, which would otherwise be done for every
// arc of every weld.
const ARCPOLY& ArcChords(const ARC& arc) {
  thread_local std::unique_ptr<ARCPOLY> buffer;
  if (!buffer) {
    buffer = std::make_unique<ARCPOLY>(arc, CLinesPipe::kChordStep, false);
  } else {
    buffer->Create(arc, CLinesPipe::kChordStep, false);
  }
  return *buffer;
}

}  // namespace

void CLinesPipe::SetTarget(CLinesList& lines, VECLIST* target) {
  lines_ = &lines;
  target_ = target;
}

FPOINT CLinesPipe::ToPoint(std::int32_t x, std::int32_t y) const {
  const CWeldScale& s = lines_->Context().scale;
  return FPOINT(s.ToFloat(x), s.ToFloat(y));
}

void CLinesPipe::AddChord(const FPOINT& end, int kind) {
  CWeldContext& context = lines_->Context();
  if (!context.scale.Fits(end.x) || !context.scale.Fits(end.y)) context.overflow = true;
  if (kind == kFirstArcPoint) {
    record_.flags = (record_.flags & ~LR_LINE) | LR_CHORD | LR_FIRSTCHORD;
  } else if (kind == kArcPoint) {
    record_.flags = (record_.flags & ~(LR_LINE | LR_FIRSTCHORD)) | LR_CHORD;
  } else {
    record_.flags = (record_.flags & ~(LR_CHORD | LR_FIRSTCHORD)) | LR_LINE;
  }
  record_.x2 = context.scale.ToInt(end.x);
  record_.y2 = context.scale.ToInt(end.y);
  // A record too short to be a line is dropped; it keeps its loop-start
  // marks for the next one, so that the loop still has its start.
  if (lines_->AddLine(record_) >= 0) {
    record_.flags &= kind == kFirstArcPoint || kind == kArcPoint
                         ? ~(LR_LOOPSTART | LR_LINE | LR_SPLITSTART)
                         : ~(LR_LOOPSTART | LR_SPLITSTART);
  }
  record_.x1 = record_.x2;
  record_.y1 = record_.y2;
}

void CLinesPipe::StartLoop(const FPOINT& at) {
  CWeldContext& context = lines_->Context();
  if (!context.scale.Fits(at.x) || !context.scale.Fits(at.y)) context.overflow = true;
  record_.flags |= LR_LOOPSTART | LR_SPLITSTART;
  record_.x1 = context.scale.ToInt(at.x);
  record_.y1 = context.scale.ToInt(at.y);
}

void CLinesPipe::FromPoints(CLinesList& lines, const CWeldHandOver& handOver, float tolerance) {
  SetTarget(lines, nullptr);
  tolerance_ = tolerance;
  lines.Reserve(lines.GetCount() + 2 * handOver.ElementCount());
  const CWeldHandOver::Point* points = handOver.PointData();
  for (std::size_t i = 0, n = handOver.PointCount(); i < n; ++i) {
    const CWeldHandOver::Point& p = points[i];
    if (p.start) {
      StartLoop(p.at);
    } else {
      AddChord(p.at, kLine);
    }
  }
}

void CLinesPipe::FromVecList(CLinesList& lines, VECLIST& list, float tolerance) {
  SetTarget(lines, &list);
  tolerance_ = tolerance;
  // Every element gives at most one line but arcs, which give a chord per
  // step; the arrays grow for those. Room for as many lines again is taken
  // at once for the splits of the first pass (about half as many again on
  // overlapping letters), so that the arrays are not moved to larger
  // storage while the crossings are resolved; pages of the room never used
  // are never touched.
  lines.Reserve(lines.GetCount() + 2 * list.GetCount());
  FPOINT prevEnd;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->flags & VT_START) {
      StartLoop(v->end);
    } else if (v->flags & VT_LINE) {
      AddChord(v->end, kLine);
    } else if (v->flags & VT_ARC) {
      const ARCPOLY& poly = ArcChords(v->ToArc(prevEnd));
      if (poly.count > 1) {
        for (int i = 0; i + 1 < poly.count; ++i) {
          AddChord(poly.points[i], i == 0 ? kFirstArcPoint : kArcPoint);
        }
        AddChord(v->end, kArcPoint);
      } else {
        AddChord(v->end, kLine);
      }
    } else if (!(v->flags & VT_BEZIER)) {
      continue;  // colour elements and markers have no point
    }
    // A curve takes no part either, but an arc after it starts at its end.
    prevEnd = v->end;
  }
}

void CLinesPipe::WriteArc(int from, int to) {
  const FPOINT& endPoint = arcPoints_[to - 1];
  ARC arc = pARCl(last_, arcPoints_[from + (to - from) / 2 - 1], endPoint);
  if (arc.sweep == 0 && to - from >= 4) {
    // No single arc runs through the points (a whole circle comes back to
    // where it began): each half is written as an arc of its own.
    int middle = from + (to - from) / 2;
    WriteArc(from, middle);
    WriteArc(middle, to);
    return;
  }
  VEC e(VT_LINE, endPoint.x, endPoint.y);
  if (arc.sweep != 0) {
    e.SetFromArc(arc);
    // The last chord point itself, so that what follows (or the loop's
    // start) joins the arc exactly.
    e.end = endPoint;
  }
  target_->AddVec(e);
  last_ = e.end;
}

void CLinesPipe::FinishArc(bool beforeMove) {
  if (arcCount_ == 1) {
    VEC e(VT_LINE, 0, 0);
    e.end = beforeMove ? loopStart_ : arcPoints_[0];
    target_->AddVec(e);
    last_ = e.end;
  } else {
    WriteArc(0, arcCount_);
  }
  arcPending_ = false;
  arcCount_ = 0;
}

void CLinesPipe::Finish() {
  if (arcPending_) FinishArc(false);
}

void CLinesPipe::Emit(std::int32_t x, std::int32_t y, int kind) {
  FPOINT p = ToPoint(x, y);
  if (arcPending_ && kind != kArcPoint) FinishArc(kind == kMove);
  switch (kind) {
    case kMove: {
      if (VEC* lastVec = target_->GetLast()) lastVec->flags |= VT_END;
      loopStart_ = p;
      target_->AddVec(VEC(VT_START, p.x, p.y));
      last_ = p;
      break;
    }
    case kArcPoint:
    case kFirstArcPoint:
      if (kind == kFirstArcPoint || !arcPending_) {
        arcCount_ = 0;
      } else if (arcCount_ == kMaxArcPoints) {
        // The buffer is full: the arc so far is written and a new one
        // begins at its end.
        FinishArc(false);
      }
      arcPoints_[arcCount_++] = p;
      arcPending_ = true;
      break;
    default: {
      VEC e(VT_LINE, p.x, p.y);
      target_->AddVec(e);
      last_ = p;
      break;
    }
  }
}
