// A dimension graphic drawn from its record: the dimension line between
// the extension lines, the arrowheads, the measured length and the label
// text, and a graphic moved by another tool taking its record along.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/GeomConstants.h"
#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/records/Dimension.h"
#include "layers/Dimension.h"
#include "layers/DimensionAction.h"
#include "core/undo/ActionHistory.h"
#include "graphics/base/LINKID.h"
#include "services/settings/GlobalSettings.h"

namespace {

// Builds dimension graphics from a hand-filled record and checks the vector elements they are
// drawn with. A test sets three handles and the flags through Handles, lets
// CDimension::RecalcDimensionData rebuild the graphic and reads the result through Elements. The
// rebuild also writes to the record, such as the length, the angle and a missing arrow type, so a
// second rebuild can differ from the first. The fixture changes the global settings and the
// current editor, and undoes both afterwards.
class DimensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied before the changes below, so that TearDown can give later tests the settings they
    // would have had.
    saved_ = Globals;
    Globals.DimArrowLength = 1.5f;
    Globals.DimTextHeight = 1.5f;
    editor.CreateLists();
    editor.m_PageHeight = 100;  // arrows 1.5 long
    CPartEditor::SetCurrent(&editor);
    g.Create(nullptr, nullptr, false);
    g.Flags2 |= PF2_DIMENSION;
  }
  void TearDown() override {
    // The editor is a member and goes away with the fixture, so it must stop being the current one
    // first.
    CPartEditor::SetCurrent(nullptr);
    editor.Close();
    Globals = saved_;
  }
  // Sets only the handles and flags; angle, length, snap flags and sources keep what an earlier
  // step left in the record.
  void Handles(FPOINT a, FPOINT b, FPOINT c, DWORD flags) {
    g.Dimension.Handles[0] = a;
    g.Dimension.Handles[1] = b;
    g.Dimension.Handles[2] = c;
    g.Dimension.Flags = flags;
  }
  // The elements as layout points with their types.
  struct Element {
    DWORD type;
    float x, y;
  };
  std::vector<Element> Elements() {
    std::vector<Element> out;
    for (VEC* v = g.Vecs->GetFirst(); v; v = static_cast<VEC*>(g.Vecs->GetNext(v))) {
      // The vectors are stored in the graphic's own coordinates. Converted to layout points they
      // can be compared with the handles directly, also after the graphic has moved.
      const FPOINT p = g.LocalToLayoutPoint(v->end.x, v->end.y);
      out.push_back({v->flags, p.x, p.y});
    }
    return out;
  }
  static void ExpectAt(const Element& e, DWORD type, float x, float y) {
    EXPECT_EQ(e.type, type);
    EXPECT_NEAR(e.x, x, 1e-4);
    EXPECT_NEAR(e.y, y, 1e-4);
  }

  CPartEditor editor;
  CGraphic g;

 private:
  decltype(Globals) saved_;
};

TEST_F(DimensionTest, AHorizontalDimensionDrawsExtensionLinesLineAndOpenArrows) {
  Handles(FPOINT(0, 0), FPOINT(10, 0), FPOINT(5, 2), DIM_HORIZONTAL | 0x20);
  CDimension::RecalcDimensionData(&g, false);
  const std::vector<Element> e = Elements();
  // Two extension lines and the dimension line take two elements each, which makes 6. Each open
  // arrow takes 4, so the start arrow begins at index 6 and the end arrow at 10.
  ASSERT_EQ(e.size(), 6u + 8u);
  ExpectAt(e[0], 0x60001, 0, 0);
  // The extension line runs 0.25 past the dimension line, which handle 2 puts at y 2.
  ExpectAt(e[1], 0x12, 0, 2.25f);
  ExpectAt(e[2], 0x20001, 10, 0);
  ExpectAt(e[3], 0x12, 10, 2.25f);
  ExpectAt(e[4], 0x20001, 0, 2);
  ExpectAt(e[5], 0x12, 10, 2);
  // The open arrow at the start points outwards: its strokes end on the
  // line's start and reach to the right of it.
  ExpectAt(e[7], 0x12, 0, 2);
  EXPECT_GT(e[6].x, 0);
  // The stroke is the arrow length of 1.5 at 25 degrees to the line, with the divisor turning
  // degrees into radians: its x is about 1.36.
  EXPECT_NEAR(e[6].x, 1.5 * std::cos(25 / 57.29577950560105), 1e-4);
  EXPECT_LT(e[10].x, 10);
  EXPECT_DOUBLE_EQ(g.Dimension.Length, 10);
  EXPECT_NEAR(g.Dimension.Angle, 0, 1e-9);
}

TEST_F(DimensionTest, LineEndsAngleLengthAndArrowsAsATable) {
  struct Case {
    const char* what;
    FPOINT h1, h2, h3;
    DWORD flags;
    double startAngle, angle;
    // Only the fixed-length case keeps the 7 stored before the rebuild; the others get the
    // distance measured between the first two handles.
    double length;
    std::size_t elements;  // extension lines and line, then arrowheads
    FPOINT lineFrom, lineTo;
  };
  const Case cases[] = {
      {"swapped handles", FPOINT(10, 0), FPOINT(0, 0), FPOINT(5, 2), DIM_HORIZONTAL | 0x20, 0,
       kPiExact, 10, 6 + 8, FPOINT(10, 2), FPOINT(0, 2)},
      {"handle 3 beyond the end", FPOINT(0, 0), FPOINT(10, 0), FPOINT(15, 2), DIM_HORIZONTAL | 0x10,
       0, 0, 10, 6 + 4, FPOINT(15, 2), FPOINT(0, 2)},
      {"vertical", FPOINT(0, 0), FPOINT(0, 4), FPOINT(-1, 2), DIM_VERTICAL | 0x40, kPiExact / 2,
       kPiExact / 2, 4, 6 + 8, FPOINT(-1, 0), FPOINT(-1, 4)},
      {"no arrow type yet", FPOINT(0, 0), FPOINT(10, 0), FPOINT(5, 2), DIM_HORIZONTAL, 0, 0, 10, 6,
       FPOINT(0, 2), FPOINT(10, 2)},
      {"fixed length", FPOINT(0, 0), FPOINT(10, 0), FPOINT(5, 2),
       DIM_HORIZONTAL | DIM_FIXED_LENGTH | 0x20, 0, 0, 7, 6 + 8, FPOINT(0, 2), FPOINT(10, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Handles(c.h1, c.h2, c.h3, c.flags);
    g.Dimension.Angle = c.startAngle;
    // No case measures 7, so this value shows whether the rebuild measured the length or kept the
    // stored one.
    g.Dimension.Length = 7;
    g.Dimension.Reference = FPOINT(1e7f, 0);
    // One graphic serves all the cases, so what the previous rebuild left in the record is
    // overwritten first.
    g.Dimension.LineStart = g.Dimension.LineEnd = FPOINT(0, 0);
    CDimension::RecalcDimensionData(&g, false);
    const std::vector<Element> e = Elements();
    ASSERT_EQ(e.size(), c.elements);
    // With handle 3 at x 15 the line is drawn from there back to x 0, past the measured end at 10,
    // while the length stays 10.
    ExpectAt(e[4], 0x20001, c.lineFrom.x, c.lineFrom.y);
    ExpectAt(e[5], 0x12, c.lineTo.x, c.lineTo.y);
    EXPECT_NEAR(g.Dimension.Angle, c.angle, 1e-6);
    EXPECT_NEAR(g.Dimension.Length, c.length, 1e-5);
    // A dimension without an arrow type gets open arrows for next time.
    EXPECT_NE(g.Dimension.Flags & DIM_ARROW_MASK, 0u);
  }
}

TEST_F(DimensionTest, AMovedDimensionTakesItsHandlesAlong) {
  Handles(FPOINT(0, 0), FPOINT(10, 0), FPOINT(5, 2), DIM_HORIZONTAL | 0x20);
  CDimension::RecalcDimensionData(&g, false);
  // Moves the graphic only; the handles in the record still have their old places until the next
  // rebuild.
  g.TranslateXY(3, 1);
  // The rebuild finds the shift of (3, 1) and adds it to the handles instead of drawing at the old
  // place: handle 2 goes from x 5 to 8, and the line's start from (0, 2) to (3, 3).
  CDimension::RecalcDimensionData(&g, false);
  EXPECT_NEAR(g.Dimension.Handles[0].x, 3, 1e-4);
  EXPECT_NEAR(g.Dimension.Handles[0].y, 1, 1e-4);
  EXPECT_NEAR(g.Dimension.Handles[2].x, 8, 1e-4);
  ExpectAt(Elements()[4], 0x20001, 3, 3);
  EXPECT_DOUBLE_EQ(g.Dimension.Length, 10);
}

TEST_F(DimensionTest, LabelTextsOfTheUnitSettings) {
  Globals.Metric = 2;
  // FormatLabel takes inches: 12.4 / 2.54 is 12.4 cm, shown as 12. In the millimetre setting
  // below, one inch is 25.4 mm, shown as 25.
  EXPECT_EQ(CDimension::FormatLabel(12.4 / 2.54), "    12 cm ");
  Globals.Metric = 1;
  EXPECT_EQ(CDimension::FormatLabel(1), "    25 mm ");
  Globals.Metric = 0;
  Globals.DimLabelType = 2;
  EXPECT_EQ(CDimension::FormatLabel(2.5).front(), ' ');
  EXPECT_NE(CDimension::FormatLabel(2.5).find("2.500"), std::string::npos);
  // With Metric at 0 the label type picks the format; 7 has none, and the label is then empty.
  Globals.DimLabelType = 7;
  EXPECT_EQ(CDimension::FormatLabel(2.5), "");
}

TEST_F(DimensionTest, TheLabelNeverReadsUpsideDown) {
  struct Case {
    double angle, label;
  } cases[] = {{0, 0},
               {kPiExact, 0},  // handles swapped on a horizontal dimension
               {kPiExact / 2, kPiExact / 2},
               {3 * kPiExact / 2, kPiExact / 2},
               {-kPiExact / 2, kPiExact / 2},
               {kPiExact / 4, kPiExact / 4},
               {3 * kPiExact / 4, 7 * kPiExact / 4}};
  // Angles that would turn the text over are changed by half a turn, as 3/4 pi to 7/4 pi. Both
  // vertical directions end at pi / 2, so such labels read the same way.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const double got = CDimension::GetLabelAngle(c.angle);
    // The remainder makes angles a full turn apart equal, so -pi / 4 would pass for 7/4 pi.
    EXPECT_NEAR(std::remainder(got - c.label, 2 * kPiExact), 0, 1e-9);
  }
  // Swapped handles: the angle turns to pi, the arrows still point out.
  Handles(FPOINT(10, 0), FPOINT(0, 0), FPOINT(5, 2), DIM_HORIZONTAL | 0x20);
  CDimension::RecalcDimensionData(&g, false);
  EXPECT_NEAR(g.Dimension.Angle, kPiExact, 1e-9);
  const std::vector<Element> e = Elements();
  EXPECT_LT(e[6].x, 10) << "the arrow at the start (x 10) reaches inwards";
  EXPECT_GT(e[10].x, 0) << "the arrow at the end (x 0) reaches inwards";
}

TEST_F(DimensionTest, WithoutAnArrowBitNoneIsDrawnThenOpenArrows) {
  Handles(FPOINT(0, 0), FPOINT(10, 0), FPOINT(5, 2), DIM_HORIZONTAL);
  CDimension::RecalcDimensionData(&g, false);
  EXPECT_EQ(Elements().size(), 6u) << "no arrowheads";
  // The first rebuild stores the open arrow type only after drawing without one, which is why the
  // same call below gives 8 elements more.
  EXPECT_EQ(g.Dimension.Flags & DIM_ARROW_MASK, 0x20u);
  CDimension::RecalcDimensionData(&g, false);
  EXPECT_EQ(Elements().size(), 6u + 8u) << "two open arrows of two strokes each";
}

TEST_F(DimensionTest, AHandleMovesOntoTheEdgesItsSnapFlagsName) {
  CGraphic source;
  source.Create(nullptr, nullptr, false);
  source.AddRectLoop(2, 5, 6, 1);  // left 2, top 5, right 6, bottom 1
  source.CalcBoundsFromVectors();
  // The expected edges come from the bounds the graphic reports, not from the numbers passed to
  // AddRectLoop.
  const FRECT b = source.GetRotatedBounds();
  struct Case {
    const char* what;
    DWORD snap;
    float x, y;
  } cases[] = {
      {"none", 0, 20, 20},
      {"top", DIM_ALIGN_TOP, 20, b.top},
      {"bottom", DIM_ALIGN_BOTTOM, 20, b.bottom},
      {"left", DIM_ALIGN_LEFT, b.left, 20},
      {"top right", DIM_ALIGN_TOP | DIM_ALIGN_RIGHT, b.right, b.top},
      {"top wins over bottom", DIM_ALIGN_TOP | DIM_ALIGN_BOTTOM, 20, b.top},
      {"baseline", DIM_ALIGN_BASELINE, 20, source.GetTextRotatedBounds().bottom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The call below moves handle 1, so it goes back to (20, 20) for each case; a coordinate
    // without a snap flag must stay at 20.
    Handles(FPOINT(0, 0), FPOINT(20, 20), FPOINT(10, 25), DIM_HORIZONTAL | 0x20);
    CDimension::SetSnapFlags(g.Dimension, 1, c.snap);
    CDimension::ReposDimToSource(&g, &source, 1, false);
    EXPECT_FLOAT_EQ(g.Dimension.Handles[1].x, c.x);
    EXPECT_FLOAT_EQ(g.Dimension.Handles[1].y, c.y);
    // Handle 0 is at x 0 and the dimension is horizontal, so the rebuilt length equals the x of
    // handle 1.
    EXPECT_NEAR(g.Dimension.Length, c.x, 1e-4) << "rebuilt";
  }
  // Without a source nothing moves.
  Handles(FPOINT(0, 0), FPOINT(20, 20), FPOINT(10, 25), DIM_HORIZONTAL | 0x20);
  CDimension::ReposDimToSource(&g, nullptr, 1, false);
  EXPECT_FLOAT_EQ(g.Dimension.Handles[1].x, 20);
  // Snap flags only for handles 0 to 2.
  CDimension::SetSnapFlags(g.Dimension, 3, DIM_ALIGN_TOP);
  CDimension::SetSnapFlags(g.Dimension, -1, DIM_ALIGN_TOP);
  // Index 3 must be ignored, not pulled back to the last handle, whose flags would then be set.
  EXPECT_EQ(g.Dimension.Snap[2], 0u);
}

TEST_F(DimensionTest, Links) {
  const LINKID a{7, 1}, b{8, 1};
  g.Dimension.Sources[1] = a;
  EXPECT_TRUE(CDimension::IsLinkedTo(&g, a));
  EXPECT_FALSE(CDimension::IsLinkedTo(&g, b));
  EXPECT_FALSE(CDimension::IsLinkedTo(&g, LINKID())) << "an empty id links nothing";
  CGraphic plain;
  // The source matches, but this graphic was not given PF2_DIMENSION, and that decides the answer.
  plain.Dimension.Sources[0] = a;
  EXPECT_FALSE(CDimension::IsLinkedTo(&plain, a)) << "only a dimension is linked";

}

TEST_F(DimensionTest, TheDimensionActionPutsTheRecordBackAndRebuilds) {
  // The action is not handed this history, yet its commit is recorded here, so the history has to
  // exist before Commit.
  CActionHistory history;
  Handles(FPOINT(0, 0), FPOINT(10, 0), FPOINT(5, 2), DIM_HORIZONTAL | 0x20);
  CDimension::RecalcDimensionData(&g, true);
  auto* action = new CDimensionAction("Set Arrow Type", &g);
  // Has to come before the record is changed below, since this is the state that undo puts back.
  action->CaptureBefore();
  CDimension::SetArrowType(g.Dimension, 0x40);
  // The kind is a field within the flags, so the old kind is cleared before the new one is set.
  g.Dimension.Flags = (g.Dimension.Flags & ~DIM_KIND_MASK) | DIM_VERTICAL;
  CDimension::RecalcDimensionData(&g, true);
  action->Commit();
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_EQ(g.Dimension.Flags & (DIM_ARROW_MASK | DIM_KIND_MASK), 0x20u | DIM_HORIZONTAL);
  EXPECT_NEAR(g.Dimension.Length, 10, 1e-5) << "rebuilt from the record";
  // The line is back at y 2, so undo has redrawn the graphic as well as restored the record.
  ExpectAt(Elements()[4], 0x20001, 0, 2);
  history.Redo();
  EXPECT_EQ(g.Dimension.Flags & DIM_KIND_MASK, DIM_VERTICAL);
  // A restored record must not be taken for a graphic moved by another tool, which would shift the
  // handles.
  EXPECT_NEAR(g.Dimension.Handles[0].x, 0, 1e-5) << "no shift on restore";
}

}  // namespace
