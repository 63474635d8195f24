// Moving a loop's start to one of its nodes, and removing loops of one node.
#include <gtest/gtest.h>

#include <vector>

#include "GeometryTestSupport.h"
#include "geometry/veclist.h"

namespace {

std::vector<VEC*> Elements(VECLIST& list) {
  std::vector<VEC*> out;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) out.push_back(v);
  return out;
}

TEST(MoveLoopStart, ClosedSquareStartsAtTheChosenNode) {
  VECLIST list;
  AddSquare(list, 0, 0, 2);  // start (0,0), lines to (2,0) (2,2) (0,2) (0,0)
  AddSquare(list, 5, 0, 1);
  std::vector<VEC*> before = Elements(list);
  VEC* third = before[3];  // the line ending at (0, 2)
  before[4]->flags |= VT_NEWPOLY | VT_SHARP_TURN;

  VEC* start = list.MoveLoopStart(third);
  EXPECT_EQ(start, before[0]);
  std::vector<VEC*> after = Elements(list);
  // The fourth line and then the first three follow the start; handles stay.
  std::vector<VEC*> expected = {before[0], before[4], before[1], before[2], before[3]};
  for (std::size_t i = 5; i < before.size(); ++i) expected.push_back(before[i]);
  EXPECT_EQ(after, expected);
  EXPECT_EQ(start->end, FPOINT(0, 2));
  EXPECT_EQ(before[3]->flags & VT_END, VT_END);
  EXPECT_EQ(before[4]->flags & (VT_END | VT_NEWPOLY | VT_SHARP_TURN), 0u);
  EXPECT_TRUE(list.IsLoopClosed(start));
  EXPECT_EQ(list.CountLoops(), 2);
}

TEST(MoveLoopStart, StartOrEndChangesNothing) {
  for (int which : {0, 4}) {
    SCOPED_TRACE(which);
    VECLIST list;
    AddSquare(list, 0, 0, 2);
    std::vector<VEC*> before = Elements(list);
    std::vector<VEC> values;
    for (VEC* v : before) values.push_back(*v);
    EXPECT_EQ(list.MoveLoopStart(before[static_cast<std::size_t>(which)]), before[0]);
    EXPECT_EQ(Elements(list), before);
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(before[i]->flags, values[i].flags);
      EXPECT_EQ(before[i]->end, values[i].end);
    }
  }
}

TEST(RemoveSingleNodeLoops, RemovesOnlyLoopsOfOneNode) {
  VECLIST list;
  list.AddVec(VEC(VT_START | VT_END, 9, 9));
  AddSquare(list, 0, 0, 1);
  list.AddVec(VEC(VT_START | VT_END, 3, 3));
  EXPECT_EQ(list.RemoveSingleNodeLoops(), 2);
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_EQ(list.CountLoops(), 1);
  EXPECT_EQ(list.GetFirst()->end, FPOINT(0, 0));
}

}  // namespace
