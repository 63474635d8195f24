/*
 * Covers an outline with lines and cubic Beziers in stages: Init has the work graphic turned into
 * chords, Resample places points along them, MeasureTurns stores how the direction changes at the
 * points, and FitNextBezier appends one line or Bezier per call. The place reached is the last
 * entry of segEnds, so Run simply calls FitNextBezier until it answers false. FitTangents works on
 * the points segStart to segEnd, which must be set first; it builds bez and has OptimiseArms try
 * other arm lengths. CalcScore then leaves the deviation in score, which decides whether the
 * stretch may grow further.
 */
#include "tools/BezierFitEngine.h"

#include <tbb/parallel_invoke.h>

#include <algorithm>
#include <cmath>

#include "core/BottomProgress.h"
#include "core/GeomConstants.h"
#include "core/MessagePump.h"
#include "core/dialogs/StatusMeter.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/TurnAngle.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/windows/MessageQueue.h"

namespace {

constexpr double kTenDegrees = 10 * kOneDegree;
constexpr double kThirtyDegrees = 0.5235987756666667;
constexpr double kFortyFiveDegrees = 0.7853981635;
// The normalisation of the work graphic: origin at zero, Beziers kept.
constexpr DWORD kWorkNormalize = 0x8002;
// The curves of the work graphic as chords: 5 degrees an arc chord, 20
// chords at most a Bezier.
constexpr double kChordDegrees = 5.0;
constexpr int kChordCount = 20;
constexpr float kResampleFactor = 0.02f;
// A curve of the score is flattened into this many chords.
constexpr int kScoreChords = 60;
// Ten steps of 5 percent take the arms up to about 1.63 times their first length (1.05 to the
// tenth), or down to about 0.61 times when shrinking.
constexpr int kArmSteps = 10;
constexpr float kArmFactor = 1.05f;

bool IsLoopStart(const FITPT& p) { return (p.flags & FP_LOOPSTART) != 0; }
bool IsLoopEnd(const FITPT& p) { return (p.flags & FP_LOOPEND) != 0; }

// The arm lengths of the curve times the factor.
void MultiplyArms(BEZ& curve, double factor) {
  curve.SetArm1Length(curve.p0.DistanceTo(curve.p1) * factor);
  curve.SetArm2Length(curve.p3.DistanceTo(curve.p2) * factor);
}

}  // namespace

CBezierFitEngine::CBezierFitEngine(CGraphic* source) : source(source) {}

void CBezierFitEngine::Init(bool copy, bool hide, float offsetFactor) {
  if (!source) return;
  auto* editor = dynamic_cast<CLayoutEditor*>(CPartEditor::GetCurrent());
  // A work copy left by an earlier Init is deleted before the field is overwritten; the source
  // itself is spared.
  if (work && work != source && editor) editor->DeleteGraphic(work, true, false);
  work = source;
  if (copy && editor) {
    const float dx = source->GetBoundsWidth() * offsetFactor;
    if (CGraphic* duplicate = editor->DuplicateGraphic(source, dx, 0, 0, 0, 0)) work = duplicate;
  }
  if (hide) work->SetNoDraw(1);
  work->RecalcBoundsAndOrigin(0, 0, nullptr);
  height = work->GetBoundsHeight();
  work->NormalizePart(kWorkNormalize, false);
  work->ToChords(kChordDegrees, kChordCount, 0.0, 0.01);
  const FRECT bounds = work->GetRotatedBounds();
  // A flat outline measures its deviations against its width.
  if (height <= 0) height = std::max(bounds.Width(), bounds.Height());
  // Score divides by the height, so an outline without any extent gets 1 instead of 0.
  if (height <= 0) height = 1;
  Resample(bounds, kResampleFactor);
  MeasureTurns();
}

void CBezierFitEngine::Resample(const FRECT& bounds, float factor) {
  points.clear();
  if (!work || !work->Vecs) return;
  double step = bounds.Height() * factor;
  // A flat outline takes its step from the width, at least 1, because the insertion loop below
  // needs a step above zero to end.
  if (step <= 0) step = std::max(bounds.Width(), 1.0f) * factor;
  VECLIST& list = *work->Vecs;
  const VEC* prev = nullptr;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    // A part marker is no point of the outline.
    if (v->flags == VT_NEWPART) continue;
    const VEC* before = prev;
    prev = v;
    FITPT point;
    point.pt = v->end;
    if (v->flags & VT_START) {
      point.flags = FP_LOOPSTART;
      points.push_back(point);
      continue;
    }
    // An element with nothing before it has no chord to divide; its end is stored as a bare point.
    if (!before || points.empty()) {
      point.flags = 0;
      points.push_back(point);
      continue;
    }
    const FPOINT from = before->end;
    double d = from.DistanceTo(v->end);
    const std::uint32_t endBit = (v->flags & VT_END) ? FP_LOOPEND : 0;
    if (d == 0) {
      // A zero-length element adds no point (its direction is undefined);
      // a loop end it carries goes to the point before.
      points.back().flags |= endBit;
      continue;
    }
    if (step < d) {
      const double angle = from.AngleTo(v->end);
      const double length = d;
      // The points are spaced from the chord's start and its own end is added afterwards. With
      // step 2 and length 5 the inserted points lie at 2 and 4, then comes the end at 5; with
      // length 4 the point at 4 is left out, as the end already lies there.
      for (int k = 1; d - step >= 0; ++k) {
        d -= step;
        // No inserted point on top of the element's own end.
        if (length - k * step < step * 0.01) break;
        FITPT inserted;
        inserted.pt = from + FPOLAR(angle, static_cast<float>(k * step));
        inserted.flags = FP_POINT;
        points.push_back(inserted);
      }
    }
    point.flags = FP_POINT | endBit;
    points.push_back(point);
  }
}

void CBezierFitEngine::MeasureTurns() {
  const int n = static_cast<int>(points.size());
  if (n < 2) return;
  // A turn needs a point on both sides, so the first and last points get neither value and the
  // second to last gets just its direction, below.
  for (int i = 1; i <= n - 3; ++i) {
    FITPT& p = points[i];
    if (IsLoopStart(p)) continue;
    p.dir = points[i - 1].pt.AngleTo(p.pt);
    p.flags |= FP_HASDIR;
    // The next point belongs to another loop, so the step to it is a jump and no turn of the
    // outline.
    if (IsLoopStart(points[i + 1])) continue;
    p.turn = AngleDifference(p.pt.AngleTo(points[i + 1].pt), p.dir);
    p.flags |= FP_HASTURN;
  }
  const int second = n - 2;
  if (second >= 1 && !IsLoopStart(points[second])) {
    points[second].dir = points[second - 1].pt.AngleTo(points[second].pt);
    points[second].flags |= FP_HASDIR;
  }
}

int CBezierFitEngine::Run(float fitTolerance, CBottomProgress* meter, bool copy, bool hide,
                          float offsetFactor, HWND progressControl) {
  // A tolerance of 0 keeps the field's value. The field is also what SearchArms tests against, so
  // the fit and the arm searches share one limit here. Results and segEnds are appended to, not
  // cleared: an engine is meant for one Run.
  if (fitTolerance != 0) tolerance = fitTolerance;
  Init(copy, hide, offsetFactor);
  const int n = static_cast<int>(points.size());
  if (meter) {
    meter->SetRange(n);
  } else if (progressControl) {
    SendMessage(progressControl, kMeterSetRange, 0, n);
  }
  while (FitNextBezier(tolerance)) {
    if (meter) {
      meter->SetPos(segStart);
    } else if (progressControl) {
      SendMessage(progressControl, kMeterSetPos, 0, segStart);
    }
    PumpMessages(nullptr, 20);
  }
  return static_cast<int>(results.size());
}

void CBezierFitEngine::AppendStart(int index) {
  VEC start(VT_START, points[index].pt.x, points[index].pt.y);
  results.push_back(start);
}

bool CBezierFitEngine::FitNextBezier(float fitTolerance) {
  const int count = static_cast<int>(points.size());
  if (count == 0 || LastSegmentEnd() >= count - 1) return false;
  const int b = LastSegmentEnd();
  int r = b;
  int loopStart = -1;
  // The search starts after the last end b, so a loop start is reported when it is point b + 1.
  // The very first start, point 0, is not seen by it and is appended by the test on empty results
  // below.
  const int e = FindRunEnd(b + 1, &loopStart);
  bool started = false;
  if (loopStart >= 0) {
    r = loopStart;
    AppendStart(r);
    started = true;
  }
  if (!started && (results.empty() || IsLoopStart(points[b]))) AppendStart(r);
  const int n = e - r;
  const double sum = TurnSum(b + 1, e);
  // Fewer than four steps, or less than one degree of turning in total, gives one straight line to
  // the run's end. The turn at e itself is not in the sum, so a corner there does not make a
  // straight side count as curved.
  if (n < 4 || std::fabs(sum) < kOneDegree) {
    VEC line(VT_LINE, points[e].pt.x, points[e].pt.y);
    results.push_back(line);
    segEnds.push_back(e);
    return HasMore();
  }
  // The Bezier grows one point at a time while it stays within the
  // tolerance; the last one that did is kept with the point it ends at.
  int i = b + 4;
  segStart = r;
  segEnd = i;
  // This first fit gives lastGood a value before any test. The shortest stretch is therefore kept
  // whatever its score, and a call always moves on. With b = 0 and e = 20 the ends 4, 5, 6 and so
  // on are tried; if 13 is the first to fail, the curve ends at 12 and the next call starts there.
  FitTangents(15);
  BEZ lastGood = bez;
  int lastGoodEnd = i;
  for (; i < e; ++i) {
    segStart = r;
    segEnd = i;
    FitTangents(15);
    // The arm search does not update score, which still belongs to the curve before it, so the
    // chosen arms are scored again.
    CalcScore(&bez, -1, -1);
    if (fitTolerance < score) {
      VEC curve;
      curve.SetBezier(lastGood.p1, lastGood.p2, lastGood.p3);
      results.push_back(curve);
      bez = lastGood;
      // The curve ends where the last good one did, so that the next one
      // starts there.
      segEnd = lastGoodEnd;
      segEnds.push_back(segEnd);
      return HasMore();
    }
    lastGood = bez;
    lastGoodEnd = segEnd;
  }
  segStart = r;
  segEnd = e;
  FitTangents(15);
  CalcScore(&bez, -1, -1);
  // The same fallback for the whole run: the points after lastGoodEnd are left to the next call.
  if (fitTolerance < score) {
    bez = lastGood;
    segEnd = lastGoodEnd;
  }
  VEC curve;
  curve.SetBezier(bez.p1, bez.p2, bez.p3);
  results.push_back(curve);
  segEnds.push_back(segEnd);
  return HasMore();
}

int CBezierFitEngine::FindRunEnd(int from, int* loopStart) {
  const int count = static_cast<int>(points.size());
  if (from >= count) return count - 1;
  int a = from;
  if (IsLoopStart(points[from])) {
    if (loopStart) *loopStart = from;
    TraceMsg("start");
    ++a;
  }
  for (; a < count; ++a) {
    FITPT& p = points[a];
    if (IsLoopEnd(p)) return a;
    // The turn between direct neighbours is a cheap first test; most points stop here.
    if (!(p.flags & FP_HASTURN) || std::fabs(p.turn) <= cornerAngle) continue;
    // A candidate is confirmed over the window around it: up to five points
    // back and four ahead, within its loop.
    int before = -1;
    for (int k = a - 1; k >= a - cornerWindow; --k) {
      if (k < 0) continue;
      if (IsLoopStart(points[k])) break;
      before = k;
    }
    int after = -1;
    for (int k = a + 1; k < a + cornerWindow && k < count; ++k) {
      if (IsLoopEnd(points[k])) break;
      after = k;
    }
    // Without a usable point on a side, the direct neighbour stands in.
    if (before < 0 && a > 0) before = a - 1;
    if (after < 0 && a + 1 < count) after = a + 1;
    if (before < 0 || after < 0) continue;
    // The wider window rejects small jogs. With points one unit apart on a straight line, a 40
    // degree turn undone at the next point measures about 10 degrees against the point four ahead,
    // below the default limit of 30.
    if (std::fabs(CalcTurnAngle(points[before].pt, p.pt, points[after].pt)) > cornerAngle) {
      p.flags |= FP_CORNER;
      return a;
    }
  }
  return count - 1;
}

double CBezierFitEngine::TurnSum(int from, int to) const {
  double sum = 0;
  double positive = 0;
  double negative = 0;
  for (int i = std::max(from, 0); i < to && i < static_cast<int>(points.size()); ++i) {
    const double turn = points[i].turn;
    sum += turn;
    if (turn > 0) {
      positive += turn;
    } else {
      negative -= turn;
    }
  }
  // An S-curve turns both ways: it is no straight run whatever its sum.
  if (positive > kThirtyDegrees && negative > kThirtyDegrees) return kFortyFiveDegrees;
  return sum;
}

float CBezierFitEngine::PathLength(const FITPT* a, const FITPT* b) {
  double length = 0;
  for (const FITPT* p = a; p < b; ++p) length += p->pt.DistanceTo((p + 1)->pt);
  return static_cast<float>(length);
}

void CBezierFitEngine::FitTangents(int parts) {
  if (segStart < 0 || segEnd < 0) return;
  const int count = static_cast<int>(points.size());
  const FITPT& s = points[segStart];
  const FITPT& v = points[segEnd];
  const double length = PathLength(&s, &v);
  // A loop's start has no point before it and its end none after it.
  const bool sHasPrev = segStart > 0 && !IsLoopStart(s);
  const bool sHasNext = segStart + 1 < count && !IsLoopEnd(s);
  const bool vHasPrev = segEnd > 0 && !IsLoopStart(v);
  const bool vHasNext = segEnd + 1 < count && !IsLoopEnd(v) && !IsLoopStart(points[segEnd + 1]);

  bez.p0 = s.pt;
  double startTangent = sHasNext ? s.pt.AngleTo(points[segStart + 1].pt) : 0;
  if (sHasPrev && sHasNext) {
    const double in = points[segStart - 1].pt.AngleTo(s.pt);
    const double turn = AngleDifference(startTangent, in);
    // Half the turn is added here and taken off the outgoing direction at a curve's end, so two
    // curves meeting at a point share one tangent: in at 20 degrees and out at 28, both use 24.
    // Above ten degrees each side keeps its own direction and the corner stays sharp.
    if (std::fabs(turn) <= kTenDegrees) startTangent = AddAngles(in, turn / 2);
  }
  if ((parts & 1) && length != 0) bez.p1 = bez.p0 + FPOLAR(startTangent, length / 3);
  if ((parts & 4) && length != 0) bez.SetArm1Length(length / 3);

  bez.p3 = v.pt;
  double endTangent = 0;
  bool haveEnd = false;
  if (vHasNext) {
    const double out = v.pt.AngleTo(points[segEnd + 1].pt);
    endTangent = out;
    haveEnd = true;
    if (vHasPrev) {
      const double in = points[segEnd - 1].pt.AngleTo(v.pt);
      const double turn = AngleDifference(out, in);
      endTangent = std::fabs(turn) > kTenDegrees ? in : AngleDifference(out, turn / 2);
    }
  } else if (vHasPrev) {
    // The outline's last point: the direction it arrives in.
    endTangent = points[segEnd - 1].pt.AngleTo(v.pt);
    haveEnd = true;
  }
  // The negative length puts the control point behind the end, against the direction of travel.
  if (haveEnd && (parts & 2) && length != 0) bez.p2 = bez.p3 + FPOLAR(endTangent, -length / 3);
  if (haveEnd && (parts & 8) && length != 0) bez.SetArm2Length(length / 3);
  OptimiseArms();
}

float CBezierFitEngine::Score(const BEZ& curve, int first, int last, float* largest,
                              int* distances) const {
  FPOINT flat[kScoreChords + 1];
  const int n = curve.Flatten(kScoreChords, flat);
  double worst = 0;
  const int count = static_cast<int>(points.size());
  const int step = std::max(nodeSkip, 1);
  // The point at last is not measured; for a fitted stretch it is the curve's own end. Distances
  // go to the flattened curve's points, not to the chords between them, and stay squared until the
  // worst is known.
  for (int i = std::max(first, 0); i < last && i < count; i += step) {
    double nearest = 5e7;
    const FPOINT& p = points[i].pt;
    for (int k = 0; k < n; ++k) {
      const double dx = static_cast<double>(flat[k].x) - p.x;
      const double dy = static_cast<double>(flat[k].y) - p.y;
      nearest = std::min(nearest, dx * dx + dy * dy);
    }
    if (distances) *distances += n;
    worst = std::max(worst, nearest);
  }
  const float distance = static_cast<float>(std::sqrt(worst));
  if (largest) *largest = distance;
  // With a height of 200, a largest distance of 0.1 scores 0.0005 and passes a tolerance of 0.001.
  return distance / height;
}

float CBezierFitEngine::CalcScore(const BEZ* curve, int first, int last) {
  ++scoreCount;
  if (first < 0) first = segStart;
  if (last < 0) last = segEnd;
  score = Score(*curve, first, last, &maxDist, &distanceCount);
  return score;
}

float CBezierFitEngine::SearchArms(BEZ* curve, float startScore, float factor, int* scores,
                                   int* distances) const {
  float best = startScore;
  BEZ trial = *curve;
  for (int k = 0; k < kArmSteps; ++k) {
    // The factor accumulates on the trial even when a step brings no gain, so a later step can
    // still win; curve holds the best so far, or stays untouched.
    MultiplyArms(trial, factor);
    ++*scores;
    const float s = Score(trial, segStart, segEnd, nullptr, distances);
    // A curve outside the tolerance is never taken, however much better.
    if (s < best && s < tolerance) {
      best = s;
      *curve = trial;
    }
  }
  return best;
}

double CBezierFitEngine::GrowArms(BEZ* curve, float startScore) {
  int scores = 0;
  int distances = 0;
  const float best = SearchArms(curve, startScore, kArmFactor, &scores, &distances);
  scoreCount += scores;
  distanceCount += distances;
  return best;
}

double CBezierFitEngine::ShrinkArms(BEZ* curve, float startScore) {
  int scores = 0;
  int distances = 0;
  const float best = SearchArms(curve, startScore, 1 / kArmFactor, &scores, &distances);
  scoreCount += scores;
  distanceCount += distances;
  return best;
}

float CBezierFitEngine::ScaleArms(BEZ* curve, float factor) {
  MultiplyArms(*curve, factor);
  return CalcScore(curve, -1, -1);
}

float CBezierFitEngine::UnscaleArms(BEZ* curve, float factor) {
  MultiplyArms(*curve, 1 / factor);
  return CalcScore(curve, -1, -1);
}

void CBezierFitEngine::OptimiseArms() {
  const float start = CalcScore(&bez, -1, -1);
  // Both searches start from the same unscaled curve and score, so neither depends on the other's
  // result.
  BEZ grown = bez;
  BEZ shrunk = bez;
  if (debugDraw) DrawTrial(bez);
  double grownScore = start;
  double shrunkScore = start;
  if (parallel) {
    // Each search counts on its own; the counts are added afterwards.
    int scores[2] = {0, 0};
    int distances[2] = {0, 0};
    // The call returns when both searches are done, so their results can be read right after it.
    // They must not write fields, which is why they use SearchArms and not CalcScore.
    tbb::parallel_invoke(
        [&] { grownScore = SearchArms(&grown, start, kArmFactor, &scores[0], &distances[0]); },
        [&] {
          shrunkScore = SearchArms(&shrunk, start, 1 / kArmFactor, &scores[1], &distances[1]);
        });
    scoreCount += scores[0] + scores[1];
    distanceCount += distances[0] + distances[1];
  } else {
    grownScore = GrowArms(&grown, start);
    shrunkScore = ShrinkArms(&shrunk, start);
  }
  // On a tie the shrinking search wins.
  bez = grownScore < shrunkScore ? grown : shrunk;
}

void CBezierFitEngine::DrawTrial(const BEZ& curve) const {
  if (!debugWnd) return;
  // Drawn twice in XOR, the second pass removes the first.
  curve.DrawXOR(debugWnd, 3, 51200);
  curve.DrawXOR(debugWnd, 3, 51200);
}

void CBezierFitEngine::ClearMarks() {
  distanceCount = 0;
  scoreCount = 0;
  for (FITPT& p : points) p.flags &= ~FP_VISITED;
}
