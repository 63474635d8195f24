// True and distorted bounds of a part, measured from its vectors (the group
// frames built from them are tested with the group commands).
#include <gtest/gtest.h>

#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"

namespace {

class TrueBoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
  }
  void TearDown() override {
    editor.Close();
    CPartEditor::SetCurrent(nullptr);
  }
  // A square outline of side `side` whose lower-left corner lies at (x, y)
  // in the part's own units, the part placed at `org`.
  CGraphic* Square(float x, float y, float side, FPOINT org) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->AddRectLoop(x, y + side, x + side, y);
    g->Org = org;
    return g;
  }
  CPartEditor editor;
};

TEST_F(TrueBoundsTest, MeasuresTheVectorsPlacedAndStroked) {
  CGraphic* g = Square(2, 3, 4, FPOINT(10, 0));
  g->scale = 2;
  FRECT r = g->GetDistortedRWBounds();
  // The outline lies away from the local origin, which is not included.
  EXPECT_FLOAT_EQ(r.left, 14);
  EXPECT_FLOAT_EQ(r.bottom, 6);
  EXPECT_FLOAT_EQ(r.right, 22);
  EXPECT_FLOAT_EQ(r.top, 14);

  g->Stroke.Color.SetRGB(0x0000FF);
  g->Stroke.Width = 2;
  r = g->GetDistortedRWBounds();
  EXPECT_FLOAT_EQ(r.left, 14 - 1.05f);
  EXPECT_FLOAT_EQ(r.top, 14 + 1.05f);
  // Without the stroke option the stroke is left out.
  g->CalcTrueBounds(r, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(r.left, 14);
}

TEST_F(TrueBoundsTest, PartWithoutDrawableVectorsKeepsItsBox) {
  CGraphic* g = editor.EmplaceGraphic<CGraphic>();
  g->Create(nullptr, nullptr, false);
  g->Actual.InitLBRT(0, 0, 3, 2);
  g->Org = FPOINT(1, 1);
  const FRECT r = g->GetDistortedRWBounds();
  EXPECT_FLOAT_EQ(r.right, 4);
  EXPECT_FLOAT_EQ(r.top, 3);
  EXPECT_FLOAT_EQ(g->Actual.right, 3);
}

}  // namespace
