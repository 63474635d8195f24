// The freehand tool's stroke measurement at a point on a straight bar
// letter, and the midpoint smoothing of drawn points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/LEDLetters.h"

namespace {

constexpr double kOpposite = 2.0943951026666667;  // 120 degrees

// A bar letter 30 long and 2 high along x, with a dot above it (the
// measurement looks no farther than half the letter's height).
class StrokeMeasureTest : public ::testing::Test {
 protected:
  // The letter has to be complete before the tool reads it: the loops are added and ordered, the
  // scale and LED flag set and Update run, and only then are the outline and the radar's source
  // nodes taken from it.
  void SetUp() override {
    letter_.Vecs = new VECLIST("VEC");
    AddLoop(*letter_.Vecs, FPOINT(0, 0), {Line(30, 0), Line(30, 2), Line(0, 2), Line(0, 0)});
    AddLoop(*letter_.Vecs, FPOINT(0, 3), {Line(1, 3), Line(1, 4), Line(0, 4), Line(0, 3)});
    letter_.Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
    letter_.scale = 1.0f;
    letter_.SetFlag(3, PF3_LED, true);
    letter_.Update(0, 0);
    letter_.LEDParams.Runs = new CLEDRuns();
    tool_.m_Module = LetterModule();
    tool_.m_NoStatusText = 1;
    tool_.m_pLetter = &letter_;
    tool_.TakeLetterOutline();
    tool_.m_Radar.Init(&letter_, &tool_.m_Module, 0.0f, false);
    // A fatal failure here keeps the test body from running, so no test measures against an empty
    // node list.
    ASSERT_FALSE(tool_.m_Radar.m_SourceNodes.empty());
  }
  // The tool only borrows letter_, a member of this fixture, so the pointer is dropped before the
  // members are destroyed.
  void TearDown() override { tool_.m_pLetter = nullptr; }
  bool MeasureAt(float x, float y, bool retry = true, bool giveUp = false,
                 FPOINT* corrected = nullptr) {
    // Set on each call because a successful retry leaves the tool's cursor at the corrected point.
    tool_.m_CursorPoint = FPOINT(x, y);
    return tool_.FindCenterPathPoint(true, corrected, retry, 20000, giveUp, kOpposite, 30.0);
  }
  double Width() const {
    return tool_.m_StrokeCrossLine.start.DistanceTo(tool_.m_StrokeCrossLine.end);
  }
  // Either direction along the bar counts, since without a neighbouring module the sign of the
  // heading is not tested. The tolerance of 0.02 radians is a little over one degree.
  static bool AlongBar(double angle) {
    return std::fabs(AngleDifference(angle, 0.0)) < 0.02 ||
           std::fabs(AngleDifference(angle, kPi)) < 0.02;
  }

  CGraphic letter_;
  CRudevUvedTool tool_;
};

TEST_F(StrokeMeasureTest, InsideTheBarTheCentreLiesOnItsMiddleLine) {
  // One point below the middle line, one above and one on it: (5, 0.4) must give a centre near (5,
  // 1), so only y moves.
  for (const FPOINT at : {FPOINT(5, 0.4f), FPOINT(3.3f, 1.6f), FPOINT(17, 1.0f)}) {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
    ASSERT_TRUE(MeasureAt(at.x, at.y));
    EXPECT_NEAR(tool_.m_StrokeCenter.y, 1.0, 1e-3);
    EXPECT_NEAR(tool_.m_StrokeCenter.x, at.x, 0.02);
    EXPECT_NEAR(Width(), 2.0, 1e-3);
    EXPECT_TRUE(AlongBar(tool_.m_StrokeAngle)) << tool_.m_StrokeAngle;
    EXPECT_EQ(tool_.m_PreviewOnNode, 1);
    EXPECT_EQ(tool_.m_StrokeEdgeHits.size(), 2u);
    // The cursor stands on the cross line: the preview stands on the centre.
    EXPECT_FLOAT_EQ(tool_.m_SnapPoint.x, tool_.m_StrokeCenter.x);
    EXPECT_FLOAT_EQ(tool_.m_SnapPoint.y, tool_.m_StrokeCenter.y);
  }
}

TEST_F(StrokeMeasureTest, NearTheEndTheRetryMovesOneModuleWidthIn) {
  tool_.m_Module.Width = 1.2f;
  // Level with an outline node of the end wall: that wall faces the cursor
  // and no node lies more than 120 degrees round from it within half the
  // letter's height.
  float level = 0;
  // Finds the end-wall node nearest mid-height. The starting level 0 is already 1 away from y 1,
  // so the strict comparison rejects the corners at y 0 and 2 and the dot's nodes at y 3 and 4; a
  // level still 0 means no node lies between the corners.
  for (const MagNode& n : tool_.m_Radar.m_SourceNodes)
    if (n.x == 0 && std::fabs(n.y - 1.0f) < std::fabs(level - 1.0f)) level = n.y;
  ASSERT_NE(level, 0.0f);
  // With giveUp set the measurement fails even though retry is on, and the cursor stays where it
  // was.
  EXPECT_FALSE(MeasureAt(0.02f, level, true, true));
  EXPECT_FLOAT_EQ(tool_.m_CursorPoint.x, 0.02f);
  EXPECT_FALSE(MeasureAt(0.02f, level, false));
  FPOINT corrected;
  ASSERT_TRUE(MeasureAt(0.02f, level, true, false, &corrected));
  // The distance counts from the wall at x 0, not from the cursor: 0.02 + 1.2 = 1.22 would miss
  // this tolerance.
  EXPECT_NEAR(corrected.x, 1.2, 1e-3);
  EXPECT_NEAR(corrected.y, level, 1e-3);
  EXPECT_FLOAT_EQ(tool_.m_CursorPoint.x, corrected.x);
  EXPECT_NEAR(tool_.m_StrokeCenter.y, 1.0, 0.01);
  EXPECT_NEAR(Width(), 2.0, 0.01);
}

TEST_F(StrokeMeasureTest, TheHeadingPointsAwayFromTheModuleBeforeAndTowardTheOneAfter) {
  CLEDModule neighbour = LetterModule();
  neighbour.x = 8;
  neighbour.y = 1;
  // The neighbour lies to the right of the cursor, at x 8 against 5, so as the module before it
  // gives heading pi and as the module after it gives 0.
  tool_.m_pModuleBeforeHit = &neighbour;
  ASSERT_TRUE(MeasureAt(5, 0.5f));
  EXPECT_NEAR(std::fabs(AngleDifference(tool_.m_StrokeAngle, kPi)), 0.0, 0.02);
  tool_.m_pModuleBeforeHit = nullptr;
  tool_.m_pModuleAfterHit = &neighbour;
  ASSERT_TRUE(MeasureAt(5, 0.5f));
  EXPECT_NEAR(std::fabs(AngleDifference(tool_.m_StrokeAngle, 0.0)), 0.0, 0.02);
  // The neighbour is a local of this test, so the tool must not keep its address past the end of
  // the body.
  tool_.m_pModuleAfterHit = nullptr;
}

TEST_F(StrokeMeasureTest, TheSnapTrailKeepsTheLatest150Points) {
  tool_.m_ShowCenters = 1;
  // Steps of 0.05 exceed the 0.02 tolerance below, so a trail shifted by one point fails. Of the
  // 160 points the first ten drop out, leaving x 1.5 to 8.95.
  for (int i = 0; i < 160; ++i) ASSERT_TRUE(MeasureAt(1.0f + 0.05f * i, 0.5f));
  ASSERT_EQ(tool_.m_SnapTrail.size(), 150u);
  EXPECT_NEAR(tool_.m_SnapTrail.back().x, 1.0f + 0.05f * 159, 0.02);
  EXPECT_NEAR(tool_.m_SnapTrail.front().x, 1.0f + 0.05f * 10, 0.02);
}

TEST_F(StrokeMeasureTest, OutsideTheLetterNothingIsMeasured) { EXPECT_FALSE(MeasureAt(15, 12)); }

// Each inner point is projected onto the line through the midpoints of its two adjoining segments.
// In the last case (2, 0) lies between the moved (1, 1) and (3, 2): the midpoints are (1.5, 0.5)
// and (2.5, 1), and the projection is (1.7, 0.6).
TEST(SmoothPointsByMidpoints, InnerPointsMoveOntoTheirMidpointLines) {
  struct Case {
    std::vector<FPOINT> in;
    std::vector<FPOINT> out;
  };
  const Case cases[] = {
      {{FPOINT(0, 0), FPOINT(1, 1), FPOINT(2, 0)}, {FPOINT(0, 0), FPOINT(1, 0.5f), FPOINT(2, 0)}},
      {{FPOINT(0, 0), FPOINT(1, 0), FPOINT(2, 0)}, {FPOINT(0, 0), FPOINT(1, 0), FPOINT(2, 0)}},
      {{FPOINT(0, 0), FPOINT(3, 3)}, {FPOINT(0, 0), FPOINT(3, 3)}},
      // The second inner point uses the first one as it was moved.
      {{FPOINT(0, 0), FPOINT(1, 2), FPOINT(2, 0), FPOINT(3, 2)},
       {FPOINT(0, 0), FPOINT(1, 1), FPOINT(1.7f, 0.6f), FPOINT(3, 2)}},
  };
  for (const Case& c : cases) {
    // Smoothing works in place, so it gets a copy of the constant case.
    std::vector<FPOINT> points = c.in;
    CRudevUvedTool::SmoothPointsByMidpoints(points);
    // Stops on a count mismatch before the loop indexes both lists together.
    ASSERT_EQ(points.size(), c.out.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i].x, c.out[i].x, 1e-4) << i;
      EXPECT_NEAR(points[i].y, c.out[i].y, 1e-4) << i;
    }
  }
}

}  // namespace
