// Banded linear gradients become one rectangle with a native gradient
// sampled from the bands, as one undo step; bands with arcs are skipped.
#include "debug/BandedGradients.h"

#include <gtest/gtest.h>

#include <vector>

#include "bitmaps/blends/Blender.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

class BandedGradientsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  // One band per colour, each a unit-wide square loop starting with its
  // colour element, left to right.
  CGraphic* Bands(const char* name, const std::vector<COLORREF>& colours, bool arc = false) {
    CGraphic* g = Square(name);
    g->ClearVectors();
    float x = 0;
    for (COLORREF c : colours) {
      VEC start(VT_START | VT_NEWCOLOR, x, 0);
      start.SetColor(c);
      g->Vecs->AddVec(start);
      g->Vecs->AddVec(VEC(VT_LINE, x + 1, 0));
      g->Vecs->AddVec(VEC(arc ? VT_ARC : VT_LINE, x + 1, 2));
      g->Vecs->AddVec(VEC(VT_LINE, x, 2));
      g->Vecs->AddVec(VEC(VT_LINE | VT_END, x, 0));
      x += 1;
    }
    g->CalcBoundsFromVectors();
    g->Flags6 |= PF6_RASTERIZE_GRAD;
    return g;
  }
};

TEST_F(BandedGradientsTest, FewBandsGiveEveryBandAStopTheFirstTwice) {
  CGraphic* g = Bands("bands", {0x0000FF, 0x00FF00, 0xFF0000});
  const int elementsBefore = g->Vecs->GetCount();
  editor.SelectGraphic(g);
  const BandedGradientCounts counts = ConvertBandedGradientsToNative(editor);
  EXPECT_EQ(counts.inPlace, 1);
  EXPECT_EQ(counts.skipped, 0);
  CBlender& blend = *g->Blender;
  ASSERT_EQ(blend.m_nGradNodeCount, 4);
  // Sampled red, red, green, blue; then the last sample moves to stop 1.
  const COLORREF expected[] = {0x0000FF, 0xFF0000, 0x0000FF, 0x00FF00};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(blend.Colors[i].ToCOLORREF(), expected[i]) << i;
  EXPECT_EQ(blend.Kind, BLEND_KIND_LINEAR);
  EXPECT_EQ(g->Vecs->CountLoops(), 1);
  EXPECT_EQ(MessageBoxScript::Shown().back().text,
            "0 banded linear gradients to converted to native gradients\n"
            "0 other gradient types skipped.");
  history.Undo();
  EXPECT_EQ(g->Vecs->GetCount(), elementsBefore);
}

TEST_F(BandedGradientsTest, BandsWithArcsAreSkipped) {
  CGraphic* g = Bands("arcs", {0x0000FF, 0x00FF00}, true);
  const int elementsBefore = g->Vecs->GetCount();
  editor.SelectGraphic(g);
  const BandedGradientCounts counts = ConvertBandedGradientsToNative(editor);
  EXPECT_EQ(counts.skipped, 1);
  EXPECT_EQ(counts.inPlace, 0);
  EXPECT_EQ(g->Vecs->GetCount(), elementsBefore);
  EXPECT_EQ(MessageBoxScript::Shown().back().text,
            "0 banded linear gradients to converted to native gradients\n"
            "1 other gradient types skipped.");
}

TEST_F(BandedGradientsTest, AGradientInAGroupOfTwoMovesOntoTheOtherMemberAsOneUndoStep) {
  CGraphic* bands = Bands("bands", {0x0000FF, 0x00FF00, 0xFF0000});
  bands->Org = FPOINT(3, 1);
  CGraphic* letter = Square("letter", 2, 0, 4);
  CGroup* outer = editor.AddNewGroup(false);
  CGroup* pair = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(bands, pair, false, false);
  CBaseGraphic::SetOwner(letter, pair, false, false);
  pair->Rebuild(true);
  CBaseGraphic::SetOwner(pair, outer, false, false);
  CBaseGraphic::SetOwner(Square("beside", 9, 0), outer, false, false);
  outer->Rebuild(true);
  // The first band's colour element at (0, 0) of the bands: (3, 1) on the layout.
  const FPOINT firstStop = bands->LocalToLayoutPoint(0, 0);
  const int steps = history.GetSize();

  editor.SelectGraphic(pair);
  const BandedGradientCounts counts = ConvertBandedGradientsToNative(editor);
  EXPECT_EQ(counts.converted, 1);
  EXPECT_EQ(counts.inPlace, 0);
  EXPECT_EQ(Find("bands"), nullptr);
  EXPECT_EQ(history.GetSize(), steps + 1);
  ASSERT_TRUE(letter->Blender);
  const CBlender& blend = *letter->Blender;
  EXPECT_EQ(blend.Owner, letter);
  EXPECT_EQ(blend.Kind, BLEND_KIND_LINEAR);
  ASSERT_EQ(blend.m_nGradNodeCount, 4);
  EXPECT_EQ(blend.Colors[1].ToCOLORREF(), 0xFF0000u);
  // The stops stay where they lay on the layout, in the letter's own units.
  const FPOINT moved = letter->LocalToLayoutPoint(blend.ControlPoints[0][0].x,
                                                  blend.ControlPoints[0][0].y);
  EXPECT_NEAR(moved.x, firstStop.x, 1e-4);
  EXPECT_NEAR(moved.y, firstStop.y, 1e-4);
  // The letter takes the dissolved group's place in the outer group.
  EXPECT_EQ(CBaseGraphic::GetOwnerGroup(letter), outer);
  EXPECT_EQ(outer->GetMemberCount(), 2);
  EXPECT_EQ(MessageBoxScript::Shown().back().text,
            "1 banded linear gradients to converted to native gradients\n"
            "0 other gradient types skipped.");

  history.Undo();
  CGraphic* back = Find("bands");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Vecs->CountLoops(), 3);
  EXPECT_EQ(CBaseGraphic::GetOwnerGroup(back), pair);
  EXPECT_EQ(CBaseGraphic::GetOwnerGroup(letter), pair);
  EXPECT_TRUE(!letter->Blender || letter->Blender->Kind != BLEND_KIND_LINEAR);
}

}  // namespace
