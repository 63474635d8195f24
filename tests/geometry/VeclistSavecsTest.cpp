// Segment lists and arrays built from vector lists: numbering, joint turns,
// normals and element links, part markers, the array form and the straight
// segments between end points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/savec/SavecList.h"
#include "geometry/veclist.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/LetterShapes.h"

namespace {

std::vector<SAVEC> Items(CSavecList& list) {
  std::vector<SAVEC> out;
  for (SAVEC* s = list.GetFirst(); s; s = list.GetNext(s)) out.push_back(*s);
  return out;
}

std::vector<VEC*> Elements(VECLIST& list) {
  std::vector<VEC*> out;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) out.push_back(v);
  return out;
}

void ExpectPoint(const FPOINT& got, const FPOINT& want) {
  EXPECT_NEAR(got.x, want.x, 1e-5);
  EXPECT_NEAR(got.y, want.y, 1e-5);
}

}  // namespace

TEST(VeclistSavecs, SegmentsOfALoopAreNumberedLinkedAndTurned) {
  // A start and three lines: a right-angled triangle, counter-clockwise.
  VECLIST list;
  AddLoop(list, FPOINT(0, 0), {Line(4, 0), Line(4, 3), Line(0, 0)});
  std::vector<VEC*> e = Elements(list);
  CSavecList* segments = list.ToSAVECs();
  std::vector<SAVEC> s = Items(*segments);
  ASSERT_EQ(s.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s[i].index, i + 1);
    EXPECT_EQ(s[i].prevElement, e[i]);
    EXPECT_EQ(s[i].element, e[i + 1]);
    EXPECT_TRUE(s[i].IsLine());
    ExpectPoint(s[i].line.start, e[i]->end);
    ExpectPoint(s[i].line.end, e[i + 1]->end);
    // The normal points to the left of the direction of travel.
    EXPECT_NEAR(s[i].normal, std::fmod(e[i]->end.AngleTo(e[i + 1]->end) + kHalfPi, kTwoPi), 1e-9);
  }
  EXPECT_TRUE(s[0].type & VT_START);
  EXPECT_FALSE(s[1].type & VT_START);
  EXPECT_TRUE(s[2].type & VT_END);
  // No element before the start: no turn at the first joint; left turns
  // are positive.
  EXPECT_EQ(s[0].joinAngle, 0.0f);
  EXPECT_NEAR(s[1].joinAngle, kHalfPi, 1e-6);
  EXPECT_NEAR(s[2].joinAngle, kPi - std::atan2(4.0, 3.0), 1e-6);
  CSavecList::Destroy(segments);

  // A list given is appended to and returned.
  CSavecList given;
  given.AddSavec(SAVEC());
  EXPECT_EQ(list.ToSAVECs(&given), &given);
  EXPECT_EQ(given.GetCount(), 4);
}

TEST(VeclistSavecs, PartMarkersAreNumberedAndBreakTheJointChain) {
  VECLIST list;
  AddSquare(list, 0, 0, 1);
  VEC marker(VT_NEWPART, 7, 8);
  marker.aux = FPOINT(1, 2);
  list.AddVec(marker);
  list.AddVec(VEC(0, 0, 0));  // a colour element: passed over
  AddSquare(list, 5, 0, 1);
  CSavecList* segments = list.ToSAVECs();
  std::vector<SAVEC> s = Items(*segments);
  ASSERT_EQ(s.size(), 9u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(s[i].index, i + 1);
  const SAVEC& m = s[4];
  EXPECT_EQ(m.type, VT_NEWPART);
  EXPECT_EQ(m.prevElement, nullptr);
  EXPECT_EQ(m.element, nullptr);
  EXPECT_EQ(m.normal, 0.0);
  EXPECT_EQ(m.joinAngle, 0.0f);
  EXPECT_EQ(m.elementCopy.end, FPOINT(7, 8));
  EXPECT_EQ(m.elementCopy.aux, FPOINT(1, 2));
  EXPECT_EQ(s[5].joinAngle, 0.0f);  // first segment after the marker
  EXPECT_NEAR(s[6].joinAngle, kHalfPi, 1e-6);
  CSavecList::Destroy(segments);
}

TEST(VeclistSavecs, CurvesOfTheLettersBecomeSegmentsThatRebuildTheList) {
  const std::vector<LetterShape (*)(VECLIST&, FPOINT, bool)> shapes = {AddLetterO, AddLetterB,
                                                                       AddLetter8, AddPercent};
  for (auto build : shapes) {
    VECLIST list;
    build(list, FPOINT(1, 2), true);
    CSavecList* segments = list.ToSAVECs();
    std::vector<SAVEC> s = Items(*segments);
    ASSERT_EQ(static_cast<int>(s.size()), list.GetCount() - list.CountLoops());
    for (const SAVEC& seg : s) {
      // Each segment runs from the end of the element before it to its own.
      FPOINT a(-99, -99), b(-99, -99);
      seg.StartPoint(a);
      seg.EndPoint(b);
      ExpectPoint(a, seg.prevElement->end);
      ExpectPoint(b, seg.element->end);
      EXPECT_EQ(seg.type & ~VT_START, seg.element->flags);
      EXPECT_EQ((seg.type & VT_START) != 0, seg.prevElement->IsStart());
    }

    // Written back loop by loop, the segments give the same outline.
    VECLIST rebuilt;
    rebuilt.AppendSavecs(segments, 20, 0, false);
    std::string message;
    EXPECT_TRUE(rebuilt.Compare(&list, false, &message, 1e-4, true)) << message;
    CSavecList::Destroy(segments);
  }
}

TEST(VeclistSavecs, TheArrayFormHoldsTheSameSegments) {
  VECLIST list;
  AddPercent(list);
  list.AddVec(VEC(VT_NEWPART, 0, 0));
  AddLetterO(list, FPOINT(3, 0));
  CSavecList* segments = list.ToSAVECs();
  std::vector<SAVEC> fromList = Items(*segments);
  CSavecList::Destroy(segments);

  std::vector<SAVEC>* array = list.ToSAVECVector();
  ASSERT_EQ(array->size(), fromList.size());
  for (std::size_t i = 0; i < fromList.size(); ++i) {
    SCOPED_TRACE(i);
    const SAVEC& got = (*array)[i];
    EXPECT_EQ(got.type, fromList[i].type);
    EXPECT_EQ(got.index, fromList[i].index);
    EXPECT_EQ(got.element, fromList[i].element);
    EXPECT_EQ(got.prevElement, fromList[i].prevElement);
    EXPECT_EQ(got.joinAngle, fromList[i].joinAngle);
    EXPECT_EQ(got.normal, fromList[i].normal);
  }
  // A given array is appended to.
  EXPECT_EQ(list.ToSAVECVector(array), array);
  EXPECT_EQ(array->size(), 2 * fromList.size());
  delete array;
}

TEST(VeclistSavecs, ElementsWithoutAStartGiveNoSegmentButAreDrawnFrom) {
  // A list that begins with lines has no point to start the first from.
  VECLIST list;
  list.AddVec(Line(1, 0));
  list.AddVec(Line(1, 1, VT_END));
  CSavecList* segments = list.ToSAVECs();
  std::vector<SAVEC> s = Items(*segments);
  ASSERT_EQ(s.size(), 1u);
  ExpectPoint(s[0].line.start, FPOINT(1, 0));
  ExpectPoint(s[0].line.end, FPOINT(1, 1));
  EXPECT_EQ(s[0].index, 1);
  CSavecList::Destroy(segments);
}
