// Fitting the wire between two placed modules to its length, measuring and
// hit-testing it, and the form it takes in a module's wire block.
#include "led/runs/LEDWire.h"

#include <algorithm>
#include <cmath>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "led/runs/LEDRun.h"
#include "platform/files/ByteOrder.h"

namespace {

// Chords of the cheap measure while fitting, of the fixed wire's measure
// and of the length answered at the end.
constexpr int kFitChords = 16;
constexpr int kFixedChords = 32;
constexpr int kLengthChords = 20;
constexpr int kHitChords = 32;
constexpr int kBudget = LEDWIRE_MAX_EVALUATIONS - 1;
// Headings closer than 30 degrees count as aligned.
constexpr double kAlignedLimit = 0.5235987756666667;
// How much longer than its wire a fixed wire may be.
constexpr double kFixedTolerance = 0.1;
// The short curve's first arms, their change per pass, and the sideways
// step of a bowed wire, as parts of the distance between the ends.
constexpr double kShortArm = 0.45;
constexpr double kShortGrow = 1.05;
constexpr double kShortShrink = 0.95;
constexpr double kBowStep = 0.01;

// One fitting loop: step changes the curve and measure answers its length;
// while holds(measure) the budget drops by one and, while it is not below 0,
// the curve is changed and measured again. At most kBudget + 1 passes. A
// pass for which sure() answers true holds whatever the curve measures (a
// bound on its length decides it), so its measure is taken only when it is
// the last. With everyPass each pass is measured all the same.
template <class Step, class Measure, class Holds, class Sure>
double RunFit(Step step, Measure measure, Holds holds, Sure sure, bool everyPass, bool& exhausted,
              int& evaluations) {
  int budget = kBudget;
  double last = 0;
  bool measured = false;
  const auto passHolds = [&] {
    measured = everyPass || !sure();
    if (!measured) return true;
    last = measure();
    return holds(last);
  };
  step();
  evaluations = 1;
  while (passHolds()) {
    if (--budget < 0) break;
    step();
    ++evaluations;
  }
  exhausted = budget <= 0;
  return measured ? last : measure();
}

// The measure of a curve by chords lies on or below the length of its
// control polygon; the chord points are worked out in floats from the
// curve's coefficients, which this much of the coordinates' size (with the
// sum's own rounding) covers.
constexpr double kChordPointError = 4e-3;
constexpr double kSumError = 1e-5;

// A bound the chord measure of the curve does not exceed.
double MeasureCeiling(const BEZ& c) {
  const double size = std::max({std::fabs(c.p0.x), std::fabs(c.p0.y), std::fabs(c.p1.x),
                                std::fabs(c.p1.y), std::fabs(c.p2.x), std::fabs(c.p2.y),
                                std::fabs(c.p3.x), std::fabs(c.p3.y)});
  const double polygon = c.p0.DistanceTo(c.p1) + c.p1.DistanceTo(c.p2) + c.p2.DistanceTo(c.p3);
  return polygon * (1 + kSumError) + kChordPointError * size;
}

// A direction whose cosine and sine are worked out once: a point moved along
// it lands where FPOINT::PlusPolar puts it.
class Direction {
 public:
  explicit Direction(double angle)
      : angle_(angle), cos_(std::cos(angle)), sin_(std::sin(angle)) {}
  FPOINT From(const FPOINT& p, double length) const {
    const float l = static_cast<float>(length);
    FPOINT r = p;
    if (angle_ == kHalfPi) {
      r.y += l;
    } else if (angle_ == kThreeHalfPi || angle_ == -kHalfPi) {
      r.y -= l;
    } else {
      r.x = static_cast<float>(r.x + cos_ * l);
      r.y = static_cast<float>(r.y + sin_ * l);
    }
    return r;
  }

 private:
  double angle_;
  double cos_;
  double sin_;
};

void PutPoint(BYTE* p, const FPOINT& point) {
  PutFloatLE(p, point.x);
  PutFloatLE(p + 4, point.y);
}

FPOINT GetPoint(const BYTE* p) { return FPOINT(GetFloatLE(p), GetFloatLE(p + 4)); }

// The spacing factor of the wire drawn between modules.
constexpr int kWireSpacingFactor = 13;
// How much longer than the straight gap between a module's exit and the
// next one's entry the drawn wire is at the least: enough for the fit to
// reach its length by shortening the curve's arms.
constexpr double kStraightSlack = 1.02;

// The width of a placed module's body in the graphic's units (its back
// side), 0 while its sides are not built.
double BodyWidth(const CLEDModule& m) { return m.Sides[0].start.DistanceTo(m.Sides[0].end); }

}  // namespace

double GetLEDSpacingFactor(int) { return 1.0; }

bool ModulesWired(const CLEDModule* a, const CLEDModule* b) {
  if (!a || !b || b->IsRunStart()) return false;
  if (a->GetRun() && a->GetRun()->GetModuleCount() == 1) return false;
  return !a->PowerSupply.FedByOther(b->PowerSupply);
}

double StringWireLength(const CLEDModule& a, float scale) {
  return (GetLEDSpacingFactor(kWireSpacingFactor) * CLEDModule::GetMaxCenterToCenter(&a) -
          a.Length) /
         (scale != 0 ? scale : 1.0f);
}

double DrawnWireLength(const CLEDModule& a, const CLEDModule& b, float scale) {
  const double whole = StringWireLength(a, scale);
  if (a.HasFlags(LED_MOD_FIXED_WIRE) && b.HasFlags(LED_MOD_FIXED_WIRE)) return whole;
  const double laid = (GetLEDSpacingFactor(kWireSpacingFactor) * a.GetMaxSpacing() - a.Length) /
                      (scale != 0 ? scale : 1.0f);
  if (!(laid < whole)) return whole;
  double gap = a.GetWireExitPoint(true).DistanceTo(b.GetWireEntryPoint(true));
  if (a.HasSecondWire())
    gap = std::max(gap, a.GetWireExitPoint2().DistanceTo(b.GetWireEntryPoint2()));
  return std::min(whole, std::max({laid, kStraightSlack * gap, 0.0}));
}

double LEDWIRE::CalcModuleWire(CLEDModule* a, CLEDModule* b, double wireLength, float grow,
                               float shrink, bool testOnly) {
  return Fit(a, b, wireLength, grow, shrink, testOnly, false);
}

bool LEDWIRE::CalcModuleWireTolerant(CLEDModule* a, CLEDModule* b, double limit) {
  if (!a || !b) return false;
  CalcModuleWire(a, b, limit, 1.01f, 0.99f, true);
  return !IsFailed();
}

double LEDWIRE::CalcModuleWire2(CLEDModule* a, CLEDModule* b, float wireLength, float grow,
                                float shrink, bool testOnly) {
  return Fit(a, b, wireLength, grow, shrink, testOnly, true);
}

double LEDWIRE::Fit(CLEDModule* a, CLEDModule* b, double L, float grow, float shrink, bool testOnly,
                    bool second) {
  BEZ& c0 = Bez[second ? 2 : 0];
  BEZ& c1 = Bez[second ? 3 : 1];
  BYTE& twoPart = second ? TwoPart2 : TwoPart1;
  BYTE& failed = second ? Failed2 : Failed1;
  double& measured = second ? Length2 : Length1;
  auto result = [&] { return second ? GetLength2() : GetLength(); };
  // The first wire brings the second along when a's drawing has one.
  auto secondWire = [&] {
    if (!second && a && a->HasSecondWire())
      CalcModuleWire2(a, b, static_cast<float>(L), grow, shrink, false);
  };

  failed = 0;
  if (!second) Failed2 = 0;
  WireFlags = 0;
  Evaluations = 0;
  if (!a || !b) {
    Valid = 0;
    secondWire();
    return result();
  }
  if (a->HasFlags(LED_END_OF_MAX)) WireFlags |= LEDWIRE_END_OF_MAX;
  if (!second) Valid = 1;

  FPOINT P0 = second ? a->GetWireExitPoint2() : a->GetWireExitPoint(true);
  FPOINT P3 = second ? b->GetWireEntryPoint2() : b->GetWireEntryPoint(true);
  const double theta = P0.AngleTo(P3);
  const double hA = a->GetAngle();
  const double hB = b->GetAngle();
  const double hBack = AddAngles(hB, kPi);
  const Direction outOfA(hA);
  const Direction backFromB(hBack);
  double D = P0.DistanceTo(P3);
  double arm = D / 3;
  auto plain = [&](double armLength) {
    c0 = BEZ(P0, outOfA.From(P0, armLength), backFromB.From(P3, armLength), P3);
  };
  auto setArms = [&](double armLength) {
    c0.p1 = outOfA.From(P0, armLength);
    c0.p2 = backFromB.From(P3, armLength);
  };
  plain(arm);

  // Two fixed-wire modules: the wire runs between the nominal ends as it
  // is, whatever its length.
  if (a->HasFlags(LED_MOD_FIXED_WIRE) && b->HasFlags(LED_MOD_FIXED_WIRE)) {
    P0 = a->GetWireExitPoint(false);
    P3 = b->GetWireEntryPoint(false);
    D = P0.DistanceTo(P3);
    arm = D / 3;
    plain(arm);
    twoPart = 0;
    failed = 0;
    Valid = 1;
    secondWire();
    const double M = c0.Length(kFixedChords);
    if (!second) Excess1 = M - L;
    failed = M - L > kFixedTolerance;
    measured = M;
    return result();
  }

  const BEZ fallback = c0;
  if (D == 0) {
    Valid = 1;
    return 0;
  }
  twoPart = 0;
  const double N = c0.Length(kFitChords);
  if (2 * L < N) {
    // Less than half the plain curve: the wire cannot reach.
    failed = 1;
    if (!second && testOnly) return 0;
    secondWire();
    return N;
  }

  auto measureFirst = [&] { return static_cast<double>(c0.Length(kFitChords)); };
  auto measureBoth = [&] {
    return static_cast<double>(c0.Length(kFitChords)) + c1.Length(kFitChords);
  };
  auto longer = [&](double m) { return L > m; };
  auto shorter = [&](double m) { return L < m; };
  // Passes whose measure a bound settles: a curve whose control polygon is
  // shorter than the wire measures shorter; one from P0 to P3 measures at
  // least their distance.
  auto firstSurelyShort = [&] { return MeasureCeiling(c0) < L; };
  auto bothSurelyShort = [&] { return MeasureCeiling(c0) + MeasureCeiling(c1) < L; };
  auto surelyLong = [&] { return D * (1 - kSumError) > L; };
  const bool everyPass = MeasureEveryPass;
  bool exhausted = false;
  double last = 0;
  if (std::fabs(AngleDifference(hA, hB)) < kAlignedLimit &&
      std::fabs(AngleDifference(hA, theta)) < kAlignedLimit) {
    // Aligned modules: an S of two halves through the midpoint.
    const FPOINT m((P0.x + P3.x) / 2, (P0.y + P3.y) / 2);
    c0 = BEZ(P0, P0.PlusPolar(FPOLAR(hA, arm)), m.PlusPolar(FPOLAR(theta, -arm)), m);
    c1 = BEZ(m, m.PlusPolar(FPOLAR(theta, arm)), P3.PlusPolar(FPOLAR(hB, -arm)), P3);
    twoPart = 1;
    const double L2 = measureBoth();
    if (!(L > L2)) {
      // Too short for the S: one curve whose arms change from 0.45 D.
      c0.p3 = P3;
      const double Q = measureFirst();
      double shortArm = kShortArm * D;
      const double factor = L > Q ? kShortGrow : kShortShrink;
      auto step = [&] {
        setArms(shortArm);
        shortArm *= factor;
      };
      last = L > Q ? RunFit(step, measureFirst, longer, firstSurelyShort, everyPass, exhausted,
                            Evaluations)
                   : RunFit(step, measureFirst, shorter, surelyLong, everyPass, exhausted,
                            Evaluations);
      twoPart = 0;
    } else {
      if (testOnly) {
        failed = 0;
        return 0;
      }
      // Slack: the middle of the wire drifts sideways, to the right of the
      // mean heading, by 1 % of D a pass, but no farther than half the
      // wider module's body: a wire kept within the row of its modules
      // stays inside the letter wherever the row does, and the wire left
      // over lies folded along it.
      const Direction drift(AddAngles(MidAngle(hA, hB), -kHalfPi));
      const double bow = kBowStep * D;
      const double limit = std::max(BodyWidth(*a), BodyWidth(*b)) / 2;
      double drifted = 0;
      auto step = [&] {
        c0.p2 = drift.From(c0.p2, bow);
        c0.p3 = drift.From(c0.p3, bow);
        c1.p0 = drift.From(c1.p0, bow);
        c1.p1 = drift.From(c1.p1, bow);
        drifted += bow;
      };
      auto roomLeft = [&] { return limit <= 0 || drifted + bow <= limit; };
      auto slack = [&](double measure) { return L > measure && roomLeft(); };
      auto surelySlack = [&] { return roomLeft() && bothSurelyShort(); };
      last = RunFit(step, measureBoth, slack, surelySlack, everyPass, exhausted, Evaluations);
    }
  } else {
    const double Q = measureFirst();
    if (L > Q) {
      if (testOnly) {
        failed = 0;
        return 0;
      }
      auto step = [&] {
        arm *= grow;
        setArms(arm);
      };
      last = RunFit(step, measureFirst, longer, firstSurelyShort, everyPass, exhausted,
                    Evaluations);
    } else {
      auto step = [&] {
        arm *= shrink;
        setArms(arm);
      };
      last = RunFit(step, measureFirst, shorter, surelyLong, everyPass, exhausted, Evaluations);
    }
  }
  failed = exhausted;
  measured = last;

  // Attachment points within half a module width count as wired.
  if (failed && a->Width / 2 >= D) failed = 0;
  if (failed) {
    c0 = fallback;
    twoPart = 0;
  }
  secondWire();
  return result();
}

double LEDWIRE::GetLength() const {
  double length = Bez[0].Length(kLengthChords);
  if (TwoPart1) length += Bez[1].Length(kLengthChords);
  return length;
}

double LEDWIRE::GetLength2() const {
  double length = Bez[2].Length(kLengthChords);
  if (TwoPart2) length += Bez[3].Length(kLengthChords);
  return length;
}

bool LEDWIRE::HitTest(FPOINT pt, float tol, FPOINT& hit) const {
  if (Failed1) {
    // A failed wire is shown as the straight line between its ends.
    const FPOINT& s = Bez[0].p0;
    const FPOINT& e = Bez[0].p3;
    const FPOINT foot = pt.ProjectedOntoLine(s, e);
    if (!(pt.DistanceTo(foot) < tol)) return false;
    const double span = s.DistanceTo(e);
    if (foot.DistanceTo(s) < tol || foot.DistanceTo(e) < tol ||
        (foot.DistanceTo(s) < span && foot.DistanceTo(e) < span)) {
      hit = foot;
      return true;
    }
    return false;
  }
  FPOINT points[kHitChords + 1];
  bool found = false;
  auto scan = [&](const BEZ& curve, int count) {
    curve.Flatten(kHitChords, points);
    for (int i = 0; i < count; ++i)
      if (points[i].DistanceTo(pt) < tol) {
        hit = points[i];
        found = true;
      }
  };
  if (TwoPart1) {
    scan(Bez[0], kHitChords + 1);
    scan(Bez[1], kHitChords + 1);
  } else {
    scan(Bez[0], kHitChords);
  }
  return found;
}

void LEDWIRE::SaveToCache(BYTE (&cache)[LEDMODULE_WIRE_SIZE]) const {
  for (int i = 0; i < 4; ++i) {
    BYTE* p = cache + i * LEDWIRE_CACHE_CURVE_SIZE;
    PutLE32(p, static_cast<std::uint32_t>(Bez[i].kind));
    PutPoint(p + 4, Bez[i].p0);
    PutPoint(p + 12, Bez[i].p1);
    PutPoint(p + 20, Bez[i].p2);
    PutPoint(p + 28, Bez[i].p3);
  }
  cache[LEDMODULE_WIRE_VALID] = 1;
  cache[LEDWIRE_CACHE_TWOPART1] = TwoPart1;
  cache[LEDWIRE_CACHE_TWOPART2] = TwoPart2;
  cache[LEDWIRE_CACHE_FAILED1] = Failed1;
  cache[LEDWIRE_CACHE_FAILED2] = Failed2;
}

void LEDWIRE::LoadFromCache(const BYTE (&cache)[LEDMODULE_WIRE_SIZE]) {
  for (int i = 0; i < 4; ++i) {
    const BYTE* p = cache + i * LEDWIRE_CACHE_CURVE_SIZE;
    Bez[i].kind = static_cast<std::int32_t>(GetLE32(p));
    Bez[i].p0 = GetPoint(p + 4);
    Bez[i].p1 = GetPoint(p + 12);
    Bez[i].p2 = GetPoint(p + 20);
    Bez[i].p3 = GetPoint(p + 28);
  }
  TwoPart1 = cache[LEDWIRE_CACHE_TWOPART1];
  TwoPart2 = cache[LEDWIRE_CACHE_TWOPART2];
  Failed1 = cache[LEDWIRE_CACHE_FAILED1];
  Failed2 = cache[LEDWIRE_CACHE_FAILED2];
}
