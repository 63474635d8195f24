// The tablet digitizing tool on a hosted layout view, driven by a tablet
// driver of the test's own whose position, button and events each step sets.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointingDevice>
#include <QTabletEvent>

#include <string>
#include <vector>

#include "devices/Digitizer.h"
#include "devices/DigitizerDrivers.h"
#include "devices/WinTabDigitizer.h"
#include "editor/LayoutEditor.h"
#include "editor/library/LibraryCommands.h"
#include "editor/tools/TabletDigitizeTool.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/WindowInternals.h"
#include "services/resources/ResourceStrings.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/WindowPicture.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

class FakeTablet : public DIGITIZER {
 public:
  std::string GetName() const override { return "Test Tablet"; }
  bool Open() override { return true; }
  void Close() override {}
  bool packets = false;
  bool SkipsBoundsSetup() const override { return packets; }
  bool DeliversPackets() const override { return packets; }
};

class TabletDigitizeToolTest : public HostedLayoutViewTest {
 protected:
  void TearDown() override {
    // A test that started no digitizing tool leaves the layout tool the
    // command put back; it goes with the editor's tool slot.
    if (tool_)
      DestroyEditTool(tool_, &Editor());
    else if (CEditTool* current = Editor().GetTool())
      DestroyEditTool(current, &Editor());
    Editor().SetEditTool(nullptr);
    Digitizers().current = nullptr;
    HostedLayoutViewTest::TearDown();
  }
  CTabletDigitizeTool* Start(bool packets = false) {
    tablet_.packets = packets;
    tablet_.autoSquare = false;
    Digitizers().current = &tablet_;
    HandleDigitizerCommands(&Editor(), kCmdDigitize, nullptr);
    tool_ = dynamic_cast<CTabletDigitizeTool*>(Editor().GetTool());
    return static_cast<CTabletDigitizeTool*>(tool_);
  }
  // A press of the button at the tablet position.
  void Press(float x, float y, int button) {
    tablet_.x = x;
    tablet_.y = y;
    tablet_.button = static_cast<std::uint16_t>(button);
    tablet_.eventFlags = kDigPressed | kDigMoved;
    Tool()->ProcessTabletEvent();
  }
  // The pen moved to the tablet position without a button event.
  void Move(float x, float y) {
    tablet_.x = x;
    tablet_.y = y;
    tablet_.eventFlags = kDigMoved;
    Tool()->ProcessTabletEvent();
  }
  // The tool ended, as the editor ends it.
  void End() {
    DestroyEditTool(tool_, &Editor());
    Editor().SetEditTool(nullptr);
    tool_ = nullptr;
  }
  std::string InfoText() {
    const CInfoBarCtrl& info = CInfoBarCtrl::Get();
    return info.GetAreaText(info.GetCurrentArea());
  }
  POINT Pixel(const FPOINT& p) { return Editor().RealToWindow(p); }
  CTabletDigitizeTool* Tool() { return static_cast<CTabletDigitizeTool*>(tool_); }
  std::vector<VEC> Elements() {
    std::vector<VEC> all;
    VECLIST* list = Tool()->m_pVecs;
    for (VEC* v = list ? list->GetFirst() : nullptr; v; v = list->GetNext(v)) all.push_back(*v);
    return all;
  }
  FakeTablet tablet_;
  CEditTool* tool_ = nullptr;
};

TEST_F(TabletDigitizeToolTest, WithoutADriverDigitizeAsksForOne) {
  Digitizers().current = nullptr;
  MessageBoxScript::Clear();
  HandleDigitizerCommands(&Editor(), kCmdDigitize, nullptr);
  const auto shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, GetResString(7705));
  EXPECT_EQ(dynamic_cast<CTabletDigitizeTool*>(Editor().GetTool()), nullptr);
}

TEST_F(TabletDigitizeToolTest, TheCornersMapTabletPointsOntoTheLayout) {
  struct Case {
    float left, bottom, right, top;  // the two corners as clicked
    float px, py;                    // a tablet point
    float lx, ly;                    // where it lands on the layout
  };
  const Case cases[] = {
      {1, 1, 11, 9, 3, 4, 2, 3},  // lower left, upper right: y up from the bottom
      {1, 9, 11, 1, 3, 4, 2, 5},  // the corners given upside down: y down from the first
  };
  for (const Case& c : cases) {
    CTabletDigitizeTool* tool = Start();
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->m_pMode, nullptr);
    EXPECT_EQ(tool->m_pMode->proc, &DigSetupModeProc);
    Press(c.left, c.bottom, 1);
    EXPECT_EQ(InfoText(), GetResString(7711));
    // A mouse move while the set-up waits for the second corner keeps
    // asking for that corner.
    SendMessage(Editor().GetWorkWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(50, 50));
    EXPECT_EQ(InfoText(), GetResString(7711));
    Press(c.right, c.top, 1);
    EXPECT_EQ(tool->m_pMode, nullptr);
    EXPECT_EQ(InfoText(), GetResString(7714));
    // The corners make a work area of 10 x 8: the page and the graphic's
    // nominal size.
    EXPECT_FLOAT_EQ(Editor().GetPageWidth(), 10);
    EXPECT_FLOAT_EQ(Editor().GetPageHeight(), 8);
    EXPECT_FLOAT_EQ(tool->m_pPart->Size.cx, 10);
    EXPECT_FLOAT_EQ(tool->m_pPart->Size.cy, 8);
    tablet_.x = c.px;
    tablet_.y = c.py;
    const FPOINT at = tool->TabletToLayout();
    EXPECT_FLOAT_EQ(at.x, c.lx);
    EXPECT_FLOAT_EQ(at.y, c.ly);
    End();
    Editor().SetPageSize(48, 24);
  }
}

// Button 4 in the buttons' state backs up through the posted command; the
// prompt then asks for what comes next.
TEST_F(TabletDigitizeToolTest, ButtonFourBacksUpWithThePromptForWhatComesNext) {
  CTabletDigitizeTool* tool = Start();
  ASSERT_NE(tool, nullptr);
  Press(0, 0, 1);
  Press(10, 10, 1);
  Press(1, 1, 1);  // the loop's start
  Press(5, 1, 2);  // a line
  Press(5, 5, 2);  // another
  ASSERT_EQ(Elements().size(), 3u);
  struct Step {
    std::size_t left;  // elements after the back-up
    int prompt;
  };
  const Step steps[] = {{2, 7712}, {1, 7712}, {0, 7714}};
  for (const Step& step : steps) {
    Press(0, 0, 4);
    Pump();
    EXPECT_EQ(Elements().size(), step.left);
    EXPECT_EQ(InfoText(), GetResString(step.prompt)) << step.left << " elements left";
  }
  // The loop starts again where the next button 1 says.
  Press(2, 2, 1);
  ASSERT_EQ(Elements().size(), 1u);
  EXPECT_TRUE(Elements()[0].flags & VT_START);
}

// What the tool shows is drawn by inverting on the work window: the node
// marks, the arc's middle square and the rubber arc to the pen, which
// follows the pen's moves and the mouse's, and comes back after a paint.
TEST_F(TabletDigitizeToolTest, TheRubberArcFollowsThePenAndTheMarksShowOnTheWindow) {
  ShowWindow(frame_->GetSafeHwnd(), SW_SHOW);
  Pump();
  CTabletDigitizeTool* tool = Start(true);
  ASSERT_NE(tool, nullptr);
  HWND work = Editor().GetWorkWindow();
  // Points of the layout in the middle of the window.
  FRECT view;
  Editor().GetWorld(&view);
  const float ox = view.left + view.Width() / 4, oy = view.bottom + view.Height() / 4;
  const float unit = view.Width() / 8;
  auto P = [&](float x, float y) { return FPOINT(ox + x * unit, oy + y * unit); };
  const WindowPicture empty(work);
  Press(P(0, 0).x, P(0, 0).y, 1);  // the loop's start: its mark
  const WindowPicture started(work);
  EXPECT_GE(started.Changed(empty, Pixel(P(0, 0)), 6), 30) << "no mark on the loop's start";
  Press(P(2, 0).x, P(2, 0).y, 1);  // a line: drawn, with the mark of its end
  const WindowPicture lined(work);
  EXPECT_GE(lined.Changed(started, Pixel(P(1, 0)), 1), 1) << "the line was not drawn";
  EXPECT_GE(lined.Changed(started, Pixel(P(2, 0)), 3), 12) << "no mark on the line's end";

  Press(0, 0, 3);  // arc mode
  ASSERT_EQ(tool->m_State, 3);
  Press(P(3, 1).x, P(3, 1).y, 1);  // the middle point: its square
  ASSERT_NE(tool->m_pMode, nullptr);
  const WindowPicture middle(work);
  EXPECT_GE(middle.Changed(lined, Pixel(P(3, 1)), 3), 30) << "no square at the middle point";

  // The pen moves: the rubber arc ends at the pen.
  Move(P(2, 2).x, P(2, 2).y);
  const WindowPicture first(work);
  EXPECT_GE(first.Changed(middle, Pixel(P(2, 2)), 1), 1) << "no rubber arc to the pen";
  // The mouse moves too: the arc goes to where the pen is now, the old
  // one is gone.
  tablet_.x = P(1, 3).x;
  tablet_.y = P(1, 3).y;
  SendMessage(work, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  Pump();
  const WindowPicture second(work);
  EXPECT_EQ(second.Changed(middle, Pixel(P(2, 2)), 2), 0) << "the old rubber arc stayed";
  EXPECT_GE(second.Changed(middle, Pixel(P(1, 3)), 1), 1) << "the rubber arc did not follow";
  // A paint of the whole window shows the marks, the square and the arc again.
  const WindowPicture painted = Repainted(work);
  for (const FPOINT& p : {P(0, 0), P(2, 0), P(3, 1), P(1, 3)})
    EXPECT_EQ(painted.Changed(second, Pixel(p), 3), 0) << p.x << ", " << p.y;

  // The arc's end: appended, the square gone, nothing left of the rubber.
  Press(P(1, 3).x, P(1, 3).y, 3);
  EXPECT_EQ(tool->m_pMode, nullptr);
  ASSERT_EQ(Elements().size(), 3u);
  EXPECT_TRUE(Elements().back().flags & VT_ARC);
  const WindowPicture arced(work);
  EXPECT_GE(arced.Changed(second, Pixel(P(3, 1)), 3), 30) << "the square stayed";
  // Ended, the tool takes its marks with it and the graphic is painted.
  End();
  Pump();
  const WindowPicture ended = Repainted(work);
  // Round the start only the lines pass now, not the 10-pixel mark.
  EXPECT_LT(ended.Changed(empty, Pixel(P(0, 0)), 6), 40) << "the loop start's mark stayed";
}

TEST_F(TabletDigitizeToolTest, LinesLoopsArcsAndBackingUp) {
  CTabletDigitizeTool* tool = Start(true);  // no bounds: tablet points as they stand
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->m_State, 1);
  Press(0, 0, 1);  // the loop's start; state 1 becomes line mode
  EXPECT_EQ(tool->m_State, 2);
  Press(4, 0, 1);
  Press(4, 3, 1);
  ASSERT_EQ(Elements().size(), 3u);
  // C closes the line loop with a line back to the start.
  EXPECT_TRUE(tool->OnTabletCommand(kCmdTabletClose));
  auto all = Elements();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_TRUE(all.back().flags & VT_END);
  EXPECT_FLOAT_EQ(all.back().end.x, all[0].end.x);
  EXPECT_FLOAT_EQ(all.back().end.y, all[0].end.y);
  EXPECT_EQ(tool->m_State, 1);

  // An arc loop: button 3 switches to arc mode, a middle point and C close it.
  Press(10, 0, 1);
  EXPECT_EQ(tool->m_State, 2);
  Press(0, 0, 3);  // button 3 toggles line to arc
  EXPECT_EQ(tool->m_State, 3);
  Press(12, 2, 1);  // the arc's middle point
  ASSERT_NE(tool->m_pMode, nullptr);
  EXPECT_EQ(tool->m_pMode->proc, &DigArcModeProc);
  Press(14, 0, 3);  // its end
  all = Elements();
  ASSERT_EQ(all.size(), 6u);
  EXPECT_TRUE(all.back().flags & VT_ARC);
  Press(12, -2, 1);  // the closing arc's middle point
  EXPECT_TRUE(tool->OnTabletCommand(kCmdTabletClose));
  all = Elements();
  ASSERT_EQ(all.size(), 7u);
  EXPECT_TRUE(all.back().flags & VT_END);
  EXPECT_NEAR(all.back().end.x, all[4].end.x, 1e-4);  // back at the arc loop's start
  EXPECT_NEAR(all.back().end.y, all[4].end.y, 1e-4);

  // Back up removes the last element; the arc before it is current again.
  EXPECT_TRUE(tool->OnTabletCommand(kCmdTabletBackUp));
  EXPECT_EQ(Elements().size(), 6u);
  EXPECT_TRUE(tool->m_pCurVec->flags & VT_ARC);
  EXPECT_FALSE(tool->m_pCurVec->flags & VT_END);
}

TEST_F(TabletDigitizeToolTest, AutoSquareStraightensNearlyLevelLines) {
  struct Case {
    float snap;
    float y;       // the end of a line from (4, 0)... to (8, y)
    bool squared;  // whether both ends moved to the shared y
  };
  const Case cases[] = {{5, 0.2f, true}, {1, 0.2f, false}};
  for (const Case& c : cases) {
    CTabletDigitizeTool* tool = Start(true);
    ASSERT_NE(tool, nullptr);
    tablet_.autoSquare = true;
    tablet_.snapAngle = c.snap;
    Press(0, 0, 1);
    Press(4, 0, 1);
    Press(8, c.y, 1);
    // The loop is the last three elements of the graphic.
    const auto all = Elements();
    ASSERT_GE(all.size(), 3u);
    const VEC* loop = &all[all.size() - 3];
    const float base = loop[0].end.y;
    if (c.squared) {
      EXPECT_NEAR(loop[1].end.y - base, c.y / 2, 1e-5);
      EXPECT_NEAR(loop[2].end.y - base, c.y / 2, 1e-5);
    } else {
      EXPECT_NEAR(loop[1].end.y - base, 0, 1e-5);
      EXPECT_NEAR(loop[2].end.y - base, c.y, 1e-5);
    }
    DestroyEditTool(tool_, &Editor());
    Editor().SetEditTool(nullptr);
    tool_ = nullptr;
  }
}

// A pen on the view: Qt's tablet events reach the packet-driven driver as
// packets with the pen's buttons, at the layout point under the pen.
TEST_F(TabletDigitizeToolTest, ThePensTabletEventsOnTheViewAreThePacketsOfTheWintabDriver) {
  WinTabDigitizer pen;
  Digitizers().current = &pen;
  HandleDigitizerCommands(&Editor(), kCmdDigitize, nullptr);
  tool_ = dynamic_cast<CTabletDigitizeTool*>(Editor().GetTool());
  ASSERT_NE(tool_, nullptr);
  EXPECT_EQ(Tool()->m_State, 1);  // no bounds to set up
  QWidget* widget = WindowWidget(view_->GetSafeHwnd());
  ASSERT_NE(widget, nullptr);
  const QPointF at(200, 150);
  QTabletEvent press(QEvent::TabletPress, QPointingDevice::primaryPointingDevice(), at,
                     widget->mapToGlobal(at), 0.5, 0, 0, 0, 0, 0, Qt::NoModifier, Qt::RightButton,
                     Qt::RightButton | Qt::MiddleButton);
  QCoreApplication::sendEvent(widget, &press);
  DispatchQueuedMessages();
  EXPECT_EQ(pen.button, 2);  // right and middle: the right one's number wins
  const FPOINT expected = Editor().WindowToReal(200, 150);
  EXPECT_FLOAT_EQ(pen.x, expected.x);
  EXPECT_FLOAT_EQ(pen.y, expected.y);
  EXPECT_EQ(Elements().size(), 1u);  // the press started a loop there
  // The tool closes its driver when it ends: it ends while the pen lives.
  DestroyEditTool(tool_, &Editor());
  Editor().SetEditTool(nullptr);
  tool_ = nullptr;
  Digitizers().current = nullptr;
}

}  // namespace
