/*
 * Reduces the turn at line-arc and arc-arc joints by trying nearby joint points and keeping the
 * one with the smallest turn. ForceTangencyOnList loads the limits and the reference height into
 * the run, then hands each element with its neighbours to ForceTangencyAtNode, which picks a
 * radial slide or a slide along the first element. Both slides change the elements in place, so a
 * later joint sees the arc as the earlier one left it. The limits, and for the radial slide the
 * height, must be in the run before a slide is called. The in-memory limits are the only state
 * that separate runs share.
 */
#include "core/ProgressSink.h"
#include "geometry/smooth/ForceTangency.h"

#include <algorithm>
#include <cmath>

#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"

namespace {

// Turns above this count as sharp: the radius ratio of two arcs is halved.
constexpr double kSharpArcTurn = 0.2617994;  // 15 degrees
constexpr double kSimilarRadii = 1.5;
// The radial slide: ten steps each way, together 0.5 % of the height.
constexpr int kArcSteps = 10;
constexpr double kArcReachPercent = 0.5;
// The slide along the first element: 15 % of the shorter one in 5 steps.
constexpr double kSlideReach = 0.15;
constexpr int kSlideSteps = 5;

// Zero stands for "not set": a missing store leaves value at 0, and a stored 0 ends in usedDefault
// as well.
double ReadAngle(const char* key, double usedDefault) {
  double value = 0;
  if (CurrentSettingsStore) CurrentSettingsStore->GetDouble(&value, key, "0");
  return value == 0 ? usedDefault : value;
}

bool IsArc(const VEC* v) { return (v->flags & VT_ARC) != 0; }
bool IsLine(const VEC* v) { return (v->flags & VT_LINE) != 0; }

double Radius(const VEC* arc) { return arc->GetEndPoint().DistanceTo(arc->GetCentre()); }

// Radii 10 and 20 give a ratio of 2 and fail at a small turn; above 15 degrees the ratio is halved
// to 1 and passes. The zero test also guards the division.
bool SimilarRadii(const VEC* a, const VEC* b, double turn) {
  double ra = Radius(a), rb = Radius(b);
  double small = std::min(ra, rb), large = std::max(ra, rb);
  if (small <= 0) return false;
  double ratio = large / small;
  if (turn > kSharpArcTurn) ratio /= 2;
  return ratio < kSimilarRadii;
}

// Moves the joint between e and next to the point: e's end refitted from
// prev, next's start refitted from its arc before the move.
void MoveJoint(VEC* prev, VEC* e, VEC* next, const FPOINT& p) {
  // An arc element takes its start from the element before it, so next's arc has to be captured
  // before e's end moves.
  ARC nextArc = next->ToArc(e->GetEndPoint());
  e->SetEndPoint(p, prev);
  if (next->flags & VT_ARC) {
    next->SetStartPointWithArc(p, nextArc);
  }
}

// The limits set in memory for the session (0: none set).
struct InMemoryLimits {
  double maxTanAllowed = 0;
  double maxTanToCorrect = 0;
};

InMemoryLimits& MemoryLimits() {
  static InMemoryLimits limits;
  return limits;
}

}  // namespace

void SetTangencyLimitsInMemory(double maxTanAllowed, double maxTanToCorrect) {
  MemoryLimits() = {maxTanAllowed, maxTanToCorrect};
}

void LoadTangencySettings(CTangencyRun& run) {
  const InMemoryLimits& limits = MemoryLimits();
  run.maxTanToCorrect = limits.maxTanToCorrect > 0
                            ? limits.maxTanToCorrect
                            : ReadAngle("nMaxTanToCorrect", kDefaultMaxTanToCorrect);
  run.maxTanAllowed = limits.maxTanAllowed > 0 ? limits.maxTanAllowed
                                               : ReadAngle("nMaxTanAllowed", kDefaultMaxTanAllowed);
}

CTangencyRun LoadTangencySettings() {
  CTangencyRun run;
  LoadTangencySettings(run);
  return run;
}

bool LineArcTurnsConsistently(const VEC* prev, const VEC* e, const VEC* next) {
  FPOINT s = prev->GetEndPoint(), j = e->GetEndPoint();
  FPOINT c = next->GetCentre(), f = next->GetEndPoint();
  // The line's direction is compared with the directions from the joint to the arc's centre and to
  // its end. For a line from (0, 0) to (10, 0), centre (10, 5) and end (15, 5), these lie a
  // quarter and an eighth turn to the same side, so the answer is true.
  double a0 = s.AngleTo(j), a1 = j.AngleTo(c), a2 = j.AngleTo(f);
  double d1 = AngleDifference(a0, a1), d2 = AngleDifference(a0, a2);
  if (std::fabs(d2) < 0.001) return false;
  return (d1 >= 0) == (d2 >= 0);
}

int ForceTangencyAtNode(CTangencyRun& run, VEC* e, VEC* prev, VEC* next, double scale,
                        double maxDeviation) {
  if (!e || !prev || !next) return 0;
  if (IsArc(e)) {
    // An arc followed by a line is left alone; only a line before an arc is handled, further down.
    if (!IsArc(next)) return 0;
    double turn = e->JointAngle(prev, next, 0);
    if (SimilarRadii(e, next, turn)) return SlideArcJoint(run, prev, e, next, scale, maxDeviation);
    return SlideJoint(run, prev, e, next);
  }
  if (IsLine(e) && IsArc(next) && LineArcTurnsConsistently(prev, e, next)) {
    return SlideJoint(run, prev, e, next);
  }
  return 0;
}

int SlideArcJoint(CTangencyRun& run, VEC* prev, VEC* e, VEC* next, double scale,
                  double maxDeviation) {
  // With a height of 1000 the reach is 5 and the step 0.5. A limit of 2 is below that reach, so
  // the step shrinks to 0.2 and ten steps end at the limit.
  double step = run.refHeight * kArcReachPercent / 100 / kArcSteps;
  double deviation = maxDeviation != 0 ? maxDeviation : Globals.MaxDeviation;
  double limit = deviation / (scale != 0 ? scale : 1.0);
  if (limit < kArcSteps * step) step = limit / kArcSteps;

  const FPOINT j0 = e->GetEndPoint();
  // The direction runs from e's centre to the joint, so positive steps move outwards and negative
  // ones inwards.
  const double dir = e->GetCentre().AngleTo(j0);
  const double cs = std::cos(dir), sn = std::sin(dir);
  const double t0 = e->JointAngle(prev, next, 0);
  if (t0 > run.maxTanToCorrect) return 0;

  const VEC keepE = *e, keepN = *next;
  const bool forward = keepE.GetSweep() >= 0;
  const bool stopEarly = GetDebugLevel() != 0;
  double best = t0;
  bool found = false;
  FPOINT bestPoint = j0;
  for (int sign : {1, -1}) {
    for (int k = 1; k <= kArcSteps; ++k) {
      double u = sign * step * k;
      FPOINT p(static_cast<float>(j0.x + cs * u), static_cast<float>(j0.y + sn * u));
      MoveJoint(prev, e, next, p);
      double t = e->JointAngle(prev, next, 0);
      // Refitting can flip e's direction of travel, and such a position is passed over even if its
      // turn is smaller.
      bool sameSweep = (e->GetSweep() >= 0) == forward;
      if (sameSweep && t < best) {
        best = t;
        bestPoint = p;
        found = true;
      }
      if (stopEarly && t > best) break;
    }
    // Back to the start of the search from the copies, exactly.
    *e = keepE;
    *next = keepN;
  }
  if (!found) return 0;
  // Only the best point was remembered and both arcs are back at their copies, so the move is made
  // once more here.
  MoveJoint(prev, e, next, bestPoint);
  VEC_SetTangentFlag(e, prev, next);
  ++run.arcJoints;
  return 1;
}

int SlideJoint(CTangencyRun& run, VEC* prev, VEC* e, VEC* next) {
  const double t0 = e->JointAngle(prev, next, 0);
  if (std::fabs(t0) > run.maxTanToCorrect) return 0;

  const FPOINT start = prev->GetEndPoint();
  const FPOINT j0 = e->GetEndPoint();
  const bool arc = IsArc(e);
  ARC arcE;
  double sigma = 1, lineDir = 0;
  if (arc) {
    arcE = e->ToArc(start);
    sigma = e->GetSweep() >= 0 ? 1.0 : -1.0;
    if (arcE.radius <= 0) return 0;
  } else {
    lineDir = start.AngleTo(j0);
  }
  // Lengths 40 and 100 give a reach of 6 and a step of 1.2; tries start at the joint itself and
  // continue while below 6.
  double reach = kSlideReach * std::min<double>(e->Length(start), next->Length(j0));
  double step = reach / kSlideSteps;
  // Written as a negation so that a NaN step is refused along with zero; a zero step would never
  // end the loop below.
  if (!(step > 0)) return 0;

  // The search runs on copies, and the caller's elements are written only after a better turn is
  // found. The working pair carries over from one try to the next, also across the change of
  // direction.
  VEC workE = *e, workN = *next;
  VEC bestE = *e, bestN = *next;
  double best = t0;
  for (int q : {-1, 1}) {
    for (double u = 0; u < reach; u += step) {
      FPOINT p;
      if (arc) {
        // Dividing the distance by the radius turns it into an angle: 3 along a radius of 20 is
        // 0.15 radians. Sigma makes q = 1 lengthen e and q = -1 shorten it, whichever way the arc
        // runs.
        p = arcE.PointAtAngle(AddAngles(arcE.end, u * sigma * q / arcE.radius));
      } else {
        p = FPOINT(static_cast<float>(j0.x + q * u * std::cos(lineDir)),
                   static_cast<float>(j0.y + q * u * std::sin(lineDir)));
      }
      // next still starts at workE's end, the joint of the previous try.
      workN.SetStartPoint(p, &workE);
      workE.SetEndPoint(p, prev);
      double t = workE.JointAngle(prev, &workN, 0);
      if (t < best) {
        best = t;
        bestE = workE;
        bestN = workN;
      }
    }
  }
  // Exact comparison works because best changes only on a strictly smaller turn.
  if (best == t0) return 0;
  *e = bestE;
  *next = bestN;
  ++run.slides;
  return 1;
}

int ForceTangencyOnList(CTangencyRun& run, VECLIST* list, double angle, int passes) {
  LoadTangencySettings(run);
  run.arcJoints = 0;
  run.slides = 0;
  if (!list) return 0;
  // Measured once, so every pass uses the same height even though joints move and elements merge.
  FRECT bounds = list->GetBounds();
  run.refHeight = std::fabs(bounds.top - bounds.bottom);
  int total = 0;
  for (int pass = 0; pass < passes; ++pass) {
    int count = 0;
    for (VEC* v = list->GetFirst(); v; v = list->GetNext(v)) {
      if (++count % 100 == 0) ProgramProgress().AnimateBusy();
      total += ForceTangencyAtNode(run, v, list->GetPrev(v), list->GetNext(v), 1.0, 0.0);
    }
    // Runs after the walk over the elements has ended, so merging cannot disturb it, and the next
    // pass starts from the merged list.
    list->Cleanup(angle, 0.0008, angle, 0, 0.0, 0.5);
  }
  return total;
}

int ForceTangencyOnList(VECLIST* list, double angle, int passes) {
  CTangencyRun run;
  return ForceTangencyOnList(run, list, angle, passes);
}
