/*
 * Builds small loops by hand and checks how VECLIST reverses them, reorders them by travel and
 * flattens them into polylines. Two helpers copy a result into a vector in list order, so that a
 * whole sequence can be compared at once. Reversal clears the direction bits, so CalcLoopDirection
 * has to run again before they are read. Polylines arrive as a LIST on the heap, which the test
 * releases with LIST::Destroy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/LoopTravelOrder.h"
#include "geometry/plnode.h"
#include "geometry/veclist.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

std::vector<FPOINT> Points(VECLIST& list) {
  std::vector<FPOINT> out;
  for (VEC* p = list.GetFirst(); p; p = list.GetNext(p)) out.push_back(p->end);
  return out;
}

// The LIST hands out untyped pointers, so the cast holds only for a list of PLNODE elements. Nodes
// are copied by value and do not depend on the list afterwards.
std::vector<PLNODE> Nodes(LIST* nodes) {
  std::vector<PLNODE> out;
  for (void* p = nodes->GetFirst(); p; p = nodes->GetNext(p))
    out.push_back(*static_cast<PLNODE*>(p));
  return out;
}

}  // namespace

TEST(VeclistLoops, ReversingASquareTurnsItClockwise) {
  VECLIST list;
  AddSquare(list);
  list.CalcLoopDirection(list.GetFirst());
  ASSERT_TRUE(list.GetFirst()->flags & VT_CCW);
  // The colour sits on the start element, so it has to stay there while the points after it change
  // order.
  list.GetFirst()->flags |= VT_NEWCOLOR;
  list.GetFirst()->SetColor(0x123456);
  list.ReverseLoop(list.GetFirst());
  std::vector<FPOINT> expected = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
  EXPECT_EQ(Points(list), expected);
  VEC* start = list.GetFirst();
  EXPECT_EQ(start->flags & (VT_CW | VT_CCW), 0u);  // callers recompute it
  EXPECT_TRUE(start->HasNewColor());
  EXPECT_EQ(start->GetColor(), 0x123456u);
  EXPECT_TRUE(list.GetLast()->IsEnd());
  list.CalcLoopDirection(start);
  EXPECT_TRUE(start->flags & VT_CW);
}

TEST(VeclistLoops, ReversingArcsAndBeziersTwiceRestoresThem) {
  VECLIST list;
  AddLoop(list, FPOINT(1, 0),
          {ArcTo(0, 1, 0, 0, kHalfPi, VT_NEONTUBE),
           BezTo(FPOINT(-1, 0.5f), FPOINT(-1, -0.5f), FPOINT(0, -1)), Line(1, 0)});
  VECLIST original;
  original.CopyFrom(&list);
  list.ReverseLoop(list.GetFirst());
  // Backwards the path runs from (1, 0) by line to (0, -1), by Bezier to (0, 1) and by arc to (1,
  // 0), which puts the arc last and the Bezier at index 2. The arc keeps its centre but its sweep
  // changes sign; the Bezier's second control point becomes its first.
  VEC* arc = list.GetLast();
  ASSERT_TRUE(arc->flags & VT_ARC);
  EXPECT_EQ(arc->GetCentre(), FPOINT(0, 0));
  EXPECT_DOUBLE_EQ(arc->GetSweep(), -kHalfPi);
  EXPECT_TRUE(arc->flags & VT_NEONTUBE);
  VEC* bez = static_cast<VEC*>(list.GetAt(2));
  EXPECT_EQ(bez->flags, VT_BEZIER);
  EXPECT_EQ(bez->GetCP1(), FPOINT(-1, -0.5f));

  list.ReverseLoop(list.GetFirst());
  ASSERT_EQ(list.GetCount(), original.GetCount());
  std::string difference;
  EXPECT_TRUE(list.Compare(&original, false, &difference, 1e-6, true)) << difference;
}

TEST(VeclistLoops, SingleNodeLoopsAreLeftAlone) {
  VECLIST list;
  list.AddVec(VEC(VT_START | VT_END, 2, 3));
  list.ReverseLoop(list.GetFirst());
  EXPECT_EQ(list.GetCount(), 1);
  // Compares the whole flag word, so the node must keep both marks and gain no other.
  EXPECT_EQ(list.GetFirst()->flags, VT_START | VT_END);
}

TEST(VeclistLoops, LoopsAreReorderedByTravel) {
  VECLIST list;
  AddSquare(list, 10, 10);
  list.AddVec(VEC(VT_NEWPART, 0, 0));  // not kept
  AddSquare(list, 1, 5);
  AddSquare(list, 2, 0);
  list.ReorderLoopsByTravel();
  EXPECT_EQ(list.GetCount(), 15);
  std::vector<FPOINT> starts;
  for (VEC* s = list.NextLoopStart(nullptr); s; s = list.NextLoopStart(s)) starts.push_back(s->end);
  // From (0, 0): (2, 0) is nearest; then from (0, 0) again (its y), then
  // from (0, 5).
  std::vector<FPOINT> expected = {{2, 0}, {1, 5}, {10, 10}};
  EXPECT_EQ(starts, expected);
}

TEST(VeclistLoops, TravelOrderTakesFarStartsBySmallestX) {
  LIST* starts = new LIST(static_cast<int>(sizeof(VEC*)), "LPVEC");
  VEC far1(VT_START, 3e7f, 0), far2(VT_START, 2e7f, 0), nearby(VT_START, 1, 1);
  for (VEC* v : {&far1, &far2, &nearby}) starts->AddTail(&v);
  LIST* ordered = SortLoopStartsByTravel(starts);
  std::vector<VEC*> got;
  for (void* p = ordered->GetFirst(); p; p = ordered->GetNext(p))
    got.push_back(*static_cast<VEC**>(p));
  // The input order comes out reversed: 2e7 precedes 3e7 although it was added later.
  EXPECT_EQ(got, (std::vector<VEC*>{&nearby, &far2, &far1}));
  EXPECT_STREQ(ordered->GetName(), "LPVEC");
  LIST::Destroy(ordered);
}

TEST(VeclistLoops, PolylineOfAFullCircle) {
  VECLIST list;
  AddLoop(list, FPOINT(1, 0), {ArcTo(1, 0, 0, 0, kTwoPi)});
  LIST* nodes = list.ToPolyline(10);
  EXPECT_STREQ(nodes->GetName(), "PLNODE");
  EXPECT_EQ(nodes->GetDataSize(), 28);
  std::vector<PLNODE> n = Nodes(nodes);
  // A step of 10 degrees cuts the circle into 360 / 10 = 36 chords; the start node makes 37.
  ASSERT_EQ(n.size(), 37u);
  EXPECT_EQ(n[0].flags, VT_START);
  for (std::size_t i = 1; i + 1 < n.size(); ++i) EXPECT_EQ(n[i].flags, VT_LINE) << i;
  EXPECT_EQ(n.back().flags, VT_LINE | VT_ARC | VT_END);
  EXPECT_EQ(n.back().pt, FPOINT(1, 0));
  EXPECT_EQ(n[1].work1, 0);
  LIST::Destroy(nodes);
}

TEST(VeclistLoops, PolylineOfABezierEndsOnItsEnd) {
  VECLIST list;
  AddLoop(list, FPOINT(0, 0), {BezTo(FPOINT(0, 1), FPOINT(1, 1), FPOINT(1, 0))});
  LIST* nodes = list.ToPolyline(0);
  std::vector<PLNODE> n = Nodes(nodes);
  ASSERT_GT(n.size(), 3u);
  EXPECT_EQ(n.back().pt, FPOINT(1, 0));
  // VT_ARC marks the node where a flattened curve ends, for a Bezier as well as for an arc; the
  // nodes between carry VT_LINE alone.
  EXPECT_EQ(n.back().flags, VT_LINE | VT_ARC | VT_END);
  EXPECT_EQ(n[1].flags, VT_LINE);
  LIST::Destroy(nodes);
}

TEST(VeclistLoops, ChordPolylineHasOneNodePerElement) {
  VECLIST list;
  AddLoop(list, FPOINT(1, 0), {ArcTo(-1, 0, 0, 0, kPi), ArcTo(1, 0, 0, 0, kPi)});
  LIST* nodes = list.ToChordPolyline();
  std::vector<PLNODE> n = Nodes(nodes);
  // One start plus one node for each half circle. No node carries VT_ARC here, unlike the result
  // of ToPolyline.
  ASSERT_EQ(n.size(), 3u);
  EXPECT_EQ(n[1].flags, VT_LINE);
  EXPECT_EQ(n[1].pt, FPOINT(-1, 0));
  EXPECT_EQ(n[2].flags, VT_LINE | VT_END);
  LIST::Destroy(nodes);
}
