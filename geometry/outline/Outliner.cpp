// The outline run's settings, and the cutting of a loop into segments and
// their offsetting, one segment at a time.
#include "geometry/outline/Outliner.h"

#include "core/GeomConstants.h"
#include "core/LibSettings.h"
#include "core/logs/Trace.h"
#include "geometry/VecText.h"
#include "geometry/curves/Angles.h"
#include "geometry/savec/SavecList.h"
#include "geometry/veclist.h"

namespace {

// A segment whose ends come closer than this after an offset is a sliver.
constexpr double kSliverLength = 0.00003;

double SweepSign(const ARC& a) { return a.sweep < 0 ? -1.0 : 1.0; }

}  // namespace

COutliner::COutliner()
    : offset(0),
      bridgeAlways(0),
      anyCrossing(0),
      extendAtSharpTurns(0),
      roundAngle(0),
      snapSmallTurns(0),
      flags(0),
      roundPointyThreshold(GetRoundPointyThreshold()) {}

bool COutliner::StopAfterSegment(SAVEC* /*segment*/) { return false; }

COutliner& GetDefaultOutliner() {
  static COutliner outliner;
  return outliner;
}

CSavecList* COutliner::LoopToSavecs(VECLIST* source, VEC* loopStart) {
  auto* list = new CSavecList;
  if (!source || !loopStart) return list;
  VEC* prev = loopStart;
  for (VEC* v = source->GetNext(loopStart); v; v = source->GetNext(v)) {
    // The next loop begins: the source loop had no end element.
    if (v->IsStart()) break;
    SAVEC s;
    if (v->flags & VT_LINE) {
      LINESEG l;
      l.InitPoints(prev->end, v->end);
      s.SetLine(l);
    } else if (v->flags & VT_ARC) {
      ARC a;
      a.InitFromPoints(prev->end, v->end, v->GetCentre(), v->GetSweep());
      s.SetArc(a);
    } else {
      // Beziers and markers give no segment; the previous element stays.
      // An end element still ends the loop, or the walk would run into the
      // next loop with a stale predecessor.
      if (v->IsEnd()) {
        if (SAVEC* last = list->GetLast()) last->type |= VT_END;
        break;
      }
      continue;
    }
    if (s.GetLength() != 0) {
      s.type = v->flags | (prev->IsStart() ? VT_START : 0);
      list->AddSavec(s);
      prev = v;
      if (v->IsEnd()) break;
    } else if (v->IsEnd()) {
      if (SAVEC* last = list->GetLast()) last->type |= VT_END;
      break;
    }
  }
  return list;
}

void COutliner::OffsetSavec(SAVEC& out, const SAVEC& source, double distance) {
  out = source;
  if (source.IsLine()) {
    const FPOINT a = source.line.start;
    const FPOINT b = source.line.end;
    const auto d = static_cast<float>(distance);
    float dx = 0, dy = 0;
    if (a.y == b.y && b.x > a.x) {
      dy = d;
    } else if (a.x == b.x && b.y > a.y) {
      dx = -d;
    } else if (a.y == b.y && b.x < a.x) {
      dy = -d;
    } else if (a.x == b.x && b.y < a.y) {
      dx = d;
    } else {
      const FPOLAR side(AddAngles(a.AngleTo(b), kHalfPi), d);
      out.line.start = a + side;
      out.line.end = b + side;
      return;
    }
    out.line.start = FPOINT(a.x + dx, a.y + dy);
    out.line.end = FPOINT(b.x + dx, b.y + dy);
  } else if (source.IsArc()) {
    out.arc.radius = source.arc.radius - SweepSign(source.arc) * distance;
  }
}

CSavecList* COutliner::OffsetSavecs(CSavecList* source) {
  auto* result = new CSavecList;
  if (!source) return result;
  const double d = offset;
  SAVEC* previous = nullptr;
  for (SAVEC* s = source->GetFirst(); s; s = source->GetNext(s)) {
    if (!(s->GetLength() > 0)) {
      TraceMsg("zero length SAVEC!");
      continue;
    }
    SAVEC copy;
    OffsetSavec(copy, *s, d);
    // Offset through its centre: the arc turns the other way round.
    if (!s->IsLine() && s->IsArc() && d * SweepSign(s->arc) > s->arc.radius) copy.arc.Flip();
    FPOINT sourceEnd;
    copy.sparePoint = s->EndPoint(sourceEnd);

    FPOINT a, b;
    copy.StartPoint(a);
    copy.EndPoint(b);
    SAVEC* current = &copy;
    if (previous && !(copy.type & VT_START) && a.DistanceTo(b) < kSliverLength) {
      previous->SetEndPoint(b);
    } else {
      previous = result->AddSavec(copy);
      current = previous;
    }
    if (StopAfterSegment(current)) break;
  }
  delete source;
  return result;
}
