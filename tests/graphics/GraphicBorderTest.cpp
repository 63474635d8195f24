// Borders completed from their drawn half by mirroring about an axis.
#include <gtest/gtest.h>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"

namespace {

class Border : public ::testing::Test {
 protected:
  void SetUp() override { g.Create(nullptr, nullptr, false); }
  void TearDown() override { g.Delete(); }
  // The right half of a frame from (x0, 0) round to (x0, 10).
  void DrawHalf(float x0) {
    g.Vecs->AddVec(VEC(VT_START, x0, 0));
    g.Vecs->AddVec(VEC(VT_LINE, 5, 0));
    g.Vecs->AddVec(VEC(VT_LINE, 5, 10));
    g.Vecs->AddVec(VEC(VT_LINE | VT_END | VT_SHARP_TURN, x0, 10));
    g.CalcBoundsFromVectors();
  }
  CGraphic g;
};

}  // namespace

TEST_F(Border, TheMirroredHalfMakesOneClosedCentredLoop) {
  for (float x0 : {0.0f, 1.0f}) {
    SCOPED_TRACE(x0 == 0 ? "half on the axis" : "half off the axis");
    g.Vecs->RemoveAll();
    g.Type &= ~EO_CENTERED;
    DrawHalf(x0);
    g.RecalcBorder(0, 0, 0);
    EXPECT_EQ(g.Vecs->CountLoops(), 1);
    EXPECT_TRUE(g.Vecs->IsLoopClosed(g.Vecs->GetFirst()));
    EXPECT_TRUE(g.Vecs->GetLast()->IsEnd());
    const FRECT b = g.Vecs->GetBounds();
    EXPECT_FLOAT_EQ(b.left, -5);
    EXPECT_FLOAT_EQ(b.right, 5);
    EXPECT_TRUE(g.Type & EO_CENTERED);
    EXPECT_EQ(g.Align, 1);
    // The drawn half stays at the front of the path.
    EXPECT_TRUE(g.Vecs->FindSharpTurn());
  }
}

TEST_F(Border, OnlyAnUnrotatedBorderIsRebuilt) {
  DrawHalf(0);
  const int before = g.Vecs->GetCount();
  g.Rotation = 0.3f;
  g.RecalcBorder(0, 0, 0);
  EXPECT_EQ(g.Vecs->GetCount(), before);
  g.Rotation = 0;
  g.Italic = 0.1f;
  g.RecalcBorder(0, 0, 0);
  EXPECT_EQ(g.Vecs->GetCount(), before);

  // Without a sharp turn it is no border at all.
  g.Italic = 0;
  g.Vecs->ClearFlags(VT_SHARP_TURN);
  g.MirrorBorderHalf(0);
  EXPECT_EQ(g.Vecs->GetCount(), before);
  FPOINT size;
  FRECT rect;
  EXPECT_EQ(g.CalcBorderSize(size, rect), 0);
}

TEST_F(Border, SizeOfANegativeHalfReachesToZero) {
  g.Vecs->AddVec(VEC(VT_START, -10, -10));
  g.Vecs->AddVec(VEC(VT_LINE, -5, -10));
  g.Vecs->AddVec(VEC(VT_LINE | VT_SHARP_TURN, -5, -2));
  g.Vecs->AddVec(VEC(VT_LINE | VT_END, -20, -30));  // generated, not measured
  FPOINT size;
  FRECT rect;
  ASSERT_EQ(g.CalcBorderSize(size, rect), 1);
  // The rectangle starts with right and top at 0.
  EXPECT_FLOAT_EQ(rect.left, -10);
  EXPECT_FLOAT_EQ(rect.bottom, -10);
  EXPECT_FLOAT_EQ(rect.right, 0);
  EXPECT_FLOAT_EQ(rect.top, 0);
  EXPECT_FLOAT_EQ(size.x, 10);
  EXPECT_FLOAT_EQ(size.y, 10);
}
