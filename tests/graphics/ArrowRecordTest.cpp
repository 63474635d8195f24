// The arrow record: its outline, its resize, the drags of its widths and
// the shares new arrows take as their default.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/records/Arrow.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"

namespace {

// Runs ARROW on a real CGraphic, reading its outline back in layout units. The four sizes Width,
// TipLength, StrokeWidth and TrunkAdjust are shares of the arrow's length, so expected values are
// lengths divided by it. Each test gets its own settings store through the global pointer, so
// shares saved by one cannot change the defaults another starts from.
class ArrowRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    g.Create(nullptr, nullptr, false);
  }
  // store_ dies with the fixture, so the global pointer must stop naming it first.
  void TearDown() override { CurrentSettingsStore = saved_; }

  // Walks index steps from the first element; index must stay below the element count, as v is not
  // tested for null.
  FPOINT Node(int index) {
    VEC* v = g.Vecs->GetFirst();
    for (int i = 0; i < index; ++i) v = g.Vecs->GetNext(v);
    return g.LocalToLayoutPoint(v->end.x, v->end.y);
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  CGraphic g;
};

TEST_F(ArrowRecordTest, TheOutlineIsNineElementsFromTheTailRoundTheTip) {
  g.Arrow.InitFromDefaults(4);
  g.Arrow.Angle = 0;
  g.Arrow.Build(g);
  ASSERT_EQ(g.Vecs->GetCount(), 9);
  EXPECT_TRUE(g.Vecs->GetFirst()->IsStart());
  EXPECT_TRUE(g.Vecs->GetLast()->IsEnd());
  // Head width 2, tip length 2, trunk width 0.8 of a length-4 arrow.
  const struct {
    int node;
    float x, y;
  } nodes[] = {{0, 0, 0},     {1, 0, 0.4f},  {2, 2, 0.4f}, {3, 2, 1},
               {4, 4, 0},     {5, 2, -1},    {6, 2, -0.4f}, {7, 0, -0.4f}, {8, 0, 0}};
  for (const auto& n : nodes) {
    SCOPED_TRACE(n.node);
    EXPECT_NEAR(Node(n.node).x, n.x, 1e-5);
    EXPECT_NEAR(Node(n.node).y, n.y, 1e-5);
  }
  EXPECT_EQ(g.Arrow.GetTipPoint(g), Node(4));
  EXPECT_EQ(g.Arrow.GetTailPoint(g), Node(0));
}

TEST_F(ArrowRecordTest, ResizingKeepsTheHeadAndTrunkWidths) {
  g.scale = 2;
  g.Arrow.InitFromDefaults(2);  // 4 long in layout units
  g.Arrow.Build(g);
  const float head = g.Arrow.Width * g.Arrow.GetLength(g);
  const float trunk = g.Arrow.StrokeWidth * g.Arrow.GetLength(g);
  // The length goes from 4 to 10 while head and trunk keep their 2 and 0.8, so their shares must
  // fall to 0.2 and 0.08.
  g.Arrow.Resize(g, 1.5f, 10);
  EXPECT_NEAR(g.Arrow.GetLength(g), 10, 1e-5);
  // InnerLength is in local units: 10 over the scale of 2.
  EXPECT_NEAR(g.Arrow.InnerLength, 5, 1e-5);
  EXPECT_NEAR(g.Arrow.Width * g.Arrow.GetLength(g), head, 1e-5);
  EXPECT_NEAR(g.Arrow.StrokeWidth * g.Arrow.GetLength(g), trunk, 1e-5);
  EXPECT_NEAR(g.Arrow.GetTipLength(g), 1.5f, 1e-5);
}

TEST_F(ArrowRecordTest, DragsMeasureAgainstTheAxis) {
  g.Arrow.InitFromDefaults(4);
  g.Arrow.Build(g);
  const FPOINT tail(0, 0);
  g.Arrow.DragHeadWidth(g, FPOINT(3, 1.5f), tail);
  // The point lies 1.5 off the axis, which is half the head: 2 * 1.5 / 4.
  EXPECT_NEAR(g.Arrow.Width, 3.0f / 4, 1e-6);
  g.Arrow.DragTrunkWidth(g, FPOINT(1, -0.25f), tail);
  EXPECT_NEAR(g.Arrow.StrokeWidth, 0.5f / 4, 1e-6);
  g.Arrow.DragTipLength(g, FPOINT(3, 5), tail);
  // Only the foot on the axis counts: x = 3 is 1 short of the tip at 4, and the y of 5 is ignored.
  // The joint drag below relies on this tip length.
  EXPECT_NEAR(g.Arrow.TipLength, 1.0f / 4, 1e-6);
  // The joint: the tip length (1) less the tip's distance to the foot.
  g.Arrow.DragTrunkJoint(g, FPOINT(3.5f, 2), tail);
  EXPECT_NEAR(g.Arrow.TrunkAdjust, 0.5f / 4, 1e-6);
  EXPECT_EQ(g.Vecs->GetCount(), 9);
}

TEST_F(ArrowRecordTest, StoredSharesBecomeTheNextArrowsDefault) {
  ARROW fresh;
  fresh.InitFromDefaults(1);
  EXPECT_EQ(fresh.Width, 0.5f);
  EXPECT_EQ(fresh.TipLength, 0.5f);
  EXPECT_EQ(fresh.StrokeWidth, 0.2f);
  EXPECT_EQ(fresh.TrunkAdjust, 0.0f);
  // The bar compares with .4, .4, .1 and 0 while nothing is stored.
  EXPECT_FALSE(fresh.SameShape(ARROW::ComparisonDefaults()));

  ARROW own = fresh;
  own.Width = 0.3f;
  own.TrunkAdjust = 0.1f;
  own.SaveAsDefaults();
  ARROW next;
  next.InitFromDefaults(2);
  // The lengths differ, 1 and 2, yet the shapes match, since the shares are compared.
  EXPECT_TRUE(next.SameShape(own));
  EXPECT_TRUE(own.SameShape(ARROW::ComparisonDefaults()));
}

}  // namespace
