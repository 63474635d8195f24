// Loop records: count, bounds, cut and paste.
#include "geometry/vecloop.h"

#include <gtest/gtest.h>

#include <vector>

#include "GeometryTestSupport.h"
#include "core/GeomConstants.h"
#include "geometry/veclist.h"

namespace {

std::vector<FPOINT> Points(VECLIST& list) {
  std::vector<FPOINT> out;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) out.push_back(v->end);
  return out;
}

TEST(VecLoop, RecordCountsTheLoopWithoutItsEndAndBoundsAllOfIt) {
  VECLIST list;
  AddSquare(list, 0, 0, 2);
  // A circle of two half turns: its second arc alone reaches below y = 5.
  VEC* circle = list.AddVec(Start(11, 6));
  list.AddVec(ArcTo(9, 6, 10, 6, kPi));
  list.AddVec(ArcTo(11, 6, 10, 6, kPi, VT_END));

  VECLOOP square(&list, list.GetFirst(), 0);
  EXPECT_EQ(square.count, 4);  // the start and three lines
  EXPECT_TRUE(square.last->IsEnd());
  EXPECT_EQ(square.last->end.y, 0);
  EXPECT_EQ(square.reserved, -1);
  EXPECT_EQ(square.flags, 0u);
  EXPECT_EQ(square.bounds.left, 0);
  EXPECT_EQ(square.bounds.top, 2);

  // The first arc runs over the top, y = 7, and the end arc under the bottom, y = 5. The count
  // leaves the end arc out, giving 2, but the bounds must take it in.
  VECLOOP round(&list, circle, 0);
  EXPECT_EQ(round.count, 2);
  EXPECT_NEAR(round.bounds.top, 7, 1e-5);
  EXPECT_NEAR(round.bounds.bottom, 5, 1e-5);
  EXPECT_NEAR(round.bounds.left, 9, 1e-5);
}

TEST(VecLoop, PartMarkerBeforeTheLoopBelongsToItWithMode4) {
  VECLIST list;
  VEC marker(VT_NEWPART, 0, 0);
  list.AddVec(marker);
  AddSquare(list, 0, 0, 1);
  // The marker is the first element, so the loop's own start is the second. With the mode flag the
  // loop begins one element earlier and still ends at the same one.
  VEC* start = list.GetNext(list.GetFirst());
  VECLOOP plain(&list, start, 0);
  VECLOOP withMarker(&list, start, VECLOOP::kWithPartMarker);
  EXPECT_EQ(plain.first, start);
  EXPECT_TRUE(withMarker.first->IsNewPart());
  EXPECT_EQ(withMarker.count, plain.count + 1);
  EXPECT_EQ(withMarker.last, plain.last);
}

TEST(VecLoop, CutMarksAbsentUndeleteRestoresAndPasteInsertsAfterTheTarget) {
  VECLIST list;
  AddSquare(list, 0, 0, 1);
  VEC* second = list.AddVec(Start(5, 5));
  list.AddVec(Line(6, 5));
  list.AddVec(Line(6, 6, VT_END));
  AddSquare(list, 10, 0, 1);
  std::vector<FPOINT> before = Points(list);

  VECLOOP cut(&list, second, 0);
  std::vector<VEC*> elements;
  // The pointers are gathered up to cut.last, so that the second square is left out and the same
  // elements can be checked and undeleted after the cut.
  for (VEC* v = second; v; v = list.GetNext(v)) {
    elements.push_back(v);
    if (v == cut.last) break;
  }
  // Cut returns the full number of elements, end included, so 3 here where count would be 2. The
  // list goes from 5 + 3 + 5 = 13 to 10.
  EXPECT_EQ(cut.Cut(), 3);
  EXPECT_EQ(list.GetCount(), 10);
  EXPECT_EQ(cut.buffer->GetCount(), 3);
  for (VEC* v : elements) EXPECT_TRUE(list.IsDeleted(v));
  for (VEC* v : elements) list.Undelete(v);
  EXPECT_EQ(Points(list).size(), before.size());

  // Pasting after the first square puts the buffered copies right behind
  // its end element.
  VECLOOP target(&list, list.GetFirst(), 0);
  VEC* pasted = cut.Paste(target);
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(list.GetPrev(pasted), target.last);
  EXPECT_EQ(pasted->end, FPOINT(5, 5));
  EXPECT_EQ(list.GetNext(list.GetNext(pasted))->end, FPOINT(6, 6));
  // 13 elements after the undelete plus the 3 pasted copies.
  EXPECT_EQ(list.GetCount(), 16);

  // Without a start element there is nothing to cut, and the result is 0.
  VECLOOP none(&list, nullptr, 0);
  EXPECT_EQ(none.Cut(), 0);
}

}  // namespace
