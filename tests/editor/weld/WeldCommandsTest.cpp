// The weld commands and Calculate Area through the layout's edit
// dispatcher: each weld mode on a group of overlapping letters, its undo
// step and result name, the newer weld on a grouped word, a weld taken back
// whole when it cannot be done, a kept weld input that falls back to the
// computed union, and the area message in each display unit.
#include <gtest/gtest.h>

#include <polyclipping/clipper.hpp>

#include <cstring>
#include <string>
#include <vector>

#include "editor/weld/NewerWeld.h"
#include "geometry/veclist.h"
#include "geometry/weld/WeldFallbackUnion.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "services/settings/GlobalSettings.h"
#include "core/undo/Action.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/geometry/weld/WeldDifferential.h"
#include "tests/support/FileBytes.h"

namespace {

using weldshapes::Loop;

constexpr UINT kCmdWeld = 289;
constexpr UINT kCmdWeldAuto = 306;
constexpr UINT kCmdCommonWeld = 22036;
constexpr UINT kCmdCalcArea = 24441;

class WeldCommandsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void TearDown() override {
    Globals.Metric = metric_;
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  int Command(UINT id) { return editor.OnEditCommands(nullptr, id, 0); }

  // The graphics in a group of their own, which is selected.
  CGroup* GroupOf(const std::vector<CGraphic*>& members, const char* name) {
    CGroup* group = editor.AddNewGroup(false);
    group->SetName(name);
    for (CGraphic* g : members) CBaseGraphic::SetOwner(g, group, false, false);
    group->Rebuild(true);
    editor.SelectGraphic(group);
    return group;
  }
  // Two overlapping squares, 2 wide, the second moved by one both ways.
  CGroup* OverlappingSquares() {
    return GroupOf({Square("A", 0, 0, 2), Square("B", 1, 1, 2)}, "AB");
  }
  std::vector<CGraphic*> Graphics() {
    std::vector<CGraphic*> out;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) out.push_back(g);
    return out;
  }
  // Every element of every graphic in list order, as bytes, and the names.
  std::string Snapshot() {
    std::string out;
    for (CGraphic* g : Graphics()) {
      out += std::string(g->Name) + "|";
      for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v))
        out.append(reinterpret_cast<const char*>(v), sizeof(VEC));
    }
    return out;
  }
  // Clipper's union area of the loops, in the layout's units.
  static double UnionArea(const std::vector<Loop>& loops) {
    return weldshapes::PathsArea(weldshapes::ClipperUnion(weldshapes::ToPaths(loops)));
  }
  static double Area(CGraphic* g) { return g->Vecs->CalcRunGapArea(1, 1); }

  int metric_ = Globals.Metric;
};

TEST_F(WeldCommandsTest, EachWeldModeWeldsTheGroupIntoOneGraphicAsOneNamedStep) {
  struct Case {
    UINT command;
    const char* step;
    const char* name;
    int loops;
  } cases[] = {
      {kCmdWeld, "Weld", "Weld of AB", 1},
      {kCmdWeldAuto, "Common Weld", "Weld of AB", -1},
      {kCmdCommonWeld, "Common Weld", "Common Weld", -1},
  };
  const std::vector<Loop> squares = {{{0, 0}, {0, 2}, {2, 2}, {2, 0}},
                                     {{1, 1}, {1, 3}, {3, 3}, {3, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    editor.Close();
    editor.CreateLists();
    history.Clear();
    OverlappingSquares();

    EXPECT_EQ(Command(c.command), 1);
    const std::vector<CGraphic*> left = Graphics();
    ASSERT_EQ(left.size(), 1u);
    CGraphic* welded = left[0];
    EXPECT_EQ(editor.GetCurrentObject(), welded);
    EXPECT_STREQ(welded->Name, c.name);
    if (c.loops > 0) {
      EXPECT_EQ(welded->Vecs->CountLoops(), c.loops);
      EXPECT_NEAR(Area(welded) * welded->scale * welded->scale, UnionArea(squares), 1e-3);
    }
    ASSERT_EQ(history.GetSize(), 1);
    EXPECT_STREQ(history.GetAt(0)->GetName(), c.step);
    history.Undo();
    EXPECT_EQ(Graphics().size(), 2u);
  }
}

TEST_F(WeldCommandsTest, OneUndoRestoresEveryLetterByteForByte) {
  for (UINT command : {kCmdWeld, IDM_OPTWELD_STD}) {
    SCOPED_TRACE(command);
    editor.Close();
    editor.CreateLists();
    history.Clear();
    GroupOf({Square("W", 0, 0, 1), Square("O", 0.5f, 0, 1), Square("R", 1, 0.25f, 1)}, "WOR");
    const std::string before = Snapshot();

    EXPECT_EQ(Command(command), 1);
    // The grouped word is one graphic.
    ASSERT_EQ(Graphics().size(), 1u);
    EXPECT_EQ(Graphics()[0]->Vecs->CountLoops(), 1);
    ASSERT_EQ(history.GetSize(), 1);
    history.Undo();
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(WeldCommandsTest, TheKeepInnerLoopsWeldUsesModeSeventeenAsCommonWeld) {
  OverlappingSquares();
  CGraphic expected;
  expected.Create(nullptr, nullptr, false);
  expected.AddRectLoop(0, 2, 2, 0);
  expected.AddRectLoop(1, 3, 3, 1);
  expected.Vecs->OptWeld(17);

  EXPECT_EQ(Command(IDM_NEWOPTWELD_NOREMOVE), 1);
  ASSERT_EQ(Graphics().size(), 1u);
  EXPECT_EQ(Graphics()[0]->Vecs->CountLoops(), expected.Vecs->CountLoops());
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Common Weld");
}

TEST_F(WeldCommandsTest, NothingSelectedOrAWeldThatCannotBeDoneChangesNothing) {
  Square("A", 0, 0, 2);
  for (UINT command : {kCmdWeld, kCmdWeldAuto, kCmdCommonWeld, IDM_OPTWELD_STD}) {
    EXPECT_EQ(Command(command), 1);
  }
  EXPECT_EQ(Graphics().size(), 1u);
  EXPECT_EQ(history.GetSize(), 0);
  EXPECT_TRUE(Boxes().empty());

  // Beyond the weld's integer range: taken back whole, and said so.
  editor.Close();
  editor.CreateLists();
  GroupOf({Square("A", 0, 0, 300000), Square("B", 1, 1, 300000)}, "AB");
  const std::string before = Snapshot();
  EXPECT_EQ(Command(kCmdWeld), 1);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(history.GetSize(), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("could not be completed"), std::string::npos);
}

TEST_F(WeldCommandsTest, AKeptInputThatFallsBackGivesClippersUnion) {
  const std::string bytes = ReadFixture("weld/fuzz-crossing-left-by-search-1.bin");
  ASSERT_FALSE(bytes.empty());
  weldshapes::FuzzInput in = weldshapes::LoopsFromFuzzBytes(
      reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  // Without the clean-up before the weld, as the input gives.
  std::vector<CGraphic*> parts;
  for (const Loop& loop : in.loops) {
    CGraphic* g = Square("L", 0, 0, 1);
    g->Vecs->RemoveAll();
    weldshapes::AddPolygon(*g->Vecs, loop);
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(0, 0);
    parts.push_back(g);
  }
  GroupOf(parts, "Letters");
  const int fallbacks = CWeldFallbackUnion::UsedCount();

  EXPECT_EQ(Command(kCmdWeld), 1);
  ASSERT_EQ(Graphics().size(), 1u);
  CGraphic* welded = Graphics()[0];
  EXPECT_GT(CWeldFallbackUnion::UsedCount(), fallbacks);
  EXPECT_NEAR(Area(welded), UnionArea(weldshapes::CleanedLoops(in.loops)),
              1e-3 * UnionArea(in.loops) + weldshapes::MoveSlack(in.loops));
}

TEST_F(WeldCommandsTest, AreaIsShownInTheDisplayUnit) {
  struct Case {
    int metric;
    const char* text;
  } cases[] = {{1, "Area is 645 square mm"},
               {-1, "Area is 645 square mm"},
               {2, "Area is 6 square cm"},
               {0, "Area is 1.000 square inches"}};
  CGraphic* square = Square("Square", 0, 0, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metric);
    Globals.Metric = c.metric;
    EXPECT_EQ(CLayoutEditor::FormatArea(CLayoutEditor::EnclosedArea(square)), c.text);
  }
  Globals.Metric = 0;
  editor.SelectGraphic(square);
  EXPECT_EQ(Command(kCmdCalcArea), 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Area is 1.000 square inches");

  // A path without loops encloses nothing.
  CGraphic* line = Square("Line", 5, 5, 1);
  line->Vecs->RemoveAll();
  line->Vecs->AddVec(VEC(VT_START, 0, 0));
  line->Vecs->AddVec(VEC(VT_LINE | VT_END, 1, 1));
  EXPECT_EQ(CLayoutEditor::EnclosedArea(line), 0);
  EXPECT_EQ(CLayoutEditor::FormatArea(0), "Area is 0.000 square inches");
}

}  // namespace
