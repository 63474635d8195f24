/*
 * Checks three undo actions, for stacking order, text alignment and a graphic's core fields, on a
 * layout of five squares. They share one order of calls: the action is constructed before the edit
 * to capture the old state, the edit is made directly, and Commit then captures the new state and
 * enters the action in the history. Undo and Redo are run through the history, and the tests
 * compare the layout with what was captured.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "core/undo/UndoHooks.h"
#include "editor/actions/LayoutMoveOVAction.h"
#include "editor/actions/TextJustifyAction.h"
#include "editor/actions/VGCoreChange.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

using Names = std::vector<std::string>;

class LayoutUndoActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    history = &layout.EnableHistory();
    // The order of adding is the stacking order the tests start from: a, b, c, d, e.
    for (const char* name : {"a", "b", "c", "d", "e"}) layout.AddSquare(name, 1);
  }
  CGraphic* Find(const char* name) {
    for (CGraphic* g : layout.Graphics())
      if (std::string(g->Name) == name) return g;
    return nullptr;
  }
  // Moves made directly on this list are not recorded in the history, which lets a test reorder
  // graphics behind an action's back.
  LIST& List() { return *layout.parts.GetGraphicList(); }

  CMemoryLayoutEditor layout;
  CActionHistory* history = nullptr;
};

// Counts the edit-tool resets the undo actions ask for.
struct ResetCounter {
  ResetCounter() {
    saved = GetUndoHooks().resetEditTool;
    // The lambda captures this counter, so the destructor must put the old hook back before the
    // counter goes away.
    GetUndoHooks().resetEditTool = [this] { ++resets; };
  }
  ~ResetCounter() { GetUndoHooks().resetEditTool = saved; }
  int resets = 0;
  std::function<void()> saved;
};

TEST_F(LayoutUndoActionsTest, ZOrderUndoReturnsBehindItsOldPredecessorAfterOthersMoved) {
  CGraphic* c = Find("c");
  // Constructed while c still follows b; Commit below runs when c follows e. Those two neighbours,
  // not positions in the list, are what undo and redo use.
  auto* move = new CLayoutMoveOVAction(c, "To Top");
  List().MoveToTail(c);
  move->Commit();
  ASSERT_EQ(layout.Names(), (Names{"a", "b", "d", "e", "c"}));
  // Other graphics move without undo: the old predecessor b is now last
  // but one, and the new predecessor e is first.
  List().MoveToAfter(Find("b"), Find("e"));
  List().MoveToHead(Find("e"));
  ASSERT_EQ(layout.Names(), (Names{"e", "a", "d", "b", "c"}));
  // Moving c to the front gives c, e, a, d, b, so the undo has visible work to do: it puts c
  // behind b again, wherever b is now.
  List().MoveToHead(c);

  history->Undo();
  EXPECT_EQ(layout.Names(), (Names{"e", "a", "d", "b", "c"}));
  EXPECT_EQ(layout.parts.GetCurrentObject(), c);
  List().MoveToHead(c);
  history->Undo();  // nothing left to undo
  history->Redo();
  // Redo puts c behind e, its predecessor at Commit. Since e is now first, c lands second and not
  // at the end, where the first move had left it.
  EXPECT_EQ(layout.Names(), (Names{"e", "c", "a", "d", "b"}));
  history->Undo();
  EXPECT_EQ(layout.Names(), (Names{"e", "a", "d", "b", "c"}));
}

TEST_F(LayoutUndoActionsTest, ZOrderUndoOfTheFirstGraphicPutsItBackInFront) {
  CGraphic* a = Find("a");
  auto* move = new CLayoutMoveOVAction(a, "Move Up");
  // A null predecessor stands for the front of the list, and undo must turn it back into a move to
  // the head.
  EXPECT_EQ(move->GetPredecessorBefore(), nullptr);
  List().MoveToAfter(a, Find("c"));
  move->Commit();
  EXPECT_EQ(move->GetPredecessorAfter(), Find("c"));
  history->Undo();
  EXPECT_EQ(layout.Names(), (Names{"a", "b", "c", "d", "e"}));
  history->Redo();
  EXPECT_EQ(layout.Names(), (Names{"b", "c", "a", "d", "e"}));
}

TEST_F(LayoutUndoActionsTest, JustificationUndoneLeavesTheTextWhereItWas) {
  CGraphic* text = Find("b");
  // A scale of 2 and a rotation make the alignment's shift of the origin pass through both; with
  // neutral values an error there could go unnoticed.
  text->Size.cx = 1;
  text->scale = 2;
  text->Rotation = 0.5f;
  text->Org = FPOINT(10, 20);
  const FPOINT corner = text->LocalToLayoutPoint(text->Actual.right, text->Actual.top);
  const FPOINT origin = text->Org;

  auto* justify = new CTextJustifyAction(text);
  EXPECT_STREQ(justify->GetName(), "Align Text");
  SetTextAlignmentKeepingPosition(text, 2);
  justify->Commit();
  EXPECT_EQ(justify->GetAfter(), 2);
  // Keeping the reference point: the outline does not move on the layout.
  FPOINT moved = text->LocalToLayoutPoint(text->Actual.right, text->Actual.top);
  EXPECT_NEAR(moved.x, corner.x, 1e-4);
  EXPECT_NEAR(moved.y, corner.y, 1e-4);

  history->Undo();
  EXPECT_EQ(CBaseGraphic::GetTextAlignment(text), 0);
  // The origin moves with the alignment to hold the outline still, so undo has to restore both.
  // The comparison allows for rounding.
  EXPECT_NEAR(text->Org.x, origin.x, 1e-4);
  EXPECT_NEAR(text->Org.y, origin.y, 1e-4);
  moved = text->LocalToLayoutPoint(text->Actual.right, text->Actual.top);
  EXPECT_NEAR(moved.x, corner.x, 1e-4);
  EXPECT_NEAR(moved.y, corner.y, 1e-4);
  history->Redo();
  EXPECT_EQ(CBaseGraphic::GetTextAlignment(text), 2);
  EXPECT_EQ(text->Type & EO_RIGHT, EO_RIGHT);
}

TEST_F(LayoutUndoActionsTest, CoreChangeRestoresTheCoreAndResetsTheToolWhenAsked) {
  for (bool reset : {true, false}) {
    SCOPED_TRACE(reset ? "with reset" : "without reset");
    // A fresh counter for each round starts at zero, so with reset the count is 1 after Undo and 2
    // after Redo.
    ResetCounter counter;
    CGraphic* g = Find("d");
    const FPOINT origin = g->Org;
    const int vectors = g->GetVectorCount();
    auto* change = new CVGCoreChange("Lock", g, reset);
    g->Org = FPOINT(origin.x + 5, origin.y);
    g->Type2 |= EO2_LOCKED;
    change->Commit();

    history->Undo();
    EXPECT_EQ(counter.resets, reset ? 1 : 0);
    EXPECT_EQ(g->Org.x, origin.x);
    EXPECT_EQ(g->Type2 & EO2_LOCKED, 0u);
    history->Redo();
    EXPECT_EQ(counter.resets, reset ? 2 : 0);
    EXPECT_EQ(g->Org.x, origin.x + 5);
    EXPECT_EQ(g->Type2 & EO2_LOCKED, EO2_LOCKED);
    // Only the core comes back: the graphic's vectors are its own.
    EXPECT_EQ(g->GetVectorCount(), vectors);
    // Leaves d unlocked and at its old origin, so the second round starts from the same state as
    // the first.
    history->Undo();
  }
}

}  // namespace
