// The three weld commands of the newer weld on the editor's selection: the
// weld, its one undo step, Beziers taken as arcs and given back by undo, and
// a group, which is combined into one graphic first.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "editor/PartEditor.h"
#include "editor/weld/NewerWeld.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "tests/core/undo/UndoTestActions.h"

namespace {

// Runs the weld commands on a live editor and checks the result, the current object and the
// recorded history. The fixture makes its own editor the current one and owns the history that
// records each weld. Tests build artwork, select it, run a command, then undo and compare with the
// state before.
class NewerWeldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
  }
  void TearDown() override {
    // Open action groups are closed first, then the history goes while the editor's graphics still
    // exist; the editor stops being current last.
    CloseAllActionGroups();
    history.reset();
    editor.Close();
    CPartEditor::SetCurrent(nullptr);
  }
  // Two overlapping clockwise squares and, apart from them, a loop with a
  // Bezier.
  CGraphic* Artwork() {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->AddRectLoop(0, 2, 2, 0);
    g->AddRectLoop(1, 3, 3, 1);
    g->Vecs->AddVec(VEC(VT_START, 10, 0));
    VEC b;
    b.SetBezier(FPOINT(10, 2), FPOINT(12, 2), FPOINT(12, 0));
    g->Vecs->AddVec(b);
    // Ends at the start point (10, 0), which closes the loop under the Bezier.
    g->Vecs->AddVec(VEC(VT_LINE | VT_END, 10, 0));
    return g;
  }
  static std::vector<VEC> Elements(CGraphic* g) {
    std::vector<VEC> out;
    // Elements are copied by value, so the list stays as it was when the weld rewrites the
    // graphic.
    for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v)) out.push_back(*v);
    return out;
  }

  CPartEditor editor;
  std::unique_ptr<CActionHistory> history = std::make_unique<CActionHistory>();
};

TEST_F(NewerWeldTest, EachCommandWeldsTheSelectionAsOneUndoStep) {
  struct Case {
    const char* name;
    CGraphic* (*command)(CPartEditor&);
    const char* label;
    int loops;
  };
  // Weld leaves 2 loops: the squares merged into one, plus the separate Bezier loop. The other two
  // commands leave one loop more.
  const Case cases[] = {
      {"Weld", OnOptWeldStd, "Weld", 2},
      {"Common Weld", OnOptWeldCommon, "Common Weld", 3},
      {"keep inner loops", OnNewOptWeldNoRemove, "Common Weld", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's step, so the size of 1 below counts this weld alone.
    history->Clear();
    CGraphic* g = Artwork();
    const std::vector<VEC> before = Elements(g);
    editor.SelectGraphic(g);
    EXPECT_EQ(c.command(editor), g);
    EXPECT_EQ(editor.GetCurrentObject(), g);
    EXPECT_EQ(g->Vecs->CountLoops(), c.loops);
    EXPECT_FALSE(g->Vecs->HasBeziers());
    ASSERT_EQ(history->GetSize(), 1);
    EXPECT_STREQ(history->GetAt(0)->GetName(), c.label);
    history->Undo();
    const std::vector<VEC> after = Elements(g);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      // Compares raw bytes, so undo must restore the stored elements exactly; nearly equal
      // coordinates would fail.
      EXPECT_EQ(std::memcmp(&after[i], &before[i], sizeof(VEC)), 0) << "element " << i;
    }
  }
}

TEST_F(NewerWeldTest, NothingToWeldRecordsNothingAndAGroupWeldsIntoOneGraphic) {
  EXPECT_EQ(OnOptWeldStd(editor), nullptr);  // no selection
  EXPECT_EQ(NewerWeld(nullptr, kOptWeldStdFlags), nullptr);
  EXPECT_EQ(history->GetSize(), 0);
  CGraphic* a = Artwork();
  CGraphic* b = Artwork();
  CGroup* group = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(a, group, false, false);
  CBaseGraphic::SetOwner(b, group, false, false);
  group->Rebuild(true);
  editor.SelectGraphic(group);
  CGraphic* welded = OnOptWeldStd(editor);
  ASSERT_NE(welded, nullptr);
  EXPECT_EQ(editor.GetCurrentObject(), welded);
  EXPECT_EQ(editor.GetGraphicCount(), 1);
  EXPECT_FALSE(welded->Vecs->HasBeziers());
  // Combining the group and welding it share one step, so a single undo brings back both graphics.
  ASSERT_EQ(history->GetSize(), 1);
  history->Undo();
  EXPECT_EQ(editor.GetGraphicCount(), 2);
  // Reads through the pointer from before the weld, so undo must bring back that same object,
  // Bezier included.
  EXPECT_TRUE(a->Vecs->HasBeziers());
}

}  // namespace
