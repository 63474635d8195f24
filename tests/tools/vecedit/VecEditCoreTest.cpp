// The vector edit tool's pick record and its undo step, on a part editor
// whose 600 x 300 pixel surface shows the page (0, 0) - (60, 30), ten
// pixels to the inch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Units.h"
#include "core/undo/ActionHistory.h"
#include "editor/PartEditor.h"
#include "editor/tools/PartEditTool.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "render/DIBRenderSurface.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/VecListCompare.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecChangeAction.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

// Two closed loops (the second with an arc) and an open loop ending in a
// Bezier. Positions: 0-4 the square, 5-8 the arc loop, 9-11 the open loop.
constexpr const char* kFixture =
    "S 0,0 L 4,0 L 4,4 L 0,4 L 0,0 E "
    "S 10,0 L 14,0 A 14,4 14,2 3.14159265 L 10,0 E "
    "S 20,0 L 23,4 B 24,5 25,5 26,4 E";

// Each test gets a fresh editor, history and drawing surface. AddShapePart puts graphics into the
// part editor, StartTool makes the vector edit tool current on one of them, and the tests then
// read the tool's pick or step through history_.
class VecEditCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    history_ = &editor_.EnableHistory();
    // The surface has to exist before its memory DC goes into the setup below; the ASSERT ends
    // SetUp if it could not be made.
    ASSERT_TRUE(surface_.Create(600, 300, 0, "vecedit"));
    REALWNDSETUP setup;
    setup.dc = surface_.GetMemDC();
    setup.world.InitLBRT(0, 0, 60, 30);
    setup.device = RECT{0, 0, 600, 300};
    parts().Setup(setup);
    parts().SetPageSize(60, 30);
  }
  void TearDown() override {
    // The editor lets go of the tool before the tool is destroyed, so it never holds a pointer to
    // a dead one. The history is cleared last, while the editor and its graphics still exist,
    // because the recorded actions were made on those graphics.
    if (CEditTool* tool = parts().GetTool()) {
      parts().SetEditTool(nullptr);
      DestroyEditTool(tool, &parts());
    }
    history_->Clear();
  }

  CPartEditor& parts() { return editor_.parts; }

  // The graphic and the list built here are locals that end with the function, so tests must work
  // on the returned part. Org is set to (0, 0) so that a shape's coordinates are also its layout
  // coordinates: the node at 20,0 is expected at 508 mm, which is 20 x 25.4.
  CGraphic* AddShapePart(const char* name, const std::string& shape) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName(name);
    VECLIST list;
    AddShape(list, shape);
    g.SetVectors(&list, false, true, false);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(0, 0);
    CGraphic* part = parts().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    return part;
  }

  // Looks the element up in the list the graphic holds at the time of the call. Positions shift
  // when an element is inserted and the list can change with an undo, so the tests ask again
  // instead of keeping a pointer.
  VEC* At(CGraphic* g, int position) { return static_cast<VEC*>(g->Vecs->GetAt(position)); }
  // Null is answered with -1 before the list is searched, so the tables can write -1 for a
  // neighbour that must be missing.
  int PositionOf(CGraphic* g, const VEC* v) { return v ? PresentIndexOf(g->Vecs, v) : -1; }

  // The vector edit tool made current on the graphic.
  CVecEditTool* StartTool(CGraphic* g) {
    parts().SimpleSelectGraphic(g);
    CVecEditTool* tool = ActivateVecEditTool(&parts(), g);
    // EXPECT and not ASSERT, since a gtest ASSERT can only be used in a function returning void.
    // After a failure the caller still receives the null pointer.
    EXPECT_NE(tool, nullptr);
    return tool;
  }

  CMemoryLayoutEditor editor_;
  CActionHistory* history_ = nullptr;
  CDIBRenderSurface surface_;
};

// ---- The pick record.

TEST_F(VecEditCoreTest, PicksTakeTheirNeighboursByTheLoopRules) {
  CGraphic* g = AddShapePart("fixture", kFixture);
  struct Case {
    const char* what;
    int position, type;
    int element, previous, beforePrevious, next;
    std::uint32_t flags;
  };
  // The start at position 0 and the end at position 4 share the point 0,0, so picking 0 gives
  // element 4 with 3 and 2 before it, and the next is 1, not the start again. In the same way the
  // end at 8 goes on to 6, the first segment after the start at 5. The open loop has nothing to
  // wrap to: its start stands in for its own predecessors and its end has no next.
  const Case cases[] = {
      {"closed loop's start node: its end element", 0, kPickNode, 4, 3, 2, 1,
       kPickLoopClosed | kPickEndsClosed},
      {"first line as a line: the closing element as previous", 1, kPickLine, 1, 4, 3, 2,
       kPickLoopClosed | kPickFirstLine},
      {"first line's node: the closing element, no flag 4", 1, kPickNode, 1, 4, 3, 2,
       kPickLoopClosed},
      {"a middle node", 2, kPickNode, 2, 1, 0, 3, kPickLoopClosed},
      {"closed loop's end: next after the loop start", 8, kPickNode, 8, 7, 6, 6,
       kPickLoopClosed | kPickEndsClosed},
      {"an arc segment", 7, kPickArc, 7, 6, 5, 8, kPickLoopClosed},
      {"open loop's start is its own previous", 9, kPickNode, 9, 9, 9, 10, 0},
      {"open loop's Bezier end has no next", 11, kPickBezier, 11, 10, 9, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SELVEC* pick = CreateSELVEC(&parts(), g, c.type, At(g, c.position), nullptr, true, false);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(PositionOf(g, pick->element), c.element);
    EXPECT_EQ(PositionOf(g, pick->previous), c.previous);
    EXPECT_EQ(PositionOf(g, pick->beforePrevious), c.beforePrevious);
    EXPECT_EQ(PositionOf(g, pick->next), c.next);
    // Compared whole, not bit by bit, so a flag set in excess fails as well as a missing one.
    EXPECT_EQ(pick->flags, c.flags);
    EXPECT_EQ(pick->type, c.type);
    DeleteSELVEC(pick, false);
  }
  EXPECT_EQ(CreateSELVEC(&parts(), g, kPickNode, nullptr, nullptr, true, false), nullptr);
}

TEST_F(VecEditCoreTest, NearPointsAndArcsComeFromTheElementAndItsStart) {
  CGraphic* g = AddShapePart("fixture", kFixture);
  struct Case {
    int position, type;
    FPOINT pick, near;
  };
  // Element 2 runs from 4,0 to 4,4, so the foot of 4.5,2 is 4,2. The arc has its centre at 14,2
  // and radius 2: the pick at 16.5,2 is 2.5 from the centre and is drawn in along that ray to
  // 16,2.
  const Case cases[] = {
      {2, kPickLine, FPOINT(4.5f, 2), FPOINT(4, 2)},             // foot on the line
      {7, kPickArc, FPOINT(16.5f, 2), FPOINT(16, 2)},            // towards the arc's circle
      {9, kPickNode, FPOINT(20.3f, 0.2f), FPOINT(20.3f, 0.2f)},  // no previous: the pick point
  };
  for (const Case& c : cases) {
    SELVEC* pick = CreateSELVEC(&parts(), g, c.type, At(g, c.position), &c.pick, true, false);
    ASSERT_NE(pick, nullptr);
    EXPECT_NEAR(pick->nearPoint.x, c.near.x, 1e-3) << c.position;
    EXPECT_NEAR(pick->nearPoint.y, c.near.y, 1e-3) << c.position;
    DeleteSELVEC(pick, false);
  }
  // The arc of an arc pick; its neighbours' arcs are not kept for type 2.
  SELVEC* arc = CreateSELVEC(&parts(), g, kPickArc, At(g, 7), nullptr, true, false);
  // The radius is not written in the shape; it follows from the centre 14,2 and the arc's start
  // 14,0, the end of the element before it.
  EXPECT_NEAR(arc->elementArc.radius, 2.0, 1e-4);
  EXPECT_NEAR(arc->elementArc.centre.x, 14.0, 1e-4);
  DeleteSELVEC(arc, false);
}

TEST_F(VecEditCoreTest, TheInfoTextsNameThePickInDisplayUnits) {
  // Millimetres: the inches of the layout shown as 25.4 times as much.
  ASSERT_EQ(GetDisplayUnits(), kUnitsMillimetres);
  CGraphic* g = AddShapePart("fixture", kFixture);
  struct Case {
    int position, type;
    const char* begins;
  };
  // Worked from the fixture: the line ends at 4,4, so 4 x 25.4 = 101.6 for both coordinates and
  // for its length. The arc has radius 2 x 25.4 = 50.8 and a half turn, so its length is pi x 50.8
  // = 159.6. The Bezier's control points 24,5 and 25,5 become 609.6,127 and 635,127.
  const Case cases[] = {
      {9, kPickNode, "LOOP START: 508, 0 "},
      {2, kPickNode, "LINE: 101.6, 101.6   Length 101.6     Tan 90  "},
      {7, kPickArc, "ARC: Delta 180   Rad 50.8   Ctr 355.6, 50.8   Len 159.6   Tan 45  "},
      {11, kPickBezier,
       "BEZIER: CP2 609.6,127  CP3 635,127  (End)  Length 76.2 mm  Tan 0  "
       "Inner Delta 90.000"},
  };
  for (const Case& c : cases) {
    SELVEC* pick = CreateSELVEC(&parts(), g, c.type, At(g, c.position), nullptr, true, false);
    const std::string text = pick->ShowInfo();
    // rfind with position 0 can match only at the start of the text, so this checks the beginning
    // and leaves whatever follows open.
    EXPECT_EQ(text.rfind(c.begins, 0), 0u) << text;
    DeleteSELVEC(pick, false);
  }
  LIST* run = NewElementList();
  for (int i = 1; i <= 4; ++i) AppendElement(run, At(g, i));
  SELVEC* selection = CreateSelectionSELVEC(&parts(), g, run, At(g, 1));
  EXPECT_EQ(selection->ShowInfo(), "SELECTION: 4 vectors selected");
  std::vector<std::int32_t> positions;
  selection->GetSelectionIndices(positions);
  EXPECT_EQ(positions, (std::vector<std::int32_t>{1, 2, 3, 4}));
  DeleteSELVEC(selection, true);
}

TEST_F(VecEditCoreTest, AShiftClickSelectsTheRunBetweenThePickAndTheElement) {
  CGraphic* g = AddShapePart("fixture", kFixture);
  CVecEditTool* tool = StartTool(g);
  struct Case {
    const char* what;
    int picked, hit;
    std::vector<std::int32_t> run;
  };
  // The run comes out in list order whichever end was picked: 3 then 1 gives 1, 2, 3. Picking
  // position 5 yields element 8, as a closed loop's start does, so a hit on 7 selects 7 and 8 and
  // not 5 to 7. Hitting the closed loop's end at 4 also brings in the start at 0, ahead of the
  // run.
  const Case cases[] = {
      {"towards a closed loop's end: its start first", 2, 4, {0, 2, 3, 4}},
      {"an earlier element starts the run", 3, 1, {1, 2, 3}},
      {"a closed loop's start picked is its end: the run from the arc", 5, 7, {7, 8}},
      {"along an open loop", 9, 11, {9, 10, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case left its selection in the tool. The result is assigned back so that
    // m_pPick does not go on pointing at the deleted record.
    tool->m_pPick = DeleteSELVEC(tool->m_pPick, false);
    tool->m_pPick = CreateSELVEC(&parts(), g, kPickNode, At(g, c.picked), nullptr, true, false);
    tool->SelectRange(At(g, c.hit));
    ASSERT_NE(tool->m_pPick, nullptr);
    ASSERT_TRUE(tool->m_pPick->IsSelection());
    std::vector<std::int32_t> run;
    tool->m_pPick->GetSelectionIndices(run);
    EXPECT_EQ(run, c.run);
  }
}

// ---- The undo step.

TEST_F(VecEditCoreTest, UndoBringsTheToolBackOnTheGraphicWithItsPick) {
  CGraphic* a = AddShapePart("a", kFixture);
  CGraphic* b = AddShapePart("b", "S 40,0 L 44,0 L 44,4 L 40,0 E");
  struct Case {
    const char* what;
    bool withPick;
    int afterEdit;  // 0 nothing, 1 the layout tool, 2 the tool on b
  };
  const Case cases[] = {
      {"an edit without a pick leaves none", false, 0},
      {"after switching to another tool", true, 1},
      {"after picking another graphic", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CVecEditTool* tool = StartTool(a);
    ASSERT_NE(tool, nullptr);
    VECLIST* before = a->Vecs->Clone();
    if (c.withPick)
      tool->m_pPick = CreateSELVEC(&parts(), a, kPickNode, At(a, 2), &At(a, 2)->end, true, false);
    // The action must be made before the element is moved, as undo has to bring back the list as
    // it stands here. Commit comes after the edit and completes the step; the Undo below relies on
    // it.
    auto* action = new CVecChangeAction(a, tool->m_pPick, "Move Vector");
    EXPECT_EQ(action->GetBeforeIndex(), c.withPick ? 2 : -1);
    At(a, 2)->end = FPOINT(5, 5);
    action->Commit(c.withPick ? At(a, 2) : nullptr);
    if (c.afterEdit == 1) {
      CEditTool* old = parts().GetTool();
      parts().SetEditTool(nullptr);
      DestroyEditTool(old, &parts());
      parts().SetEditTool(CreateEditTool(&PartEditToolProc, &parts(), 0, 0));
      // Makes sure the vector edit tool is really gone, so that the one found after the undo can
      // only have been brought back by it.
      ASSERT_EQ(dynamic_cast<CVecEditTool*>(parts().GetTool()), nullptr);
    } else if (c.afterEdit == 2) {
      ActivateVecEditTool(&parts(), b);
    }
    ASSERT_TRUE(history_->Undo());
    // Asked from the editor again, because the tool started above may have been destroyed by now
    // and its pointer must not be used.
    auto* back = dynamic_cast<CVecEditTool*>(parts().GetTool());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetCurPart(), a);
    EXPECT_EQ(back->m_pVecs, a->Vecs);
    EXPECT_TRUE(SameVectors(*a->Vecs, *before));
    if (c.withPick) {
      ASSERT_NE(back->m_pPick, nullptr);
      // At reads the list the graphic holds after the undo, so this also proves that the pick
      // points into that list and not into an earlier one.
      EXPECT_EQ(back->m_pPick->element, At(a, 2));
      EXPECT_EQ(back->m_pPick->type, kPickNode);
    } else {
      EXPECT_EQ(back->m_pPick, nullptr);
    }
    VECLIST::Destroy(before);
  }
}

TEST_F(VecEditCoreTest, ASelectionComesBackAtItsPositionsWithTheBeforeOrAfterElement) {
  CGraphic* a = AddShapePart("a", kFixture);
  CVecEditTool* tool = StartTool(a);
  LIST* run = NewElementList();
  for (int i : {1, 2, 3}) AppendElement(run, At(a, i));
  tool->m_pPick = CreateSelectionSELVEC(&parts(), a, run, At(a, 2));
  auto* action = new CVecChangeAction(a, tool->m_pPick, "Move Vecs");
  EXPECT_EQ(action->GetSelectionIndices(), (std::vector<std::int32_t>{1, 2, 3}));
  // The edit inserts an element in front of the run; the element to pick
  // after redo is the last of the run.
  a->Vecs->InsertAfter(At(a, 0), At(a, 1));
  // The insertion moved the run from 1, 2, 3 to 2, 3, 4, so position 4 is the element that was at
  // 3 before. At has to be called after the insertion to find it.
  action->Commit(At(a, 4));
  EXPECT_EQ(action->GetAfterIndex(), 4);

  ASSERT_TRUE(history_->Undo());
  SELVEC* pick = tool->m_pPick;
  ASSERT_NE(pick, nullptr);
  ASSERT_TRUE(pick->IsSelection());
  std::vector<std::int32_t> positions;
  pick->GetSelectionIndices(positions);
  EXPECT_EQ(positions, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(PositionOf(a, pick->element), 2);

  ASSERT_TRUE(history_->Redo());
  pick = tool->m_pPick;
  ASSERT_NE(pick, nullptr);
  positions.clear();
  // Redo uses the positions recorded when the action was made and does not shift them for the
  // inserted element; only the picked element comes from Commit.
  pick->GetSelectionIndices(positions);
  EXPECT_EQ(positions, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(PositionOf(a, pick->element), 4);
}

TEST_F(VecEditCoreTest, UndoAndRedoCyclesGiveTheSameListsAndNeverShareTheCopies) {
  CGraphic* a = AddShapePart("a", kFixture);
  CVecEditTool* tool = StartTool(a);
  tool->m_pPick = CreateSELVEC(&parts(), a, kPickNode, At(a, 10), nullptr, true, false);
  auto* action = new CVecChangeAction(a, tool->m_pPick, "Move Vector");
  VECLIST* before = a->Vecs->Clone();
  At(a, 10)->end = FPOINT(22, 6);
  VECLIST* after = a->Vecs->Clone();
  action->Commit(At(a, 10));
  // One round would not be enough. If the graphic shared a stored copy, the stray edit at the end
  // of a round would spoil it, and that shows only when the next round's undo or redo compares the
  // lists again.
  for (int cycle = 0; cycle < 5; ++cycle) {
    SCOPED_TRACE(cycle);
    ASSERT_TRUE(history_->Undo());
    EXPECT_TRUE(SameVectors(*a->Vecs, *before));
    EXPECT_NE(a->Vecs, action->GetBeforeList());
    // An edit of what the graphic holds never reaches the stored copy.
    At(a, 10)->end = FPOINT(99, 99);
    ASSERT_TRUE(history_->Redo());
    EXPECT_TRUE(SameVectors(*a->Vecs, *after));
    EXPECT_NE(a->Vecs, action->GetAfterList());
    At(a, 10)->end = FPOINT(-9, -9);
  }
  VECLIST::Destroy(before);
  VECLIST::Destroy(after);
}

TEST_F(VecEditCoreTest, SelectionPositionsPastSixtyFiveThousandSurviveUndo) {
  std::string shape = "S 0,0";
  // The start and 69999 lines make 70000 elements. The remainders keep x within 0 to 49 and y
  // within 0 to 27, inside the 60 x 30 page.
  for (int i = 1; i < 70000; ++i)
    shape += " L " + std::to_string(i % 50) + "," + std::to_string(i / 50 % 28);
  shape += " E";
  CGraphic* big = AddShapePart("big", shape);
  ASSERT_EQ(big->Vecs->GetCount(), 70000);
  CVecEditTool* tool = StartTool(big);
  LIST* run = NewElementList();
  // These positions do not fit in 16 bits: 69990 would wrap to 69990 - 65536 = 4454 and the undo
  // would select the wrong elements.
  for (int i : {69990, 69991, 69992}) AppendElement(run, At(big, i));
  tool->m_pPick = CreateSelectionSELVEC(&parts(), big, run, At(big, 69991));
  auto* action = new CVecChangeAction(big, tool->m_pPick, "Move Vecs");
  At(big, 69991)->end = FPOINT(1, 1);
  action->Commit(At(big, 69991));
  ASSERT_TRUE(history_->Undo());
  ASSERT_NE(tool->m_pPick, nullptr);
  std::vector<std::int32_t> positions;
  tool->m_pPick->GetSelectionIndices(positions);
  EXPECT_EQ(positions, (std::vector<std::int32_t>{69990, 69991, 69992}));
  EXPECT_EQ(PositionOf(big, tool->m_pPick->element), 69991);
}

TEST_F(VecEditCoreTest, AStalePickGivesNoPositionAndNoPickAfterUndo) {
  CGraphic* a = AddShapePart("a", kFixture);
  CVecEditTool* tool = StartTool(a);
  // This element lives on the stack and was never put in the graphic's list, so the search for its
  // position finds nothing. The action must answer -1 and still make a step that can be undone,
  // with no pick to restore.
  VEC stray(VT_LINE, 1, 1);
  SELVEC stale;
  stale.element = &stray;
  stale.type = kPickNode;
  auto* action = new CVecChangeAction(a, &stale, "Move Vector");
  EXPECT_EQ(action->GetBeforeIndex(), -1);
  action->Commit(nullptr);
  ASSERT_TRUE(history_->Undo());
  EXPECT_EQ(tool->m_pPick, nullptr);
}

TEST_F(VecEditCoreTest, AnotherStepThatReplacesTheListDropsThePick) {
  CGraphic* a = AddShapePart("a", kFixture);
  CVecEditTool* tool = StartTool(a);
  tool->m_pPick = CreateSELVEC(&parts(), a, kPickNode, At(a, 2), nullptr, true, false);
  // A step of its own (not a vector change) leaves the list alone: the pick
  // stays.
  tool->OnUndone();
  EXPECT_NE(tool->m_pPick, nullptr);
  // One that hands the graphic a new list: the pick into the old one goes.
  a->SetVectors(a->Vecs->Clone(), false, false, true);
  // Called directly, without a history step, to test the tool's own reaction. A pick holds
  // pointers to elements of the list it was made on, so once the graphic has another list the tool
  // must drop the pick and take over the new list.
  tool->OnRedone();
  EXPECT_EQ(tool->m_pPick, nullptr);
  EXPECT_EQ(tool->m_pVecs, a->Vecs);
}

}  // namespace
