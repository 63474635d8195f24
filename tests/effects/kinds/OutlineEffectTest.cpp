// The outline effect on real graphics: its percentages, the flag that
// makes an apply do nothing, the combined and the separate outlines, and
// Leave Original, whose second apply finds the outline graphic of the first
// and updates it, one undo step per apply.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "editor/PartEditor.h"
#include "effects/kinds/OutlineEffect.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tests/core/undo/UndoTestActions.h"

namespace {

// Each test gets a fresh editor, undo history and effect with one graphic named "Sign", a 4 by 4
// square from 0 to 4 on both axes. The editor is made current before the graphic is created.
// Expected widths follow from the square: an outline at distance d adds d on both sides, giving 4
// + 2d.
class OutlineEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
    source = editor.EmplaceGraphic<CGraphic>();
    source->Create(nullptr, nullptr, false);
    source->SetName("Sign");
    source->AddRectLoop(0, 4, 4, 0);
    source->RecalcBoundsDefault();
  }
  void TearDown() override {
    // The order matters: open groups are closed and the history is dropped while the editor still
    // holds its graphics, so no recorded step outlives them. The current editor is cleared last
    // because the editor is a member that dies with the fixture.
    CloseAllActionGroups();
    history.reset();
    editor.Close();
    CPartEditor::SetCurrent(nullptr);
  }
  // Counts by name, so "Sign" is never included. The null position starts the walk, and each call
  // moves it on until no graphic is left.
  int OutlineGraphics() const {
    int count = 0;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position))
      if (std::string(g->Name) == "Outline Effect") ++count;
    return count;
  }
  CGraphic* OutlineGraphic() const { return COutlineEffect::FindOutlineGraphic(source); }

  std::unique_ptr<CActionHistory> history = std::make_unique<CActionHistory>();
  CPartEditor editor;
  CGraphic* source = nullptr;
  COutlineEffect effect;
};

}  // namespace

TEST_F(OutlineEffectTest, PercentagesFollowTheReferenceHeight) {
  EXPECT_FLOAT_EQ(effect.m_nOrigHeight, 10);
  EXPECT_EQ(effect.m_OutlineFlags, 0x0A);
  effect.SetOutlinePct(5);
  EXPECT_FLOAT_EQ(effect.m_nOutline, 0.5f);
  // The distance is set directly, so the percentage has to be worked out from it: 2 of the
  // reference height 10 is 20. The field must hold that value too once the getter has run.
  effect.m_nOutline = 2;
  EXPECT_FLOAT_EQ(effect.GetOutlinePct(), 20);
  EXPECT_FLOAT_EQ(effect.m_nOutlinePct, 20);
  effect.SetOutline2Pct(3.5f);
  EXPECT_FLOAT_EQ(effect.m_nOutline2, 0.35f);
  EXPECT_TRUE(effect.IsLinkedEffect());
  EXPECT_FALSE(effect.IsOptionActive());
  effect.SetEnabled(true);
  EXPECT_TRUE(effect.IsOptionActive());

  // Copies only from an outline effect.
  COutlineEffect other;
  other.CopyFrom(effect);
  EXPECT_FLOAT_EQ(other.m_nOutline, 2);
  std::unique_ptr<CEffect> clone = effect.Clone();
  EXPECT_FLOAT_EQ(static_cast<COutlineEffect&>(*clone).m_nOutline, 2);
}

TEST_F(OutlineEffectTest, CombinedAndSeparateOutlines) {
  // Flag 0x4 without Leave Original: nothing changes.
  effect.m_OutlineFlags = OUTLINE_RESTRICT;
  effect.SetOutlinePct(5);
  effect.Apply(source, 0x1);
  // Five elements and a right edge at 4 are the square as it was built.
  EXPECT_EQ(source->Vecs->GetCount(), 5);
  EXPECT_FLOAT_EQ(source->GetRotatedBounds().right, 4);

  // Combine: the outline and the source in the one graphic, which keeps
  // its centre.
  effect.m_OutlineFlags = OUTLINE_COMBINE;
  // The distance is still the 0.5 set above, 5 percent of 10, so the width becomes 4 + 2 * 0.5 = 5
  // around the centre at 2.
  effect.Apply(source, 0x1);
  EXPECT_EQ(source->Vecs->CountLoops(), 2);
  FRECT r = source->GetRotatedBounds();
  EXPECT_NEAR(r.right - r.left, 5, 1e-3);
  EXPECT_NEAR((r.right + r.left) / 2, 2, 1e-3);
  EXPECT_TRUE(source->Flags3 & PF3_EFFECTED);
  EXPECT_EQ(OutlineGraphics(), 0);
}

TEST_F(OutlineEffectTest, TwoOutlinesWithoutTheSource) {
  effect.m_OutlineFlags = 0;
  effect.SetOutlinePct(5);
  effect.SetOutline2Pct(10);
  effect.Apply(source, 0x1);
  // Both loops are outlines; with the source kept there would be three.
  EXPECT_EQ(source->Vecs->CountLoops(), 2);
  const FRECT r = source->GetRotatedBounds();
  EXPECT_NEAR(r.right - r.left, 6, 1e-3) << "the second outline, 1 beyond the square";
}

TEST_F(OutlineEffectTest, LeaveOriginalTwiceUpdatesOneOutlineGraphic) {
  effect.m_OutlineFlags = OUTLINE_LEAVE_ORIGINAL;
  effect.SetOutlinePct(5);
  effect.ApplyWithUndo(source, 0x3);
  ASSERT_EQ(OutlineGraphics(), 1);
  CGraphic* outline = OutlineGraphic();
  ASSERT_NE(outline, nullptr);
  EXPECT_TRUE(outline->SourceID == source->LinkID);
  EXPECT_FALSE(outline->LinkID == source->LinkID);
  EXPECT_FALSE(outline->GraphicID == source->GraphicID);
  // Held by value, so the check after the second apply compares with the identity from the first.
  const LINKID identity = outline->GraphicID;
  EXPECT_EQ(source->Vecs->CountLoops(), 1) << "the source keeps its vectors";
  EXPECT_NEAR(outline->GetRotatedBounds().right - outline->GetRotatedBounds().left, 5, 1e-3);

  effect.SetOutlinePct(10);
  effect.ApplyWithUndo(source, 0x3);
  EXPECT_EQ(OutlineGraphics(), 1);
  EXPECT_EQ(OutlineGraphic(), outline);
  EXPECT_TRUE(outline->GraphicID == identity);
  EXPECT_NEAR(outline->GetRotatedBounds().right - outline->GetRotatedBounds().left, 6, 1e-3);

  // One undo step per apply: the update first, then the insertion.
  history->Undo();
  ASSERT_EQ(OutlineGraphics(), 1);
  EXPECT_NEAR(outline->GetRotatedBounds().right - outline->GetRotatedBounds().left, 5, 1e-3);
  history->Undo();
  EXPECT_EQ(OutlineGraphics(), 0);
}
