// Welding a graphic's own vectors and the batch weld of a graphic list.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

}  // namespace

