// The page's edges dragged with the layout tool in a layout view of the main
// frame: the new page size, the objects kept on the sheet when the left edge
// moves, the applies while the pointer is outside the view, and one undo
// step for the whole drag.
#include "editor/modes/EdgeMover.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/Units.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/MainFrameWithBar.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/drawing/FreehandDrawingPropBar.h"

namespace {

constexpr UINT kCmdUndo = 23694;

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

class EdgeMoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    SetDisplayUnits(kUnitsInches);
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1193));
    SendMessage(view_->GetSafeHwnd(), WM_SIZE, 0, 0);
    Pump();
    Editor().SetPageSize(10, 5, true);
    Pump();
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.AddRectLoop(0, 1, 1, 0);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(3, 2);
    part_ = Editor().AddPart(g, false, false, 0);
    Pump();
  }
  void TearDown() override {
    frame_.reset();
    Pump();
    SetDisplayUnits(kUnitsMillimetres);
    CurrentSettingsStore = saved_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  void Send(UINT message, WPARAM wParam, POINT p) {
    SendMessage(Editor().GetWorkWindow(), message, wParam,
                MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    Pump();
  }
  POINT At(float x, float y) { return Editor().RealToWindow(FPOINT(x, y)); }
  CEdgeMover* Mover() { return dynamic_cast<CEdgeMover*>(Editor().m_pMode); }
  // Presses 2 pixels inside the page beside the layout point.
  void Press(float x, float y, int dx) {
    POINT p = At(x, y);
    p.x += dx;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, p);
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CFreehandDrawingPropBar* bar_ = nullptr;
  CGraphic* part_ = nullptr;
};

TEST_F(EdgeMoverTest, DraggedEdgesGiveTheNewPageAndOneUndoTakesItBack) {
  struct Case {
    const char* name;
    float pressX;
    int inside;  // pixels from the edge into the page
    float toX;
    float width;
    float partX;  // where the part stands afterwards
  };
  for (const Case& c :
       {Case{"right edge to 20", 10, -2, 20, 20, 3}, Case{"left edge to -2", 0, 2, -2, 12, 5},
        Case{"right edge to 6", 10, -2, 6, 6, 3}}) {
    SCOPED_TRACE(c.name);
    Press(c.pressX, 2.5f, c.inside);
    CEdgeMover* mover = Mover();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(GetCapture(), Editor().GetWorkWindow());
    // No apply while dragging: the time stands still.
    mover->tickForTest = mover->lastApply;
    const POINT to = At(c.toX, 2.5f);
    Send(WM_MOUSEMOVE, MK_LBUTTON, to);
    EXPECT_EQ(Editor().GetPageWidth(), 10) << "the page changes at the release";
    Send(WM_LBUTTONUP, 0, to);
    EXPECT_EQ(Editor().m_pMode, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_NEAR(Editor().GetPageWidth(), c.width, 0.02f);
    EXPECT_EQ(Editor().GetPageHeight(), 5);
    EXPECT_NEAR(part_->Org.x, c.partX, 0.02f) << "the part keeps its place on the sheet";
    EXPECT_NEAR(part_->Org.y, 2, 1e-5f);

    SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
    Pump();
    EXPECT_EQ(Editor().GetPageWidth(), 10);
    EXPECT_EQ(Editor().GetPageHeight(), 5);
    EXPECT_NEAR(part_->Org.x, 3, 1e-5f);
  }
}

TEST_F(EdgeMoverTest, OutsideTheViewThePageIsAppliedAtMostOncePer150Ms) {
  Press(10, 2.5f, -2);
  CEdgeMover* mover = Mover();
  ASSERT_NE(mover, nullptr);
  const unsigned start = mover->lastApply;
  RECT client{0, 0, 0, 0};
  GetClientRect(Editor().GetWorkWindow(), &client);
  // Pixels right of the client area: outside the view.
  const auto outside = [&](int beyond) { return POINT{client.right + beyond, At(0, 2.5f).y}; };
  mover->tickForTest = start + 200;
  const POINT first = outside(40);
  const float firstX = Editor().WindowToReal(first.x, first.y).x;
  Send(WM_MOUSEMOVE, MK_LBUTTON, first);
  EXPECT_NEAR(Editor().GetPageWidth(), firstX, 0.05f) << "applied once outside";
  const float applied = Editor().GetPageWidth();

  mover->tickForTest = start + 300;  // 100 ms later
  Send(WM_MOUSEMOVE, MK_LBUTTON, outside(80));
  EXPECT_EQ(Editor().GetPageWidth(), applied) << "not again within 150 ms";

  mover->tickForTest = start + 360;
  const POINT third = outside(120);
  const float thirdX = Editor().WindowToReal(third.x, third.y).x;
  Send(WM_MOUSEMOVE, MK_LBUTTON, third);
  EXPECT_NEAR(Editor().GetPageWidth(), thirdX, 0.05f);
  EXPECT_GT(Editor().GetPageWidth(), applied);
  Send(WM_LBUTTONUP, 0, third);

  // Every apply of the drag is undone in one step.
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  EXPECT_EQ(Editor().GetPageWidth(), 10);
}

TEST_F(EdgeMoverTest, APressInsideThePageStartsNoEdgeMover) {
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 2.5f));
  EXPECT_EQ(Mover(), nullptr);
  Send(WM_LBUTTONUP, 0, At(5, 2.5f));
}

}  // namespace
