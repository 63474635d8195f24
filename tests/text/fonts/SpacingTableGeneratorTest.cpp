// The spacing tables a font editor generates: the slice heights, the pair
// byte written in the following character's table at the preceding one's
// position, excluded characters and the two uniform modes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "text/fonts/SpacingTableGenerator.h"

namespace {

// A letter named by the code: a rectangle of ink from x0 to x1, 0 to 10
// high, in a cell of the advance width.
void MakeBar(CGraphic& letter, int code, float x0, float x1, float advance) {
  letter.Name[0] = static_cast<char>(code);
  letter.Name[1] = 0;
  letter.AddVector(VEC(VT_START, x0, 0), true, false, false);
  letter.AddVector(VEC(VT_LINE, x1, 0), true, false, false);
  letter.AddVector(VEC(VT_LINE, x1, 10), true, false, false);
  letter.AddVector(VEC(VT_LINE, x0, 10), true, false, false);
  letter.AddVector(VEC(VT_LINE | VT_END, x0, 0), true, false, false);
  letter.Size.cx = advance;
}

TEST(SpacingTableGenerator, SliceHeightsCrowdAtTheBaselineAndTheCapitalLine) {
  CSpacingTableGenerator generator;
  std::vector<float> heights;
  float weights = 0;
  for (int i = 0; i < 31; ++i) {
    float weight = 0;
    heights.push_back(generator.SliceHeight(10, i, i ? &weight : nullptr));
    weights += weight;
  }
  EXPECT_FLOAT_EQ(heights[0], 0.01f);
  EXPECT_NEAR(heights[1], 5 * (1 - std::cos(M_PI / 30)), 1e-5);
  EXPECT_NEAR(heights[15], 5, 1e-5);
  EXPECT_NEAR(heights[30], 10, 1e-5);
  EXPECT_NEAR(weights, 100 - 0.01, 1e-3);
}

TEST(SpacingTableGenerator, PairBytesGoIntoTheFollowingTableAtThePrecedingPosition) {
  CGraphic wide, narrow, dot;
  MakeBar(wide, 'H', 1, 7, 8);
  MakeBar(narrow, 'I', 3, 4, 7);
  MakeBar(dot, '.', 0.5f, 1.5f, 2);
  BYTE map[256] = {};
  CSpacingTableGenerator generator;
  ASSERT_EQ(generator.Generate({&wide, &narrow, &dot}, 8.42985f, map, nullptr, nullptr), 1);
  EXPECT_EQ(map['H'], 1);
  EXPECT_EQ(map['I'], 2);
  EXPECT_EQ(map['.'], 3);
  // Even gaps: the pair is set so that its gap becomes the ideal 1.4. "HI"
  // stands 1 + 3 apart: 150 + 50 x (1.4 - min(1, 2.1) - min(3, 2.1)).
  EXPECT_EQ(narrow.CharTable[0], 65);
  // "." measures 0 on both sides: only "H"'s right side counts.
  EXPECT_EQ(dot.CharTable[0], 170);
  // "HH": 1 + 1.
  EXPECT_EQ(wide.CharTable[0], 120);

  for (int mode : {kSpacingModeNoKerning, kSpacingModeUniform}) {
    generator.mode = mode;
    ASSERT_EQ(generator.Generate({&wide, &narrow}, 8.42985f, map, nullptr, nullptr), 1);
    EXPECT_EQ(narrow.CharTable[1], mode == kSpacingModeNoKerning ? 150 : 200);
  }
  const LONG cancel = 1;
  generator.mode = kSpacingModeAll;
  EXPECT_EQ(generator.Generate({&wide}, 8.42985f, map, nullptr, &cancel), 0);
  for (CGraphic* letter : {&wide, &narrow, &dot}) letter->Delete();
}

}  // namespace
