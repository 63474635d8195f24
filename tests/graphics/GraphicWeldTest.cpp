// Welding a graphic's own vectors, and the plain part a welded graphic
// becomes.
#include <gtest/gtest.h>

#include "geometry/WeldContext.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/GraphicFlags.h"
#include "text/ParaText.h"

namespace {

// Two overlapping clockwise squares (y up).
void OverlappingSquares(VECLIST& list) {
  for (float o : {0.0f, 1.0f}) {
    list.AddVec(VEC(VT_START, o, o));
    list.AddVec(VEC(VT_LINE, o, o + 2));
    list.AddVec(VEC(VT_LINE, o + 2, o + 2));
    list.AddVec(VEC(VT_LINE, o + 2, o));
    list.AddVec(VEC(VT_LINE | VT_END, o, o));
  }
}

TEST(GraphicWeld, WeldOwnVectorsWeldsTheGraphicsListAndSetsAside) {
  CGraphic g;
  EXPECT_EQ(g.WeldOwnVectors(WELD_DROP_INNER, nullptr), 0);  // no vectors
  g.Vecs = new VECLIST("VEC");
  OverlappingSquares(*g.Vecs);
  VECLIST aside;
  int result = g.WeldOwnVectors(WELD_DROP_INNER | WELD_SINGLE_SEGMENT, &aside);
  EXPECT_EQ(result, 4);
  EXPECT_EQ(g.Vecs->CountLoops(), 1);
  EXPECT_EQ(aside.CountLoops(), 1);
}

TEST(GraphicWeld, WeldAndRegenLeavesAPlainPartFlaggedForRegeneration) {
  CGraphic g;
  g.Vecs = new VECLIST("VEC");
  OverlappingSquares(*g.Vecs);
  g.PLNodes = new LIST(28, "PLNODE");
  g.PLNodes->AddTail();
  g.ParaText = new CParaText;
  g.Type |= EO_TEXTLINE;
  g.Flags5 |= PF5_PARATEXT;
  g.Type &= ~EO_REGEN;
  g.WeldAndRegen(0x10001, false);
  EXPECT_EQ(g.Vecs->CountLoops(), 1);
  EXPECT_EQ(g.ParaText, nullptr);
  EXPECT_EQ(g.Type & EO_TEXTLINE, 0u);
  EXPECT_EQ(g.Flags5 & PF5_PARATEXT, 0u);
  EXPECT_EQ(g.PLNodes->GetCount(), 0);
  EXPECT_NE(g.Type & EO_REGEN, 0u);
}

}  // namespace
