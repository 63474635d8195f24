// The tube ends of neon centre lines: doublebacks added once per end, at
// the doubleback length along the path's direction, the generated tube
// elements taken out again, centre lines cleared from letters and stripped
// from neon artwork, and the regeneration asked only of neon.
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
  // The tube starts 2 along its first segment, runs back to (0, 0) and
  // turns; at the end it runs back 2 over its last segment.
  EXPECT_EQ(ShapeText(*graphic_.Vecs),
            "S 2,0 +0x4000 L 0,0 +0x1000 L 10,0 L 10,5 L 10,3 +0x5000 E");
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

TEST_F(NeonTubeEndsTest, CentreLinesGoFromALetterButNotFromAPlainCentreLine) {
  VEC housing;
  housing.InitHousing(NH_PK, NHA_PREV, 0);
  graphic_.Vecs->AddVec(housing);
  AddShape(*graphic_.Vecs, "S 0,1 +0x200 L 10,1 +0x200 E");
  // No closed loop: ClearNeon takes only the generated tube.
  graphic_.ClearNeon();
  EXPECT_EQ(ShapeText(*graphic_.Vecs).find("0x200 L 10,1"), std::string::npos);
  EXPECT_EQ(graphic_.Vecs->CountFlagged(VT_START), 2);
  EXPECT_FALSE(graphic_.HasClosedLoop());
  // With a letter outline the centre line and its housing go too.
  AddShape(*graphic_.Vecs, "S 0,0 L 4,0 L 4,4 L 0,4 L 0,0 E");
  AddShape(*graphic_.Vecs, "S 0,-1 +0x200 L 1,-1 +0x200 L 0,-1 +0x200 E");
  EXPECT_TRUE(graphic_.HasClosedLoop());
  EXPECT_TRUE(graphic_.HasClosedOutline());
  graphic_.ClearNeon();
  EXPECT_EQ(ShapeText(*graphic_.Vecs), "S 0,0 L 4,0 L 4,4 L 0,4 L 0,0 E");
  // A closed generated loop is no outline.
  graphic_.Vecs->RemoveAll();
  AddShape(*graphic_.Vecs, "S 0,-1 +0x200 L 1,-1 +0x200 L 0,-1 +0x200 E");
  EXPECT_TRUE(graphic_.HasClosedLoop());
  EXPECT_FALSE(graphic_.HasClosedOutline());
}

TEST_F(NeonTubeEndsTest, OnlyNeonOrRunCarryingLEDPartsAreRegenerated) {
  CGraphic plain;
  plain.Create(nullptr, nullptr, false);
  AddShape(*plain.Vecs, "S 0,0 L 10,0 E");
  EXPECT_EQ(RegenNeonIfNeeded(&plain), 0);
  EXPECT_EQ(RegenNeonIfNeeded(nullptr), 0);
  // An LED part without runs is left alone as well.
  plain.Flags3 |= PF3_LED;
  EXPECT_EQ(RegenNeonIfNeeded(&plain), 0);
}

}  // namespace
