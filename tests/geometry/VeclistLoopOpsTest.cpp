/*
 * Checks the VECLIST operations that treat loops and parts as units: reversing, deleting, tidying,
 * copying, splitting, and finding the housing attached to a loop. Loops are mostly identified by
 * their start points, so the tests place each one where its start is distinct. Reversing or
 * deleting by direction goes by flags on the loop starts, which CalcLoopDirection has to set
 * beforehand. The lists returned by the splitting calls are separate objects that the caller
 * releases with Destroy.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/veclist.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/LetterShapes.h"

namespace {

std::vector<FPOINT> Points(VECLIST& list) {
  std::vector<FPOINT> out;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) out.push_back(v->end);
  return out;
}

std::vector<FPOINT> LoopStarts(VECLIST& list) {
  std::vector<FPOINT> out;
  // Passing nullptr begins the search at the head of the list, so elements ahead of the first loop
  // are skipped.
  for (VEC* s = list.LoopStartAtOrAfter(nullptr); s; s = list.NextLoopStart(s))
    out.push_back(s->end);
  return out;
}

// Squares of the given sizes side by side, 10 apart.
void AddSquares(VECLIST& list, std::initializer_list<float> sizes) {
  float x = 0;
  for (float size : sizes) {
    AddSquare(list, x, 0, size);
    x += 10;
  }
}

}  // namespace

TEST(VeclistLoopOps, ReverseLoopOrderKeepsEachLoopsOwnOrder) {
  VECLIST list;
  list.AddVec(VEC(0, 0, 0));  // a colour element before the first loop
  AddLoop(list, FPOINT(0, 0), {Line(1, 0), Line(0, 0)});
  AddLoop(list, FPOINT(5, 0), {Line(6, 0), Line(5, 0)});
  AddLoop(list, FPOINT(9, 0), {Line(9, 1), Line(9, 0)});
  list.ReverseLoopOrder();
  // Nine points from ten elements: the colour element ahead of the first loop is not carried over.
  std::vector<FPOINT> expected = {{9, 0}, {9, 1}, {9, 0}, {5, 0}, {6, 0},
                                  {5, 0}, {0, 0}, {1, 0}, {0, 0}};
  EXPECT_EQ(Points(list), expected);
}

TEST(VeclistLoopOps, ReverseLoopsNotInDirectionTurnsCountersOfTheLetters) {
  VECLIST list;
  AddLetterB(list, FPOINT(0, 0), false);  // counters drawn like the outline
  for (VEC* s = list.GetFirst(); s; s = list.NextLoopStart(s)) list.CalcLoopDirection(s);
  EXPECT_EQ(list.ReverseLoopsNotInDirection(VT_CCW), 0);
  EXPECT_EQ(list.ReverseLoopsNotInDirection(VT_CW), 3);
  // Directions are worked out again from the points, so the test does not rely on flags left by
  // the reversal.
  for (VEC* s = list.GetFirst(); s; s = list.NextLoopStart(s)) {
    list.CalcLoopDirection(s);
    EXPECT_TRUE(s->flags & VT_CW);
  }
}

TEST(VeclistLoopOps, DeletingLoopsBySizeAndDirection) {
  {
    VECLIST list;
    AddSquares(list, {1, 2, 0.5f});
    // The limit behaves as an outline length: squares of 1, 2 and 0.5 measure 4, 8 and 2 around.
    EXPECT_EQ(list.DeleteTinyLoops(4), 1);  // the 0.5 square; 4 itself stays
    EXPECT_EQ(LoopStarts(list), (std::vector<FPOINT>{{0, 0}, {10, 0}}));
  }
  {
    VECLIST list;
    // 0.5 wide but 3 high: a loop goes only when both its width and its height are below the
    // limit.
    AddLoop(list, FPOINT(0, 0), {Line(0.5f, 0), Line(0.5f, 3), Line(0, 3), Line(0, 0)});
    AddSquare(list, 10, 0, 0.5f);
    AddSquare(list, 20, 0, 0.75f);
    VECLIST copy;
    copy.CopyFrom(&list);
    list.DeleteLoopsSmallerThan(1);  // narrow but tall stays
    EXPECT_EQ(LoopStarts(list), (std::vector<FPOINT>{{0, 0}}));
    EXPECT_EQ(copy.DeleteSmallLoops(0.75), 1);  // 0.75 is not below 0.75
    EXPECT_EQ(copy.CountLoops(), 2);
  }
  {
    VECLIST list;
    AddLetterO(list);
    AddLetterO(list, FPOINT(5, 0));
    // Kept from before the deletion, because afterwards GetFirst skips absent elements and returns
    // the counter's start.
    VEC* firstOutline = list.GetFirst();
    for (VEC* s = list.GetFirst(); s; s = list.NextLoopStart(s)) list.CalcLoopDirection(s);
    EXPECT_EQ(list.DeleteCCWLoops(), 2);
    ASSERT_EQ(list.CountLoops(), 2);
    EXPECT_TRUE(list.GetLoopStartAt(0)->flags & VT_CW);
    // Deleted loops are only marked absent, so undo can bring them back.
    EXPECT_TRUE(list.IsDeleted(firstOutline));
    list.Undelete(firstOutline);
    EXPECT_EQ(list.GetFirst(), firstOutline);
  }
}

TEST(VeclistLoopOps, TidyingStartsAndFinalLines) {
  VECLIST list;
  list.AddVec(VEC(VT_START | VT_ARC | VT_BEZIER, 0, 0));
  list.AddVec(Line(1, 0));
  list.AddVec(Line(0, 0));
  list.AddVec(Line(0, 0, VT_END));
  list.AddVec(VEC(VT_START | VT_ARC, 4, 4));
  list.AddVec(Line(5, 4, VT_END));
  list.AddVec(VEC(VT_HOUSING_WORD, 8, 8));
  EXPECT_EQ(list.CleanStartFlags(), 1);  // the housing
  // A start with both curve bits loses VT_BEZIER and keeps VT_ARC; the second start, with VT_ARC
  // alone, loses that.
  EXPECT_EQ(list.GetFirst()->flags, VT_START | VT_ARC);
  EXPECT_EQ(list.GetLoopStartAt(1)->flags, VT_START);
  EXPECT_EQ(list.CountLoops(), 2);

  // The first loop ends with two elements at (0, 0). One goes, and the one that remains at index 2
  // must carry VT_END.
  list.RemoveDupFinalLine();
  std::vector<FPOINT> expected = {{0, 0}, {1, 0}, {0, 0}, {4, 4}, {5, 4}};
  EXPECT_EQ(Points(list), expected);
  EXPECT_TRUE(list.GetAt(2) && static_cast<VEC*>(list.GetAt(2))->IsEnd());
}

TEST(VeclistLoopOps, CopyingAndDeletingRanges) {
  VECLIST list;
  AddSquares(list, {1, 1, 1});
  VEC* second = list.GetLoopStartAt(1);
  VECLIST loop;
  list.CopyLoopTo(&loop, second);
  EXPECT_EQ(loop.GetCount(), 5);
  EXPECT_EQ(loop.GetFirst()->end, FPOINT(10, 0));

  VEC* from = list.GetNext(second);
  VEC* to = list.GetLoopStartAt(2);
  // Both ends belong to the range: the second square's four lines and the third square's start
  // make five. The second start stays, and the call returns the element after the range.
  VEC* after = list.DeleteRange(to, from);  // given the other way round
  EXPECT_EQ(after, list.GetNext(list.GetLoopStartAt(1)));
  EXPECT_EQ(list.GetCount(), 15 - 5);
}

TEST(VeclistLoopOps, AttachedHousingsAreFoundFromTheirLoop) {
  VECLIST list;
  AddSquare(list);
  VEC housing(VT_HOUSING_WORD, 1, 1);
  housing.InitHousing(NH_GCUP, NHA_PREV, 3);
  // AddVec stores a copy and returns its address, so reusing housing for the next one leaves
  // prevHousing as it was.
  VEC* prevHousing = list.AddVec(housing);
  housing.InitHousing(NH_GCUP, NHA_NEXT, 3);
  VEC* nextHousing = list.AddVec(housing);
  AddSquare(list, 5, 0);
  ASSERT_TRUE(prevHousing->IsAttachedPrev());
  EXPECT_EQ(list.FindAttachedHousing(static_cast<VEC*>(list.GetAt(4))), prevHousing);
  // Housings count as loop starts here: the first square is 0, the housings 1 and 2, the second
  // square 3.
  EXPECT_EQ(list.FindAttachedHousing(list.GetLoopStartAt(3)), nextHousing);
  EXPECT_EQ(list.FindAttachedHousing(list.GetFirst()), nullptr);
  EXPECT_EQ(list.FindAttachedHousing(list.GetLast()), nullptr);
}

TEST(VeclistLoopOps, LoopStartsAndParts) {
  VECLIST list;
  AddLetterO(list);
  list.GetLast()->flags |= VT_NEWPOLY;
  AddLetterB(list, FPOINT(3, 0));
  list.GetLast()->flags |= VT_NEWPOLY;
  AddSquare(list, 9, 9);  // after the last part: belongs to none

  LIST* starts = list.GetLoopStartList();
  EXPECT_STREQ(starts->GetName(), "LPVEC");
  ASSERT_EQ(starts->GetCount(), 6);
  // The list holds pointers, so GetAt gives the address of a pointer and one more dereference
  // reaches the element.
  EXPECT_EQ(*static_cast<VEC**>(starts->GetAt(2)), list.GetLoopStartAt(2));
  LIST::Destroy(starts);

  EXPECT_EQ(list.CountParts(), 2);
  LIST* parts = list.SplitIntoParts();
  EXPECT_STREQ(parts->GetName(), "HLIST");
  ASSERT_EQ(parts->GetCount(), 2);
  VECLIST* o = *static_cast<VECLIST**>(parts->GetAt(0));
  VECLIST* b = *static_cast<VECLIST**>(parts->GetAt(1));
  EXPECT_EQ(o->CountLoops(), 2);
  EXPECT_EQ(b->CountLoops(), 3);
  EXPECT_STREQ(o->GetName(), "VEC");
  // The part lists are destroyed one by one, before the list that holds their pointers.
  VECLIST::Destroy(o);
  VECLIST::Destroy(b);
  LIST::Destroy(parts);
}

TEST(VeclistLoopOps, SplitIntoLoopsGivesOneListPerLoop) {
  using Pairs = std::vector<std::pair<VECLIST*, int>>;
  auto destroyAll = [](Pairs& pairs) {
    for (auto& p : pairs) VECLIST::Destroy(p.first);
    pairs.clear();
  };

  // Keeping all: an empty first list, then the loops as they stand.
  VECLIST list;
  AddLetterO(list);
  Pairs pairs;
  // The result is the final size of the vector: the list for what precedes the loops, plus one for
  // each of the two loops of the O.
  EXPECT_EQ(list.SplitIntoLoops(pairs, true), 3);
  EXPECT_EQ(pairs[0].first->GetCount(), 0);
  EXPECT_STREQ(pairs[0].first->GetName(), "VEC");
  EXPECT_EQ(LoopStarts(*pairs[1].first), std::vector<FPOINT>{FPOINT(2, 1.5)});
  EXPECT_EQ(LoopStarts(*pairs[2].first), std::vector<FPOINT>{FPOINT(1.5, 1.5)});
  // The number beside each list equals the element total of the source here, even for the empty
  // first list.
  for (auto& p : pairs) EXPECT_EQ(p.second, 6);
  EXPECT_EQ(pairs[1].first->GetCount() + pairs[2].first->GetCount(), 6);
  destroyAll(pairs);

  // What stands before the first loop stays in the first list, which is in
  // the vector once; pairs already there are kept.
  VECLIST marked;
  marked.AddVec(VEC(VT_NEWPART, 0, 0));
  AddSquare(marked, 0, 0, 1);
  marked.AddVec(VEC(0, 0, 0));  // a colour element goes with the loop before it
  AddSquare(marked, 5, 0, 1);
  VECLIST other;
  pairs.emplace_back(&other, 0);
  EXPECT_EQ(marked.SplitIntoLoops(pairs, true), 4);
  EXPECT_EQ(pairs[0].first, &other);
  EXPECT_EQ(pairs[1].first->GetCount(), 1);
  EXPECT_EQ(pairs[2].first->GetCount(), 6);
  EXPECT_EQ(pairs[3].first->GetCount(), 5);
  EXPECT_NE(pairs[1].first, pairs[2].first);
  // other lives on the stack, so its pair has to leave the vector before destroyAll hands every
  // list to Destroy.
  pairs.erase(pairs.begin());
  destroyAll(pairs);

  // Otherwise the list is put in nesting order (on its corners) and its
  // counter-clockwise loops are left out: the counters of a "B", and the
  // hole of a square ring, not the island in that hole.
  VECLIST ring;
  AddLetterB(ring, FPOINT(0, 0), false);
  AddSquare(ring, 5, 0, 10);
  AddSquare(ring, 7, 2, 6);
  AddSquare(ring, 9, 4, 2);
  // Of six loops the two counters and the ring's hole are left out; three loops and the leading
  // list make 4.
  EXPECT_EQ(ring.SplitIntoLoops(pairs, false), 4);
  EXPECT_EQ(pairs[0].first->GetCount(), 0);
  // Nesting order puts the island at (9, 4) ahead of the square around it. The B was drawn
  // counter-clockwise throughout, so its outline has been turned to carry VT_CW.
  const FPOINT kept[] = {FPOINT(0, 0), FPOINT(9, 4), FPOINT(5, 0)};
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(LoopStarts(*pairs[i].first), std::vector<FPOINT>{kept[i - 1]}) << i;
    for (VEC* v = pairs[i].first->GetFirst(); v; v = pairs[i].first->GetNext(v))
      EXPECT_TRUE(v->flags & VT_CW);
  }
  EXPECT_TRUE(ring.HasPolyEnds());  // the source was reordered in place
  destroyAll(pairs);
}
