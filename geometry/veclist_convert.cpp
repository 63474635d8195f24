// Conversions of vector lists between lines, arcs and Bezier curves: cutters
// and the LED and neon code want lines and arcs, distortion and export want
// Beziers, some measures want plain chords.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/GeomConstants.h"
#include "core/ProgressSink.h"
#include "geometry/GeometrySettings.h"
#include "geometry/curves/TurnAngle.h"
#include "geometry/curves/arcpoly.h"
#include "geometry/curves/bez.h"
#include "geometry/curves/lineseg.h"
#include "geometry/dpoint.h"
#include "geometry/veclist.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr DWORD kEndBits = VT_END | VT_NEWPOLY | VT_SHARP_TURN;
constexpr double kSixtyDegrees = 1.0471975513333334;
constexpr double kStraightTurn = 0.0005235987756666666;  // 0.03 degrees
constexpr int kMaxPiecesPerLine = 30000;

bool IsArc(const VEC* v) { return v && (v->flags & VT_ARC); }
bool IsLine(const VEC* v) { return v && (v->flags & VT_LINE); }

// The point at t of the curve's power form, in double precision.
FPOINT CurvePoint(const BEZ& b, double t) {
  double cx = 3.0 * (static_cast<double>(b.p1.x) - b.p0.x);
  double cy = 3.0 * (static_cast<double>(b.p1.y) - b.p0.y);
  double bx = 3.0 * (static_cast<double>(b.p2.x) - b.p1.x) - cx;
  double by = 3.0 * (static_cast<double>(b.p2.y) - b.p1.y) - cy;
  double ax = static_cast<double>(b.p3.x) - b.p0.x - cx - bx;
  double ay = static_cast<double>(b.p3.y) - b.p0.y - cy - by;
  return FPOINT(static_cast<float>(((ax * t + bx) * t + cx) * t + b.p0.x),
                static_cast<float>(((ay * t + by) * t + cy) * t + b.p0.y));
}

// The point the fraction of the way from a to b, in double precision.
FPOINT Along(const FPOINT& a, const FPOINT& b, double fraction) {
  return FPOINT(static_cast<float>(a.x + (static_cast<double>(b.x) - a.x) * fraction),
                static_cast<float>(a.y + (static_cast<double>(b.y) - a.y) * fraction));
}

// Halves the arc e (drawn from prev) at its midpoint while it turns more
// than 60 degrees; each second half goes in after it. A second half that
// ends the loop on its start point is put exactly on it.
void HalveWideArc(VECLIST& list, VEC* e, VEC* prev, VEC* loopStart) {
  for (int guard = 0; guard < 64 && std::fabs(e->GetSweep()) > kSixtyDegrees; ++guard) {
    double before = std::fabs(e->GetSweep());
    bool endsOnStart = loopStart && e->end == loopStart->end;
    VEC second;
    e->SplitAtMidpoint(prev, second);
    e->flags &= ~kEndBits;
    if (second.IsEnd() && endsOnStart) second.end = loopStart->end;
    for (VEC* half : {e, &second}) {
      double sweep = half->GetSweep();
      if (std::fabs(sweep) > kInfinite) half->SetSweep(sweep < 0 ? -kQuarterPi : kQuarterPi);
    }
    list.InsertAfter(e, &second);
    // A split that does not narrow the arc (a degenerate arc) ends here.
    if (!(std::fabs(e->GetSweep()) < before)) break;
  }
}

}  // namespace

VECLIST* VECLIST::ConvertToLines(double chordAngle, int bezChords, VEC* start, bool exact,
                                 bool replace) {
  VECLIST* out = NewResultList();
  FPOINT prev(0, 0);
  // The marks of a loop's end (its end, the end of an outline group, a
  // sharp turn at the end point) stay on the last chord only: on the chords
  // before it they would end the loop or start a new letter part way round.
  for (VEC* v = start ? start : GetFirst(); v; v = GetNext(v)) {
    if (v->flags & VT_ARC) {
      ARCPOLY poly(v->ToArc(prev), chordAngle, exact);
      poly.points[poly.count - 1] = v->end;
      DWORD flags = (v->flags & ~(kEndBits | VT_ARC)) | VT_LINE;
      for (int i = 0; i < poly.count; ++i)
        out->AddVec(VEC(flags, poly.points[i].x, poly.points[i].y));
      out->GetLast()->flags |= v->flags & kEndBits;
    } else if (v->flags & VT_BEZIER) {
      BEZ bez = BEZ::FromVec(prev, *v);
      int n = bezChords > 0 ? std::min(bezChords, kBezChordLimit)
                            : bez.ChordCount(GetBezMaxChords(), 0);
      FPOINT points[kBezChordLimit + 1];
      int count = bez.Flatten(n, points);
      DWORD flags = (v->flags & ~(kEndBits | VT_BEZIER)) | VT_LINE;
      for (int i = 1; i < count; ++i) out->AddVec(VEC(flags, points[i].x, points[i].y));
      out->GetLast()->flags |= v->flags & kEndBits;
    } else {
      out->AddVec(*v);
    }
    if (v->IsDrawable()) prev = v->end;
    if (start && v->IsEnd()) break;
  }
  if (!start && replace) {
    CopyFrom(out);
    Destroy(out);
    return this;
  }
  return out;
}

VEC* VECLIST::AppendBezierAsArcs(const BEZ& bez) {
  if (std::fabs(CalcTurnAngle(bez.p0, bez.p1, bez.p3)) < kStraightTurn &&
      std::fabs(CalcTurnAngle(bez.p0, bez.p2, bez.p3)) < kStraightTurn)
    return AddVec(VEC(VT_LINE, bez.p3.x, bez.p3.y));
  FPOINT from = bez.p0;
  for (int k = 1; k <= 16; ++k) {
    VEC arc;
    arc.SetArcFrom3Points(from, CurvePoint(bez, (2 * k - 1) / 32.0), CurvePoint(bez, 2 * k / 32.0),
                          0);
    VEC* g = AddVec(arc);
    from = g->end;
    if (k < 2) continue;
    VEC* f = GetPrev(g);
    VEC* q = f ? GetPrev(f) : nullptr;
    if (q) MergeArcs(q, f, g, 0.01, 0);
  }
  VEC* last = GetLast();
  last->end = bez.p3;
  return last;
}

VEC* VECLIST::AppendBezierAsLines(const BEZ& bez, int lines) {
  int n = std::max(lines, 1);
  double step = 1.0 / n;
  // The sum of the steps may land a hair above 1 for the last point.
  for (double t = step; t <= 1 + 1e-9; t += step) {
    FPOINT p = CurvePoint(bez, std::min(t, 1.0));
    AddVec(VEC(VT_LINE, p.x, p.y));
  }
  VEC* last = GetLast();
  last->end = bez.p3;
  return last;
}

VECLIST* VECLIST::BeziersToArcs(bool asLines, bool showProgress, int lines) {
  VECLIST* out = NewResultList();
  // The tangency value of the curve-to-arc prompt is kept fresh for it.
  if (CSettingsStore2* store = CurrentSettingsStore) {
    float tangency = 0;
    store->GetFloat(&tangency, "BezToArcTan", "1");
  }
  CProgressScope progress(ProgramProgress(), "Remove Beziers", GetCount(), showProgress);
  VEC* prev = nullptr;
  bool closed = false;
  int index = 0;
  for (VEC* v = GetFirst(); v; prev = v, v = GetNext(v)) {
    if (v->IsStart()) closed = IsLoopClosed(v);
    if ((v->flags & VT_BEZIER) && !v->IsStart()) {
      BEZ bez = BEZ::FromVec(prev ? prev->end : FPOINT(), *v);
      VEC* last = asLines ? out->AppendBezierAsLines(bez, lines) : out->AppendBezierAsArcs(bez);
      last->flags |= v->flags & VT_END;
      if (last->IsEnd() && closed) out->CloseLoop(last);
    } else if (IsLine(v) && !v->IsStart() && prev && v->end == prev->end) {
      VEC* last = out->GetLast();
      if (last) last->flags |= v->flags & VT_END;
    } else {
      VEC copy = *v;
      if (copy.IsStart()) copy.flags &= ~VT_BEZIER;
      out->AddVec(copy);
    }
    progress.SetPos(++index);
  }
  return out;
}

void VECLIST::ArcsToBeziers(int lineMode) {
  VEC* loopStart = nullptr;
  for (VEC* e = GetFirst(); e; e = GetNext(e)) {
    if (e->IsStart()) {
      loopStart = e;
      continue;
    }
    VEC* p = GetPrev(e);
    if (!p) continue;
    if (IsArc(e)) {
      if (e->Length(p->end) > 0.05) HalveWideArc(*this, e, p, loopStart);
      e->ArcToBezier(p->end);
    } else if (IsLine(e) && lineMode == kLinesToBeziers) {
      e->LineToBezier(p->end);
    } else if (IsLine(e) && lineMode == kLinesSplitToBeziers) {
      bool endsOnStart = loopStart && e->end == loopStart->end;
      VEC second = *e;
      if (second.IsEnd() && endsOnStart) second.end = loopStart->end;
      FPOINT mid = Along(p->end, e->end, 0.5);
      e->end = mid;
      e->flags &= ~kEndBits;
      e->LineToBezier(p->end);
      second.LineToBezier(mid);
      e = static_cast<VEC*>(InsertAfter(e, &second));
    }
  }
}

void VECLIST::ToBeziersForDistortion(float width, float height, bool splitLines) {
  // No piece is longer than a tenth of the larger side.
  const double longest = std::max(width, height) / 10.0;
  VEC* loopStart = nullptr;
  for (VEC* e = GetFirst(); e; e = GetNext(e)) {
    if (e->IsStart()) {
      loopStart = e;
      continue;
    }
    VEC* p = GetPrev(e);
    if (!p) continue;
    if (IsArc(e)) {
      HalveWideArc(*this, e, p, loopStart);
      e->ArcToBezier(p->end);
    } else if (IsLine(e) && splitLines) {
      const FPOINT from = p->end;
      const FPOINT to = e->end;
      double d = from.DistanceTo(to);
      int n = longest > 0 ? static_cast<int>(std::floor(d / longest + 1)) : 1;
      n = std::clamp(n, 1, kMaxPiecesPerLine);
      FPOINT pieceStart = from;
      for (int i = 1; i < n; ++i) {
        VEC piece(e->flags & ~kEndBits, 0, 0);
        piece.end = Along(from, to, static_cast<double>(i) / n);
        piece.LineToBezier(pieceStart);
        pieceStart = piece.end;
        InsertBefore(e, &piece);
      }
      if (e->IsEnd() && loopStart && to == loopStart->end) e->end = loopStart->end;
      e->LineToBezier(pieceStart);
    }
  }
}

int VECLIST::SubdivideLines(double pieceLength, bool includeArcChords, int maxPieces) {
  int inserted = 0;
  for (VEC* e = GetFirst(); e; e = GetNext(e)) {
    if (!IsLine(e) || e->IsStart()) continue;
    if ((e->flags & (VT_ARC_MID | VT_ARC_END)) && !includeArcChords) continue;
    VEC* p = GetPrev(e);
    if (!p) continue;
    const FPOINT from = p->end;
    const double length = from.DistanceTo(e->end);
    double piece = pieceLength;
    if (maxPieces > 0 && length > maxPieces * pieceLength) piece = length / maxPieces;
    if (!(piece > 0)) continue;
    // A rest equal to the piece up to rounding is the last piece.
    const double slack = piece * 1e-6;
    for (int k = 1; k < kMaxPiecesPerLine && length - (k - 1) * piece > piece + slack; ++k) {
      VEC cut(e->flags & ~kEndBits, 0, 0);
      cut.end = Along(from, e->end, k * piece / length);
      InsertBefore(e, &cut);
      ++inserted;
    }
  }
  return inserted;
}

VECLIST* VECLIST::RoundCornersWithBeziers(double filletSize, double minTurn, double maxTurn) {
  VECLIST* copy = Clone();
  const double shortest = std::fabs(copy->GetBounds().Height() * 0.0005);
  constexpr DWORD kRoundable = VT_LINE | VT_BEZIER;
  bool inserted = true;
  while (inserted) {
    inserted = false;
    for (VEC* e = copy->GetFirst(); e && !inserted; e = copy->GetNext(e)) {
      if (e->IsStart() || !(e->flags & kRoundable)) continue;
      VEC* r = copy->GetPrev(e);
      if (!r) continue;
      // The first segment of a closed loop meets the loop's last one at the
      // start point: that corner is rounded too, moving the start onto the
      // fillet.
      VEC* loopStart = nullptr;
      if (r->IsStart()) {
        if (!copy->IsLoopClosed(r)) continue;
        loopStart = r;
        r = copy->FindLoopEnd(r);
        if (r == e) continue;
      }
      VEC* rr = copy->GetPrev(r);
      if (!rr || !(r->flags & kRoundable)) continue;
      const FPOINT corner = r->end;
      double turn = r->JointAngle(rr, e, 0);
      if (!(turn > minTurn && turn < maxTurn)) continue;
      double inLength = r->Length(rr->end);
      double outLength = e->Length(corner);
      if (!(inLength > shortest && outLength > shortest)) continue;
      double w = std::min({filletSize, inLength / 2, outLength / 2});
      if (!(filletSize / 3 < w)) continue;
      double inDir = r->GetEndTangent(rr);
      double outDir = r->GetStartTangentOfNext(e);
      FPOINT a = corner.PlusPolar(FPOLAR(inDir, static_cast<float>(-w)));
      FPOINT b = corner.PlusPolar(FPOLAR(outDir, static_cast<float>(w)));
      FPOINT c1 = a.PlusPolar(FPOLAR(inDir, static_cast<float>(0.4 * w)));
      FPOINT c2 = b.PlusPolar(FPOLAR(outDir, static_cast<float>(-0.4 * w)));
      r->SetEndPoint(a, rr);
      if (loopStart) loopStart->end = a;
      VEC fillet;
      fillet.SetBezier(c1, c2, b);
      copy->InsertBefore(e, &fillet);
      inserted = true;
    }
  }
  return copy;
}

int VECLIST::BuildEdgeList(std::vector<LINESEG>& edges, DWORD flags) {
  int made = 0;
  const VEC* prev = nullptr;
  for (VEC* e = GetFirst(); e; prev = e, e = GetNext(e)) {
    if ((e->flags & VT_START) || !prev) continue;
    LINESEG edge;
    edge.InitPoints(prev->end, e->end);
    edge.value = static_cast<std::int32_t>(flags);
    edges.push_back(edge);
    ++made;
  }
  return made;
}
