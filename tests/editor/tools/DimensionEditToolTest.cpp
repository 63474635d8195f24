// The dimension tool over a layout view in the main frame with its bar:
// the kind a drag gives, the snap lines and their scores, handles tied to
// the graphic they snap to, the arrowheads of the next dimension, the link
// switch as one undo step, a handle drag as one step, the typed length,
// and the idle repaint of a tool that has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/Units.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/DimensionEditTool.h"
#include "editor/tools/DimensionIdleHandler.h"
#include "editor/tools/DimensionSnapper.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/VGAction.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/Dimension.h"
#include "platform/framework/View.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/IdleHandlerSet.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/MainFrameWithBar.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/DimPropBar.h"

namespace {

// Drains the thread's queue so that posted work is done before a test looks at the result. The cap
// of 10000 messages keeps a handler that posts to itself again and again from hanging the run.
void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// The snap lines alone: no window.
TEST(DimensionSnapperTest, TheBestScoreWinsAndCrossingLinesGiveTheirIntersection) {
  CDimensionSnapper snapper;
  DIMSNAPTARGET near;
  near.line.Set(0, 1.0f, kDimSnapHorizontal | DIM_ALIGN_TOP);
  near.link = LINKID{5, 1};
  near.segment.InitPoints(FPOINT(0, 1.0f), FPOINT(10, 1.0f));
  near.hasSegment = true;
  // The copy also takes over hasSegment, so only the line, the link and the segment need new
  // values.
  DIMSNAPTARGET far = near;
  far.line.Set(0, 1.3f, kDimSnapHorizontal | DIM_ALIGN_BOTTOM);
  far.link = LINKID{6, 1};
  far.segment.InitPoints(FPOINT(0, 1.3f), FPOINT(10, 1.3f));
  // The farther line goes in first, so the nearer one can't win merely by coming first.
  snapper.Add(far);
  snapper.Add(near);
  snapper.Add(near);  // the same segment again is left out
  EXPECT_EQ(snapper.Size(), 2u);

  // Both parallel lines are within 0.5 of (5, 1.1): the nearer one wins.
  CDimensionSnapper::Result r = snapper.Snap(FPOINT(5, 1.1f), 0.5);
  // The point lies 0.1 from the line at 1.0 and 0.2 from the line at 1.3, so y becomes 1.0.
  ASSERT_TRUE(r.snapped);
  EXPECT_FLOAT_EQ(r.point.y, 1.0f);
  EXPECT_EQ(r.flags & DIM_ALIGN_MASK, DIM_ALIGN_TOP) << "only the line used names its edge";
  EXPECT_TRUE(r.first->link == near.link);
  // Parallel lines have no crossing, so a second line can't take part even though it is within the
  // tolerance.
  EXPECT_EQ(r.second, nullptr);

  // A vertical edge and a horizontal guide: their crossing.
  snapper.Clear();
  DIMSNAPTARGET edge;
  edge.line.Set(4, 0, kDimSnapVertical | DIM_ALIGN_LEFT);
  edge.link = LINKID{7, 1};
  edge.segment.InitPoints(FPOINT(4, 0), FPOINT(4, 8));
  edge.hasSegment = true;
  snapper.Add(edge);
  // The guide brings no edge flag of its own, which is why the mask further down still reads
  // DIM_ALIGN_LEFT alone.
  snapper.AddGuide(Guideline::FromPosition(kGuideHorizontal, 3));
  r = snapper.Snap(FPOINT(4.2f, 3.1f), 0.5);
  ASSERT_TRUE(r.snapped);
  // The point (4.2, 3.1) is 0.2 from the edge and 0.1 from the guide: x comes from the edge, y
  // from the guide.
  EXPECT_FLOAT_EQ(r.point.x, 4);
  EXPECT_FLOAT_EQ(r.point.y, 3);
  ASSERT_NE(r.second, nullptr);
  EXPECT_EQ(r.flags & DIM_ALIGN_MASK, DIM_ALIGN_LEFT);
  // Nothing within the tolerance: no snap.
  EXPECT_FALSE(snapper.Snap(FPOINT(8, 8), 0.5).snapped);
}

// The size of the slope decides, whatever the direction: (-1, -3) has slope 3 and is vertical,
// (-5, 1) has 0.2 and is horizontal. The case with no x distance has no finite slope and must
// still come out vertical.
TEST(DimensionSnapperTest, TheKindOfADragComesFromItsSlope) {
  struct Case {
    FPOINT to;
    DWORD kind;
  } cases[] = {{FPOINT(0.2f, 5), DIM_VERTICAL},
               {FPOINT(0, 5), DIM_VERTICAL},
               {FPOINT(5, 5), DIM_HORIZONTAL},  // slope exactly 1
               {FPOINT(-5, 1), DIM_HORIZONTAL},
               {FPOINT(-1, -3), DIM_VERTICAL}};
  for (const Case& c : cases)
    EXPECT_EQ(CDimensionEditTool::KindOfDrag(FPOINT(0, 0), c.to), c.kind) << c.to.x << "," << c.to.y;
}

// Each test starts with a 20 by 20 page, one linked rectangle from (2, 2) to (8, 6) and the
// dimension tool running with its link switch on. Tests that need a dimension without snapping
// draw it at x 12 or beyond, clear of the rectangle.
class DimensionEditToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The global store is swapped before the frame is built, so that the frame, bar and tool read
    // the test's settings. TearDown must put it back, because store_ ends with the fixture.
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    store_.SetInt("Globals.DimLink", 1);
    SetDisplayUnits(kUnitsInches);
    // A fatal failure inside the helper only leaves the helper; this wrapper also stops SetUp
    // before view_ and bar_ are used.
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, kDimPropBarCreationId));
    SendMessage(view_->GetSafeHwnd(), WM_SIZE, 0, 0);
    Pump();
    if (!bar_->AreItemsBuilt()) bar_->CreateItems();
    Editor().m_PageWidth = 20;
    Editor().m_PageHeight = 20;
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName("rect");
    VECLIST list;
    AddShape(list, "S 2,2 L 2,6 L 8,6 L 8,2 L 2,2 E");
    g.SetVectors(&list, false, true, false);
    g.CalcBoundsFromVectors();
    // The tests keep the pointer AddPart returns, since g itself ends with SetUp.
    rect_ = Editor().AddPart(g, false, false, 0);
    rect_->Type |= EO_PART;
    // The dimension's Sources are compared with this id, so it has to be assigned before the first
    // drag.
    rect_->AssignNewLinkId();
    // The zoom fixes the mapping from layout to pixels that At uses for every mouse position.
    Editor().ZoomToGraphics(false, 0.5f, false);
    StartTool();
  }
  // The order matters: the tool ends while its editor still exists, then the frame goes, then the
  // messages it left are dispatched, and only after that are the idle handlers and global settings
  // reset.
  void TearDown() override {
    EndTool();
    frame_.reset();
    Pump();
    CIdleHandlerSet::Get().Clear();
    SetDisplayUnits(kUnitsMillimetres);
    CurrentSettingsStore = saved_;
  }
  void StartTool() {
    if (CEditTool* old = Editor().GetTool()) {
      // The editor lets go of the tool before it is destroyed, so it never points at a dead one.
      Editor().SetEditTool(nullptr);
      DestroyEditTool(old, &Editor());
    }
    CEditTool* tool = CreateEditTool(&DimensionToolProc, &Editor(), 0, 0);
    Editor().SetEditTool(tool);
    tool_ = dynamic_cast<CDimensionEditTool*>(tool);
    ASSERT_NE(tool_, nullptr);
    Pump();
  }
  // Asks the editor for the tool rather than using tool_, so it also ends a layout tool that has
  // taken over. With no tool set it only clears tool_, which lets a test end the tool itself
  // before TearDown does.
  void EndTool() {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    tool_ = nullptr;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  CActionHistory& History() { return *Editor().m_pHistory; }
  // Window positions are whole pixels, so a handle that doesn't snap lands slightly off the layout
  // point asked for; hence the tolerances in the tests.
  POINT At(FPOINT p) { return Editor().RealToWindow(p); }
  void Send(UINT message, WPARAM keys, POINT p) {
    SendMessage(Editor().GetWorkWindow(), message, keys, MAKELPARAM(p.x, p.y));
    Pump();
  }
  // A press at one layout point, moves to another and the release there.
  void Drag(FPOINT from, FPOINT to, WPARAM keys = 0) {
    // Both ends are converted before the first message, so a view change during the drag can't
    // shift the target.
    const POINT a = At(from), b = At(to);
    Send(WM_MOUSEMOVE, keys, a);
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, a);
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, POINT{(a.x + b.x) / 2, (a.y + b.y) / 2});
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, b);
    // The release carries no MK_LBUTTON, as Windows reports the button already up.
    Send(WM_LBUTTONUP, keys, b);
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  // The one owning pointer here; those below are plain pointers that the fixture doesn't delete
  // directly.
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CDimPropBar* bar_ = nullptr;
  CGraphic* rect_ = nullptr;
  CDimensionEditTool* tool_ = nullptr;
};

TEST_F(DimensionEditToolTest, ADragFromEdgeToEdgeMakesALinkedDimensionThatFollowsItsRectangle) {
  ASSERT_TRUE(tool_->IsLinkOn());
  // Both ends miss the corners (2, 6) and (8, 6) by a few hundredths, so the exact values below
  // can only come from snapping.
  Drag(FPOINT(2.02f, 6.01f), FPOINT(8.03f, 6.02f));
  CGraphic* d = tool_->GetCurrentDimension();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(tool_->GetStage(), 0);
  EXPECT_TRUE(d->Dimension.Flags & DIM_HORIZONTAL);
  EXPECT_FLOAT_EQ(d->Dimension.Handles[0].x, 2) << "snapped onto the left edge";
  EXPECT_FLOAT_EQ(d->Dimension.Handles[0].y, 6);
  EXPECT_FLOAT_EQ(d->Dimension.Handles[1].x, 8);
  EXPECT_NEAR(d->Dimension.Length, 6, 1e-4);
  EXPECT_TRUE(d->Dimension.Sources[0] == rect_->LinkID);
  EXPECT_TRUE(d->Dimension.Sources[1] == rect_->LinkID);
  // Two edges meet at the corner, so either the left or the top one may be named.
  EXPECT_NE(d->Dimension.Snap[0] & (DIM_ALIGN_LEFT | DIM_ALIGN_TOP), 0u);
  EXPECT_NE(d->Dimension.Snap[1] & DIM_ALIGN_RIGHT, 0u);
  EXPECT_STRNE(d->Name, "") << "the label names the graphic";
  EXPECT_EQ(bar_->GetDimension(), d);
  EXPECT_NEAR(bar_->GetItemValue(kDimBarLength, 0, 0), 6, 1e-3);

  // The rectangle moved 3 to the right as the mover records it; one undo
  // puts both back.
  const int steps = History().GetPosition();
  // The action is made before the change and committed after it, so that undo has the earlier
  // state to return to.
  auto* move = new CVGAction("Move 'rect'", rect_, false, false);
  rect_->Translate(3, 0, 0);
  rect_->OnOffset(3, 0);
  move->Commit();
  // Both handles move with the rectangle: 2 + 3 = 5 and 8 + 3 = 11.
  EXPECT_FLOAT_EQ(d->Dimension.Handles[0].x, 5);
  EXPECT_FLOAT_EQ(d->Dimension.Handles[1].x, 11);
  EXPECT_EQ(History().GetPosition(), steps + 1);
  History().Undo();
  EXPECT_FLOAT_EQ(d->Dimension.Handles[0].x, 2);
  EXPECT_FLOAT_EQ(d->Dimension.Handles[1].x, 8);
}

TEST_F(DimensionEditToolTest, EveryButtonOfTheBarShowsAPictureOfItsOwn) {
  std::vector<int> images;
  for (int i = 0; i < bar_->GetButtonCount(); ++i) {
    TBBUTTON b{};
    ASSERT_TRUE(bar_->GetButton(i, &b));
    if (b.fsStyle & TBSTYLE_SEP) continue;
    EXPECT_FALSE(b.fsStyle & BTNS_SHOWTEXT) << b.idCommand;
    // Toolbar image indexes below zero are special values such as "no image", not pictures.
    EXPECT_GE(b.iBitmap, 0) << b.idCommand;
    images.push_back(b.iBitmap);
  }
  EXPECT_EQ(images.size(), 10u);
  std::sort(images.begin(), images.end());
  // Once sorted, equal indexes are neighbours, so finding no adjacent pair proves that no picture
  // is used twice.
  EXPECT_EQ(std::adjacent_find(images.begin(), images.end()), images.end());
}

TEST_F(DimensionEditToolTest, ANearVerticalDragMakesAVerticalDimension) {
  Drag(FPOINT(12, 3), FPOINT(12.3f, 11));
  CGraphic* d = tool_->GetCurrentDimension();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->Dimension.Flags & DIM_VERTICAL);
  // The drag drifts 0.3 sideways, but a vertical dimension keeps both handles on one x.
  EXPECT_FLOAT_EQ(d->Dimension.Handles[1].x, d->Dimension.Handles[0].x);
  EXPECT_NEAR(d->Dimension.Length, 8, 0.1);
}

TEST_F(DimensionEditToolTest, TheArrowTypeOfOneDimensionIsTheNextOnesDefault) {
  Drag(FPOINT(12, 3), FPOINT(17, 3.1f));
  CGraphic* first = tool_->GetCurrentDimension();
  ASSERT_NE(first, nullptr);
  const int steps = History().GetPosition();
  tool_->OnCommand(kCmdDimArrow3, 0);
  EXPECT_EQ(first->Dimension.Flags & DIM_ARROW_MASK, 0x40u);
  EXPECT_EQ(History().GetPosition(), steps + 1);
  // The position counts the steps done, so the step just added sits at the index that was the
  // position before it.
  EXPECT_STREQ(History().GetAt(steps)->GetName(), "Set Arrow Type");
  Drag(FPOINT(12, 9), FPOINT(17, 9.1f));
  CGraphic* second = tool_->GetCurrentDimension();
  ASSERT_NE(second, first);
  EXPECT_EQ(second->Dimension.Flags & DIM_ARROW_MASK, 0x40u);
}

TEST_F(DimensionEditToolTest, AHandleDragIsOneStepAndLinkOffClearsEverySnapFlagInOneStep) {
  Drag(FPOINT(2.02f, 6.01f), FPOINT(8.03f, 6.02f));
  CGraphic* d = tool_->GetCurrentDimension();
  ASSERT_NE(d, nullptr);
  const int steps = History().GetPosition();
  // The press lands on the second handle of the existing dimension, so it adjusts that one instead
  // of making a new one.
  Drag(FPOINT(8, 6), FPOINT(14, 6));
  EXPECT_EQ(tool_->GetCurrentDimension(), d);
  EXPECT_NEAR(d->Dimension.Handles[1].x, 14, 0.05) << d->Dimension.Handles[0].x << " " << d->Dimension.Handles[2].x << " stage " << tool_->GetStage();
  ASSERT_EQ(History().GetPosition(), steps + 1);
  EXPECT_STREQ(History().GetAt(steps)->GetName(), "Adjust Dimension");

  tool_->OnCommand(kCmdDimLink, 0);
  EXPECT_FALSE(tool_->IsLinkOn());
  for (DWORD snap : d->Dimension.Snap) EXPECT_EQ(snap, 0u);
  EXPECT_EQ(History().GetPosition(), steps + 2) << "one step for all dimensions";
  History().Undo();
  EXPECT_NE(d->Dimension.Snap[0], 0u);
}

TEST_F(DimensionEditToolTest, OutOfCreateModeAPressOnAGraphicSelectsItWithTheLayoutTool) {
  tool_->OnCommand(kCmdDimCreateMode, 0);
  ASSERT_FALSE(tool_->IsCreateMode());
  // The point is well inside the rectangle, 2 from its nearest edges.
  const POINT on = At(FPOINT(4, 4));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, on);
  Send(WM_LBUTTONUP, 0, on);
  Pump();
  EXPECT_EQ(Editor().GetCurrentObject(), rect_);
  // The press ends the dimension tool, so from here on the test asks the editor and the class and
  // leaves tool_ alone.
  EXPECT_EQ(CDimensionEditTool::GetCurrent(), nullptr) << "the layout tool took over";
  EXPECT_FALSE(CEditTool::HasType(Editor().GetTool(), kDimensionToolType));
}

TEST_F(DimensionEditToolTest, ATypedLengthFreezesTheLabelAndZeroComputesItAgain) {
  Drag(FPOINT(12, 3), FPOINT(17, 3.1f));
  CGraphic* d = tool_->GetCurrentDimension();
  ASSERT_NE(d, nullptr);
  // Showing a value only fills the control; Apply then carries it to the dimension, as typing
  // would.
  bar_->ShowItemValue(kDimBarLength, 12, 0, 0, 0, 0);
  bar_->Apply(bar_->FindItemControl(kDimBarLength), 0);
  EXPECT_TRUE(d->Dimension.Flags & DIM_FIXED_LENGTH);
  EXPECT_NEAR(d->Dimension.Length, 12, 1e-4);
  // The handles now span 12 to 18, so a recomputed length would be about 6 and not 12.
  d->Dimension.Handles[1].x += 1;
  CDimension::RecalcDimensionData(d, true);
  EXPECT_NEAR(d->Dimension.Length, 12, 1e-4) << "frozen";
  bar_->ShowItemValue(kDimBarLength, 0, 0, 0, 0, 0);
  bar_->Apply(bar_->FindItemControl(kDimBarLength), 0);
  EXPECT_FALSE(d->Dimension.Flags & DIM_FIXED_LENGTH);
  // The result is 6, not the 5 of the original drag, because the second handle was moved by 1
  // above.
  EXPECT_NEAR(d->Dimension.Length, 6, 0.05) << "computed from the handles";
}

TEST_F(DimensionEditToolTest, AToolEndedDuringAPendingIdleRepaintLeavesNothingBehind) {
  Drag(FPOINT(12, 3), FPOINT(17, 3.1f));
  CGraphic* d = tool_->GetCurrentDimension();
  ASSERT_NE(d, nullptr);
  CIdleHandlerSet& set = CIdleHandlerSet::Get();
  // Counted while the tool is running, so its own handler is included and one fewer must remain
  // after it ends.
  const std::size_t handlers = set.Size();
  // Other program-wide handlers (scaling, the freehand tool) may have work
  // pending from before: only the tool's own count is looked at.
  const int pending = set.PendingCount();
  // A handle drag step marks the repaint pending; the tool ends before
  // the idle pass.
  const POINT a = At(d->Dimension.Handles[1]);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, a);
  // No release follows, so the tool ends in the middle of a drag with its repaint still pending.
  Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{a.x + 20, a.y});
  EXPECT_GT(tool_->GetDragSteps(), 0);
  EXPECT_GT(set.PendingCount(), pending);
  EndTool();
  EXPECT_EQ(set.Size(), handlers - 1);
  EXPECT_EQ(set.PendingCount(), pending);
  // An idle pass after the end shows that nothing still calls into the destroyed tool.
  set.RunPending();
  EXPECT_EQ(CDimensionEditTool::GetCurrent(), nullptr);
}

}  // namespace
