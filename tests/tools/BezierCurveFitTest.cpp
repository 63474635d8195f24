// The curve fit of the vector edit tool in a hosted layout view: the start
// and end node choice, Shift-click restarts, the control point drags, the
// tangents at open ends and S as one undo step, driven by the work window's
// mouse messages and the tool's commands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Units.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/PartEditTool.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/ShapePart.h"
#include "tests/support/VecListCompare.h"
#include "tools/BezierCurveFit.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

constexpr UINT kUndoCommand = 23694;
constexpr UINT kMakeBezierCommand = 275;
constexpr UINT kEscapeCommand = 23026;

// A traced wave: nodes every unit along y = 2 sin(x / 2).
std::string Wave() {
  std::string text = "S 0,0";
  for (int i = 1; i <= 12; ++i) {
    char node[48];
    std::snprintf(node, sizeof node, " L %d,%.4f", i, 2 * std::sin(i / 2.0));
    text += node;
  }
  return text + " E";
}

class BezierCurveFitTest : public HostedLayoutViewTest {
 public:
  void SetUp() override {
    PrepareHost();
    InstallPartEditTool();
    InstallVecEditTool();
    ASSERT_NO_FATAL_FAILURE(HostView());
    SetDisplayUnits(kUnitsInches);
    wave = AddShapePart(Editor(), "wave", Wave());
    near = AddShapePart(Editor(), "near", "S 0,-6 L 5,-6 L 5.5,-6 L 12,-6 E");
    Editor().ZoomToGraphics(false, 0.5f, false);
    Editor().SelectGraphic(wave, false, false, 0, 0, 0, false, true);
    Command(kCmdVecEditTool);
    ASSERT_NE(Tool(), nullptr);
    history = Editor().m_pHistory;
    ASSERT_NE(history, nullptr);
  }
  void TearDown() override {
    SetDisplayUnits(kUnitsMillimetres);
    CloseHost();
  }

  POINT Pixel(CGraphic* g, const FPOINT& p) {
    return Editor().RealToWindow(g->LocalToLayoutPoint(p.x, p.y));
  }
  POINT Node(CGraphic* g, int position) { return Pixel(g, At(g, position)->end); }
  LPARAM Lp(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }
  void Send(UINT message, WPARAM wParam, LPARAM lParam) {
    SendMessage(Editor().GetWorkWindow(), message, wParam, lParam);
    Pump();
  }
  void Click(POINT p, WPARAM keys = 0) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, Lp(p));
    Send(WM_LBUTTONUP, keys, Lp(p));
  }
  void Command(UINT id) {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, id, 0);
    Pump();
  }
  CVecEditTool* Tool() { return dynamic_cast<CVecEditTool*>(Editor().GetTool()); }
  CBezierCurveFit* Fit() {
    return Tool() ? dynamic_cast<CBezierCurveFit*>(Tool()->m_pOp) : nullptr;
  }
  VEC* At(CGraphic* g, int position) { return static_cast<VEC*>(g->Vecs->GetAt(position)); }
  int Index(CGraphic* g, const VEC* v) { return v ? g->Vecs->GetIndex(v) : -1; }
  // The curve fit started with the pointer over the node and no pick.
  void StartOver(CGraphic* g, int position) {
    Click(Node(g, position));
    ASSERT_EQ(Tool()->GetCurPart(), g);
    Tool()->m_pPick = DeleteSELVEC(Tool()->m_pPick, false);
    Send(WM_MOUSEMOVE, 0, Lp(Node(g, position)));
    Command(kCmdBezierCurveFit);
    ASSERT_NE(Fit(), nullptr);
  }

  CGraphic* wave = nullptr;
  CGraphic* near = nullptr;
  CActionHistory* history = nullptr;
};

TEST_F(BezierCurveFitTest, ThePointerPicksTheStartAndSReplacesTheRunAsOneStepThatUndoes) {
  ASSERT_NO_FATAL_FAILURE(StartOver(wave, 2));
  EXPECT_EQ(Index(wave, Fit()->m_pStartVec), 2);
  EXPECT_EQ(Fit()->m_pEndVec, nullptr);
  // S with one node changes nothing.
  VECLIST* before = wave->Vecs->Clone();
  const int steps = history->GetPosition();
  Command(kMakeBezierCommand);
  EXPECT_EQ(history->GetPosition(), steps);
  EXPECT_TRUE(SameVectors(*wave->Vecs, *before));
  ASSERT_NE(Fit(), nullptr);

  Click(Node(wave, 8));
  ASSERT_EQ(Index(wave, Fit()->m_pEndVec), 8);
  const BEZ proposed = Fit()->bez;
  EXPECT_EQ(proposed.p0, At(wave, 2)->end);
  EXPECT_EQ(proposed.p3, At(wave, 8)->end);
  // The fit follows the run closely: the info bar's numbers are small.
  EXPECT_LT(Fit()->maxDeviation, 0.2f);
  const FPOINT end = At(wave, 8)->end;
  Command(kMakeBezierCommand);
  ASSERT_EQ(history->GetPosition(), steps + 1);
  EXPECT_STREQ(history->GetAt(steps)->GetName(), "Bezier Curve Fit");
  ASSERT_EQ(wave->Vecs->GetCount(), 13 - 6 + 1);
  const VEC* curve = At(wave, 3);
  EXPECT_TRUE(curve->flags & VT_BEZIER);
  EXPECT_EQ(curve->end, end);
  EXPECT_EQ(curve->GetCP1(), proposed.p1);
  EXPECT_EQ(curve->GetCP2(), proposed.p2);
  EXPECT_TRUE(At(wave, 4)->flags & VT_LINE);
  // The operation goes on, ready to fit from the curve's start.
  ASSERT_NE(Fit(), nullptr);
  EXPECT_EQ(Index(wave, Fit()->m_pStartVec), 2);

  Command(kEscapeCommand);
  EXPECT_EQ(Tool()->m_pOp, nullptr);
  Command(kUndoCommand);
  EXPECT_TRUE(SameVectors(*wave->Vecs, *before)) << ShapeText(*wave->Vecs);
  VECLIST::Destroy(before);
}

TEST_F(BezierCurveFitTest, AnEndBeforeTheStartSwapsThemAndShiftClickStartsAgain) {
  ASSERT_NO_FATAL_FAILURE(StartOver(wave, 8));
  Click(Node(wave, 3));
  EXPECT_EQ(Index(wave, Fit()->m_pStartVec), 3);
  EXPECT_EQ(Index(wave, Fit()->m_pEndVec), 8);
  EXPECT_EQ(Fit()->bez.p0, At(wave, 3)->end);
  EXPECT_EQ(Fit()->bez.p3, At(wave, 8)->end);

  // Shift-click: the clicked node and its next one.
  Click(Node(wave, 5), MK_SHIFT);
  EXPECT_EQ(Index(wave, Fit()->m_pStartVec), 5);
  EXPECT_EQ(Index(wave, Fit()->m_pEndVec), 6);
  EXPECT_FALSE(Fit()->reversed);
}

TEST_F(BezierCurveFitTest, AShiftClickRunsBackwardsWhenThePreviousNodeIsMuchCloser) {
  ASSERT_NO_FATAL_FAILURE(StartOver(near, 0));
  // (5.5, -6): the previous node 0.5 away, the next 6.5.
  Click(Node(near, 2), MK_SHIFT);
  EXPECT_EQ(Index(near, Fit()->m_pStartVec), 1);
  EXPECT_EQ(Index(near, Fit()->m_pEndVec), 2);
  EXPECT_TRUE(Fit()->reversed);
  // (5, -6): the previous node 5 away, the next 0.5: forwards.
  Click(Node(near, 1), MK_SHIFT);
  EXPECT_EQ(Index(near, Fit()->m_pStartVec), 1);
  EXPECT_EQ(Index(near, Fit()->m_pEndVec), 2);
  EXPECT_FALSE(Fit()->reversed);
}

TEST_F(BezierCurveFitTest, CtrlOnTheFirstControlPointChangesOnlyItsArmLength) {
  ASSERT_NO_FATAL_FAILURE(StartOver(wave, 2));
  Click(Node(wave, 8));
  const BEZ before = Fit()->bez;
  const double direction = before.p0.AngleTo(before.p1);
  const POINT handle = Pixel(wave, before.p1);
  const POINT to{handle.x + 15, handle.y + 25};
  Send(WM_LBUTTONDOWN, MK_LBUTTON, Lp(handle));
  ASSERT_EQ(Fit()->m_pDragPt, &Fit()->bez.p1);
  Send(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, Lp(to));
  Send(WM_LBUTTONUP, MK_CONTROL, Lp(to));
  const BEZ ctrl = Fit()->bez;
  FPOINT mouse;
  wave->LayoutToLocalInto(Editor().WindowToReal(to.x, to.y), mouse);
  EXPECT_NEAR(ctrl.p0.AngleTo(ctrl.p1), direction, 1e-4);
  EXPECT_NEAR(ctrl.p0.DistanceTo(ctrl.p1), ctrl.p0.DistanceTo(mouse), 1e-3);
  EXPECT_EQ(ctrl.p2, before.p2);
  EXPECT_EQ(ctrl.p3, before.p3);

  // Without Ctrl the point follows the pointer.
  const POINT again = Pixel(wave, ctrl.p1);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, Lp(again));
  Send(WM_MOUSEMOVE, MK_LBUTTON, Lp(handle));
  Send(WM_LBUTTONUP, 0, Lp(handle));
  FPOINT free;
  wave->LayoutToLocalInto(Editor().WindowToReal(handle.x, handle.y), free);
  EXPECT_NEAR(Fit()->bez.p1.x, free.x, 1e-4);
  EXPECT_NEAR(Fit()->bez.p1.y, free.y, 1e-4);
}

TEST_F(BezierCurveFitTest, AfterSTheNextFitStartsAtTheEndWhenTheEndWasDraggedLast) {
  ASSERT_NO_FATAL_FAILURE(StartOver(wave, 2));
  // The press on node 6 picks it as the end; dragged on to node 8 it is the
  // node moved last.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, Lp(Node(wave, 6)));
  Send(WM_MOUSEMOVE, MK_LBUTTON, Lp(Node(wave, 7)));
  Send(WM_MOUSEMOVE, MK_LBUTTON, Lp(Node(wave, 8)));
  Send(WM_LBUTTONUP, 0, Lp(Node(wave, 8)));
  ASSERT_EQ(Index(wave, Fit()->m_pEndVec), 8);
  const FPOINT end = At(wave, 8)->end;
  Command(kMakeBezierCommand);
  ASSERT_NE(Fit(), nullptr);
  ASSERT_NE(Fit()->m_pStartVec, nullptr);
  EXPECT_EQ(Fit()->m_pStartVec->end, end);
  EXPECT_TRUE(Fit()->m_pStartVec->flags & VT_BEZIER);
}

TEST_F(BezierCurveFitTest, AtBothEndsOfAnOpenPathTheTangentsComeFromTheEndElements) {
  // From the loop start to the last node: p1 along the first element, p2
  // back along the last one (there is no following element).
  ASSERT_NO_FATAL_FAILURE(StartOver(wave, 0));
  Click(Node(wave, 12));
  ASSERT_EQ(Index(wave, Fit()->m_pEndVec), 12);
  Fit()->RecalcBezier(CBezierCurveFit::kP1Direction | CBezierCurveFit::kP2Direction);
  const BEZ& b = Fit()->bez;
  const FPOINT first = At(wave, 1)->end, last = At(wave, 11)->end;
  EXPECT_NEAR(b.p0.AngleTo(b.p1), b.p0.AngleTo(first), 1e-4);
  EXPECT_NEAR(b.p3.AngleTo(b.p2), b.p3.AngleTo(last), 1e-4);
  const double third = b.p0.DistanceTo(b.p3) / 3;
  EXPECT_NEAR(b.p3.DistanceTo(b.p2), third, 1e-3);
  Command(kEscapeCommand);

  // Started on the last node: p1 leads back along the element ending there.
  ASSERT_NO_FATAL_FAILURE(StartOver(wave, 12));
  const BEZ& s = Fit()->bez;
  EXPECT_EQ(s.p0, At(wave, 12)->end);
  EXPECT_NE(s.p1, s.p0);
  EXPECT_NEAR(s.p0.AngleTo(s.p1), s.p0.AngleTo(last), 1e-4);
}

}  // namespace
