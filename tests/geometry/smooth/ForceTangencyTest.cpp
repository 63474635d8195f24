// Forced tangency at single joints: which joints are corrected, which slide
// is used, and what bounds each slide.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "services/settings/GlobalSettings.h"
#include "geometry/smooth/ForceTangency.h"
#include "geometry/veclist.h"

namespace {

// Multiplies degrees into radians; the joint and the tests state angles in degrees, while the
// geometry calls take radians.
constexpr double kDeg = 3.141592654 / 180;

FPOINT Polar(const FPOINT& c, double r, double a) {
  return FPOINT(static_cast<float>(c.x + r * std::cos(a)), static_cast<float>(c.y + r * std::sin(a)));
}

// prev, e, next around a joint at the origin where e arrives heading +x.
// e is a line from (-1, 0), or a counter-clockwise arc of radius 1 and the
// given sweep about (0, 1); next is a counter-clockwise arc of radius r2 and
// 60 degrees leaving the joint at the kink angle.
struct Joint {
  // An arc element is set from its end, centre and sweep, with no start point, so these three only
  // describe a joint together: next starts where e ends, and e where prev ends.
  VEC prev, e, next;
  Joint(bool arcFirst, double kinkDeg, double r2, double firstSweepDeg = 60) {
    FPOINT j(0, 0);
    if (arcFirst) {
      FPOINT c(0, 1);
      double sweep = firstSweepDeg * kDeg;
      // The joint lies at -90 degrees as seen from the centre, so the start is one sweep earlier.
      // With 60 degrees that is -150, which gives about (-0.87, 0.5).
      prev = VEC(VT_START, Polar(c, 1, -90 * kDeg - sweep).x, Polar(c, 1, -90 * kDeg - sweep).y);
      e.SetArc(j, c, sweep, 0);
    } else {
      prev = VEC(VT_START, -1, 0);
      e = VEC(VT_LINE, 0, 0);
    }
    double k = kinkDeg * kDeg;
    // The centre sits 90 degrees to the left of the leaving direction, which makes next
    // counter-clockwise. Seen from that centre the joint is at k - 90, so the end 60 degrees on is
    // at k - 30.
    FPOINT c2 = Polar(j, r2, k + 90 * kDeg);
    next.SetArc(Polar(c2, r2, k - 90 * kDeg + 60 * kDeg), c2, 60 * kDeg, VT_END);
  }
  double Turn() const { return e.JointAngle(&prev, &next, 0); }
};

// Each case takes a new run, so the arcJoints and slides counts checked afterwards belong to one
// call.
CTangencyRun FreshRun() {
  CTangencyRun run;
  run.maxTanToCorrect = kDefaultMaxTanToCorrect;
  run.maxTanAllowed = kDefaultMaxTanAllowed;
  run.refHeight = 10;
  return run;
}

// AlongFirst moves the joint on the line or circle of the first element; Radial moves it towards
// or away from the first arc's centre.
enum class Slide { None, AlongFirst, Radial };

struct Case {
  const char* name;
  bool arcFirst;
  double kinkDeg;
  double r2;
  Slide expected;
};

TEST(ForceTangency, JointsUnderTheLimitAreSlidTheWayTheirElementsAsk) {
  // The last two cases differ only in the kink, so the choice of slide depends on the angle as
  // well as on the radii.
  const Case cases[] = {
      {"line into arc, 5 degrees", false, 5, 1, Slide::AlongFirst},
      {"line into arc, 25 degrees", false, 25, 1, Slide::None},
      {"arcs of radii 1 and 1.2, 10 degrees", true, 10, 1.2, Slide::Radial},
      {"arcs of radii 1 and 2, 10 degrees", true, 10, 2, Slide::AlongFirst},
      {"arcs of radii 1 and 2, 18 degrees (halved ratio)", true, 18, 2, Slide::Radial},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Joint joint(c.arcFirst, c.kinkDeg, c.r2);
    const double before = joint.Turn();
    // Checks the construction itself before anything is corrected; the tolerance leaves room for
    // float coordinates.
    EXPECT_NEAR(before, c.kinkDeg * kDeg, 1e-4);
    const VEC e0 = joint.e, n0 = joint.next;
    CTangencyRun run = FreshRun();
    int corrected = ForceTangencyAtNode(run, &joint.e, &joint.prev, &joint.next, 1.0, 0.0);
    if (c.expected == Slide::None) {
      EXPECT_EQ(corrected, 0);
      EXPECT_EQ(std::memcmp(&joint.e, &e0, sizeof(VEC)), 0);
      EXPECT_EQ(std::memcmp(&joint.next, &n0, sizeof(VEC)), 0);
      continue;
    }
    EXPECT_EQ(corrected, 1);
    EXPECT_LT(joint.Turn(), before);
    EXPECT_EQ(run.arcJoints, c.expected == Slide::Radial ? 1 : 0);
    EXPECT_EQ(run.slides, c.expected == Slide::AlongFirst ? 1 : 0);
    // The second element still starts where the first one ends.
    EXPECT_TRUE(joint.next.IsArcCoherent(&joint.e, 1e-4));
    const FPOINT j = joint.e.GetEndPoint();
    if (c.expected == Slide::Radial) {
      // The first arc's centre is (0, 1) and the joint began at the origin, so that radius is the
      // y axis and x must stay 0.
      EXPECT_NEAR(j.x, 0, 1e-5) << "the joint moves along the first arc's radius";
    } else if (c.arcFirst) {
      EXPECT_NEAR(j.DistanceTo(FPOINT(0, 1)), 1, 1e-4) << "the joint stays on the first arc";
    } else {
      EXPECT_NEAR(j.y, 0, 1e-6) << "the joint stays on the line";
    }
    // The slide along the first element keeps the smallest turn it tried.
    if (c.expected == Slide::AlongFirst && !c.arcFirst) {
      for (double u : {-0.12, -0.09, -0.06, -0.03, 0.0, 0.03, 0.06, 0.09, 0.12}) {
        Joint trial(false, c.kinkDeg, c.r2);
        // Both elements must move to the same point or the joint would open. next goes first,
        // while e still ends at the old joint. An offset of 0 is the untouched joint.
        trial.next.SetStartPoint(FPOINT(static_cast<float>(u), 0), &trial.e);
        trial.e.SetEndPoint(FPOINT(static_cast<float>(u), 0), &trial.prev);
        EXPECT_LE(joint.Turn(), trial.Turn() + 1e-5) << "at " << u;
      }
    }
  }
}

TEST(ForceTangency, TheRadialSlideNeverTurnsTheFirstArcTheOtherWay) {
  // At radius 1 a sweep of 0.2 degrees is an arc only about 0.0035 long, far shorter than the 0.05
  // deviation setting, so that setting alone would not keep the slide small beside the arc.
  for (double sweep : {0.2, 0.5, 1.0, 60.0}) {
    SCOPED_TRACE(sweep);
    Joint joint(true, 10, 1.2, sweep);
    CTangencyRun run = FreshRun();
    ForceTangencyAtNode(run, &joint.e, &joint.prev, &joint.next, 1.0, 0.0);
    EXPECT_GT(joint.e.GetSweep(), 0);
  }
}

TEST(ForceTangency, WithoutADeviationTheRadialSlideKeepsWithinTheSettingOverTheScale) {
  // The bounds below are worked out from this value: 0.05, 0.005 and 0.0005 for the three scales.
  // A different setting stops the test here.
  ASSERT_FLOAT_EQ(Globals.MaxDeviation, 0.05f);
  for (double scale : {1.0, 10.0, 100.0}) {
    SCOPED_TRACE(scale);
    Joint joint(true, 10, 1.2);
    CTangencyRun run = FreshRun();
    EXPECT_EQ(ForceTangencyAtNode(run, &joint.e, &joint.prev, &joint.next, scale, 0.0), 1);
    EXPECT_LE(joint.e.GetEndPoint().DistanceTo(FPOINT(0, 0)), 0.05 / scale + 1e-6);
  }
  // A deviation given replaces the setting.
  Joint joint(true, 10, 1.2);
  CTangencyRun run = FreshRun();
  ForceTangencyAtNode(run, &joint.e, &joint.prev, &joint.next, 1.0, 0.001);
  EXPECT_LE(joint.e.GetEndPoint().DistanceTo(FPOINT(0, 0)), 0.001 + 1e-6);
}

TEST(ForceTangency, MissingNeighboursAndOtherPairsAreLeftAlone) {
  Joint joint(false, 5, 1);
  CTangencyRun run = FreshRun();
  EXPECT_EQ(ForceTangencyAtNode(run, &joint.e, nullptr, &joint.next, 1, 0), 0);
  EXPECT_EQ(ForceTangencyAtNode(run, &joint.e, &joint.prev, nullptr, 1, 0), 0);
  // This line leaves the origin at about 2.9 degrees, less than the 5 degrees corrected elsewhere,
  // so it is the pair of kinds that rules it out and not the size of the turn.
  VEC line(VT_LINE, 1, 0.05f);
  EXPECT_EQ(ForceTangencyAtNode(run, &joint.e, &joint.prev, &line, 1, 0), 0);  // line into line
  // An arc whose end lies on the other side from its centre.
  Joint reversed(false, 5, 1);
  // The centre stays near (-0.09, 1), above the incoming line, while the new end is below it at y
  // = -0.2.
  reversed.next.SetArc(FPOINT(1, -0.2f), reversed.next.GetCentre(), 0.3, VT_END);
  EXPECT_FALSE(LineArcTurnsConsistently(&reversed.prev, &reversed.e, &reversed.next));
}

TEST(ForceTangency, OnAListSmoothsAKinkedLoopAndCleansUp) {
  VECLIST list;
  Joint joint(false, 5, 1);
  list.AddVec(joint.prev);
  list.AddVec(joint.e);
  VEC arc = joint.next;
  // The arc is now in mid-list, so the end flag moves to the last line, which closes the loop at
  // (-1, 0).
  arc.flags &= ~VT_END;
  list.AddVec(arc);
  FPOINT end = arc.GetEndPoint();
  list.AddVec(VEC(VT_LINE, end.x, -1));
  list.AddVec(VEC(VT_LINE | VT_END, -1, 0));
  EXPECT_EQ(ForceTangencyOnList(&list, 2, 0), 0);  // no passes: settings only
  int corrected = ForceTangencyOnList(&list, 2, 1);
  EXPECT_GE(corrected, 1);
  // The first element is only the start point, so the one after it is the line that runs into the
  // arc.
  VEC* e = list.GetNext(list.GetFirst());
  EXPECT_LT(e->JointAngle(list.GetFirst(), list.GetNext(e), 0), 5 * kDeg);
  EXPECT_EQ(ForceTangencyOnList(nullptr, 2, 1), 0);
}

TEST(ForceTangency, SettingsOfZeroTakeTheUsedDefaults) {
  // The test sets nothing itself and so depends on the state of the global settings when it runs.
  CTangencyRun run = LoadTangencySettings();
  EXPECT_DOUBLE_EQ(run.maxTanToCorrect, kDefaultMaxTanToCorrect);
  EXPECT_DOUBLE_EQ(run.maxTanAllowed, kDefaultMaxTanAllowed);
}

}  // namespace
