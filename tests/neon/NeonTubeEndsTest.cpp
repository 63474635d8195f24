// The tube ends of neon centre lines: doublebacks added once per end, at
// the doubleback length along the path's direction, and the generated tube
// elements taken out again.
#include <gtest/gtest.h>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "neon/NeonTubeEnds.h"
#include "tests/support/ShapeNotation.h"

namespace {

class NeonTubeEndsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    graphic_.Create(nullptr, nullptr, false);
    VECLIST list;
    AddShape(list, "S 0,0 L 10,0 L 10,5 E");
    graphic_.SetVectors(&list, false, true, false);
    graphic_.Flags2 |= PF2_NEONCENTERLINE;
    graphic_.NeonParams.nDoubleBackLength = 2;
    graphic_.NeonParams.nNeonTubeDiameter = 0.5f;
  }
  CGraphic graphic_;
};

TEST_F(NeonTubeEndsTest, DoublebacksGoOnOncePerTubeEnd) {
  EXPECT_TRUE(IsNeonGraphic(&graphic_));
  EXPECT_FLOAT_EQ(GetTubeDiameter(&graphic_), 0.5f);
  EXPECT_EQ(AddDoublebacks(&graphic_, false, true), 2);
  // The tube starts 2 back from (0, 0), runs to it and turns; at the end it
  // runs on 2 past (10, 5) and back.
  EXPECT_EQ(ShapeText(*graphic_.Vecs),
            "S -2,0 +0x4000 L 0,0 +0x1000 L 10,0 L 10,5 L 10,7 +0x5000 E");
  // A second run finds both ends done.
  EXPECT_EQ(AddDoublebacks(&graphic_, false, true), 0);
  EXPECT_EQ(graphic_.Vecs->CountFlagged(VT_NEONDOUBLEBACK), 2);
}

TEST_F(NeonTubeEndsTest, OnlyTheEndsWithoutStartsAndTheTubeElementsGo) {
  EXPECT_EQ(AddDoublebacks(&graphic_, false, false), 1);
  EXPECT_EQ(graphic_.Vecs->CountFlagged(VT_NEONDOUBLEBACK), 1);
  EXPECT_TRUE(graphic_.Vecs->GetLast()->flags & VT_NEONDOUBLEBACK);
  // Generated tube elements after the centre line go; the centre line stays.
  VECLIST tube;
  AddShape(tube, "S 0,1 +0x200 L 10,1 +0x200 E");
  for (VEC* v = tube.GetFirst(); v; v = tube.GetNext(v)) graphic_.Vecs->AddVec(*v);
  EXPECT_EQ(RemoveTubeElements(&graphic_, nullptr), 2);
  EXPECT_EQ(graphic_.Vecs->CountFlagged(VT_NEONTUBE), 0);
  EXPECT_EQ(graphic_.Vecs->CountFlagged(VT_START), 1);
}

}  // namespace
