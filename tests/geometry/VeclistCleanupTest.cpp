#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/GeomConstants.h"
#include "geometry/RepairSettings.h"
#include "geometry/curves/CircleIntersection.h"
#include "geometry/veclist.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/GlobalSettings.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

// Two arcs of the unit circle from (1, 0), each of the sweep, turning
// counter-clockwise; a closing line back to the start.
void AddTwoArcs(VECLIST& list, double each, float secondRadius = 1) {
  FPOINT mid(static_cast<float>(std::cos(each)), static_cast<float>(std::sin(each)));
  // The second arc continues tangentially on a circle of its own radius.
  FPOINT c2(mid.x * (1 - secondRadius), mid.y * (1 - secondRadius));
  FPOINT end(static_cast<float>(c2.x + secondRadius * std::cos(2 * each)),
             static_cast<float>(c2.y + secondRadius * std::sin(2 * each)));
  AddLoop(list, FPOINT(1, 0),
          {ArcTo(mid.x, mid.y, 0, 0, each), ArcTo(end.x, end.y, c2.x, c2.y, each), Line(1, 0)});
}

class ExtFilter {
 public:
  explicit ExtFilter(const char* value) : setting_("fExtFilter", value) { ReloadRepairSettings(); }
  ~ExtFilter() { ReloadRepairSettings(); }

 private:
  ScopedGeometrySetting setting_;
};

}  // namespace

TEST(VeclistCleanup, TinyCornerSegmentGoesAndTheSquareStaysClosed) {
  for (int options : {0, VECLIST::kCleanupAnyTurn}) {
    VECLIST list;
    AddLoop(list, FPOINT(0, 0), {Line(1, 0), Line(1.0001f, 0), Line(1, 1), Line(0, 1), Line(0, 0)});
    double turnLimit = options ? 0 : 180;
    EXPECT_EQ(list.Cleanup(0, 0.001, 0, options, 0, turnLimit), 0);
    EXPECT_EQ(list.GetCount(), 5) << options;
    EXPECT_TRUE(list.IsLoopClosed(list.GetFirst()));
  }
}

TEST(VeclistCleanup, WithoutArcAngleNothingIsMerged) {
  VECLIST list;
  AddLoop(list, FPOINT(0, 0), {Line(0.5f, 0), Line(1, 0), Line(1, 1), Line(0, 1), Line(0, 0)});
  EXPECT_EQ(list.Cleanup(5, 0.0001, 0, 0, 0, 180), 0);
  EXPECT_EQ(list.GetCount(), 6);
  EXPECT_EQ(list.Cleanup(5, 0.0001, 5, 0, 0, 180), 1);
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_TRUE(list.IsLoopClosed(list.GetFirst()));
}

TEST(VeclistCleanup, SmoothArcsOfOneCircleMerge) {
  VECLIST list;
  AddTwoArcs(list, 80 / kRadToDeg);
  EXPECT_EQ(list.Cleanup(1, 0.0001, 3, 0, 0, 1), 1);
  ASSERT_EQ(list.GetCount(), 3);
  VEC* arc = list.GetNext(list.GetFirst());
  EXPECT_NEAR(arc->GetSweep(), 160 / kRadToDeg, 1e-4);
  EXPECT_NEAR(arc->GetCentre().x, 0, 1e-4);
  EXPECT_TRUE(arc->IsArcCoherent(list.GetFirst(), 1e-4));
}

TEST(VeclistCleanup, ArcMergesAreRefused) {
  struct Case {
    const char* what;
    double each;
    float secondRadius;
  } cases[] = {{"a merged sweep of 178 degrees or more", 90 / kRadToDeg, 1},
               {"radii outside the ratio range", 30 / kRadToDeg, 5}};
  for (const Case& c : cases) {
    VECLIST list;
    AddTwoArcs(list, c.each, c.secondRadius);
    VEC* first = list.GetNext(list.GetFirst());
    EXPECT_FALSE(list.MergeArcs(list.GetFirst(), first, list.GetNext(first), 45, 0)) << c.what;
    EXPECT_EQ(list.GetCount(), 4) << c.what;
  }
}

TEST(VeclistCleanup, ACircleOfTwoHalfArcsKeepsItsArcs) {
  // The two halves close the loop: no arc runs through their ends.
  VECLIST list;
  AddLoop(list, FPOINT(2, 0), {ArcTo(0, 0, 1, 0, kPi), ArcTo(2, 0, 1, 0, kPi)});
  list.Cleanup(3, 0.0008, 3, 0, 0, 0.5);
  ASSERT_EQ(list.GetCount(), 3);
  for (VEC* v = list.GetNext(list.GetFirst()); v; v = list.GetNext(v))
    EXPECT_NEAR(std::fabs(v->GetSweep()), kPi, 1e-4);
}

TEST(VeclistCleanup, MergedArcStrayingTooFarIsTraced) {
  TraceCapture trace;
  float saved = Globals.MaxDeviation;
  Globals.MaxDeviation = 0.001f;
  VECLIST list;
  AddTwoArcs(list, 40 / kRadToDeg, 1.5f);
  VEC* first = list.GetNext(list.GetFirst());
  EXPECT_FALSE(list.MergeArcs(list.GetFirst(), first, list.GetNext(first), 45, 1));
  EXPECT_NE(TraceCapture::Connection().find("Max deviation exceeded: max allowed = 0.001000"),
            std::string::npos)
      << TraceCapture::Connection();
  Globals.MaxDeviation = 1;
  EXPECT_TRUE(list.MergeArcs(list.GetFirst(), first, list.GetNext(first), 45, 1));
  Globals.MaxDeviation = saved;
}

TEST(VeclistCleanup, FixVectorsRepairsFlagsAndReports) {
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  VECLIST list;
  list.AddVec(VEC(VT_START | VT_END, 5, 5));  // stray
  list.AddVec(Start(0, 0));
  list.AddVec(Line(1, 0));
  list.AddVec(VEC(VT_LINE | VT_ARC, 1, 1));  // ambiguous
  list.AddVec(Line(0, 0, VT_END));
  list.AddVec(VEC(VT_HOUSING_WORD, 3, 3));  // a neon housing node stays
  EXPECT_EQ(list.FixVectors(1, true, 0), 2);
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_EQ(list.GetFirst()->end, FPOINT(0, 0));
  VEC* fixed = static_cast<VEC*>(list.GetAt(2));
  EXPECT_EQ(fixed->flags, VT_LINE);
  auto shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(
      shown[0].text,
      "Fixes performed:\n\nIncoherent arcs: 0\nStart/end: 1\nCoincident: 0\nAmbiguous: 1\nTiny "
      "Loops: 0\n");
  MessageBoxScript::Clear();
}

TEST(VeclistCleanup, CoincidentPointsByFilterSetting) {
  {
    ExtFilter on("1");
    VECLIST list;
    AddLoop(list, FPOINT(0, 0), {Line(1, 0), Line(1.01f, 0), Line(1, 1), Line(0, 0)});
    EXPECT_EQ(list.FixVectors(2, false, 0), 0);
    EXPECT_EQ(list.GetCount(), 4);
  }
  {
    // Kept apart by a nudge of a tenth of an inch instead.
    ExtFilter off("0");
    VECLIST list;
    AddLoop(list, FPOINT(0, 0), {Line(1, 0), Line(1.0001f, 0), Line(1, 1), Line(0, 0)});
    EXPECT_EQ(list.FixVectors(1, false, 0), 1);
    VEC* nudged = static_cast<VEC*>(list.GetAt(2));
    EXPECT_NEAR(nudged->end.x, 1.1001, 1e-5);
    EXPECT_NEAR(nudged->end.y, 0.1, 1e-5);
  }
}

TEST(VeclistCleanup, FixVectorsDropsTinyLoopsAndTrailingStarts) {
  VECLIST list;
  AddSquare(list);
  list.AddVec(Start(3, 3));
  list.AddVec(Line(3.0005f, 3, VT_END));
  list.AddVec(Start(7, 7));
  EXPECT_EQ(list.FixVectors(1, false, 2), 2);
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_TRUE(list.GetLast()->IsEnd());
}

TEST(VeclistCleanup, IncoherentArcGetsANewCentre) {
  VECLIST list;
  // A half circle from (1, 0) to (-1, 0) whose centre drifted.
  AddLoop(list, FPOINT(1, 0), {ArcTo(-1, 0, 0.05f, 0, kPi), Line(1, 0)});
  VEC* arc = list.GetNext(list.GetFirst());
  ASSERT_FALSE(arc->IsArcCoherent(list.GetFirst(), 1e-4));
  EXPECT_EQ(list.FixVectors(1, false, 0), 1);
  EXPECT_TRUE(arc->IsArcCoherent(list.GetFirst(), 1e-4));
  EXPECT_GT(arc->GetSweep(), 0);
}

TEST(VeclistCleanup, NearlyClosedLoopsCloseWithinFivePercentOfTheHeight) {
  VECLIST list;
  AddLoop(list, FPOINT(0, 0), {Line(50, 0), Line(50, 100), Line(4, 0)});
  AddLoop(list, FPOINT(60, 0), {Line(70, 0), Line(70, 50), Line(66, 0)});
  EXPECT_EQ(list.CloseNearlyClosedLoops(), 1);
  EXPECT_TRUE(list.IsLoopClosed(list.GetFirst()));
  EXPECT_FALSE(list.IsLoopClosed(list.GetLoopStartAt(1)));
}

TEST(VeclistCleanup, SinglePurposePasses) {
  VECLIST list;
  AddLoop(list, FPOINT(0, 0),
          {Line(1, 0), Line(1, 0), Line(2, 0.001f), Line(3, 0), Line(3, 3), Line(0, 0)});
  EXPECT_EQ(list.RemoveZeroLengthLines(), 1);
  EXPECT_EQ(list.MergeCollinearLines(1), 2);
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_TRUE(list.IsLoopClosed(list.GetFirst()));

  VECLIST shortLines;
  AddLoop(shortLines, FPOINT(0, 0), {Line(0.01f, 0), Line(2, 0), Line(2, 2), Line(0, 0)});
  EXPECT_EQ(shortLines.RemoveShortLines(0.1), 1);
  EXPECT_EQ(shortLines.GetCount(), 4);

  VECLIST zigzag;
  AddLoop(zigzag, FPOINT(0, 0), {Line(2, 0), Line(1, 0), Line(3, 0), Line(3, 3), Line(0, 0)});
  EXPECT_EQ(zigzag.FixDoublebacks(1), 1);
  EXPECT_EQ(static_cast<VEC*>(zigzag.GetAt(1))->end, FPOINT(1, 0));
  EXPECT_EQ(static_cast<VEC*>(zigzag.GetAt(2))->end, FPOINT(2, 0));
}

// A reversal is a joint that turns by nearly half a turn; most joints turn
// by less than a right angle and are passed over unmeasured. The table
// checks the joints near the limit, a zero-length line (whose direction is
// taken as a quarter turn) and tolerances so wide that joints of less than a
// right angle count.
TEST(VeclistCleanup, FixDoublebacksFindsReversalsAtTheLimit) {
  struct Case {
    double turn;       // degrees, at both joints of the zig-zag
    double tolerance;  // degrees
    bool fixed;
  } cases[] = {{180, 1, true},  {178.5, 2, true}, {178.5, 1, false}, {90, 2, false},
               {165, 17, true}, {160, 17, false}, {150, 17, false},  {70, 120, true},
               {70, 45, false}, {95, 100, true}};
  for (const Case& c : cases) {
    // Right, back at the turn, right again, then on in a straight line.
    const double a = (180 - c.turn) * kPi / 180;
    FPOINT p2(static_cast<float>(2 - std::cos(a)), static_cast<float>(std::sin(a)));
    VECLIST list;
    AddLoop(list, FPOINT(0, 0),
            {Line(2, 0), Line(p2.x, p2.y), Line(p2.x + 2, p2.y), Line(p2.x + 4, p2.y)});
    EXPECT_EQ(list.FixDoublebacks(c.tolerance) > 0, c.fixed) << c.turn << " " << c.tolerance;
  }

  // The line into the first joint has no length: its direction is a quarter
  // turn up, and the path goes straight down from there and back up.
  VECLIST list;
  AddLoop(list, FPOINT(3, 1),
          {Line(0, 1), Line(0, 1), Line(0, 0), Line(0, 2), Line(0, 3), Line(3, 3)});
  EXPECT_EQ(list.FixDoublebacks(1), 1);
}

TEST(VeclistCleanup, CircleIntersections) {
  DPOINT a, b;
  ASSERT_TRUE(IntersectCircles(CIRCLE(FPOINT(0, 0), 1), CIRCLE(FPOINT(2, 0), 1), a, b));
  EXPECT_NEAR(a.x, 1, 1e-9);
  EXPECT_NEAR(a.y, 0, 1e-9);
  EXPECT_NEAR(b.x, 1, 1e-9);
  EXPECT_FALSE(IntersectCircles(CIRCLE(FPOINT(0, 0), 1), CIRCLE(FPOINT(3, 0), 1), a, b));
  EXPECT_FALSE(IntersectCircles(CIRCLE(FPOINT(0, 0), 1), CIRCLE(FPOINT(0, 0), 2), a, b));
  ASSERT_TRUE(IntersectCircles(CIRCLE(FPOINT(0, 0), 1), CIRCLE(FPOINT(0, 1), 1), a, b));
  EXPECT_NEAR(std::fabs(a.x), std::sqrt(3.0) / 2, 1e-6);
  EXPECT_NEAR(a.y, 0.5, 1e-6);
  EXPECT_NEAR(a.x, -b.x, 1e-6);
}

// A loop start that carries a segment type, as a damaged file gives it, looks
// mergeable with the ends of the loop before it. Merges stay inside a loop,
// and a start cannot go, so the walk passes it by instead of coming back to
// it for ever.
TEST(VeclistCleanup, StartWithSegmentTypeIsNotMergedAway) {
  for (DWORD type : {DWORD(VT_LINE), DWORD(VT_ARC)}) {
    VECLIST list;
    AddLoop(list, FPOINT(0, 1), {Line(0, 0), Line(1, 0)});
    AddLoop(list, FPOINT(2, 0), {Line(3, 0), Line(3, 1), Line(2, 1)});
    VEC* secondStart = list.GetNext(list.GetNext(list.GetNext(list.GetFirst())));
    ASSERT_TRUE(secondStart->IsStart());
    secondStart->flags |= type;
    list.Cleanup(5, 0.0001, 5, 0, 0, 180);
    EXPECT_EQ(list.GetCount(), 7) << type;
  }
}
