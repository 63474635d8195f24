// The line storage a weld's line list leaves to the next list on its
// thread: a new list starts empty whatever the last one held, and a list
// that grows into the kept storage keeps its lines and links.
#include <gtest/gtest.h>

#include "geometry/weld/LinesList.h"
#include "geometry/weld/WeldContext.h"

namespace {

CLineRec Line(int x) {
  CLineRec r;
  r.x1 = x;
  r.x2 = x + 1;
  r.y2 = x % 7;
  return r;
}

TEST(WeldLineStorage, ANewListStartsEmptyAndGrowsWithItsLinesIntact) {
  CWeldContext context;
  {
    CLinesList big(context);
    big.Reserve(5000);
    for (int i = 0; i < 5000; ++i) big.AddLine(Line(i));
  }
  for (bool reserve : {true, false}) {
    SCOPED_TRACE(reserve);
    CLinesList list(context);
    if (reserve) list.Reserve(100);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list.IsEmpty());
    // Past any first room, so that the list grows at least once.
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(list.AddLine(Line(i)), i);
    ASSERT_EQ(list.GetCount(), 3000);
    ASSERT_EQ(list.Sweep().GetCount(), 3000);
    for (int i = 0; i < 3000; ++i) {
      const CLineRec& l = list.Line(i);
      ASSERT_EQ(l.x1, i);
      ASSERT_EQ(l.y2, i % 7);
      ASSERT_EQ(l.prev, i - 1);
      ASSERT_EQ(l.next, i + 1 < 3000 ? i + 1 : -1);
    }
  }
}

}  // namespace
