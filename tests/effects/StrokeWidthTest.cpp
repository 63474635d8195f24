// The stroke width of a letter outline: a bar measured across its short
// sides, other outlines by insetting them until nothing is left.
#include "effects/StrokeWidth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "effects/PenWidths.h"
#include "geometry/curves/lineseg.h"
#include "geometry/savec/SavecList.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/editor/BareLayoutEditor.h"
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

TEST(StrokeWidth, TheLetterAverageAnswersNoMeasureWithoutLetters) {
  // Two bars, 2 and 1 wide: the average of the letters.
  CGraphic two;
  two.Create(nullptr, nullptr, false);
  AddLoop(*two.Vecs, FPOINT(0, 0), {Line(10, 0), Line(10, 2), Line(0, 2), Line(0, 0)});
  AddLoop(*two.Vecs, FPOINT(0, 5), {Line(10, 5), Line(10, 6), Line(0, 6), Line(0, 5)});
  two.RecalcBoundsDefault();
  EXPECT_NEAR(FindStrokeWidth2(&two, false, nullptr), 1.5f, 1e-3f);
  // No letter, and a letter without area, are no measure.
  CGraphic none;
  none.Create(nullptr, nullptr, false);
  EXPECT_EQ(FindStrokeWidth2(&none, false, nullptr), 0.0f);
  CGraphic flat;
  flat.Create(nullptr, nullptr, false);
  AddLoop(*flat.Vecs, FPOINT(0, 0), {Line(4, 3), Line(0, 0)});
  flat.RecalcBoundsDefault();
  EXPECT_EQ(FindStrokeWidth3(&flat, false, nullptr), 0.0f);
}

TEST(PenWidths, ReadsEveryNumberAndSkipsWhatIsNoWidth) {
  const struct {
    const char* text;
    std::vector<float> widths;
  } cases[] = {
      {"0.25\r\n0.01\r\n0.1\r\n", {0.25f, 0.01f, 0.1f}},
      {"0.02 0.03\n\n  0.5", {0.02f, 0.03f, 0.5f}},
      // A word that is no number ends its line only.
      {"0.1\r\nwide\r\n0.2 x 0.3\r\n0.4", {0.1f, 0.2f, 0.4f}},
      {"-1\n0\nnan\ninf\n0.05", {0.05f}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<float> widths{9.0f};
    ParsePenWidths(c.text, std::strlen(c.text), widths);
    widths.erase(widths.begin());
    EXPECT_EQ(widths, c.widths);
  }
}

}  // namespace

class StrokeWidthInspection : public BareLayoutEditorTest {};

TEST_F(StrokeWidthInspection, EachPassAndTheHalfWidthCircleAreShownInTheLayout) {
  CGraphic ring;
  MakeShape(ring, Shape::Ring);
  CGraphic copy(ring, 0);
  const float measured = FindStrokeWidth3(&copy, false, nullptr);
  ASSERT_EQ(editor.GetGraphicCount(), 0);
  EXPECT_FLOAT_EQ(FindStrokeWidth3(&ring, true, nullptr), measured);
  // At least one pass and the circle; the circle, last, is the width
  // across.
  ASSERT_GE(editor.GetGraphicCount(), 2);
  CGraphic* last = nullptr;
  void* at = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(at)) last = g;
  ASSERT_NE(last, nullptr);
  EXPECT_NEAR(last->GetBoundsHeight(), measured, 1e-3f);
  EXPECT_NEAR(last->GetRotatedBounds().bottom, 0, 1e-3f);
}
