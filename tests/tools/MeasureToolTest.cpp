// The measure tool over a layout view in the main frame with its bar: the
// ruler squared to the axes by Auto Square, its numbers in the bar, and
// the scale to a typed length as one step.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/Units.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/framework/View.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/MainFrameWithBar.h"
#include "tools/MeasureTool.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/MeasurePropBar.h"

namespace {

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

class MeasureToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    SetDisplayUnits(kUnitsInches);
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1117));
    SendMessage(view_->GetSafeHwnd(), WM_SIZE, 0, 0);
    Pump();
    if (!bar_->AreItemsBuilt()) bar_->CreateItems();
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName("square");
    VECLIST list;
    AddShape(list, "S 0,0 L 0,10 L 10,10 L 10,0 L 0,0 E");
    g.SetVectors(&list, false, true, false);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(0, 0);
    square_ = Editor().AddPart(g, false, false, 0);
    square_->Type |= EO_PART;
    Editor().ZoomToGraphics(false, 0.5f, false);
    Editor().SelectGraphic(square_, false, false, 0, 0, 0, false, true);
    // The layout tool the view started with gives way to the measure tool.
    if (CEditTool* layoutTool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(layoutTool, &Editor());
    }
    CEditTool* tool = CreateEditTool(&MeasureToolProc, &Editor(), 0, 0);
    Editor().SetEditTool(tool);
    tool_ = dynamic_cast<CMeasureTool*>(tool);
    ASSERT_NE(tool_, nullptr);
    Pump();
  }
  void TearDown() override {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    frame_.reset();
    Pump();
    SetDisplayUnits(kUnitsMillimetres);
    CurrentSettingsStore = saved_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  LPARAM At(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }
  void Send(UINT message, WPARAM wParam, POINT p) {
    SendMessage(Editor().GetWorkWindow(), message, wParam, At(p));
    Pump();
  }
  // A ruler from the point to the point moved by (dx, dy) pixels.
  void Ruler(POINT from, int dx, int dy, WPARAM keys = 0) {
    const POINT to{from.x + dx, from.y + dy};
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, from);
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, POINT{from.x + dx / 2, from.y + dy / 2});
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, to);
    Send(WM_LBUTTONUP, keys, to);
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CMeasurePropBar* bar_ = nullptr;
  CGraphic* square_ = nullptr;
  CMeasureTool* tool_ = nullptr;
};

TEST_F(MeasureToolTest, AutoSquareLevelsARulerAtThreeDegreesButNotAtSix) {
  ASSERT_EQ(GetMeasureTool(), tool_);
  EXPECT_TRUE(tool_->m_AutoSquare);
  const POINT from = Editor().RealToWindow(FPOINT(4.3f, 5.7f));
  Ruler(from, 60, -3);  // 2.9 degrees
  EXPECT_TRUE(tool_->m_State & kMeasureShown);
  EXPECT_EQ(tool_->m_B.y, tool_->m_A.y);
  EXPECT_NEAR(bar_->GetItemValue(kMeasureTotal, 0, 0), tool_->Length(), 1e-3);
  EXPECT_NEAR(bar_->GetItemValue(kMeasureVertical, 0, 0), 0, 1e-6);
  EXPECT_EQ(GetCapture(), nullptr);

  // Ctrl starts a new ruler; at 6.7 degrees it stays slanted.
  Ruler(from, 60, -7, MK_CONTROL);
  EXPECT_NE(tool_->m_B.y, tool_->m_A.y);
  EXPECT_GT(bar_->GetItemValue(kMeasureVertical, 0, 0), 0);
}

TEST_F(MeasureToolTest, AGraphicMeasuredAtTwoScaledToThreeGrowsByHalfAsOneStep) {
  CActionHistory* history = Editor().m_pHistory;
  ASSERT_NE(history, nullptr);
  const int steps = history->GetPosition();
  const float scale = square_->scale;

  // No ruler yet: nothing changes.
  bar_->ShowItemValue(kMeasureNewLength, 3, 1, 0, 0, 0);
  EXPECT_EQ(tool_->Process(1), 0);
  EXPECT_EQ(history->GetPosition(), steps);
  EXPECT_EQ(square_->scale, scale);

  // The tool ended with that Process; a new one measures.
  Pump();
  CEditTool* tool = CreateEditTool(&MeasureToolProc, &Editor(), 0, 0);
  if (CEditTool* old = Editor().GetTool()) {
    Editor().SetEditTool(nullptr);
    DestroyEditTool(old, &Editor());
  }
  Editor().SetEditTool(tool);
  tool_ = dynamic_cast<CMeasureTool*>(tool);
  ASSERT_NE(tool_, nullptr);
  Editor().SelectGraphic(square_, false, false, 0, 0, 0, false, true);
  tool_->m_A = FPOINT(0, 0);
  tool_->m_B = FPOINT(2, 0);
  tool_->m_State = kMeasureShown;
  bar_->ShowItemValue(kMeasureNewLength, 3, 1, 0, 0, 0);
  EXPECT_EQ(tool_->Process(1), 1);
  EXPECT_FLOAT_EQ(square_->scale, scale * 1.5f);
  ASSERT_EQ(history->GetPosition(), steps + 1);
  EXPECT_STREQ(history->GetAt(steps)->GetName(), "Measure Tool Scale");
  EXPECT_FALSE(tool_->m_State & kMeasureShown);
}

}  // namespace

namespace {

TEST_F(MeasureToolTest, APressNearTheVerticalThroughALineNodeTakesItsX) {
  // The square's corner (10, 10) gives the vertical x = 10; a press two
  // pixels beside it starts the ruler on it.
  const POINT near = Editor().RealToWindow(FPOINT(10, 4.3f));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, POINT{near.x + 2, near.y});
  Send(WM_LBUTTONUP, 0, POINT{near.x + 2, near.y});
  EXPECT_EQ(tool_->m_A.x, 10.0f);
  EXPECT_EQ(tool_->m_B.x, 10.0f);
}

}  // namespace
