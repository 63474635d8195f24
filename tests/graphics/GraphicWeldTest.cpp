// Welding a graphic's own vectors, the plain part a welded graphic becomes,
// the batch weld of a graphic list and the arcs made before a weld.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "geometry/weld/WeldContext.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/geometry/weld/WeldShapes.h"
#include "tests/support/VecListCompare.h"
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
  g.PLNodes = new CGenNodeList;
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

namespace {

// A Bezier-bounded shape overlapping a square.
void BezierAndSquare(VECLIST& list) {
  AddPercent(list);
  OverlappingSquares(list);
  list.ReorderLoops(nullptr, 0, nullptr, nullptr);
}

int CountFlag(VECLIST& list, DWORD flag) {
  int n = 0;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
    if (v->flags & flag) ++n;
  return n;
}

TEST(GraphicWeld, BezierToArcForWeldTurnsCurvesIntoArcsBeforeTheWeld) {
  for (int setting : {0, 1}) {
    SCOPED_TRACE(setting);
    Globals.BezierToArcForWeld = setting;
    CGraphic g;
    g.Vecs = new VECLIST("VEC");
    BezierAndSquare(*g.Vecs);
    ASSERT_GT(CountFlag(*g.Vecs, VT_BEZIER), 0);

    // The reference: the same conversion by hand (with the setting on),
    // then the weld.
    CGraphic expected;
    expected.Vecs = new VECLIST("VEC");
    BezierAndSquare(*expected.Vecs);
    if (setting) expected.ToArcs(1.0, 1.0, false, false, true, true);
    expected.Vecs->WeldVectors(0x10001, nullptr, 0, FALSE);

    g.WeldAndRegen(0x10001, false);
    EXPECT_TRUE(SameVectors(*expected.Vecs, *g.Vecs));
    if (setting) {
      EXPECT_EQ(CountFlag(*g.Vecs, VT_BEZIER), 0);
      EXPECT_GT(CountFlag(*g.Vecs, VT_ARC), 0);
    }
  }
  Globals.BezierToArcForWeld = 0;
}

}  // namespace
