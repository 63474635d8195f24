/*
 * Covers in-place edits of a VECLIST: deleting, inserting, splitting, extending and breaking
 * elements, moving a loop's start, and reducing a list to its neon tubes. Each test builds small
 * loops, keeps raw element pointers across the edit, then checks end points in list order, counts
 * and the place of VT_END. An element holds its own end point, and its start is the end of the
 * element before it. An edit to one element therefore also changes the start of the next, which
 * for an arc can put its centre wrong.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/GeomConstants.h"

#include "geometry/vecarray.h"
#include "geometry/veclist.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

// The start element is included, so a closed loop shows its start point twice, first and last.
std::vector<FPOINT> Points(VECLIST& list) {
  std::vector<FPOINT> out;
  for (VEC* p = list.GetFirst(); p; p = list.GetNext(p)) out.push_back(p->end);
  return out;
}

// Every arc of the list starts where the element before it ends.
bool ArcsCoherent(VECLIST& list) {
  for (VEC* p = list.GetFirst(); p; p = list.GetNext(p)) {
    if ((p->flags & VT_ARC) && !p->IsArcCoherent(list.GetPrev(p), 1e-4)) return false;
  }
  return true;
}

}  // namespace

TEST(VeclistEdit, DeletingAMiddleVertexKeepsTheSquareConnected) {
  VECLIST list;
  AddLoop(list, FPOINT(0, 0), {Line(0.5f, 0), Line(1, 0), Line(1, 1), Line(0, 1), Line(0, 0)});
  VEC* middle = list.GetNext(list.GetFirst());
  // The call returns the element that followed the deleted one. The point (0.5, 0) lies on the
  // straight edge to (1, 0), so the outline keeps its shape.
  VEC* after = list.DeleteVec(middle, VECLIST::kDeleteKeepClosed);
  EXPECT_EQ(after->end, FPOINT(1, 0));
  std::vector<FPOINT> expected = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  EXPECT_EQ(Points(list), expected);
  EXPECT_TRUE(list.IsLoopClosed(list.GetFirst()));
}

TEST(VeclistEdit, DeletingTheEndOfAClosedLoopKeepsItClosed) {
  VECLIST list;
  AddSquare(list);
  // The removed element carried both VT_END and the return to (0, 0). The element before it has to
  // take over both, or the loop would stop one corner short.
  list.DeleteVec(list.GetLast(), VECLIST::kDeleteKeepClosed);
  ASSERT_EQ(list.GetCount(), 4);
  VEC* end = list.GetLast();
  EXPECT_TRUE(end->IsEnd());
  EXPECT_EQ(end->end, FPOINT(0, 0));
  EXPECT_TRUE(list.IsLoopClosed(end));
}

TEST(VeclistEdit, LoopStartsAndHeadElementsAreNotDeleted) {
  VECLIST list;
  AddSquare(list);
  VEC* start = list.GetFirst();
  // A refused deletion shows in the result: the same element comes back instead of its successor,
  // and the count stays at five.
  EXPECT_EQ(list.DeleteVec(start, 0), start);
  EXPECT_EQ(list.GetCount(), 5);
}

TEST(VeclistEdit, DeletingBeforeAnArcRefitsTheArcToStayConnected) {
  VECLIST list;
  // A line to a corner, then a half circle about (2, 0) back to (3, 0).
  AddLoop(list, FPOINT(0, 0), {Line(1, 1), Line(1, 0), ArcTo(3, 0, 2, 0, -kPi), Line(0, 0)});
  VEC* corner = static_cast<VEC*>(list.GetAt(2));
  ASSERT_EQ(corner->end, FPOINT(1, 0));
  // Without the corner the arc begins at (1, 1), about 1.414 from the centre (2, 0), while its end
  // (3, 0) is 1 away. No circle about the old centre passes through both, so the centre has to
  // move.
  list.DeleteVec(corner, VECLIST::kDeleteKeepClosed);
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_TRUE(ArcsCoherent(list));
  EXPECT_EQ(list.GetLast()->end, FPOINT(0, 0));
}

TEST(VeclistEdit, DeletionForUndoMarksElementsAbsent) {
  VECLIST list;
  AddSquare(list);
  AddSquare(list, 5, 5);
  VEC* second = list.GetLoopStartAt(1);
  VEC* firstLine = list.GetNext(list.GetFirst());
  // With false the elements stay allocated and are only marked, which is why firstLine can still
  // be queried and restored below.
  VEC* after = list.DeleteLoop(list.GetFirst(), false);
  EXPECT_EQ(after, second);
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_TRUE(list.IsDeleted(firstLine));
  // Undelete brings back this one element, not its loop: 5 + 1 = 6.
  list.Undelete(firstLine);
  EXPECT_EQ(list.GetCount(), 6);

  VECLIST moved;
  list.MoveLoopTo(second, &moved, true);
  EXPECT_EQ(moved.GetCount(), 5);
  EXPECT_EQ(moved.GetFirst()->end, FPOINT(5, 5));
}

TEST(VeclistEdit, InsertingAfterTheEndMovesTheEndFlag) {
  VECLIST list;
  AddLoop(list, FPOINT(0, 0), {Line(1, 0), Line(1, 1)});
  VEC* oldEnd = list.GetLast();
  VEC* fresh = list.InsertVecAfter(oldEnd, Line(0, 1));
  EXPECT_FALSE(oldEnd->IsEnd());
  EXPECT_TRUE(fresh->IsEnd());
  EXPECT_EQ(list.GetLast(), fresh);

  // An element inserted mid-loop re-attaches an arc that follows it.
  VECLIST arcs;
  AddLoop(arcs, FPOINT(0, 0), {Line(1, 0), ArcTo(3, 0, 2, 0, -kPi)});
  // The arc had radius 1 about (2, 0). Its new start (1, 0.5) is about 1.118 from that centre, so
  // the arc stays coherent only if it is refitted.
  arcs.InsertVecAfter(arcs.GetNext(arcs.GetFirst()), Line(1, 0.5f));
  EXPECT_TRUE(ArcsCoherent(arcs));
  EXPECT_TRUE(arcs.GetLast()->IsEnd());
}

TEST(VeclistEdit, EndFlagsFollowWhatComesNext) {
  VECLIST list;
  list.AddVec(Start(0, 0));
  VEC* a = list.AddVec(Line(1, 0, VT_END));
  VEC* b = list.AddVec(Line(1, 1));
  // Both neighbours are corrected in one call: b is last and gains VT_END, and a, now followed by
  // a line, loses it.
  list.FixEndFlags(b);
  EXPECT_TRUE(b->IsEnd());
  EXPECT_FALSE(a->IsEnd());
  b->flags &= ~VT_END;
  list.AddVec(VEC(VT_NEWPART, 0, 0));
  list.UpdateEndFlag(b);  // a part marker ends the loop
  EXPECT_TRUE(b->IsEnd());
  // The opposite case: a flag set by hand on an element with a line after it must be cleared.
  a->flags |= VT_END;
  list.UpdateEndFlag(a);
  EXPECT_FALSE(a->IsEnd());
}

TEST(VeclistEdit, MakeLoopStartBeginsTheClosedLoopAtTheElement) {
  VECLIST list;
  AddLoop(list, FPOINT(0, 0), {Line(2, 0), Line(3, 1), Line(1, 3), Line(-1, 1), Line(0, 0)});
  list.GetFirst()->flags |= VT_CCW | VT_NEWLETTER;
  VEC* third = static_cast<VEC*>(list.GetAt(3));
  ASSERT_EQ(third->end, FPOINT(1, 3));
  third->flags |= VT_CCW;
  // Per-loop marks live on the start element, so VT_NEWLETTER has to move to the new start.
  VEC* start = list.MakeLoopStart(third);
  EXPECT_EQ(start, list.GetFirst());
  EXPECT_TRUE(start->flags & VT_NEWLETTER);
  EXPECT_TRUE(start->flags & VT_CCW);
  // The old start and the old closing element, both at (0, 0), become one point, and (1, 3) now
  // appears twice instead. The count stays at six.
  std::vector<FPOINT> expected = {{1, 3}, {-1, 1}, {0, 0}, {2, 0}, {3, 1}, {1, 3}};
  EXPECT_EQ(Points(list), expected);
  int ends = 0;
  for (VEC* p = list.GetFirst(); p; p = list.GetNext(p)) ends += p->IsEnd();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(list.GetLast()->IsEnd());
}

TEST(VeclistEdit, SplittingLinesAndArcs) {
  VECLIST list;
  AddLoop(list, FPOINT(0, 0), {Line(4, 0), ArcTo(4, 4, 4, 2, kPi)});
  VEC* line = list.GetNext(list.GetFirst());
  // The point need not lie on the element: (1, 3) is dropped onto the line at (1, 0). The original
  // element keeps the first piece and the returned one runs on to the old end.
  VEC* second = list.SplitVecAtPoint(line, list.GetFirst(), FPOINT(1, 3));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(line->end, FPOINT(1, 0));
  EXPECT_EQ(second->end, FPOINT(4, 0));

  VEC* arc = list.GetLast();
  // The preceding element supplies the arc's start, (4, 0). Half of the half circle about (4, 2)
  // ends at (6, 2), and VT_END passes to the second piece.
  VEC* half = list.SplitVecAtPoint(arc, second, FPOINT(6, 2));
  ASSERT_NE(half, nullptr);
  EXPECT_NEAR(arc->end.x, 6, 1e-4);
  EXPECT_NEAR(arc->end.y, 2, 1e-4);
  EXPECT_FALSE(arc->IsEnd());
  EXPECT_TRUE(half->IsEnd());
  EXPECT_EQ(half->end, FPOINT(4, 4));
  EXPECT_TRUE(ArcsCoherent(list));
  EXPECT_EQ(list.SplitVecAtPoint(list.GetFirst(), nullptr, FPOINT()), nullptr);
}

TEST(VeclistEdit, Extending) {
  VECLIST list;
  AddLoop(list, FPOINT(0, 0), {Line(2, 0.5f), Line(2, 2)});
  VEC* first = list.GetNext(list.GetFirst());
  // A negative amount shortens: the length goes from about 2.062 to 1.562.
  list.ExtendVec(first, -0.5);
  EXPECT_NEAR(first->Length(FPOINT(0, 0)), std::hypot(2.0, 0.5) - 0.5, 1e-5);
  FPOINT before = first->end;
  list.ExtendVec(first, -100);  // would not be positive
  EXPECT_EQ(first->end, before);
}

TEST(VeclistEdit, ANeonExportKeepsOnlyTheTubesUnmarked) {
  VECLIST list;
  AddSquare(list);  // an outline, no tube
  VEC colour;
  colour.SetColor(0x0000FF);
  list.AddVec(colour);  // a colour element outside every loop
  AddLoop(list, FPOINT(3, 0), {Line(4, 0), Line(4, 1)});
  AddSquare(list, 6, 0);
  // The open loop at (3, 0) is a tube (its second element carries the
  // mark); the third square carries a special bend but no tube.
  list.GetNext(list.GetLoopStartAt(1))->flags |= VT_NEONTUBE | VT_BLACKOUT;
  list.GetLoopStartAt(2)->flags |= VT_SPECIALBEND;
  list.KeepNeonTubesOnly();
  ASSERT_EQ(list.CountLoops(), 1);
  EXPECT_EQ(list.GetLoopStartAt(0)->end, FPOINT(3, 0));
  EXPECT_EQ(list.GetCount(), 4);  // the colour element and the tube's three
  // The tube mark itself is cleared too, so a second call would find no tube and leave the list as
  // it is.
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
    EXPECT_EQ(v->flags & (VT_NEONTUBE | VT_BLACKOUT | VT_SPECIALBEND | VT_NEONHOUSING), 0u);

  // Without a tube nothing changes, marks included.
  VECLIST plain;
  AddSquare(plain);
  plain.GetFirst()->flags |= VT_SPECIALBEND;
  plain.KeepNeonTubesOnly();
  EXPECT_EQ(plain.GetCount(), 5);
  EXPECT_NE(plain.GetFirst()->flags & VT_SPECIALBEND, 0u);
}

TEST(VeclistEdit, ElementTests) {
  VECLIST list;
  AddSquare(list);                                        // elements 0..4, closed
  AddLoop(list, FPOINT(3, 0), {Line(4, 0), Line(4, 1)});  // 5..7, open
  VECARRAY array(list);

  EXPECT_EQ(list.PrevOf(nullptr), nullptr);
  EXPECT_EQ(list.PrevOf(list.GetNext(list.GetFirst())), list.GetFirst());
  VEC colour;
  EXPECT_TRUE(colour.IsColor());
  EXPECT_FALSE(list.GetFirst()->IsColor());
  // HasFlags wants every given bit: element 6 is a line but not an end, so it fails.
  EXPECT_TRUE(array[7].HasFlags(VT_LINE | VT_END));
  EXPECT_FALSE(array[6].HasFlags(VT_LINE | VT_END));
  VEC copy = array[6];
  EXPECT_FALSE(copy.Differs(array[6]));
  // Near 4 adjacent floats are about 4.8e-7 apart, so adding 1e-6 really changes the value.
  // Differs therefore applies no tolerance of that size.
  copy.end.x += 1e-6f;
  EXPECT_TRUE(copy.Differs(array[6]));
}

TEST(VeclistEdit, BreakingAtCornersEndsThePathAtEachSharpJointAndPullsItBack) {
  constexpr double kLimit = 35 * kPi / 180;
  // (a) a right angle and a gentle bend: one break, the first piece ends
  // 0.5 short of the corner and the rest starts on it.
  VECLIST path;
  AddLoop(path, FPOINT(0, 0), {Line(4, 0), Line(4, 3), Line(4.2f, 6)});
  // The path turns 90 degrees at (4, 0) but only about 4 degrees at (4, 3), well under the limit
  // of 35.
  EXPECT_EQ(path.BreakAtCorners(kLimit, 0.5f), 1);
  ASSERT_EQ(path.CountLoops(), 2);
  VEC* firstEnd = path.GetNext(path.GetFirst());
  EXPECT_TRUE(firstEnd->IsEnd());
  EXPECT_NEAR(firstEnd->end.x, 3.5, 1e-5);
  EXPECT_NEAR(firstEnd->end.y, 0, 1e-5);
  VEC* second = path.GetLoopStartAt(1);
  EXPECT_EQ(second->end, FPOINT(4, 0));
  std::vector<FPOINT> rest;
  for (VEC* v = path.GetNext(second); v; v = path.GetNext(v)) rest.push_back(v->end);
  EXPECT_EQ(rest, (std::vector<FPOINT>{{4, 3}, {4.2f, 6}}));
  EXPECT_TRUE(path.GetLast()->IsEnd());

  // (b) a turn of 30 degrees stays one path.
  VECLIST gentle;
  AddLoop(gentle, FPOINT(0, 0),
          {Line(2, 0), Line(2 + 2 * std::cos(kPi / 6), 2 * std::sin(kPi / 6))});
  EXPECT_EQ(gentle.BreakAtCorners(kLimit, 0.5f), 0);
  EXPECT_EQ(gentle.CountLoops(), 1);

  // (c) a closed square: its three inner corners break, the corner at its
  // start stays where the loop closes.
  VECLIST square;
  AddSquare(square, 0, 0, 2);
  EXPECT_EQ(square.BreakAtCorners(kLimit, 0.25f), 3);
  EXPECT_EQ(square.CountLoops(), 4);
  // The last piece has no break after it, so it is not pulled back and still reaches (0, 0).
  EXPECT_EQ(square.GetLast()->end, FPOINT(0, 0));

  // (d) a segment no longer than the gap ends at the corner unshortened.
  VECLIST shortFirst;
  AddLoop(shortFirst, FPOINT(0, 0), {Line(0.3f, 0), Line(0.3f, 2)});
  EXPECT_EQ(shortFirst.BreakAtCorners(kLimit, 0.5f), 1);
  EXPECT_EQ(shortFirst.GetNext(shortFirst.GetFirst())->end, FPOINT(0.3f, 0));
}
