// The graphic undo actions against real graphics: whole copies, placement,
// flag words and the property scope.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/FlagChangeAction.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/actions/PropActionScope.h"
#include "graphics/actions/VGAction.h"
#include "tests/core/undo/UndoTestActions.h"

namespace {

// Each test starts with one rectangle in the graphic, five vectors since the closing point repeats
// the first, and ends by checking that no action outlived the history. The history is made as a
// member, so it already exists when SetUp runs.
class GraphicActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    liveBefore = CAction::LiveCount();
    graphic.Create(nullptr, nullptr, false);
    graphic.SetName("Box");
    graphic.AddRectLoop(0, 1, 1, 0);
  }
  void TearDown() override {
    // Open groups are closed while the history still exists. The history must be gone before the
    // count, because it owns the committed actions; left to the fixture's destructor, it would go
    // only after the check.
    CloseAllActionGroups();
    history.reset();
    EXPECT_EQ(CAction::LiveCount(), liveBefore) << "actions leaked or deleted twice";
  }

  struct State {
    std::vector<FPOINT> points;
    DWORD flags3;
    float orgX;
  };
  // Takes values, not pointers, so a State stays usable when undo or redo replaces the vectors it
  // was read from.
  static State Capture(CGraphic& g) {
    State s{{}, g.Flags3, g.Org.x};
    for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) s.points.push_back(v->end);
    return s;
  }
  static void ExpectState(CGraphic& g, const State& s) {
    State now = Capture(g);
    // A failed size check leaves only this helper, not the calling test, but it keeps the loop
    // from indexing past the shorter list.
    ASSERT_EQ(now.points.size(), s.points.size());
    for (std::size_t i = 0; i < s.points.size(); ++i) {
      EXPECT_FLOAT_EQ(now.points[i].x, s.points[i].x);
      EXPECT_FLOAT_EQ(now.points[i].y, s.points[i].y);
    }
    EXPECT_EQ(now.flags3, s.flags3);
    EXPECT_FLOAT_EQ(now.orgX, s.orgX);
  }

  std::unique_ptr<CActionHistory> history = std::make_unique<CActionHistory>();
  CGraphic graphic;
  std::size_t liveBefore = 0;
};

TEST_F(GraphicActionsTest, DeepCopyUndoRedoUndoGivesTheSameGraphicEachTime) {
  const State before = Capture(graphic);
  const LINKID id = graphic.LinkID;
  // The action has to be made before the edits, as it keeps the state to go back to. Commit hands
  // it to the history, so the test holds a plain pointer and never deletes it.
  auto* action = new COVDeepAction("Edit box", &graphic, false, 7, __LINE__, __FILE__);
  EXPECT_TRUE(IsGraphicInOpenDeepAction(&graphic));
  graphic.ClearVectors();
  graphic.AddCircleLoop(5, 5, 2);
  graphic.Flags3 |= 0x8;
  graphic.Org.x = 9;
  const State after = Capture(graphic);
  action->Commit();
  EXPECT_FALSE(IsGraphicInOpenDeepAction(&graphic));
  ASSERT_EQ(history->GetSize(), 1);

  // The second round would show a stored copy that the first undo or redo had used up or changed.
  for (int round = 0; round < 2; ++round) {
    history->Undo();
    ExpectState(graphic, before);
    EXPECT_TRUE(graphic.LinkID == id);
    EXPECT_TRUE(CGraphic::IsValidGraphic(&graphic));
    EXPECT_FALSE(graphic.IsView()) << "the graphic holds objects of its own";
    history->Redo();
    ExpectState(graphic, after);
  }
  history->Undo();
  ExpectState(graphic, before);
  // The action goes with the history; the graphic keeps working on its own
  // objects afterwards (the sanitizer build checks for use after free).
  history.reset();
  graphic.AddRectLoop(0, 2, 2, 0);
  // Five vectors from the restored rectangle and five from the new one.
  EXPECT_EQ(graphic.Vecs->GetCount(), 10);
}

TEST_F(GraphicActionsTest, DeepActionKnowsItsListItemAndReleasesData) {
  // This action is never committed, so the test keeps ownership and the history never sees it.
  auto action = std::make_unique<COVDeepAction>("Edit", &graphic, false, 0, 1, "x.cpp");
  VEC* third = static_cast<VEC*>(graphic.Vecs->GetAt(2));
  action->SetListItem(third);
  EXPECT_EQ(action->GetListItem(), third);
  EXPECT_EQ(action->GetGraphic(), &graphic);
  EXPECT_STREQ(action->GetGraphicName(), "Box");
  action->ReleaseData();
  EXPECT_FALSE(action->OwnsBefore());
  EXPECT_EQ(action->Undo(), ACTION_DONE);
  EXPECT_EQ(graphic.Vecs->GetCount(), 5) << "a released copy restores nothing";
  // Destroying the action is what takes the graphic off the list of open deep actions, so the
  // check must come after the reset.
  action.reset();
  EXPECT_FALSE(IsGraphicInOpenDeepAction(&graphic)) << "an uncommitted action leaves the list";
}

TEST_F(GraphicActionsTest, DeepActionWithoutGraphicIsANoOp) {
  auto action = std::make_unique<COVDeepAction>("Nothing", nullptr, false, 0, 1, "x.cpp");
  EXPECT_EQ(action->Undo(), ACTION_DONE);
  EXPECT_EQ(action->Redo(), ACTION_DONE);
}

// The flag bit is set while the action is open and still survives the undo, which shows that only
// the placement goes back.
TEST_F(GraphicActionsTest, PlacementActionRestoresBaseRecordOnly) {
  auto* action = new CVGAction("Move", &graphic, false, false);
  graphic.Org = FPOINT(4, 5);
  graphic.Rotation = 1;
  graphic.Flags3 |= 0x8;  // not covered by the placement action
  action->Commit();
  history->Undo();
  EXPECT_FLOAT_EQ(graphic.Org.x, 0);
  EXPECT_FLOAT_EQ(graphic.Rotation, 0);
  EXPECT_EQ(graphic.Flags3 & 0x8, 0x8u);
  history->Redo();
  EXPECT_FLOAT_EQ(graphic.Org.y, 5);
}

TEST_F(GraphicActionsTest, FlagChangeThroughScopeUndoesAndRedoesFlagWords) {
  const DWORD flags5 = graphic.Flags5;
  {
    // The scope takes over the action and commits it at the closing brace. The edits must stay
    // inside the block, and the history has its one entry only after it.
    CPropActionScope scope(new CFlagChangeAction("Flags", &graphic));
    graphic.Flags5 |= 0x100;
    graphic.Flags = 0x4;
    graphic.Org.x = 3;  // not a flag word
  }
  ASSERT_EQ(history->GetSize(), 1);
  history->Undo();
  // Flags5 is compared with its stored start value, as Create may leave bits set in it; Flags is
  // expected to start at 0.
  EXPECT_EQ(graphic.Flags5, flags5);
  EXPECT_EQ(graphic.Flags, 0);
  EXPECT_FLOAT_EQ(graphic.Org.x, 3);
  history->Redo();
  EXPECT_EQ(graphic.Flags5, flags5 | 0x100);
  EXPECT_EQ(graphic.Flags, 0x4);
}

}  // namespace
