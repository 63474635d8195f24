// The circle cursor on an editor window over a bitmap: its radius steps,
// its XOR drawing and the rebuild of its points after the view changed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "editor/PartEditor.h"
#include "render/DIBRenderSurface.h"
#include "services/settings/SettingsStore2.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tools/CircleCursor.h"

namespace {

class CircleCursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(surface_.Create(400, 200, 0, "circlecsr"));
    Map(40, 20);
  }
  // The page of the width and height shown on the 400 x 200 window.
  void Map(float width, float height) {
    REALWNDSETUP setup;
    setup.dc = surface_.GetMemDC();
    setup.world.InitLBRT(0, 0, width, height);
    setup.device = RECT{0, 0, 400, 200};
    editor_.parts.Setup(setup);
  }
  std::vector<BYTE> Pixels() {
    const BYTE* bits = surface_.GetBits();
    return std::vector<BYTE>(bits, bits + 400 * 200 * 4);
  }
  std::vector<POINT> Points(const CCircleCursor& c) {
    return std::vector<POINT>(c.GetPoints(), c.GetPoints() + c.GetPointCount());
  }

  CMemoryLayoutEditor editor_;
  CDIBRenderSurface surface_;
};

TEST_F(CircleCursorTest, ShrinkingByOnePercentTenTimes) {
  CCircleCursor cursor;
  cursor.SetSize(2);
  for (int i = 0; i < 10; ++i) cursor.GrowPercent(-1);
  EXPECT_NEAR(cursor.GetSize(), 2 * std::pow(0.99, 10), 1e-5);
  cursor.Grow(0.5f);
  EXPECT_NEAR(cursor.GetSize(), 2 * std::pow(0.99, 10) + 0.5, 1e-5);
}

TEST_F(CircleCursorTest, DrawingTwiceLeavesTheWindowAsItWas) {
  CCircleCursor cursor;
  cursor.SetEditor(&editor_.parts);
  cursor.SetSize(3);
  cursor.SetPos(FPOINT(20, 10));
  const std::vector<BYTE> before = Pixels();
  cursor.Show();
  EXPECT_TRUE(cursor.IsShown());
  EXPECT_NE(Pixels(), before);
  // A size change keeps it shown, at the new size.
  cursor.GrowPercent(10);
  EXPECT_TRUE(cursor.IsShown());
  cursor.Hide();
  EXPECT_EQ(Pixels(), before);
  // A move leaves it hidden.
  cursor.Show();
  cursor.SetPos(FPOINT(15, 8));
  EXPECT_FALSE(cursor.IsShown());
  EXPECT_EQ(Pixels(), before);
}

TEST_F(CircleCursorTest, AMoveShiftsThePointsUnlessTheViewChanged) {
  CCircleCursor cursor;
  cursor.SetEditor(&editor_.parts);
  cursor.SetSize(3);
  cursor.SetPos(FPOINT(20, 10));
  const std::vector<POINT> first = Points(cursor);
  ASSERT_GT(first.size(), 8u);
  // The same view: every point moves by the 20 pixels of 2 units.
  cursor.SetPos(FPOINT(22, 10));
  std::vector<POINT> moved = Points(cursor);
  ASSERT_EQ(moved.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(moved[i].x, first[i].x + 20);
    EXPECT_EQ(moved[i].y, first[i].y);
  }
  // Zoomed in twice between two moves: the circle is built at the new scale.
  Map(20, 10);
  cursor.SetPos(FPOINT(10, 5));
  CCircleCursor fresh;
  fresh.SetEditor(&editor_.parts);
  fresh.SetPos(FPOINT(10, 5));
  fresh.SetSize(3);
  EXPECT_EQ(Points(cursor).size(), Points(fresh).size());
  for (std::size_t i = 0; i < Points(fresh).size(); ++i) {
    EXPECT_EQ(Points(cursor)[i].x, Points(fresh)[i].x);
    EXPECT_EQ(Points(cursor)[i].y, Points(fresh)[i].y);
  }
  // Its radius is 60 pixels now.
  long right = 0;
  for (const POINT& p : Points(cursor)) right = std::max<long>(right, p.x);
  EXPECT_NEAR(right, 200 + 60, 1);
}

}  // namespace
