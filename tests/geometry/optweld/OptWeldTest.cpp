// The newer weld of vector lists: which crossings and touches it splits and
// re-links, what its clean-up keeps, and its union of letter outlines
// against Clipper's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "geometry/veclist.h"
#include "tests/geometry/weld/WeldShapes.h"

namespace {

using namespace weldshapes;

constexpr DWORD kWeld = 0x01;          // command 24228
constexpr DWORD kCommonWeld = 0x04;    // command 24227
constexpr DWORD kKeepInner = 0x11;     // command 24238
constexpr DWORD kQuiet = VECLIST::kOptWeldNoProgress;

void Square(VECLIST& l, float x, float y, float side) {
  AddPolygon(l, Oriented({FPOINT(x, y), FPOINT(x + side, y), FPOINT(x + side, y + side),
                          FPOINT(x, y + side)},
                         true));
}

int CountFlag(VECLIST& l, DWORD bit) {
  int n = 0;
  for (VEC* v = l.GetFirst(); v; v = l.GetNext(v)) n += (v->flags & bit) ? 1 : 0;
  return n;
}

int CountDrawn(VECLIST& l) {
  int n = 0;
  for (VEC* v = l.GetFirst(); v; v = l.GetNext(v)) n += (v->flags & (VT_LINE | VT_ARC | VT_BEZIER)) ? 1 : 0;
  return n;
}

struct Case {
  const char* name;
  void (*build)(VECLIST&);
  DWORD flags;
  int loops;       // loops after the weld
  int drawn;       // lines, arcs and Beziers after it
  int sharpTurns;  // elements ending at a split point
  double area;     // outlines less holes (0: not checked)
};

void OverlappingSquares(VECLIST& l) {
  Square(l, 0, 0, 2);
  Square(l, 1, 1, 2);
}
void FigureEight(VECLIST& l) {
  AddPolygon(l, {FPOINT(0, 0), FPOINT(0, 2), FPOINT(2, 0), FPOINT(2, 2)});
}
void TouchAtNode(VECLIST& l) {
  Square(l, 0, 0, 1);
  Square(l, 1, 1, 1);
}
void EndOnMiddle(VECLIST& l) {
  Square(l, 0, 0, 2);
  // A spike from below whose tip ends on the middle of the square's bottom
  // edge and turns back down.
  AddPolygon(l, Oriented({FPOINT(0.5f, -1), FPOINT(1, 0), FPOINT(1.5f, -1)}, true));
}

TEST(OptWeld, CrossingsAreSplitAndReLinked) {
  const Case cases[] = {
      {"two overlapping squares, Weld", OverlappingSquares, kWeld, 1, 8, 2, 7},
      // Without 0x01 the clean-up turns the inner loop round into a hole
      // (reversing drops its sharp-turn marks).
      {"two overlapping squares, Common Weld", OverlappingSquares, kCommonWeld, 2, 12, 2, 6},
      {"two overlapping squares, 24238 keeps the inner loop", OverlappingSquares, kKeepInner, 2,
       12, 4, 0},
      {"a figure-eight becomes two loops", FigureEight, kKeepInner, 2, 6, 2, 0},
      {"loops touching at a node are not split", TouchAtNode, kWeld, 2, 8, 0, 2},
      {"a line ending on another's middle splits it without re-linking", EndOnMiddle, kKeepInner,
       2, 8, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VECLIST l;
    c.build(l);
    l.OptWeld(c.flags | kQuiet);
    EXPECT_EQ(l.CountLoops(), c.loops);
    EXPECT_EQ(CountDrawn(l), c.drawn);
    EXPECT_EQ(CountFlag(l, VT_SHARP_TURN), c.sharpTurns);
    if (c.area != 0) {
      EXPECT_NEAR(Measure(Flatten(l)).area, c.area, 1e-4);
    }
    EXPECT_FALSE(l.HasOpenLoops());
  }
}

TEST(OptWeld, BeziersAndEverythingElseComeBackUnchanged) {
  VECLIST l;
  // A Bezier loop away from the squares, and a square on its own.
  l.AddVec(VEC(VT_START, 10, 0));
  VEC b;
  b.SetBezier(FPOINT(10, 2), FPOINT(12, 2), FPOINT(12, 0));
  l.AddVec(b);
  l.AddVec(VEC(VT_LINE | VT_END, 10, 0));
  Square(l, 20, 0, 1);
  std::vector<VEC> before;
  for (VEC* v = l.GetFirst(); v; v = l.GetNext(v)) before.push_back(*v);
  l.OptWeld(kKeepInner | kQuiet);
  std::vector<VEC> after;
  for (VEC* v = l.GetFirst(); v; v = l.GetNext(v)) after.push_back(*v);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after[i].end.x, before[i].end.x);
    EXPECT_EQ(after[i].end.y, before[i].end.y);
    EXPECT_EQ(after[i].flags & (VT_START | VT_LINE | VT_ARC | VT_BEZIER | VT_END),
              before[i].flags & (VT_START | VT_LINE | VT_ARC | VT_BEZIER | VT_END));
    EXPECT_EQ(std::memcmp(&after[i].aux, &before[i].aux, 16), 0);
  }
}

TEST(OptWeld, ArcsCrossingArcsAndLines) {
  VECLIST l;
  AddCircle(l, 0, 0, 1, true);
  AddCircle(l, 1, 0, 1, true);
  Square(l, 0.6f, -2, 1.5f);  // reaches into both circles from below
  std::vector<Loop> input = Flatten(l);
  l.OptWeld(kWeld | kQuiet);
  UnionMeasures expected = ReferenceUnion(input);
  UnionMeasures got = Measure(Flatten(l));
  EXPECT_EQ(got.outlines, expected.outlines);
  EXPECT_EQ(got.holes, expected.holes);
  EXPECT_NEAR(got.area, expected.area, 2e-3 * expected.area);
}

// The letters of the weld tests, placed so that no two edges are collinear:
// the newer weld meets overlapping collinear edges only at their ends, which
// it leaves as they are (see the report of this weld), so those are not
// compared here.
struct LetterCase {
  const char* name;
  std::string text;
  float dx;
  float dy;
};

TEST(OptWeld, LettersGiveClippersUnion) {
  const LetterCase cases[] = {
      {"overlapping letters", "LOTHEALOTHEA", 0.43f, 0.17f},
      {"letters apart", "LOTHEA", 1.0f, 0.0f},
      {"close letters", "HEAT", 0.53f, 0.07f},
  };
  for (const LetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    VECLIST l;
    for (std::size_t i = 0; i < c.text.size(); ++i) {
      AddLetter(l, c.text[i], i * c.dx, (i % 3) * c.dy, 1.0f);
    }
    UnionMeasures expected = ReferenceUnion(Flatten(l));
    l.OptWeld(kWeld | kQuiet);
    UnionMeasures got = Measure(Flatten(l));
    EXPECT_EQ(got.outlines, expected.outlines);
    EXPECT_EQ(got.holes, expected.holes);
    EXPECT_NEAR(got.area, expected.area, 1e-3 * expected.area);
    EXPECT_FALSE(l.HasOpenLoops());
  }
}

}  // namespace
