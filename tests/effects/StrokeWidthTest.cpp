// The stroke width of a letter outline: a bar measured across its short
// sides, other outlines by insetting them until nothing is left.
#include "effects/StrokeWidth.h"

#include <gtest/gtest.h>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/LetterShapes.h"

namespace {

enum class Shape { Bar, Ring, L };

void MakeShape(CGraphic& g, Shape shape) {
  g.Create(nullptr, nullptr, false);
  VECLIST& list = *g.Vecs;
  switch (shape) {
    case Shape::Bar:  // 10 by 2
      AddLoop(list, FPOINT(0, 0), {Line(10, 0), Line(10, 2), Line(0, 2), Line(0, 0)});
      break;
    case Shape::Ring: {  // radii 2 and 1.5: a stroke of 0.5
      letter_shapes::AddCircle(list, FPOINT(2, 2), 2.0);
      list.ReverseLoop(letter_shapes::AddCircle(list, FPOINT(2, 2), 1.5));
      break;
    }
    case Shape::L:  // two strokes 1 wide
      AddLoop(list, FPOINT(0, 0),
              {Line(4, 0), Line(4, 1), Line(1, 1), Line(1, 5), Line(0, 5), Line(0, 0)});
      break;
  }
  g.RecalcBoundsDefault();
}

TEST(StrokeWidth, MeasuresTheWidthOfTheLettersStrokes) {
  struct Case {
    Shape shape;
    float scale;
    bool quad;
    float width;
    float tolerance;
  };
  const Case cases[] = {
      {Shape::Bar, 1, true, 2.0f, 1e-4f},
      {Shape::Bar, 2, true, 4.0f, 1e-4f},
      {Shape::Ring, 1, false, 0.5f, 0.06f},
      {Shape::L, 1, false, 1.0f, 0.12f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    CGraphic g;
    MakeShape(g, c.shape);
    g.scale = c.scale;
    EXPECT_EQ(IsParallelQuad(&g), c.quad);
    const int before = g.Vecs->GetCount();
    EXPECT_NEAR(FindStrokeWidth3(&g, false, nullptr), c.width, c.tolerance);
    EXPECT_EQ(g.Vecs->GetCount(), before) << "the graphic itself is not changed";
  }
}

TEST(StrokeWidth, FourSidesThatAreNotTwoOppositePairsAreNoBar) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  // Four lines whose first and third sides are far from opposite.
  AddLoop(*g.Vecs, FPOINT(0, 0), {Line(4, 0), Line(4, 1), Line(3, 4), Line(0, 0)});
  EXPECT_FALSE(IsParallelQuad(&g));
  CGraphic none;
  none.Create(nullptr, nullptr, false);
  EXPECT_FALSE(IsParallelQuad(&none));
  EXPECT_EQ(FindStrokeWidth3(&none, false, nullptr), 0.0f);
}

}  // namespace
