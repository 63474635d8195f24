// Joining offset segments again: mitres, round corners, bridges, trimmed
// inner corners, the closing joint and the splice.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/outline/Outliner.h"
#include "geometry/savec/SavecList.h"
#include "geometry/veclist.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/SavecBuilders.h"

namespace {

std::vector<SAVEC> Segments(CSavecList& list) {
  std::vector<SAVEC> out;
  for (SAVEC* s = list.GetFirst(); s; s = list.GetNext(s)) out.push_back(*s);
  return out;
}

FPOINT Start(const SAVEC& s) {
  FPOINT p;
  return s.StartPoint(p);
}

FPOINT End(const SAVEC& s) {
  FPOINT p;
  return s.EndPoint(p);
}

// A clockwise square 1 wide cut into segments and offset by d with the
// round angle given, then joined and closed.
std::vector<SAVEC> JoinedSquare(double d, double roundDegrees, bool clockwise = true) {
  VECLIST square;
  square.AddVec(VEC(VT_START, 0, 0));
  if (clockwise) {
    square.AddVec(VEC(VT_LINE, 0, 1));
    square.AddVec(VEC(VT_LINE, 1, 1));
    square.AddVec(VEC(VT_LINE, 1, 0));
  } else {
    square.AddVec(VEC(VT_LINE, 1, 0));
    square.AddVec(VEC(VT_LINE, 1, 1));
    square.AddVec(VEC(VT_LINE, 0, 1));
  }
  square.AddVec(VEC(VT_LINE | VT_END, 0, 0));
  COutliner o;
  o.offset = static_cast<float>(d);
  o.roundAngle = static_cast<float>(roundDegrees / kRadToDeg);
  CSavecList* list = o.OffsetSavecs(o.LoopToSavecs(&square, square.GetFirst()));
  EXPECT_TRUE(SAVECJoinStartEnd(o, list, true));
  std::vector<SAVEC> out = Segments(*list);
  delete list;
  return out;
}

void ExpectConnected(const std::vector<SAVEC>& segments) {
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const SAVEC& a = segments[i];
    const SAVEC& b = segments[(i + 1) % segments.size()];
    EXPECT_LT(End(a).DistanceTo(Start(b)), 1e-5) << "joint " << i;
  }
}

}  // namespace

// Right-angle outer corners: mitred under the threshold 110, rounded about
// the source corners under 60; the arc closing the loop carries the end.
TEST(OutlineJoin, OuterCornersAreMitredOrRounded) {
  const std::vector<SAVEC> mitred = JoinedSquare(0.1, 110);
  ASSERT_EQ(mitred.size(), 4u);
  ExpectConnected(mitred);
  const FPOINT corners[] = {{-0.1f, 1.1f}, {1.1f, 1.1f}, {1.1f, -0.1f}, {-0.1f, -0.1f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(End(mitred[i]).DistanceTo(corners[i]), 0, 1e-5) << i;
    EXPECT_TRUE(mitred[i].IsLine());
  }
  EXPECT_TRUE(mitred[3].type & VT_END);

  const std::vector<SAVEC> rounded = JoinedSquare(0.1, 60);
  ASSERT_EQ(rounded.size(), 8u);
  ExpectConnected(rounded);
  const FPOINT sourceCorners[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    const SAVEC& arc = rounded[2 * i + 1];
    ASSERT_TRUE(arc.IsArc()) << i;
    EXPECT_NEAR(arc.arc.radius, 0.1, 1e-6);
    EXPECT_NEAR(arc.arc.centre.DistanceTo(sourceCorners[i]), 0, 1e-6);
    EXPECT_NEAR(arc.arc.sweep, -kHalfPi, 1e-5);
    EXPECT_EQ(arc.marks, SAVEC_MARK_JOIN);
  }
  EXPECT_TRUE(rounded[7].type & VT_END);
  EXPECT_FALSE(rounded[6].type & VT_END);
}

// Inner corners: the offset lines cross and are trimmed; nothing is
// inserted, whatever the threshold.
TEST(OutlineJoin, InnerCornersAreTrimmed) {
  const std::vector<SAVEC> inset = JoinedSquare(0.1, 0, false);
  ASSERT_EQ(inset.size(), 4u);
  ExpectConnected(inset);
  const FPOINT corners[] = {{0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}, {0.1f, 0.1f}};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(End(inset[i]).DistanceTo(corners[i]), 0, 1e-5) << i;
}

// A spike (a half turn) with extend at sharp turns: both segments grow by
// the distance and a straight bridge joins them; without it the gap gets a
// round cap ahead of the spike.
TEST(OutlineJoin, SpikeIsBridgedOrCapped) {
  const float d = 0.1f;
  auto spike = [&](CSavecList& list) {
    SAVEC p = LineSeg(FPOINT(0, d), FPOINT(1, d), VT_START);
    p.sparePoint = FPOINT(1, 0);
    SAVEC q = LineSeg(FPOINT(1, -d), FPOINT(0, -d), VT_END);
    q.sparePoint = FPOINT(0, 0);
    list.AddSavec(p);
    list.AddSavec(q);
  };
  COutliner o;
  o.offset = d;
  o.roundAngle = static_cast<float>(110 / kRadToDeg);
  o.extendAtSharpTurns = 1;
  CSavecList bridged;
  spike(bridged);
  o.JoinSavecs(bridged.GetFirst(), bridged.GetLast(), &bridged);
  std::vector<SAVEC> s = Segments(bridged);
  ASSERT_EQ(s.size(), 3u);
  ASSERT_TRUE(s[1].IsLine());
  EXPECT_EQ(s[1].marks, SAVEC_MARK_JOIN);
  EXPECT_NEAR(Start(s[1]).DistanceTo(FPOINT(1 + d, d)), 0, 1e-5);
  EXPECT_NEAR(End(s[1]).DistanceTo(FPOINT(1 + d, -d)), 0, 1e-5);
  // The lines overlap the bridge a little.
  EXPECT_NEAR(End(s[0]).x, 1 + d + 0.001f, 1e-5);
  EXPECT_NEAR(Start(s[2]).x, 1 + d + 0.001f, 1e-5);

  o.extendAtSharpTurns = 0;
  CSavecList capped;
  spike(capped);
  o.JoinSavecs(capped.GetFirst(), capped.GetLast(), &capped);
  s = Segments(capped);
  ASSERT_EQ(s.size(), 3u);
  ASSERT_TRUE(s[1].IsArc());
  EXPECT_NEAR(s[1].arc.radius, d, 1e-6);
  EXPECT_NEAR(std::fabs(s[1].arc.sweep), kPi, 1e-5);
  EXPECT_NEAR(s[1].arc.GetMidPoint().DistanceTo(FPOINT(1 + d, 0)), 0, 1e-5);
}

// A gap narrower than 0.0005 is closed by moving the next start onto the
// previous end; no arc.
TEST(OutlineJoin, NarrowGapIsClosedWithoutAnArc) {
  COutliner o;
  o.offset = 0.01f;
  CSavecList list;
  SAVEC p = LineSeg(FPOINT(0, 0), FPOINT(1, 0), VT_START);
  p.sparePoint = FPOINT(1, -0.01f);
  list.AddSavec(p);
  list.AddSavec(LineSeg(FPOINT(1.0001f, 0.0002f), FPOINT(2, 0.0002f), VT_END));
  o.JoinSavecs(list.GetFirst(), list.GetLast(), &list);
  std::vector<SAVEC> s = Segments(list);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(Start(s[1]), FPOINT(1, 0));
}

TEST(OutlineJoin, EmptyAndOpenLoops) {
  TraceCapture trace;
  COutliner o;
  CSavecList empty;
  EXPECT_EQ(SAVECJoinStartEnd(o, &empty, true), nullptr);
  EXPECT_NE(TraceCapture::Connection().find("Cannot join start/end points: pSAVec = NULL"),
            std::string::npos);

  CSavecList open;
  open.AddSavec(LineSeg(FPOINT(0, 0), FPOINT(1, 0), VT_START));
  open.AddSavec(LineSeg(FPOINT(1, 0.1f), FPOINT(1, 1)));
  SAVEC* last = SAVECJoinStartEnd(o, &open, false);
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->type & VT_END);
  EXPECT_NE(TraceCapture::Connection().find("Cannot join start/end points: loop is open"),
            std::string::npos);
}

// Two lines crossing with one corner arc between them are trimmed to the
// crossing and the arc goes; with two arcs between them nothing changes.
TEST(OutlineJoin, SpliceRemovesOneCornerLoop) {
  auto build = [](CSavecList& list, int arcs) {
    list.AddSavec(LineSeg(FPOINT(0, 0), FPOINT(2, 2), VT_START));
    for (int i = 0; i < arcs; ++i) {
      ARC a;
      a.InitFromCircle(CIRCLE(FPOINT(2, 1.5f), 0.5), kHalfPi, 3 * kHalfPi, kPi);
      SAVEC s;
      s.SetArc(a);
      s.marks = SAVEC_MARK_JOIN;
      list.AddSavec(s);
    }
    list.AddSavec(LineSeg(FPOINT(2, 1), FPOINT(0, 3), VT_END));
  };
  TraceCapture trace;
  COutliner o;
  CSavecList one;
  build(one, 1);
  EXPECT_EQ(o.Splice(&one), 1);
  std::vector<SAVEC> s = Segments(one);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_NEAR(End(s[0]).DistanceTo(FPOINT(1.5f, 1.5f)), 0, 1e-5);
  EXPECT_NEAR(Start(s[1]).DistanceTo(FPOINT(1.5f, 1.5f)), 0, 1e-5);

  CSavecList two;
  build(two, 2);
  EXPECT_EQ(o.Splice(&two), 2);
  EXPECT_EQ(two.GetCount(), 4);
  EXPECT_NE(TraceCapture::Connection().find("NOT splicing - too many - 2"), std::string::npos);
}
