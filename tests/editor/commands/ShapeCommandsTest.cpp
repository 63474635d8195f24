// The shape and conversion commands through the arrange dispatcher:
// Convert to Rounded Rectangle, Combine on shape parts, Convert Stroke to
// Dynamic Outline with and without strokes behind the fill, and Break Into
// Outer Loops; each one undo step.
#include <gtest/gtest.h>

#include <string>

#include "bitmaps/blends/Blender.h"
#include "effects/DynOutline.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

// Sends arrange commands by number to a part built in a bare layout editor, then compares its
// flags, shape fields, vectors and stroke state with what they were. The part has to be selected
// before Command runs, and the same history object that counted the step then undoes it. The
// table-driven tests empty the editor and the history for each case, so a count of one step
// belongs to that case alone.
constexpr UINT kCmdCombine = 222;
constexpr UINT kCmdBreakIntoOuterLoops = 24723;
constexpr UINT kCmdConvertToRoundedRect = 24907;
constexpr UINT kCmdStrokeToDynOutline = 25270;

const CColor6 kBlue("Blue", "", 0xFF0000);

class ShapeCommandsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void TearDown() override {
    // One test writes this process-wide setting, so it goes back here, where it runs even after a
    // failed ASSERT has left the test body early.
    Globals.StrokeBehind = strokeBehind_;
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  int Command(UINT id) { return editor.OnArrangeCommands(nullptr, id, 0); }
  // Flattens the vectors to "flags:x,y " entries so that two states compare as strings. Only flags
  // and end points take part, and std::to_string rounds to six decimals, so a smaller shift would
  // not show.
  static std::string Elements(CGraphic* g) {
    std::string out;
    for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v))
      out += std::to_string(v->flags) + ":" + std::to_string(v->end.x) + "," +
             std::to_string(v->end.y) + " ";
    return out;
  }

  // Read while the fixture is constructed, which gtest does afresh for each test, so it holds the
  // value from before the test body.
  int strokeBehind_ = Globals.StrokeBehind;
};

TEST_F(ShapeCommandsTest, ConvertToRoundedRectSetsFourSidesAndNoRadiusWhateverTheShapeWas) {
  CGraphic* part = Square("Hexagon", 0, 0, 2);
  // The part begins as a polygon with non-zero shape values, so a command that only switched the
  // shape flag would fail the checks for zeros and for four sides below.
  part->Flags2 |= PF2_POLYGON;
  part->LineSpacing = -0.2f;
  part->SecondInline = -0.3f;
  part->WordSpacing = 0.4f;
  part->CharSpacing = 6;
  editor.SelectGraphic(part);

  EXPECT_EQ(Command(kCmdConvertToRoundedRect), 1);
  EXPECT_TRUE(CGraphic::IsRoundedRectShape(part));
  EXPECT_EQ(*CGraphic::ShapeInlinePtr(part), 0);
  EXPECT_EQ(*CGraphic::ShapeInline2Ptr(part), 0);
  EXPECT_EQ(*CGraphic::ShapeCornerRadiusPtr(part), 0);
  EXPECT_EQ(part->CharSpacing, 4);
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_FALSE(CGraphic::IsRoundedRectShape(part));
  // An exact float comparison is sound here: undo has to bring back the stored 0.4f itself, not a
  // recomputed value.
  EXPECT_EQ(part->WordSpacing, 0.4f);
  EXPECT_EQ(part->CharSpacing, 6);
}

TEST_F(ShapeCommandsTest, CombineOnAShapeOrTextLinePartClearsOnlyItsBitAndKeepsTheVectors) {
  struct Case {
    const char* what;
    // A zero leaves that word out of the case. For the text line, Flags2 must come back unchanged
    // while Type loses EO_TEXTLINE.
    DWORD shape;  // of Flags2
    DWORD type;   // of Type
  } cases[] = {{"polygon", PF2_POLYGON, 0},
               {"rounded rectangle", PF2_ROUNDEDRECT, 0},
               {"text line", 0, EO_TEXTLINE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor.Close();
    editor.CreateLists();
    history.Clear();
    CGraphic* part = Square("Shape", 0, 0, 2);
    // PF2_NOWELD is set as a bystander: it must survive, which shows that the command clears one
    // bit and not the whole word.
    part->Flags2 |= c.shape | PF2_NOWELD;
    part->Type |= c.type;
    // The snapshots use the same masks as the later comparisons. Masking only one side would
    // report a difference whenever one of the ignored bits was set.
    const DWORD flags = part->Flags2 & ~0x24000000u;
    const DWORD type = part->Type & ~0x808u;
    const std::string elements = Elements(part);
    editor.SelectGraphic(part);

    EXPECT_EQ(Command(kCmdCombine), 1);
    // Without the regeneration marks the redraw sets.
    EXPECT_EQ(part->Flags2 & ~0x24000000u, flags & ~c.shape);
    EXPECT_EQ(part->Type & ~0x808u, type & ~c.type);
    EXPECT_EQ(Elements(part), elements);
    EXPECT_EQ(editor.GetGraphicCount(), 1);
    ASSERT_EQ(history.GetSize(), 1);
    history.Undo();
    EXPECT_EQ(part->Flags2 & ~0x24000000u, flags);
    EXPECT_EQ(part->Type & ~0x808u, type);
  }
}

TEST_F(ShapeCommandsTest, AStrokeBecomesADynamicOutlineAsWideAsItShows) {
  struct Case {
    int strokeBehind;
    float outline;
  } cases[] = {{1, 0.1f}, {0, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strokeBehind);
    editor.Close();
    editor.CreateLists();
    history.Clear();
    Globals.StrokeBehind = c.strokeBehind;
    CGraphic* part = Square("Panel", 0, 0, 2);
    part->SetStroke(kBlue, false, -1);
    part->SetStrokeWidth(0.2f, false, false);
    ASSERT_NEAR(part->GetStrokeWidth(), 0.2f, 1e-6);
    editor.SelectGraphic(part);

    EXPECT_EQ(Command(kCmdStrokeToDynOutline), 1);
    EXPECT_FALSE(part->IsStroked());
    ASSERT_TRUE(part->Blender->DynOutline.IsOn());
    EXPECT_NEAR(DynOutlineRingDistance(*part, 1), c.outline, 1e-5);
    EXPECT_TRUE(part->Blender->DynOutline.Color.Equals(kBlue));
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(history.GetSize(), 1);
    history.Undo();
    EXPECT_TRUE(part->IsStroked());
    EXPECT_FALSE(part->Blender->DynOutline.IsOn());
  }
}

TEST_F(ShapeCommandsTest, BreakIntoOuterLoopsKeepsTheHoleWithItsOuterLoop) {
  // An "O" (a ring) and a dot beside it, in one part.
  CGraphic* part = Square("O", 0, 0, 3);
  // The rectangle from (1,1) to (2,2) is the hole inside the 3 unit square; the one from (5,0) to
  // (6,1) stands apart as the dot.
  part->AddRectLoop(1, 2, 2, 1);
  part->AddRectLoop(5, 1, 6, 0);
  // The loops went straight into the part after it was made, so its bounds are worked out again
  // before the command uses it.
  part->CalcBoundsFromVectors();
  editor.SelectGraphic(part);

  EXPECT_EQ(Command(kCmdBreakIntoOuterLoops), 1);
  ASSERT_EQ(editor.GetGraphicCount(), 2);
  std::vector<int> loops;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) loops.push_back(g->Vecs->CountLoops());
  // Sorting keeps the check free of the order in which the pieces are listed: the dot has one
  // loop, the ring two.
  std::sort(loops.begin(), loops.end());
  EXPECT_EQ(loops, (std::vector<int>{1, 2}));
  EXPECT_EQ(editor.GetCurrentObject(), nullptr);
  history.Undo();
  EXPECT_EQ(Names(), std::vector<std::string>{"O"});
}

}  // namespace
