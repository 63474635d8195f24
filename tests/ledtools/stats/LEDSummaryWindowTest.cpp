// The LED summary pane, the deferred statistics update through the layout
// window's command path, and the run labels, driven with window messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/device/RealWnd.h"
#include "led/stats/LEDRunLabels.h"
#include "led/stats/LEDSummary.h"
#include "led/stats/LEDSummaryDlg.h"
#include "led/stats/StatsUpdate.h"
#include "ledtools/commands/LEDCommands.h"
#include "platform/dialogs/Dialog.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "tests/led/stats/LEDLayoutFixture.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestParentWindow.h"

namespace {

// Windows are driven here by real messages, and the tests check what those messages leave behind.
// A command sent with SendMessage is handled before the call returns, while work it posts waits in
// the queue until Pump drains it, so a test can look at the pending mark before the pump and at
// the log after it. Pump stops after 10000 messages, so a queue that keeps refilling cannot hang
// the run. The pane tests put the dialog in a parent window of their own, and the label test draws
// into a memory bitmap of known scale.
void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

std::string LogPath() { return std::string(GetDataFilePath("logs")) + "/update-variable-text.log"; }

// A missing log counts as zero, which is the state SetUp leaves. The count adds up over a whole
// test, so a later expectation includes the earlier updates.
int UpdatesLogged() {
  if (!std::filesystem::exists(LogPath())) return 0;
  const std::string log = ReadFileToString(LogPath().c_str());
  int count = 0;
  for (std::size_t at = log.find("UpdateVariableText()"); at != std::string::npos;
       at = log.find("UpdateVariableText()", at + 1))
    ++count;
  return count;
}

class LayoutWindowTest : public ::testing::Test {
 protected:
  // The handlers, the pending mark and the log file outlive a single test, so they are reset
  // before the view exists and can react to them.
  void SetUp() override {
    ResetLayoutCommandHandlers();
    ClearStatsUpdatePending();
    std::filesystem::remove(LogPath());
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 800, 500));
  }
  // The frame goes first, then the messages still queued are dispatched. The mark and the log are
  // cleared after that, because a late message could still set the one or write the other.
  void TearDown() override {
    frame_.reset();
    Pump();
    ClearStatsUpdatePending();
    std::filesystem::remove(LogPath());
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  // An LED edit as the menu gives it, without the message loop running.
  void LEDEdit() {
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, IDM_LED_REMOVE_OPEN_PATHS, 0);
  }
  std::unique_ptr<CFrameWnd> frame_;
  // Set by HostLayoutView together with frame_. The fixture does not delete it, and nothing uses
  // it once frame_ is reset.
  CLayoutView* view_ = nullptr;
};

TEST_F(LayoutWindowTest, ABurstOfLEDEditsPostsOneStatisticsUpdate) {
  {
    // The inner block restores the setting before the switched-off half of the test begins.
    ScopedGlobal on(Globals.LEDInfoAutoUpdate, 1);
    for (int i = 0; i < 10; ++i) LEDEdit();
    // All ten edits are handled before any posted message is dispatched. The mark set by then
    // stands for the whole burst, so the pump logs one update, not ten.
    EXPECT_TRUE(IsStatsUpdatePending());
    Pump();
    EXPECT_EQ(UpdatesLogged(), 1);
    EXPECT_FALSE(IsStatsUpdatePending());
    // The next edit after the update posts again.
    LEDEdit();
    EXPECT_TRUE(IsStatsUpdatePending());
    Pump();
    EXPECT_EQ(UpdatesLogged(), 2);
  }
  ScopedGlobal off(Globals.LEDInfoAutoUpdate, 0);
  for (int i = 0; i < 10; ++i) LEDEdit();
  EXPECT_FALSE(IsStatsUpdatePending());
  Pump();
  // Still the two updates of the block above: ten edits with the setting off added none.
  EXPECT_EQ(UpdatesLogged(), 2);
}

TEST_F(LayoutWindowTest, TheUpdateCommandRunsWithoutLEDLettersAndClearsTheMark) {
  ScopedGlobal on(Globals.LEDInfoAutoUpdate, 1);
  // Asks for the update directly, without an edit before it; the log entry then proves that the
  // posted command ran.
  RequestStatsUpdate();
  ASSERT_TRUE(IsStatsUpdatePending());
  Pump();
  EXPECT_FALSE(IsStatsUpdatePending());
  EXPECT_EQ(UpdatesLogged(), 1);
}

class SummaryPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = MakeTestParentWindow(300, 400);
    ShowWindow(parent_, SW_SHOW);
    pane_ = std::make_unique<CLEDSummaryDlg>(parent_);
  }
  // The pane is destroyed while its parent window still exists, and the pump then clears out what
  // both left in the queue.
  void TearDown() override {
    pane_.reset();
    DestroyWindow(parent_);
    Pump();
  }
  HWND parent_ = nullptr;
  std::unique_ptr<CLEDSummaryDlg> pane_;
};

TEST_F(SummaryPaneTest, IsAChildPaneWithTheListInItsFontAndRegistersItself) {
  ASSERT_NE(pane_->GetSafeHwnd(), nullptr);
  EXPECT_EQ(GetParent(pane_->GetSafeHwnd()), parent_);
  EXPECT_EQ(GetLEDSummaryWindow(), pane_.get());
  ASSERT_NE(pane_->GetListBox(), nullptr);
  EXPECT_EQ(GetDlgCtrlID(pane_->GetListBox()), kLEDSummaryListId);
  HFONT font = reinterpret_cast<HFONT>(SendMessage(pane_->GetListBox(), WM_GETFONT, 0, 0));
  LOGFONT logFont{};
  ASSERT_GT(GetObject(font, sizeof logFont, &logFont), 0);
  EXPECT_STREQ(logFont.lfFaceName, "Courier New");
  EXPECT_EQ(logFont.lfHeight, 14);
  // Reset inside the test to see the registration go; the reset in TearDown then finds an empty
  // pointer and does nothing.
  pane_.reset();
  EXPECT_EQ(GetLEDSummaryWindow(), nullptr);
}

TEST_F(SummaryPaneTest, ListsTheSummaryLinesOrItsPlaceholder) {
  // No current layout: an empty summary.
  EXPECT_EQ(pane_->FillSummaryList(), 1);
  EXPECT_EQ(pane_->GetEntries(), std::vector<std::string>{"LED Summary Table"});

  // FillSummaryList takes no layout, so the mere existence of this one changes what the next fill
  // lists. It has to stay alive until the comparison is done.
  CMemoryLayoutEditor layout;
  const ledtest::ModuleFields cell{"P-1", 0.5f, "Cell"};
  ledtest::FillLetter(*layout.parts.EmplaceGraphic<CGraphic>(), "A", 0, 0, {3, 2}, &cell);
  ledtest::FillLetter(*layout.parts.EmplaceGraphic<CGraphic>(), "B", 2, 0, {4}, &cell);
  pane_->FillSummaryList();
  const CLEDSummary& summary = GetLEDSummary();
  ASSERT_GT(summary.GetLineCount(), 2);
  std::vector<std::string> lines;
  for (int i = 0; i < summary.GetLineCount(); ++i) lines.push_back(summary.GetLine(i));
  EXPECT_EQ(pane_->GetEntries(), lines);
}

TEST_F(SummaryPaneTest, KeepsEqualMarginsAndStaysOpenOnEnterAndEscape) {
  HWND pane = pane_->GetSafeHwnd();
  // One size is tall and one is wide, so the list has to follow both dimensions. Both rectangles
  // are in screen coordinates, and the left margin is the measure for the other three.
  for (const SIZE size : {SIZE{250, 300}, SIZE{420, 160}}) {
    MoveWindow(pane, 0, 0, size.cx, size.cy, TRUE);
    RECT outer{}, list{};
    GetWindowRect(pane, &outer);
    GetWindowRect(pane_->GetListBox(), &list);
    const LONG left = list.left - outer.left;
    EXPECT_EQ(list.top - outer.top, left);
    EXPECT_EQ(outer.right - list.right, left);
    EXPECT_EQ(outer.bottom - list.bottom, left);
    EXPECT_GT(left, 0);
  }
  for (WPARAM key : {static_cast<WPARAM>(VK_RETURN), static_cast<WPARAM>(VK_ESCAPE)}) {
    // The key goes to the list box, not to the pane. Pumping before the checks gives a close that
    // was merely posted the chance to happen.
    SendMessage(pane_->GetListBox(), WM_KEYDOWN, key, 0);
    Pump();
    EXPECT_TRUE(IsWindow(pane));
    EXPECT_TRUE(IsWindowVisible(pane));
  }
}

TEST(LEDRunLabelTest, ALabelIsDrawnWhereItsGraphicIsNow) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.AddRectLoop(0, 1, 1, 0);
  g.RecalcBoundsDefault();
  // With the local position (0.5, 0.5) this puts the label at (1.5, 1.5), the same point as its
  // stored x and y. The two differ only after the graphic has moved.
  g.Org = FPOINT(1, 1);
  LEDRunLabel label;
  label.Graphic = &g;
  label.localX = 0.5f;
  label.localY = 0.5f;
  label.x = 1.5f;
  label.y = 1.5f;
  label.RowNumber = 7;

  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 400, 400);
  HGDIOBJ old = SelectObject(dc, bitmap);
  CRealWnd window;
  REALWNDSETUP setup;
  setup.dc = dc;
  // Four units across 400 pixels make 100 pixels a unit, and the top edge is y 4, so y grows
  // upwards. Moving half a unit down therefore adds 50 pixels.
  setup.world.left = 0;
  setup.world.top = 4;
  setup.world.right = 4;
  setup.world.bottom = 0;
  setup.device = RECT{0, 0, 400, 400};
  window.Setup(setup);

  const RECT before = label.Draw(dc, window);
  g.Org = FPOINT(2, 0.5f);  // one unit right, half a unit down
  const RECT after = label.Draw(dc, window);
  EXPECT_NEAR(after.left - before.left, 100, 1);
  EXPECT_NEAR(after.top - before.top, 50, 1);
  EXPECT_GT(before.right, before.left);
  // Without a local position the layout position is used.
  label.localX = 1e7f;
  // Changing localX alone is enough. The moved graphic would put the label at (2.5, 1), but its
  // stored point (1.5, 1.5) is used, which is pixel (150, 250). The text is centred on that point
  // and hangs below it.
  const RECT fixed = label.Draw(dc, window);
  const POINT at = window.RealToWindow(FPOINT(1.5f, 1.5f));
  EXPECT_NEAR((fixed.left + fixed.right) / 2.0, at.x, 1);
  EXPECT_EQ(fixed.top, at.y);
  // The bitmap must be out of the device context before it is deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
