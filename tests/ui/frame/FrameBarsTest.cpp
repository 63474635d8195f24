// The bars of the main frame under the offscreen platform: one non-pinned
// property bar shown at a time, docked at the top or floating where the
// one it replaces floated; the bar arrangement saved, scaled to another
// screen, refused when damaged and restored after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/files/DataFiles.h"
#include "editor/view/LayoutView.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/files/Archive.h"
#include "platform/framework/DockBar.h"
#include "platform/framework/MiniDockFrameWnd.h"
#include "platform/framework/View.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/AppProfile.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/frame/DockState2.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/PropBar.h"

namespace fs = std::filesystem;

namespace {

class TestPropBar : public CPropBar {
 public:
  explicit TestPropBar(int command) { SetBarCommand(command); }
};

// A bar of the property-bar kind that the frame shows as a plain bar.
class PlainBar : public TestPropBar {
 public:
  using TestPropBar::TestPropBar;
  bool IsPropertyBar() const override { return false; }
};

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

std::string ReadLog(const char* name) {
  std::ifstream in(fs::path(GetDataFilePath("logs")) / name);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

class FrameBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    fs::remove(fs::path(GetDataFilePath("logs")) / "restoretoolbars.log");
  }
  void TearDown() override {
    frame_.reset();
    Pump();
    CurrentSettingsStore = saved_;
  }
  // The frame with its view, docking on every side, and three property
  // bars (commands 500, 501, 502) docked at the top and hidden.
  void MakeFrame() {
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    ::SetWindowPos(frame_->GetSafeHwnd(), nullptr, 40, 40, 900, 600, SWP_NOZORDER);
    auto* view = new CLayoutView();
    ASSERT_TRUE(view->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view);
    frame_->EnableDocking(CBRS_ALIGN_ANY);
    for (int i = 0; i < 3; ++i) {
      auto bar = std::make_unique<TestPropBar>(500 + i);
      TestPropBar* made = bar.get();
      frame_->AddBar(std::move(bar));
      ASSERT_EQ(made->CreatePropBar(frame_.get(), 1200 + i, ("Bar" + std::to_string(i)).c_str(),
                                    true, false),
                1);
      bars_[i] = made;
    }
    frame_->DockDefaultBars();
    frame_->ActivateFrame(SW_SHOW);
    Pump();
  }
  CDockBar* Top() const { return frame_->GetDockBar(AFX_IDW_DOCKBAR_TOP); }
  bool Shown(CControlBar* bar) const { return IsWindowVisible(bar->GetSafeHwnd()) != FALSE; }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  TestPropBar* bars_[3] = {};
};

TEST_F(FrameBarsTest, OneNonPinnedBarShowsAtATimeDockedOrFloatingInThePlaceOfTheLast) {
  MakeFrame();
  frame_->ShowPropBar(bars_[0]);
  frame_->ShowBar(bars_[0], true, true);
  Pump();
  EXPECT_TRUE(Shown(bars_[0]));
  EXPECT_TRUE(Top()->HasBar(bars_[0]));
  // The bar lies across the top of the client area, the view below it.
  const RECT topRect = Top()->GetRectInParent();
  EXPECT_EQ(topRect.top, 0);
  EXPECT_EQ(topRect.bottom, 60);
  EXPECT_EQ(frame_->GetActiveView()->GetRectInParent().top, 60);

  // A docked bar gives its place to the next one: docked at the top.
  frame_->ShowPropBar(bars_[1]);
  frame_->ShowBar(bars_[1], true, true);
  Pump();
  EXPECT_FALSE(Shown(bars_[0]));
  EXPECT_TRUE(Shown(bars_[1]));
  EXPECT_TRUE(Top()->HasBar(bars_[1]));
  EXPECT_EQ(frame_->GetCurrentPropBar(), bars_[1]);

  // A floating bar gives its floating place.
  frame_->FloatControlBar(bars_[1], POINT{300, 200});
  Pump();
  ASSERT_TRUE(bars_[1]->IsFloating());
  frame_->ShowPropBar(bars_[0]);
  frame_->ShowBar(bars_[0], true, true);
  Pump();
  EXPECT_FALSE(Shown(bars_[1]));
  ASSERT_TRUE(bars_[0]->IsFloating());
  RECT floating{};
  GetWindowRect(GetParent(GetParent(bars_[0]->GetSafeHwnd())), &floating);
  EXPECT_EQ(floating.left, 300);
  EXPECT_EQ(floating.top, 200);

  // A pinned bar leaves the others where they are.
  bars_[2]->TogglePin(true);
  frame_->ShowPropBar(bars_[2]);
  Pump();
  EXPECT_TRUE(Shown(bars_[2]));
  EXPECT_TRUE(Shown(bars_[0]));
}

TEST_F(FrameBarsTest, AFloatedBarIsPlacedFromTheFramesCornersAndTheFirstShowingFloatsItOnce) {
  MakeFrame();
  RECT f{};
  GetWindowRect(frame_->GetSafeHwnd(), &f);
  auto origin = [](CControlBar* bar) {
    RECT r{};
    GetWindowRect(GetParent(GetParent(bar->GetSafeHwnd())), &r);
    return POINT{r.left, r.top};
  };
  struct Case {
    int x, y;
    POINT expected;
  } cases[] = {
      {-300, -200, {f.right - 300, f.bottom - 200}},  // from the right and bottom edges
      {0, 500, {f.left + 50, f.top + 50}},            // x = 0: the frame's corner plus 50
      {250, 120, {250, 120}},                         // a screen point as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    frame_->FloatControlBarAt(bars_[0], true, c.x, c.y);
    Pump();
    ASSERT_TRUE(bars_[0]->IsFloating());
    const POINT at = origin(bars_[0]);
    EXPECT_EQ(at.x, c.expected.x);
    EXPECT_EQ(at.y, c.expected.y);
  }

  // A plain bar marked to float at its first showing floats at (200, 100)
  // when its show command comes, once.
  auto made = std::make_unique<PlainBar>(510);
  PlainBar* plain = made.get();
  frame_->AddBar(std::move(made));
  ASSERT_EQ(plain->CreatePropBar(frame_.get(), 1210, "Plain", true, false), 1);
  frame_->DockControlBar(plain, AFX_IDW_DOCKBAR_TOP, nullptr);
  plain->SetFloatAtFirstShow(true);
  SendMessage(frame_->GetSafeHwnd(), kMsgFrameShowBarByCommand, 1, 510);
  Pump();
  EXPECT_TRUE(Shown(plain));
  ASSERT_TRUE(plain->IsFloating());
  EXPECT_EQ(origin(plain).x, 200);
  EXPECT_EQ(origin(plain).y, 100);
  EXPECT_TRUE(plain->IsFloatPlaced());
  frame_->FloatControlBar(plain, POINT{400, 300});
  SendMessage(frame_->GetSafeHwnd(), kMsgFrameShowBarByCommand, 0, 510);
  SendMessage(frame_->GetSafeHwnd(), kMsgFrameShowBarByCommand, 1, 510);
  Pump();
  EXPECT_EQ(origin(plain).x, 400);
}

TEST_F(FrameBarsTest, ABarHiddenWithTheKeyboardHandsItToTheLayoutView) {
  MakeFrame();
  frame_->ShowPropBar(bars_[0]);
  frame_->ShowBar(bars_[0], true, true);
  Pump();
  HWND box = CreateControlWindow(kEditClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 60, 22,
                                 bars_[0]->GetSafeHwnd(), 400);
  ASSERT_NE(box, nullptr);
  ::SetFocus(box);
  ASSERT_EQ(::GetFocus(), box);
  // The next bar takes the first one's place: the keyboard goes to the view,
  // not to whatever box the toolkit would pick next.
  frame_->ShowPropBar(bars_[1]);
  frame_->ShowBar(bars_[1], true, true);
  Pump();
  EXPECT_FALSE(Shown(bars_[0]));
  EXPECT_EQ(::GetFocus(), frame_->GetActiveView()->GetSafeHwnd());
}

TEST_F(FrameBarsTest, AnUnknownCommandFindsNoBarAndNothingFails) {
  MakeFrame();
  EXPECT_EQ(frame_->FindPropBarByCommand(9999), nullptr);
  EXPECT_EQ(frame_->FindPropBarByCommand(501), bars_[1]);
  EXPECT_EQ(frame_->FindPropBar(bars_[1]), bars_[1]);
  // A bar that is not available is not found by its command.
  bars_[1]->m_bAvailable = 0;
  EXPECT_EQ(frame_->FindPropBarByCommand(501), nullptr);
  frame_->ShowPropBar(nullptr);
  frame_->DockPropBarTop(nullptr);
  frame_->PostBarCommand(nullptr, true);
  SendMessage(frame_->GetSafeHwnd(), kMsgFrameShowBarByCommand, 1, 9999);
  SendMessage(frame_->GetSafeHwnd(), kMsgFrameHideBarUnlessPinned, 0, 9999);
  SendMessage(frame_->GetSafeHwnd(), kMsgFrameShowBar, 0, 9999);
  Pump();
  for (TestPropBar* bar : bars_) EXPECT_FALSE(Shown(bar));
  EXPECT_EQ(frame_->GetCurrentPropBar(), nullptr);
  // Through the frame's message, a known command shows its bar.
  SendMessage(frame_->GetSafeHwnd(), kMsgFrameShowBarByCommand, 1, 500);
  Pump();
  EXPECT_TRUE(Shown(bars_[0]));
}

TEST(DockStateTest, APositionSavedOnOneScreenIsScaledToAnotherAndKeptOnIt) {
  CDockState2 state;
  state.SetDeviceRect(RECT{0, 0, 1280, 1024});
  state.SetScreenSize(SIZE{1920, 1080});
  ASSERT_TRUE(state.IsScaling());
  POINT p{1800, 900};
  state.ScalePoint(p);
  EXPECT_EQ(p.x, 1200);
  EXPECT_EQ(p.y, 853);
  // Off the right and bottom: back inside the clip rectangle.
  POINT far{3800, 2100};
  state.ScalePoint(far);
  EXPECT_EQ(far.x, state.GetClipRect().right);
  EXPECT_EQ(far.y, state.GetClipRect().bottom);
  RECT r{3800, 2100, 3900, 2150};
  state.ScaleRectPos(r);
  EXPECT_EQ(r.left, state.GetClipRect().right);
  EXPECT_EQ(r.right - r.left, 100);
  // The same screen: nothing scales.
  state.SetScreenSize(SIZE{1280, 1024});
  POINT same{1800, 900};
  state.ScalePoint(same);
  EXPECT_EQ(same.x, 1800);
}

// The archive of one record of version 2 saved on 1920 x 1080.
std::vector<BYTE> OneRecordArchive(DWORD version, UINT id, POINT pos) {
  CDockState state;
  state.SetDeviceRect(RECT{0, 0, 1920, 1080});
  state.SetVersion(version);
  CControlBarInfo info;
  info.m_nBarID = id;
  info.m_pointPos = pos;
  info.m_bDocking = true;
  info.m_ptMRUFloatPos = pos;
  info.m_arrBarID = {33000, 0};
  state.m_arrBarInfo.push_back(info);
  CArchive ar(CArchive::store);
  state.Serialize(ar);
  return ar.Bytes();
}

TEST(DockStateTest, TheArchiveLoadsScaledAndVersionOneCarriesNoScreenSize) {
  std::vector<BYTE> bytes = OneRecordArchive(2, 59419, POINT{1800, 900});
  {
    CDockState2 state;
    state.SetDeviceRect(RECT{0, 0, 1280, 1024});
    CArchive in(bytes.data(), bytes.size());
    state.Serialize(in);
    ASSERT_EQ(state.m_arrBarInfo.size(), 1u);
    EXPECT_EQ(state.m_arrBarInfo[0].m_pointPos.x, 1200);
    EXPECT_EQ(state.m_arrBarInfo[0].m_pointPos.y, 853);
    EXPECT_EQ(state.m_arrBarInfo[0].m_arrBarID, (std::vector<UINT>{33000, 0}));
    EXPECT_EQ(state.GetVersion(), 2u);
  }
  bytes = OneRecordArchive(1, 59419, POINT{1800, 900});
  CDockState2 state;
  state.SetDeviceRect(RECT{0, 0, 1280, 1024});
  CArchive in(bytes.data(), bytes.size());
  state.Serialize(in);
  ASSERT_EQ(state.m_arrBarInfo.size(), 1u);
  EXPECT_FALSE(state.IsScaling());
  EXPECT_EQ(state.m_arrBarInfo[0].m_pointPos.x, 1800);
  EXPECT_EQ(state.GetVersion(), 2u);
}

TEST(DockStateTest, ADamagedArchiveThrowsAndLeavesNoRecord) {
  const std::vector<BYTE> good = OneRecordArchive(2, 59419, POINT{10, 10});
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"truncated", std::vector<BYTE>(good.begin(), good.end() - 3)});
  std::vector<BYTE> count = good;
  count[12] = 0xFF;  // the record count (after version and screen size)
  cases.push_back({"count past the end", count});
  std::vector<BYTE> id = good;
  id[14] = 0;
  id[15] = 0;  // bar id 0
  cases.push_back({"no bar id", id});
  std::vector<BYTE> big = good;
  big[16] = 1;  // bar id 0x1E81B
  cases.push_back({"an id no bar has", big});
  std::vector<BYTE> version = good;
  version[0] = 7;
  cases.push_back({"unknown version", version});
  for (const Case& c : cases) {
    CDockState2 state;
    CArchive in(c.bytes.data(), c.bytes.size());
    EXPECT_THROW(state.Serialize(in), CArchiveException) << c.what;
    EXPECT_TRUE(state.m_arrBarInfo.empty()) << c.what;
  }
}

TEST_F(FrameBarsTest, ARecordOfAMissingBarIsLoggedAndChangesNothing) {
  MakeFrame();
  AppWriteProfileInt("Toolbars-Summary", "Bars", 1);
  AppWriteProfileInt("Toolbars-Bar0", "BarID", 4444);
  AppWriteProfileInt("Toolbars-Bar0", "XPos", 5);
  AppWriteProfileInt("Toolbars-Bar0", "YPos", 6);
  EXPECT_EQ(frame_->LoadBarState("Toolbars"), 1);
  Pump();
  EXPECT_NE(ReadLog("restoretoolbars.log")
                .find("Toolbar ID 4444 has location of 5,6, docked 0, "
                      "floating 0, visible 1, mrudock -1,-1"),
            std::string::npos);
  for (TestPropBar* bar : bars_) {
    EXPECT_TRUE(Top()->HasBar(bar));
    EXPECT_FALSE(Shown(bar));
  }
}

TEST_F(FrameBarsTest, ADamagedStoredStateRestoresTheDefaultsWithALogLine) {
  MakeFrame();
  frame_->FloatControlBar(bars_[0], POINT{100, 100});
  AppWriteProfileInt("Toolbars-Summary", "Bars", 2);
  AppWriteProfileInt("Toolbars-Bar0", "BarID", 1200);
  // Record 1 is missing.
  EXPECT_EQ(frame_->LoadBarState("Toolbars"), 0);
  EXPECT_NE(ReadLog("restoretoolbars.log").find("cannot be read"), std::string::npos);
  EXPECT_TRUE(Top()->HasBar(bars_[0]));
}

TEST_F(FrameBarsTest, TheFrameClosesAndReopensWithTheSameDockedAndFloatingBars) {
  MakeFrame();
  frame_->ShowPropBar(bars_[0]);
  frame_->ShowBar(bars_[0], true, true);
  frame_->ShowBar(bars_[2], true, true);
  frame_->FloatControlBar(bars_[2], POINT{420, 310});
  Pump();
  ASSERT_TRUE(Shown(bars_[2]));
  frame_->SaveBarState(true);
  frame_.reset();
  Pump();

  MakeFrame();
  EXPECT_GT(frame_->LoadBarState("Toolbars"), 0);
  Pump();
  EXPECT_TRUE(Top()->HasBar(bars_[0]));
  EXPECT_TRUE(Shown(bars_[0]));
  EXPECT_FALSE(Shown(bars_[1]));
  ASSERT_TRUE(bars_[2]->IsFloating());
  EXPECT_TRUE(Shown(bars_[2]));
  RECT floating{};
  GetWindowRect(GetParent(GetParent(bars_[2]->GetSafeHwnd())), &floating);
  EXPECT_EQ(floating.left, 420);
  EXPECT_EQ(floating.top, 310);
  EXPECT_EQ(frame_->GetFloatingFrames().size(), 1u);
}

// A docked toolbar of fixed size that answers, or not, as a high-colour
// toolbar.
class TestToolBar : public CControlBar {
 public:
  explicit TestToolBar(bool highColour) : highColour_(highColour) {}
  SIZE CalcFixedLayout(bool, bool) override { return SIZE{100, 30}; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == CMainFrame::GetIsHCToolBarMessage()) return highColour_ ? 1 : 0;
    return CControlBar::WindowProc(msg, wParam, lParam);
  }

 private:
  bool highColour_;
};

class ToolbarRowsTest : public FrameBarsTest {
 protected:
  // A bar docked on its own new row of the dock bar.
  TestToolBar* Add(bool highColour, UINT dockBarId, const char* text) {
    auto bar = std::make_unique<TestToolBar>(highColour);
    const UINT id = 1300 + static_cast<UINT>(owned_.size());
    EXPECT_TRUE(bar->Create(nullptr, text, WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 30},
                            frame_->GetSafeHwnd(), id));
    bar->SetBarStyle(CBRS_ALIGN_TOP);
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame_->AddControlBar(bar.get());
    frame_->DockControlBar(bar.get(), dockBarId, nullptr);
    owned_.push_back(std::move(bar));
    return owned_.back().get();
  }
  static RECT At(CControlBar* bar) { return bar->GetRectInParent(); }
  void TearDown() override {
    owned_.clear();
    FrameBarsTest::TearDown();
  }
  std::vector<std::unique_ptr<TestToolBar>> owned_;
};

TEST_F(ToolbarRowsTest, LowerRowsJoinTheFirstRowAndOtherBarsStay) {
  MakeFrame();
  TestToolBar* first = Add(true, AFX_IDW_DOCKBAR_TOP, "First");
  TestToolBar* second = Add(true, AFX_IDW_DOCKBAR_TOP, "Second");
  TestToolBar* plain = Add(false, AFX_IDW_DOCKBAR_TOP, "Plain");
  TestToolBar* third = Add(true, AFX_IDW_DOCKBAR_TOP, "Third");
  TestToolBar* hidden = Add(true, AFX_IDW_DOCKBAR_TOP, "Hidden");
  TestToolBar* floating = Add(true, AFX_IDW_DOCKBAR_TOP, "Floating");
  TestToolBar* low = Add(true, AFX_IDW_DOCKBAR_BOTTOM, "Low");
  TestToolBar* lower = Add(true, AFX_IDW_DOCKBAR_BOTTOM, "Lower");
  frame_->ShowControlBar(hidden, false, false);
  frame_->FloatControlBar(floating, POINT{300, 300});
  frame_->RecalcLayout();
  ASSERT_EQ(At(second).top, 30);
  ASSERT_GT(At(lower).top, At(low).top);
  const RECT plainBefore = At(plain);

  EXPECT_EQ(frame_->DumpControlBars(), 3);
  // In the order of the frame's bar list, one after the other.
  EXPECT_EQ(At(second).top, 0);
  EXPECT_EQ(At(second).left, At(first).right);
  EXPECT_EQ(At(third).top, 0);
  EXPECT_EQ(At(third).left, At(second).right);
  EXPECT_EQ(At(lower).top, At(low).top);
  EXPECT_EQ(At(lower).left, At(low).right);
  // The bar that is not high-colour keeps its row (now the second); the
  // hidden and the floating ones are not docked back.
  EXPECT_TRUE(Top()->HasBar(plain));
  EXPECT_EQ(At(plain).top, 30);
  EXPECT_EQ(At(plain).left, plainBefore.left);
  EXPECT_FALSE(IsWindowVisible(hidden->GetSafeHwnd()));
  EXPECT_TRUE(floating->IsFloating());
  // Arranged, nothing moves again.
  EXPECT_EQ(frame_->DumpControlBars(), 0);
}

TEST_F(ToolbarRowsTest, WithoutAHighColourBarInTheFirstRowNothingMoves) {
  MakeFrame();
  Add(false, AFX_IDW_DOCKBAR_TOP, "Plain");
  TestToolBar* second = Add(true, AFX_IDW_DOCKBAR_TOP, "Second");
  frame_->RecalcLayout();
  const RECT before = At(second);
  EXPECT_EQ(frame_->DumpControlBars(), 0);
  EXPECT_EQ(At(second).top, before.top);
  EXPECT_GT(before.top, 0);
}

}  // namespace
