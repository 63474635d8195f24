// The common points of a traced outline: the ends that several elements
// share, marked in list order.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "bitmaps/vectorize/CommonPoints.h"
#include "geometry/veclist.h"
#include "tests/geometry/GeometryTestSupport.h"

TEST(CommonPoints, AreMarkedFirstSecondAndThirdInListOrder) {
  // Two unit squares side by side share the corners (1, 0) and (1, 1);
  // a third loop ends on (1, 1) as well.
  VECLIST list;
  AddLoop(list, FPOINT(0, 0), {Line(1, 0), Line(1, 1), Line(0, 1), Line(0, 0)});
  AddLoop(list, FPOINT(1, 0), {Line(2, 0), Line(2, 1), Line(1, 1), Line(1, 0)});
  AddLoop(list, FPOINT(1, 1), {Line(1, 2), Line(1, 1)});
  ASSERT_TRUE(MarkCommonPoints(list));
  constexpr DWORD kMarks = VT_1STCOPY | VT_2NDCOPY | VT_3RDCOPY;
  std::vector<std::pair<FPOINT, DWORD>> marks;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
    marks.emplace_back(v->end, v->flags & kMarks);
  const std::vector<std::pair<FPOINT, DWORD>> expected = {
      // First square: its start and end share (0, 0).
      {{0, 0}, VT_1STCOPY},
      {{1, 0}, VT_1STCOPY},
      {{1, 1}, VT_1STCOPY},
      {{0, 1}, 0},
      {{0, 0}, VT_2NDCOPY},
      // Second square: (1, 0) twice more, (1, 1) second; (2, 0) alone.
      {{1, 0}, VT_2NDCOPY},
      {{2, 0}, 0},
      {{2, 1}, 0},
      {{1, 1}, VT_2NDCOPY},
      {{1, 0}, VT_3RDCOPY},
      // Third loop: (1, 1) a third time; the fourth has no partner left.
      {{1, 1}, VT_3RDCOPY},
      {{1, 2}, 0},
      {{1, 1}, 0}};
  EXPECT_EQ(marks, expected);
  // Marked elements are left as they are.
  EXPECT_FALSE(MarkCommonPoints(list));
  VECLIST lone;
  AddLoop(lone, FPOINT(0, 0), {Line(1, 0), Line(1, 1)});
  EXPECT_FALSE(MarkCommonPoints(lone));
}
