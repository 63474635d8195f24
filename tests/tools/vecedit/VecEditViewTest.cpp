// The vector edit tool in a hosted layout view: the toolbox's command
// starts it, and presses, moves, releases and keys reach it through the
// work window at the view's zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Units.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/PartEditTool.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/Accelerators.h"
#include "platform/windows/MenuScript.h"
#include "platform/windows/Menus.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WindowPaint.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/VecListCompare.h"
#include "tests/support/WindowPicture.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

constexpr UINT kUndoCommand = 23694;

class VecEditViewTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    PrepareHost();
    InstallPartEditTool();
    InstallVecEditTool();
    ASSERT_NO_FATAL_FAILURE(HostView());
    SetDisplayUnits(kUnitsInches);
    zigzag = AddShapePart("zigzag", "S 0,0 L 3,4 L 6,0 L 9,4 L 12,0 E");
    other = AddShapePart("other", "S 0,6 L 3,6 L 3,9 L 0,6 E");
    Editor().ZoomToGraphics(false, 0.5f, false);
    Editor().SelectGraphic(zigzag, false, false, 0, 0, 0, false, true);
    Command(kCmdVecEditTool);
  }
  void TearDown() override {
    SetDisplayUnits(kUnitsMillimetres);
    CloseHost();
  }

  CGraphic* AddShapePart(const char* name, const std::string& shape) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName(name);
    VECLIST list;
    AddShape(list, shape);
    g.SetVectors(&list, false, true, false);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(0, 0);
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    return part;
  }
  POINT Pixel(const FPOINT& p) { return Editor().RealToWindow(p); }
  LPARAM At(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }
  void Send(UINT message, WPARAM wParam, LPARAM lParam) {
    SendMessage(Editor().GetWorkWindow(), message, wParam, lParam);
    Pump();
  }
  void Click(POINT p, WPARAM keys = 0) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, At(p));
    Send(WM_LBUTTONUP, keys, At(p));
  }
  void Command(UINT id) {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, id, 0);
    Pump();
  }
  CVecEditTool* Tool() { return dynamic_cast<CVecEditTool*>(Editor().GetTool()); }
  std::string InfoText() {
    CInfoBar* bar = CInfoBar::GetViewBar();
    return bar ? bar->GetLeftText() : "";
  }
  VEC* At(CGraphic* g, int position) { return static_cast<VEC*>(g->Vecs->GetAt(position)); }

  CGraphic* zigzag = nullptr;
  CGraphic* other = nullptr;
};

TEST_F(VecEditViewTest, AnAltClickDeletesTheNodesBetweenAsOneStep) {
  CActionHistory* history = Editor().m_pHistory;
  ASSERT_NE(history, nullptr);
  const int steps = history->GetSize();
  VECLIST* before = zigzag->Vecs->Clone();
  // The key state follows the key messages taken from the queue.
  auto hold = [&](int key, bool down) {
    PostMessage(Editor().GetWorkWindow(), down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(key), 0);
    Pump();
  };
  // The node (3, 4) picked, then Alt-click on (9, 4): (6, 0) goes and an
  // arc through it bridges the two.
  Click(Pixel(FPOINT(3, 4)));
  hold(VK_MENU, true);
  Click(Pixel(FPOINT(9, 4)));
  hold(VK_MENU, false);
  ASSERT_EQ(history->GetSize(), steps + 1);
  EXPECT_STREQ(history->GetAt(steps)->GetName(), "Delete Vectors");
  EXPECT_EQ(zigzag->Vecs->CountFlagged(VT_LINE | VT_ARC | VT_START), 4);
  VEC* bridge = At(zigzag, 2);
  ASSERT_TRUE(bridge->flags & VT_ARC);
  EXPECT_EQ(bridge->end, FPOINT(9, 4));
  ASSERT_NE(Tool()->m_pPick, nullptr);
  // Ctrl+Z: the zigzag as it was.
  Command(kUndoCommand);
  EXPECT_TRUE(SameVectors(*zigzag->Vecs, *before));
  VECLIST::Destroy(before);
}

}  // namespace

TEST_F(VecEditViewTest, TheCommandStartsTheToolAndClicksPickNodesAndRuns) {
  ASSERT_NE(Tool(), nullptr);
  EXPECT_EQ(Tool()->GetCurPart(), zigzag);
  EXPECT_TRUE(Tool()->IsToolId(kCmdVecEditTool));
  EXPECT_TRUE(Editor().CanStartTool(kCmdVecEditTool));
  // The loop edit tool's slot is empty: its command is nobody's.
  EXPECT_FALSE(Editor().CanStartTool(kCmdLoopEditTool));

  // The end of the line (0, 0) - (3, 4).
  Click(Pixel(FPOINT(3, 4)));
  ASSERT_NE(Tool()->m_pPick, nullptr);
  EXPECT_EQ(Tool()->m_pPick->type, kPickNode);
  EXPECT_EQ(Tool()->m_pPick->element, At(zigzag, 1));
  EXPECT_EQ(InfoText().rfind("LINE: 3, 4   Length 5 ", 0), 0u) << InfoText();

  // Shift on a later node: the run from the pick to it.
  Click(Pixel(FPOINT(12, 0)), MK_SHIFT);
  ASSERT_NE(Tool()->m_pPick, nullptr);
  ASSERT_TRUE(Tool()->m_pPick->IsSelection());
  EXPECT_EQ(InfoText(), "SELECTION: 4 vectors selected");

  // Nothing under the press: the selection goes.
  Click(Pixel(FPOINT(6, 3)));
  EXPECT_EQ(Tool()->m_pPick, nullptr);
}

TEST_F(VecEditViewTest, ADragStartsPastTwoPixelsAndTheArrowNudgesOnePixelThatUndoTakesBack) {
  CActionHistory* history = Editor().m_pHistory;
  ASSERT_NE(history, nullptr);
  const int steps = history->GetSize();
  VECLIST* before = zigzag->Vecs->Clone();
  const POINT node = Pixel(FPOINT(3, 4));

  // Two pixels with the button down start nothing.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(node));
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(POINT{node.x + 2, node.y - 2}));
  EXPECT_EQ(Tool()->m_pOp, nullptr);
  Send(WM_LBUTTONUP, 0, At(POINT{node.x + 2, node.y - 2}));
  EXPECT_TRUE(SameVectors(*zigzag->Vecs, *before));
  EXPECT_EQ(history->GetSize(), steps);

  // The right arrow: the node one pixel right, one step "Move Vector".
  Send(WM_KEYDOWN, VK_RIGHT, 0);
  const FPOINT expected = Editor().WindowToReal(node.x + 1, node.y);
  EXPECT_NEAR(At(zigzag, 1)->end.x, expected.x, 1e-4);
  EXPECT_NEAR(At(zigzag, 1)->end.y, expected.y, 1e-4);
  EXPECT_NEAR(At(zigzag, 1)->end.x - 3, Editor().WindowToRealLength(1.0f),
              Editor().WindowToRealLength(0.5f));
  EXPECT_EQ(history->GetSize(), steps + 1);
  ASSERT_NE(Tool()->m_pPick, nullptr);
  EXPECT_EQ(Tool()->m_pPick->element, At(zigzag, 1));

  // Undo: the list as it was and the node picked again.
  Command(kUndoCommand);
  ASSERT_NE(Tool(), nullptr);
  EXPECT_TRUE(SameVectors(*zigzag->Vecs, *before));
  ASSERT_NE(Tool()->m_pPick, nullptr);
  EXPECT_EQ(Tool()->m_pPick->element, At(zigzag, 1));
  EXPECT_EQ(Tool()->m_pPick->type, kPickNode);

  // Three pixels do start the node drag.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(node));
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(POINT{node.x + 3, node.y}));
  EXPECT_NE(Tool()->m_pOp, nullptr);
  Send(WM_LBUTTONUP, 0, At(POINT{node.x + 3, node.y}));
  EXPECT_EQ(Tool()->m_pOp, nullptr);
  EXPECT_EQ(history->GetSize(), steps + 1);
  EXPECT_GT(At(zigzag, 1)->end.x, 3.0f);
  VECLIST::Destroy(before);
}

TEST_F(VecEditViewTest, LimitedToTheSelectedObjectAPressOnAnotherBeepsAndKeepsThePick) {
  Click(Pixel(FPOINT(3, 4)));
  ASSERT_NE(Tool()->m_pPick, nullptr);
  VEC* picked = Tool()->m_pPick->element;
  Tool()->m_Mode |= VEM_SELONLY;
  const unsigned beeps = GetMessageBeepCount();
  Click(Pixel(FPOINT(3, 9)));
  EXPECT_EQ(GetMessageBeepCount(), beeps + 1);
  EXPECT_EQ(Tool()->GetCurPart(), zigzag);
  ASSERT_NE(Tool()->m_pPick, nullptr);
  EXPECT_EQ(Tool()->m_pPick->element, picked);

  // Without the limit the press moves the tool to the other graphic.
  Tool()->m_Mode &= ~VEM_SELONLY;
  Click(Pixel(FPOINT(3, 9)));
  EXPECT_EQ(Tool()->GetCurPart(), other);
  ASSERT_NE(Tool()->m_pPick, nullptr);
  EXPECT_EQ(Tool()->m_pPick->element, At(other, 2));
}

TEST_F(VecEditViewTest, WithoutPixelNudgesTheArrowMovesByTheAmountInDisplayUnits) {
  // 5 millimetres, reached through the window's pixels.
  SetDisplayUnits(kUnitsMillimetres);
  store_.SetInt("Globals.NudgeByPixels", 0);
  Click(Pixel(FPOINT(3, 4)));
  ASSERT_NE(Tool()->m_pPick, nullptr);
  Send(WM_KEYDOWN, VK_UP, 0);
  const float pixel = Editor().WindowToRealLength(1.0f);
  EXPECT_NEAR(At(zigzag, 1)->end.y, 4 + 5 / 25.4f, pixel);
  EXPECT_NEAR(At(zigzag, 1)->end.x, 3, pixel);
}

TEST_F(VecEditViewTest, EndingTheToolLeavesTheGraphicCurrentAndForgetsThePick) {
  Click(Pixel(FPOINT(3, 4)));
  ASSERT_NE(Tool()->m_pPick, nullptr);
  EXPECT_NE(zigzag->Type & EO_VECEDIT, 0u);
  Command(1117);
  EXPECT_EQ(Tool(), nullptr);
  EXPECT_EQ(Editor().GetVecEditTool(), nullptr);
  EXPECT_EQ(Editor().GetCurrentObject(), zigzag);
  // The mark of a graphic edited node by node stays.
  EXPECT_NE(zigzag->Type & EO_VECEDIT, 0u);
  EXPECT_EQ(zigzag->Flags2 & PF2_FORCEXORDRAW, 0u);
  // The toolbox's command starts it again on the current graphic.
  Command(kCmdVecEditTool);
  ASSERT_NE(Tool(), nullptr);
  EXPECT_EQ(Tool()->GetCurPart(), zigzag);
  EXPECT_EQ(Tool()->m_pPick, nullptr);
}

TEST_F(VecEditViewTest, TheToolsKeysChangeThePickedNodeAndCtrlZTakesEachBack) {
  struct Case {
    const char* what;
    WPARAM key;
    int count;     // elements after the key
    DWORD kind;    // the kind of the element at position 1 after the key
    bool toBezier;  // the element made a Bezier first
  };
  const Case cases[] = {
      {"B: the line becomes a Bezier", 'B', 5, VT_BEZIER, false},
      {"L: the Bezier becomes a line", 'L', 5, VT_LINE, true},
      {"O: the open path breaks at the node", 'O', 6, VT_LINE, false},
      {"Delete: the node goes", VK_DELETE, 4, VT_LINE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Click(Pixel(FPOINT(3, 4)));
    ASSERT_NE(Tool(), nullptr);
    ASSERT_NE(Tool()->m_pPick, nullptr);
    if (c.toBezier) Tool()->MakeBezier();
    VECLIST* before = zigzag->Vecs->Clone();
    HACCEL table = Tool()->ToolAccelTableHandle();
    ASSERT_NE(table, nullptr);
    MSG msg{};
    msg.hwnd = Editor().GetWorkWindow();
    msg.message = WM_KEYDOWN;
    msg.wParam = c.key;
    ASSERT_TRUE(TranslateAccelerator(view_->GetSafeHwnd(), table, &msg));
    Pump();
    int count = 0;
    for (VEC* v = zigzag->Vecs->GetFirst(); v; v = zigzag->Vecs->GetNext(v)) ++count;
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(At(zigzag, 1)->flags & (VT_LINE | VT_ARC | VT_BEZIER), c.kind);
    Command(kUndoCommand);
    EXPECT_TRUE(SameVectors(*zigzag->Vecs, *before));
    VECLIST::Destroy(before);
    if (c.toBezier) Command(kUndoCommand);
  }
}

TEST_F(VecEditViewTest, TheContextMenuOfAPickRunsItsChoiceAndAGreyedEntryDoesNothing) {
  MenuScript::Enable();
  CActionHistory* history = Editor().m_pHistory;
  ASSERT_NE(history, nullptr);
  Click(Pixel(FPOINT(3, 4)));
  ASSERT_NE(Tool()->m_pPick, nullptr);
  const int steps = history->GetPosition();

  // Join Start/End needs a loop end: greyed here, and choosing it changes
  // nothing.
  MenuScript::Clear();
  MenuScript::Push(297);
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, At(Pixel(FPOINT(3, 4))));
  auto tracked = MenuScript::Tracked();
  ASSERT_EQ(tracked.size(), 1u);
  ASSERT_FALSE(tracked[0].items.empty());
  EXPECT_EQ(tracked[0].items.front().id, 246u);
  EXPECT_EQ(tracked[0].items.back().id, 11109u);
  for (const MenuScriptItem& item : tracked[0].items) {
    if (item.id == 297) EXPECT_TRUE(item.flags & MF_GRAYED);
    if (item.id == 281) EXPECT_FALSE(item.flags & MF_GRAYED);
    if (item.id == 123) EXPECT_TRUE(item.flags & MF_GRAYED);  // already a line
    // The editor's own menu rules grey the conversions; the tool's come
    // after them.
    if (item.id == 124) EXPECT_FALSE(item.flags & MF_GRAYED);
  }
  EXPECT_EQ(history->GetPosition(), steps);

  // To Bezier: the segment becomes a curve, one step.
  MenuScript::Clear();
  MenuScript::Push(281);
  ASSERT_NE(Tool()->m_pPick, nullptr);
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, At(Pixel(FPOINT(3, 4))));
  EXPECT_TRUE(At(zigzag, 1)->flags & VT_BEZIER);
  EXPECT_EQ(history->GetPosition(), steps + 1);
  MenuScript::Clear();
  MenuScript::Disable();
}

namespace {

using Picture = WindowPicture;

}  // namespace

TEST_F(VecEditViewTest, APickedSegmentShowsItsHaloAndABezierItsControlPointsToDrag) {
  // Shown, the window is painted where it is invalidated.
  ShowWindow(frame_->GetSafeHwnd(), SW_SHOW);
  Pump();
  HWND work = Editor().GetWorkWindow();
  const Picture before(work);
  // The segment (3, 4) - (6, 0), clicked half-way.
  const POINT middle = Pixel(FPOINT(4.5f, 2));
  Click(middle);
  ASSERT_NE(Tool()->m_pPick, nullptr);
  ASSERT_EQ(Tool()->m_pPick->type, kPickLine);
  ASSERT_EQ(Tool()->m_pPick->element, At(zigzag, 2));
  const Picture picked(work);
  EXPECT_GT(picked.CountOf(kPickHaloColour, middle, 3), 4) << "the picked segment has no halo";
  EXPECT_EQ(before.CountOf(kPickHaloColour, middle, 3), 0);

  // To Bezier: the control points at 0.4 of the way from each end, each
  // with its square; none half-way between them.
  Command(kCmdMakeBezier);
  VEC* bezier = At(zigzag, 2);
  ASSERT_TRUE(bezier->flags & VT_BEZIER);
  EXPECT_EQ(bezier->GetCP1(), FPOINT(4.2f, 2.4f));
  EXPECT_EQ(bezier->GetCP2(), FPOINT(4.8f, 1.6f));
  const Picture handles(work);
  for (const FPOINT& cp : {bezier->GetCP1(), bezier->GetCP2()}) {
    SCOPED_TRACE(testing::Message() << "control point " << cp.x << ", " << cp.y);
    EXPECT_GE(handles.Changed(picked, Pixel(cp), 4), 20);
  }
  // No square half-way between them: the curve keeps the line's course
  // there, drawn again to within a few edge pixels.
  EXPECT_LT(handles.Changed(picked, middle, 3), 10);

  // The control point beside the start dragged 20 pixels up: the point
  // and its square follow.
  const POINT from = Pixel(bezier->GetCP1());
  const POINT to{from.x, from.y - 20};
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(from));
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(POINT{from.x, from.y - 10}));
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(to));
  // The square follows the pointer while the button is down.
  EXPECT_GE(Picture(work).Changed(handles, to, 4), 20);
  Send(WM_LBUTTONUP, 0, At(to));
  bezier = At(zigzag, 2);
  ASSERT_TRUE(bezier->flags & VT_BEZIER);
  EXPECT_LE(std::abs(Pixel(bezier->GetCP1()).x - to.x), 1);
  EXPECT_LE(std::abs(Pixel(bezier->GetCP1()).y - to.y), 1);
  const Picture dragged(work);
  EXPECT_GE(dragged.Changed(before, to, 4), 20);
  // Painted anew the window shows the same: nothing drawn by inverting
  // stayed behind at the old place.
  EXPECT_EQ(Repainted(work).pixels, dragged.pixels);

  // A click on nothing drops the pick: no halo and no square stays.
  Click(Pixel(FPOINT(6, 3)));
  EXPECT_EQ(Tool()->m_pPick, nullptr);
  const Picture dropped(work);
  EXPECT_EQ(std::count(dropped.pixels.begin(), dropped.pixels.end(), kPickHaloColour), 0);
  EXPECT_EQ(dropped.Changed(before, to, 4), 0);
  EXPECT_EQ(Repainted(work).pixels, dropped.pixels);
}

