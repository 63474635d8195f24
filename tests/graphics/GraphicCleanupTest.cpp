// Tidying a graphic's vectors: small vectors and loops compared element by
// element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"

namespace {

// Appends the five elements (x, y), (x, y+s), (x+s, y+s), (x+s, y) and (x, y) again, the last
// flagged VT_END. The returned start is what CompareLoops takes as its handle on a loop, and
// callers go on using it after adding more elements.
VEC* AddSquare(VECLIST& list, float x, float y, float s) {
  VEC* start = list.AddVec(VEC(VT_START, x, y));
  list.AddVec(VEC(VT_LINE, x, y + s));
  list.AddVec(VEC(VT_LINE, x + s, y + s));
  list.AddVec(VEC(VT_LINE, x + s, y));
  list.AddVec(VEC(VT_LINE | VT_END, x, y));
  return start;
}

// gtest builds a new fixture for each test, so elements left in g.Vecs by one test never reach the
// next.
class Cleanup : public ::testing::Test {
 protected:
  void SetUp() override { g.Create(nullptr, nullptr, false); }
  void TearDown() override { g.Delete(); }
  CGraphic g;
};

}  // namespace

TEST_F(Cleanup, CompareLoopsAtTheToleranceAndForArcCentres) {
  VEC* a = AddSquare(*g.Vecs, 0, 0, 1);
  VEC* b = AddSquare(*g.Vecs, 0.25f, 0, 1);
  std::string text;
  // 0.25 has an exact binary form, so the offset between the squares equals the tolerance without
  // rounding, and the limit proves to be inclusive.
  EXPECT_TRUE(g.CompareLoops(a, b, 0.25, false, &text)) << "exactly the tolerance";
  EXPECT_TRUE(text.empty());
  EXPECT_FALSE(g.CompareLoops(a, b, 0.24, false, &text));
  // rfind with position 0 is a prefix test. The starts, at x = 0 and x = 0.25, already differ by
  // more than 0.24, hence index 0.
  EXPECT_EQ(text.rfind("end difference at index 0 (", 0), 0u) << text;

  // Arc centres count only with the flag, and only for arcs.
  g.Vecs->RemoveAll();
  VEC* c = g.Vecs->AddVec(VEC(VT_START, 0, 0));
  VEC arc;
  arc.SetArc(FPOINT(2, 0), FPOINT(1, 0), 3.14159, VT_ARC | VT_END);
  g.Vecs->AddVec(arc);
  VEC* d = g.Vecs->AddVec(VEC(VT_START, 0, 0));
  // Differs from the first arc only in its centre, by 0.5 in y, far above the 0.01 tolerance used
  // below.
  arc.SetArc(FPOINT(2, 0), FPOINT(1, 0.5f), 3.14159, VT_ARC | VT_END);
  g.Vecs->AddVec(arc);
  // The text still holds the message of the failed square comparison.
  text.clear();
  EXPECT_TRUE(g.CompareLoops(c, d, 0.01, false, &text));
  EXPECT_FALSE(g.CompareLoops(c, d, 0.01, true, &text));
  EXPECT_NE(text.find("arc center difference of 0.000000,0.500000 at index 1"), std::string::npos)
      << text;
}

TEST_F(Cleanup, SmallVectorsAreCountedByTheirPositionInTheList) {
  VECLIST list("VEC");
  list.AddVec(VEC(VT_START, 0, 0));
  list.AddVec(VEC(VT_LINE, 0.1f, 0));  // small
  list.AddVec(VEC(VT_LINE, 5, 0));
  list.AddVec(VEC(VT_LINE | VT_END, 5, 0.1f));  // small
  // It lies only 0.05 from the previous point, so it would be counted if starts were measured.
  list.AddVec(VEC(VT_START, 5, 0.15f));         // a loop start never counts
  list.AddVec(VEC(VT_LINE | VT_END, 9, 9));
  std::vector<int> indices;
  // The loop starts still take up positions: the lengths at 1, 2 and 3 are 0.1, 4.9 and 0.1, which
  // gives indices 1 and 3.
  EXPECT_EQ(CountSmallVectors(&list, 1, 0.25, &indices), 2);
  EXPECT_EQ(indices, (std::vector<int>{1, 3}));
  // At scale 3 the 0.1-long vectors are 0.3 long.
  EXPECT_EQ(CountSmallVectors(&list, 3, 0.25, nullptr), 0);
}

TEST_F(Cleanup, AMalformedLoopIsNeverARepeatOfAClosedOne) {
  // The square's elements: start, three sides, the closing side.
  const VEC square[] = {VEC(VT_START, 0, 0), VEC(VT_LINE, 0, 1), VEC(VT_LINE, 1, 1),
                        VEC(VT_LINE, 1, 0), VEC(VT_LINE | VT_END, 0, 0)};
  const VEC line[] = {VEC(VT_START, 0, 0), VEC(VT_LINE | VT_END, 0, 1)};
  const VEC point[] = {VEC(VT_START | VT_END, 0, 0)};
  // A count below the array's length takes just a prefix. For the square that drops the VT_END
  // element, leaving a loop that only the end of the list stops.
  struct Loop {
    const VEC* elements;
    int count;
  };
  struct Case {
    const char* what;
    Loop first, second;  // the second loop ends the list
    bool equal;
  };
  // The unequal pairs agree in position for as long as both loops last, so only the length or the
  // missing end can tell them apart.
  const Case cases[] = {
      {"two closed squares", {square, 5}, {square, 5}, true},
      {"a square and its first three elements, the list ending", {square, 5}, {square, 3}, false},
      {"a square and a lone start ending the list", {square, 5}, {square, 1}, false},
      {"a square and its first four elements, the list ending", {square, 5}, {square, 4}, false},
      {"a square and a two-element loop", {square, 5}, {line, 2}, false},
      {"a two-element loop and a square", {line, 2}, {square, 5}, false},
      {"two two-element loops", {line, 2}, {line, 2}, true},
      {"a one-element loop and a square", {point, 1}, {square, 5}, false},
      {"two one-element loops", {point, 1}, {point, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the list keeps the second loop last, with no elements after it to run on into.
    g.Vecs->RemoveAll();
    VEC* first = nullptr;
    for (int i = 0; i < c.first.count; ++i) {
      VEC* v = g.Vecs->AddVec(c.first.elements[i]);
      if (i == 0) first = v;
    }
    VEC* second = nullptr;
    for (int i = 0; i < c.second.count; ++i) {
      VEC* v = g.Vecs->AddVec(c.second.elements[i]);
      if (i == 0) second = v;
    }
    std::string text;
    EXPECT_EQ(g.CompareLoops(first, second, 0.002, false, &text), c.equal) << text;
    // Equal loops must leave the text empty, and each unequal pair must give a reason.
    EXPECT_EQ(text.empty(), c.equal) << text;
  }
}
