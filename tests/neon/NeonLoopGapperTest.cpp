// Closed neon centre-line loops opened for their tube ends: the gap of the
// tube diameter plus the end gap, centred where each loop crosses its start
// row (a marked guide inside the part, else the part's middle height, else
// the loop's own), open paths left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "neon/NeonCenterLines.h"
#include "neon/NeonLoopGapper.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/VecListCompare.h"

namespace {

std::vector<float> markedRows;
std::vector<float> MarkedRows(const CGraphic*) { return markedRows; }

struct LoopEnds {
  FPOINT start;
  FPOINT end;
};

std::vector<LoopEnds> Loops(VECLIST& list) {
  std::vector<LoopEnds> loops;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
    if (v->IsStart()) loops.push_back({v->end, NeonLoopGapper::LoopEnd(list, v)->end});
  return loops;
}

class NeonLoopGapperTest : public ::testing::Test {
 protected:
  void SetUp() override { editorRows_ = SetNeonStartRowSource(&MarkedRows); }
  void TearDown() override {
    SetNeonStartRowSource(editorRows_);
    markedRows.clear();
  }
  // Opens the loops of the shape with a tube 12 wide and an end gap of 1.5.
  std::string Open(const std::string& shape, int* opened = nullptr) {
    graphic_.Create(nullptr, nullptr, false);
    VECLIST list;
    AddShape(list, shape);
    graphic_.SetVectors(&list, false, true, false);
    const int count = CutTubeEndGaps(&graphic_, 1.5f, 6);
    if (opened) *opened = count;
    return ShapeText(*graphic_.Vecs);
  }
  CGraphic graphic_;
  NeonStartRowSource editorRows_ = nullptr;
};

const char kSquareO[] = "S 0,0 L 10,0 L 10,20 L 0,20 L 0,0 E";

TEST_F(NeonLoopGapperTest, TheLoopOpensAtItsStartRow) {
  struct Case {
    std::vector<float> rows;
    const char* expected;
  };
  const Case cases[] = {
      // No guide: the middle height, on the leftmost crossing; 6.75 off each
      // side of (0, 10).
      {{}, "S 0,3.25 L 0,0 L 10,0 L 10,20 L 0,20 L 0,16.75 E"},
      // A marked guide inside the bounds: its height. The end side takes
      // the short element away and the rest from the one before it.
      {{15}, "S 0,8.25 L 0,0 L 10,0 L 10,20 L 1.75,20 E"},
      // Guides on the top and bottom edge or outside are ignored; the first
      // one inside counts.
      {{20, 0, 25, 12, 15}, "S 0,5.25 L 0,0 L 10,0 L 10,20 L 0,20 L 0,18.75 E"},
  };
  for (const Case& c : cases) {
    markedRows = c.rows;
    int opened = 0;
    Open(kSquareO, &opened);
    VECLIST expected;
    AddShape(expected, c.expected);
    EXPECT_TRUE(NearVectors(*graphic_.Vecs, expected, 1e-4)) << ShapeText(*graphic_.Vecs);
    EXPECT_EQ(opened, 1);
  }
}

TEST_F(NeonLoopGapperTest, EveryInnerLoopOpensOnceWithTheWholeGap) {
  // An "O" (two nested loops both crossing the middle height) and a "B"
  // (whose inner loops miss it and open at their own middle height).
  struct Case {
    const char* shape;
    std::vector<float> rowOfLoop;
  };
  const Case cases[] = {
      {"S 0,0 L 40,0 L 40,100 L 0,100 L 0,0 E S 10,10 L 10,90 L 30,90 L 30,10 L 10,10 E",
       {50, 50}},
      {"S 0,0 L 40,0 L 40,100 L 0,100 L 0,0 E S 10,10 L 10,45 L 30,45 L 30,10 L 10,10 E "
       "S 10,55 L 10,90 L 30,90 L 30,55 L 10,55 E",
       {50, 27.5f, 72.5f}},
  };
  for (const Case& c : cases) {
    int opened = 0;
    Open(c.shape, &opened);
    const std::vector<LoopEnds> loops = Loops(*graphic_.Vecs);
    ASSERT_EQ(loops.size(), c.rowOfLoop.size()) << c.shape;
    EXPECT_EQ(opened, static_cast<int>(loops.size()));
    for (size_t i = 0; i < loops.size(); ++i) {
      // Both glass ends on the loop's left side, 13.5 apart, centred on
      // the row.
      EXPECT_NEAR(loops[i].start.DistanceTo(loops[i].end), 13.5, 1e-3) << c.shape << " " << i;
      EXPECT_NEAR((loops[i].start.y + loops[i].end.y) / 2, c.rowOfLoop[i], 1e-3)
          << c.shape << " " << i;
      EXPECT_NEAR(loops[i].start.x, loops[i].end.x, 1e-4);
    }
  }
}

TEST_F(NeonLoopGapperTest, OpenPathsAndTinyLoopsAreHandledSoundly) {
  // An open path is not touched.
  int opened = 0;
  EXPECT_EQ(Open("S 0,0 L 10,0 L 10,20 E", &opened), "S 0,0 L 10,0 L 10,20 E");
  EXPECT_EQ(opened, 0);
  // A loop shorter than the gap is used up and removed; the next one stays.
  Open("S 0,0 L 2,0 L 2,2 L 0,2 L 0,0 E S 50,0 L 60,0 L 60,20 L 50,20 L 50,0 E", &opened);
  const std::vector<LoopEnds> loops = Loops(*graphic_.Vecs);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_NEAR(loops[0].start.DistanceTo(loops[0].end), 13.5, 1e-3);
}

TEST(NeonCrossingOrderTest, TheLeftmostCrossingComesFirst) {
  VEC a(VT_LINE, 5, 0), b(VT_LINE, 3, 0), c(VT_LINE, 5, 0);
  // By the larger x of the two points first, then by the smaller.
  EXPECT_TRUE(NeonCrossingOrder({&b, FPOINT(4, 1)}, {&a, FPOINT(0, 1)}));
  EXPECT_TRUE(NeonCrossingOrder({&a, FPOINT(0, 1)}, {&c, FPOINT(1, 1)}));
  EXPECT_FALSE(NeonCrossingOrder({&c, FPOINT(1, 1)}, {&a, FPOINT(0, 1)}));
}

}  // namespace
