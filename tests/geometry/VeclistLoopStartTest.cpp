// Removing loops of one node.
#include <gtest/gtest.h>

#include <vector>

#include "GeometryTestSupport.h"
#include "geometry/veclist.h"

namespace {

TEST(RemoveSingleNodeLoops, RemovesOnlyLoopsOfOneNode) {
  VECLIST list;
  list.AddVec(VEC(VT_START | VT_END, 9, 9));
  AddSquare(list, 0, 0, 1);
  list.AddVec(VEC(VT_START | VT_END, 3, 3));
  // Seven elements go in, a lone node on either side of a five-element square. Both lone nodes go,
  // so the square's start becomes first.
  EXPECT_EQ(list.RemoveSingleNodeLoops(), 2);
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_EQ(list.CountLoops(), 1);
  EXPECT_EQ(list.GetFirst()->end, FPOINT(0, 0));
}

}  // namespace
