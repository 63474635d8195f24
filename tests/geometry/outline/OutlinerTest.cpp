// The outliner's settings, loops cut into segments, segments offset, and
// segments appended back as vector elements.
#include <gtest/gtest.h>

#include <vector>

#include "core/GeomConstants.h"
#include "core/LibSettings.h"
#include "geometry/outline/Outliner.h"
#include "geometry/savec/SavecList.h"
#include "services/settings/SettingsStore2.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/SavecBuilders.h"

namespace {

// Copies the elements out in list order, so that the tests can check them by index.
std::vector<VEC> Elements(VECLIST& list) {
  std::vector<VEC> out;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) out.push_back(*v);
  return out;
}

// Returns true on the second call only, as the count moves on to 3 and is not reset. One object
// therefore serves for one run, and the run has to stop as soon as it hears true.
class StopAfterTwo : public COutliner {
 public:
  bool StopAfterSegment(SAVEC*) override { return ++seen_ == 2; }

 private:
  int seen_ = 0;
};

}  // namespace

TEST(Outliner, StartsEmptyAndNeverStops) {
  COutliner o;
  EXPECT_EQ(o.offset, 0);
  EXPECT_EQ(o.bridgeAlways, 0);
  EXPECT_EQ(o.roundAngle, 0);
  EXPECT_EQ(o.flags, 0u);
  EXPECT_FALSE(o.StopAfterSegment(nullptr));
  // Two calls give the same address: the default outliner is one shared object, not a new one each
  // time.
  EXPECT_EQ(&GetDefaultOutliner(), &GetDefaultOutliner());

  // Setting the threshold changes both the value that the getter returns and the entry in the
  // settings store.
  SetRoundPointyThreshold(120);
  EXPECT_FLOAT_EQ(GetRoundPointyThreshold(), 120);
  float stored = 0;
  CurrentSettingsStore->GetFloat(&stored, "Globals.RoundPointyThreshold", "0");
  EXPECT_FLOAT_EQ(stored, 120);
  // The threshold outlives this test, so it goes back to 110 for whichever tests run next in the
  // process.
  SetRoundPointyThreshold(110);
}

TEST(Outliner, LoopToSavecsKeepsLinesAndArcsAndEndsAtTheLoopEnd) {
  // A square whose closing line has length 0: the list ends at that line
  // and its last real segment carries VT_END.
  VECLIST list;
  AddLoop(list, {0, 0}, {Line(1, 0), ArcTo(1, 2, 1, 1, kPi), Line(0, 2), Line(0, 0), Line(0, 0)});
  // A second loop follows, so a walk that ran past the first loop's end would give more than the
  // four segments expected.
  AddSquare(list, 5, 5);
  COutliner o;
  CSavecList* s = o.LoopToSavecs(&list, list.GetFirst());
  ASSERT_EQ(s->GetCount(), 4);
  SAVEC* first = s->GetFirst();
  EXPECT_TRUE(first->type & VT_START);
  EXPECT_TRUE(s->GetNext(first)->IsArc());
  EXPECT_FALSE(s->GetNext(first)->type & VT_START);
  EXPECT_TRUE(s->GetLast()->type & VT_END);
  EXPECT_EQ(s->GetLast()->line.end, FPOINT(0, 0));
  delete s;

  // A Bezier gives no segment; the line after it starts from the element
  // before it, and a Bezier that ends the loop still ends the list.
  VECLIST curved;
  AddLoop(curved, {0, 0}, {Line(1, 0), BezTo({1, 1}, {0, 1}, {0, 2}), Line(0, 0)});
  AddLoop(curved, {0, 0}, {Line(1, 0), BezTo({1, 1}, {0, 1}, {0, 0})});
  AddSquare(curved, 5, 5);
  s = o.LoopToSavecs(&curved, curved.GetFirst());
  ASSERT_EQ(s->GetCount(), 2);
  // The last segment runs from (1, 0), where the first line ended, and not from (0, 2), where the
  // Bezier ended.
  EXPECT_EQ(s->GetLast()->line.start, FPOINT(1, 0));
  delete s;
  VEC* second = curved.NextLoopStart(curved.GetFirst());
  s = o.LoopToSavecs(&curved, second);
  ASSERT_EQ(s->GetCount(), 1);
  EXPECT_TRUE(s->GetFirst()->type & VT_END);
  delete s;
}

TEST(Outliner, OffsetSavecMovesLinesAndChangesArcRadii) {
  COutliner o;
  SAVEC out;
  // A positive distance moves a line to the left of its direction: heading right it goes up to y =
  // 0.1, heading back left it goes down to y = -0.1.
  o.OffsetSavec(out, LineSeg({0, 0}, {1, 0}), 0.1);
  EXPECT_EQ(out.line.start, FPOINT(0, 0.1f));
  EXPECT_EQ(out.line.end, FPOINT(1, 0.1f));
  o.OffsetSavec(out, LineSeg({1, 0}, {0, 0}), 0.1);
  EXPECT_EQ(out.line.start, FPOINT(1, -0.1f));
  EXPECT_EQ(out.line.end, FPOINT(0, -0.1f));

  // The source arc is counter-clockwise with radius 1, so its left side faces the centre and the
  // new radius is 1 - offset: 0.25 gives 0.75 and -0.25 gives 1.25. At 1.5 the offset passes the
  // centre, the radius becomes -0.5 and the sweep changes sign.
  struct Case {
    float offset;
    double radius;
    bool flipped;
  } cases[] = {{0.25f, 0.75, false}, {-0.25f, 1.25, false}, {1.5f, -0.5, true}};
  for (const Case& c : cases) {
    auto* list = new CSavecList;
    list->AddSavec(ArcSeg({0, 0}, 1, 0, kHalfPi, VT_START));
    o.offset = c.offset;
    CSavecList* result = o.OffsetSavecs(list);
    ASSERT_EQ(result->GetCount(), 1);
    const SAVEC* s = result->GetFirst();
    EXPECT_NEAR(s->arc.radius, c.radius, 1e-6) << c.offset;
    EXPECT_EQ(s->arc.sweep < 0, c.flipped) << c.offset;
    // sparePoint holds the end of the arc as it was before the offset, here about (0, 1).
    EXPECT_EQ(s->sparePoint, ArcSeg({0, 0}, 1, 0, kHalfPi).arc.GetEndPoint());
    delete result;
  }
}

TEST(Outliner, OffsetSavecsDropsEmptySegmentsAndAbsorbsSlivers) {
  // The capture has to exist before the offset runs, since the message about the empty segment is
  // looked up in it afterwards.
  TraceCapture capture;
  COutliner o;
  o.offset = 0.1f;
  auto* list = new CSavecList;
  list->AddSavec(LineSeg({0, 0}, {1, 0}, VT_START));
  list->AddSavec(LineSeg({1, 0}, {1, 0}));  // empty
  // A tiny arc stays a sliver after its offset and is absorbed.
  list->AddSavec(ArcSeg({1, 0.00002f}, 0.00001, kThreeHalfPi, 0.00001));
  list->AddSavec(LineSeg({1, 0}, {1, 1}, VT_END));
  CSavecList* result = o.OffsetSavecs(list);
  EXPECT_NE(TraceCapture::Connection().find("zero length SAVEC!"), std::string::npos);
  // Four segments go in and two lines remain. The arc's radius becomes about -0.1, but with a
  // sweep of 0.00001 it is still only about 0.000001 long.
  ASSERT_EQ(result->GetCount(), 2);
  EXPECT_TRUE(result->GetLast()->type & VT_END);
  delete result;

  // A sliver is absorbed into the segment before it.
  list = new CSavecList;
  list->AddSavec(LineSeg({0, 0}, {1, 0}, VT_START));
  list->AddSavec(LineSeg({1, 0}, {1.00001f, 0}));
  result = o.OffsetSavecs(list);
  ASSERT_EQ(result->GetCount(), 1);
  // The line's end moves from x = 1 to the sliver's end at 1.00001, so no gap is left; y is the
  // offset 0.1 set above.
  EXPECT_EQ(result->GetFirst()->line.end, FPOINT(1.00001f, 0.1f));
  delete result;

  // Stopping after the second segment.
  StopAfterTwo stopper;
  list = new CSavecList;
  for (int i = 0; i < 4; ++i) list->AddSavec(LineSeg({float(i), 0}, {float(i + 1), 0}));
  result = stopper.OffsetSavecs(list);
  // The segment for which the hook returns true is still part of the result; the two after it are
  // not.
  EXPECT_EQ(result->GetCount(), 2);
  delete result;
}

TEST(Outliner, AppendSavecLoopBuildsOneClosedLoop) {
  CSavecList s;
  s.AddSavec(LineSeg({0, 0}, {2, 0}, VT_START | VT_NEWLETTER | VT_CW));
  SAVEC big = ArcSeg({2, 1}, 1, kThreeHalfPi, 5.0);
  s.AddSavec(big);
  FPOINT bigEnd;
  big.EndPoint(bigEnd);
  s.AddSavec(LineSeg(bigEnd, {0.01f, 0.01f}));  // ends near, not on, the start
  VECLIST list;
  VEC* start = list.AppendSavecLoop(&s, true, false);
  ASSERT_EQ(start, list.GetFirst());
  std::vector<VEC> e = Elements(list);
  // Three segments give four elements, because the loop begins with a start element of its own.
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].flags, VT_START | VT_NEWLETTER | VT_CW);
  EXPECT_EQ(e[0].end, FPOINT(0, 0));
  // The direction flag passes from the first segment to the lines of the loop, while VT_NEWLETTER
  // stays on the start element.
  EXPECT_EQ(e[1].flags, VT_LINE | VT_CW);
  EXPECT_TRUE(e[2].flags & VT_ARC);
  // 5.0 radians is more than half a turn and reads back as 5.0 - 2 pi, about -1.28, which leads to
  // the same end point.
  EXPECT_NEAR(e[2].GetSweep(), 5.0 - kTwoPi, 1e-9);
  EXPECT_EQ(e[3].end, FPOINT(0, 0));  // closed onto the start
  EXPECT_TRUE(e[3].flags & VT_END);

  // Breaking at every start makes two loops.
  CSavecList two;
  // No segment here carries VT_END, so the second VT_START alone separates the loops. Each gives a
  // start and two lines, six elements together.
  two.AddSavec(LineSeg({0, 0}, {1, 0}, VT_START));
  two.AddSavec(LineSeg({1, 0}, {0, 0}));
  two.AddSavec(LineSeg({5, 0}, {6, 0}, VT_START));
  two.AddSavec(LineSeg({6, 0}, {5, 0}));
  VECLIST split;
  split.AppendSavecLoop(&two, true, true);
  EXPECT_EQ(split.CountLoops(), 2);
  EXPECT_EQ(split.GetCount(), 6);
}

TEST(Outliner, AppendSavecsStartsLoopsByModeAndKeepsMarkers) {
  VEC marker(VT_NEWPART, 0, 0);
  // A marker has no geometry: its type names the kind and elementCopy carries the whole element
  // through to the list.
  SAVEC m;
  m.type = VT_NEWPART;
  m.elementCopy = marker;
  CSavecList s;
  s.AddSavec(m);
  s.AddSavec(LineSeg({0, 0}, {1, 0}, VT_START | VT_CCW | VT_EMF_BEZIER));
  s.AddSavec(LineSeg({1, 0}, {1, 1}));
  s.AddSavec(LineSeg({1, 1}, {0, 0.01f}, VT_END));
  s.AddSavec(LineSeg({5, 0}, {6, 0}, VT_START | VT_SHARP_TURN));
  s.AddSavec(LineSeg({6, 0}, {5.01f, 0}, VT_END));

  VECLIST list;
  // The count is one marker, a start with three lines, and a start with two lines: 1 + 4 + 3 = 8.
  EXPECT_EQ(list.AppendSavecs(&s, 20, 0, false), 8);
  std::vector<VEC> e = Elements(list);
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[0].flags, VT_NEWPART);
  EXPECT_EQ(e[1].flags, VT_START | VT_CCW | VT_EMF_BEZIER);  // starts keep the high bits
  EXPECT_FALSE(e[2].flags & VT_EMF_BEZIER);
  EXPECT_EQ(e[4].end, FPOINT(0, 0));  // mode 20 closes every loop
  EXPECT_TRUE(e[4].flags & VT_END);
  EXPECT_EQ(e[5].flags, VT_START | VT_SHARP_TURN);
  EXPECT_EQ(e[7].end, FPOINT(5, 0));
  EXPECT_TRUE(e[7].flags & VT_END);

  // Mode 10 keeps one loop, and the skip mask passes records over.
  VECLIST one;
  // The mask drops the segment from (5, 0) to (6, 0), leaving the marker, one start and four
  // lines. The last line joins the same loop although the segment before it carries VT_END.
  EXPECT_EQ(one.AppendSavecs(&s, 10, VT_SHARP_TURN, false), 6);
  EXPECT_EQ(one.CountLoops(), 1);
  // The end stays at x = 5.01: this mode does not pull it onto a start as mode 20 did.
  EXPECT_EQ(one.GetLast()->end, FPOINT(5.01f, 0));

  CSavecList empty;
  // The return value counts what this call appended, not the six elements already in the list.
  EXPECT_EQ(one.AppendSavecs(&empty, 20, 0, false), 0);
}
