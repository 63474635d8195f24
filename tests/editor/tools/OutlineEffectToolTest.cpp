// The outline effect tool in the distortion tool: the sign of a drag's
// distance from a line and an arc, the distance and its percentage kept
// together (a percentage of 0 changing nothing), the shown-only flag box,
// and Done giving the outline the effect itself makes, as one undo step.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/EffectList.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tools/distort/DistortionTool.h"
#include "tools/distort/OutlineEffectTool.h"

namespace {

TEST(OutlineEffectSignedDistance, PositiveOnALinesLeftAndInsideACounterClockwiseArc) {
  const VEC start(VT_START, 0, 0);
  const VEC line(VT_LINE, 10, 0);  // along +x: its left is +y
  VEC ccw;
  ccw.SetArc(FPOINT(-5, 0), FPOINT(0, 0), M_PI, VT_ARC);  // radius 5 from (5, 0)
  VEC cw;
  cw.SetArc(FPOINT(-5, 0), FPOINT(0, 0), -M_PI, VT_ARC);
  const struct {
    const char* name;
    const VEC* element;
    const VEC* before;
    FPOINT point;
    float distance;
  } cases[] = {
      {"left of a line", &line, &start, FPOINT(4, 3), 3},
      {"right of a line", &line, &start, FPOINT(4, -2), -2},
      {"inside a counter-clockwise arc", &ccw, nullptr, FPOINT(0, 3), 2},
      {"outside a counter-clockwise arc", &ccw, nullptr, FPOINT(0, 7), -2},
      {"inside a clockwise arc", &cw, nullptr, FPOINT(0, 3), -2},
      {"a line without its start", &line, nullptr, FPOINT(4, 3), 0},
      {"no element", nullptr, nullptr, FPOINT(4, 3), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(SignedDistance(c.element, c.before, c.point), c.distance, 1e-4);
  }
}

class OutlineEffectToolTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void TearDown() override {
    if (tool) DestroyEditTool(tool, &editor);
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  COutlineEffectTool* Start(CGraphic* target) {
    editor.SelectGraphic(target);
    tool = reinterpret_cast<CDistortionTool*>(
        DistortionToolProc(nullptr, &editor, kToolMsgCreate, kDistortOutline, 0));
    return tool ? dynamic_cast<COutlineEffectTool*>(tool->GetDistorter()) : nullptr;
  }

  CDistortionTool* tool = nullptr;
};

TEST_F(OutlineEffectToolTest, TheDistanceAndItsPercentageFollowEachOther) {
  COutlineEffectTool* outline = Start(Square("A", 0, 0, 2));
  ASSERT_NE(outline, nullptr);
  COutlineEffect& effect = outline->Outline();
  ASSERT_FLOAT_EQ(effect.m_nOrigHeight, 10);
  outline->SetItem(kOutlinePercentItem, 5);
  EXPECT_FLOAT_EQ(effect.m_nOutline, 0.5f);
  outline->SetItem(kOutlinePercentItem, 0);  // changes nothing
  EXPECT_FLOAT_EQ(effect.m_nOutline, 0.5f);
  outline->SetItem(kOutlineAmountItem, 2);
  EXPECT_FLOAT_EQ(effect.GetOutlinePct(), 20);
  outline->SetItem(kOutline2PercentItem, 10);
  EXPECT_FLOAT_EQ(effect.m_nOutline2, 1);
  outline->SetItem(kOutline2PercentItem, 0);
  EXPECT_FLOAT_EQ(effect.m_nOutline2, 1);
  // The third check box only shows its flag.
  const WORD flags = effect.m_OutlineFlags;
  outline->OnCommand(kOutlineRestrict, 0);
  outline->SetCheck(kOutlineRestrict, true);
  EXPECT_EQ(effect.m_OutlineFlags, flags);
  outline->SetCheck(kOutlineCombine, true);
  EXPECT_TRUE(effect.TestFlag(OUTLINE_COMBINE));
}

TEST_F(OutlineEffectToolTest, DoneGivesTheEffectsOwnOutlineAsOneUndoStep) {
  CGraphic* square = Square("A", 0, 0, 2);
  CGraphic expected;
  square->CloneTo(expected, 0);

  COutlineEffectTool* outline = Start(square);
  ASSERT_NE(outline, nullptr);
  outline->SetCheck(kOutlineLeaveOriginal, false);
  outline->SetCheck(kOutlineCombine, false);
  outline->SetItem(kOutlineAmountItem, 0.5f);
  // The same settings applied by the effect itself.
  COutlineEffect reference;
  reference.CopyFrom(outline->Outline());
  reference.ApplyOutline(&expected, 1, nullptr);
  const FRECT want = expected.GetVectorBounds();
  // The preview already shows the outline.
  EXPECT_NEAR(outline->GetPreview().GetVectorBounds().Width(), want.Width(), 1e-3);
  const int before = history.GetSize();
  tool->Process(1);
  DestroyEditTool(tool, &editor);
  tool = nullptr;

  const FRECT got = square->GetVectorBounds();
  EXPECT_NEAR(got.Width(), want.Width(), 1e-3);
  EXPECT_NEAR(got.Height(), want.Height(), 1e-3);
  EXPECT_EQ(square->GetVectorCount(), expected.GetVectorCount());
  ASSERT_NE(square->FindEffect(EFFECT_OUTLINE), nullptr);
  EXPECT_EQ(history.GetSize(), before + 1);
  history.Undo();
  EXPECT_NEAR(square->GetVectorBounds().Width(), 2, 1e-3);
  expected.Delete();
}

}  // namespace
