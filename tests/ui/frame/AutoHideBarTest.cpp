// The pin bars' caption and pin, the auto-hide strips and their slide-out
// popups under the offscreen platform: the caption's geometry and hit test,
// the pin message, the strip's gaps, hover and layout, the popup's growth
// on its timer (stepped by sending WM_TIMER), its remembered size and its
// hiding, and a side bar pinned and docked back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/view/LayoutView.h"
#include "platform/framework/DockBar.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/frame/AutoHideBar.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/PinDockBar.h"
#include "ui/frame/SideBar.h"
#include "ui/frame/SideBarSet.h"

namespace {

// Drives the docking windows by sending them messages and reading back rectangles, button flags
// and visibility. One fixture docks a test bar in a bare frame, the next puts a strip on a plain
// window with panes whose popups slide out, and the last runs the main frame, where pinning a side
// bar moves its tabs into a strip's popup and docking back returns them. The tests ask for a
// layout themselves where they need current geometry. Pump dispatches what is queued between steps
// and stops after 10000 messages, so a window that keeps posting cannot hang a test.
void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// A pin bar that adds one icon button for itself, with a gripper of the
// width given.
class TestPinBar : public CPinDockBar {
 public:
  // gripper_ is inherited, so it is assigned in the body; it is set before MakeBar creates and
  // docks the bar.
  explicit TestPinBar(int gripper) { gripper_ = gripper; }
  void Pin(CAutoHideBar* strip) override {
    strip->AddButton(GetWindowText().c_str(), kDrawButtonIcon, nullptr, nullptr, nullptr, this, -1);
  }
  // Passes the same null pane that Pin gave its button, then trims, so that no gap is left at an
  // end of the strip.
  void Unpin(CAutoHideBar* strip) override {
    strip->RemoveButton(nullptr);
    strip->TrimGaps();
  }
};

// The lParam of the first kMsgFrameAutoHideBar waiting for the window; 0.
LPARAM TakePinMessage(HWND hwnd) {
  // Removes every waiting pin message without dispatching it, so the frame never acts on the pin
  // and the next call starts from an empty queue. The lParam is a bar's address, which is never 0,
  // so 0 can stand for "none posted".
  MSG m;
  LPARAM found = 0;
  while (PeekMessage(&m, hwnd, kMsgFrameAutoHideBar, kMsgFrameAutoHideBar, PM_REMOVE))
    if (!found) found = m.lParam;
  return found;
}

class PinDockBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame_.LoadFrame(0, "pin"));
    ::SetWindowPos(frame_.GetSafeHwnd(), nullptr, 0, 0, 800, 600, SWP_NOZORDER);
    frame_.EnableDocking(CBRS_ALIGN_ANY);
    frame_.ActivateFrame(SW_SHOW);
  }
  void TearDown() override {
    frame_.DestroyWindow();
    Pump();
  }
  // The caller owns the bar. The tests keep it in a local, so it is destroyed before TearDown
  // destroys the frame. The gripper style is set before docking, so the first docked layout
  // already sees it. The check is an EXPECT because gtest's ASSERT cannot be used in a function
  // that returns a value.
  std::unique_ptr<TestPinBar> MakeBar(UINT dockBarId, int gripper) {
    auto bar = std::make_unique<TestPinBar>(gripper);
    EXPECT_TRUE(bar->Create("Bar", frame_.GetSafeHwnd(), SIZE{200, 200}, 1234,
                            WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
    bar->SetBarStyle(bar->GetBarStyle() | CBRS_GRIPPER);
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame_.DockControlBar(bar.get(), dockBarId, nullptr);
    frame_.RecalcLayout();
    Pump();
    return bar;
  }
  // Takes the point by value, so the conversion leaves the caller's client point alone;
  // OnNcHitTest is given screen coordinates.
  POINT Screen(CWnd& wnd, POINT p) {
    ::ClientToScreen(wnd.GetSafeHwnd(), &p);
    return p;
  }
  CFrameWnd frame_;
};

TEST_F(PinDockBarTest, ATopBarsCaptionTakesTheGripperAndPlacesBothButtons) {
  auto bar = MakeBar(AFX_IDW_DOCKBAR_TOP, 10);
  bar->SetBorders(2, 2, 0, 0);
  RECT r{0, 0, 300, 40};
  bar->CalcClientArea(&r, AFX_IDW_DOCKBAR_TOP);
  // Left is the border of 2 plus the gripper of 10; top is the border of 2 alone. The right and
  // bottom borders are 0, so 300 and 40 stay.
  EXPECT_EQ(r.left, 12);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(r.bottom, 40);
  // On a top bar the caption runs down the left side, with the hide button at its upper end and
  // the pin near the lower one. An x of -1 is expected: the hide button starts one pixel outside
  // the rectangle.
  EXPECT_EQ(bar->GetHideButton().origin.x, -1);
  EXPECT_EQ(bar->GetHideButton().origin.y, 2);
  EXPECT_EQ(bar->GetPinButton().origin.x, 0);
  EXPECT_EQ(bar->GetPinButton().origin.y, 27);
}

TEST_F(PinDockBarTest, TheHitTestAnswersTheEdgeFirstThenThePinAndTheHideButton) {
  auto bar = MakeBar(AFX_IDW_DOCKBAR_RIGHT, 14);
  // A vertical bar: the pin at the caption's left end, inside the sizing
  // edge along the bar's left side.
  const POINT pin = bar->GetPinButton().origin;
  const POINT hide = bar->GetHideButton().origin;

  // One pixel into the pin is still sizing edge, and the edge wins. Eight pixels in, the same row
  // answers as the pin.
  EXPECT_EQ(bar->OnNcHitTest(Screen(*bar, POINT{pin.x + 1, pin.y + 5})), HTLEFT);
  EXPECT_EQ(bar->OnNcHitTest(Screen(*bar, POINT{pin.x + 8, pin.y + 5})), HTOBJECT);
  EXPECT_EQ(bar->OnNcHitTest(Screen(*bar, POINT{hide.x + 5, hide.y + 5})), HTCLOSE);
  EXPECT_EQ(bar->OnNcHitTest(Screen(*bar, POINT{60, 100})), HTCLIENT);
}

TEST_F(PinDockBarTest, OnlyADockedBarsPinPostsThePinMessage) {
  auto bar = MakeBar(AFX_IDW_DOCKBAR_RIGHT, 14);
  // Throws away any pin message left from docking, so the next one read can only come from the
  // click.
  TakePinMessage(frame_.GetSafeHwnd());
  bar->OnNcLButtonUp(HTOBJECT, POINT{0, 0});
  EXPECT_EQ(TakePinMessage(frame_.GetSafeHwnd()), reinterpret_cast<LPARAM>(bar.get()));
  // A real click on the pin of the docked bar does the same.
  const POINT pin = bar->GetPinButton().origin;
  // Client coordinates this time, 8 pixels in, as in the hit test above, to land on the pin and
  // not on the sizing edge.
  const LPARAM at = MAKELPARAM(pin.x + 8, pin.y + 5);
  ::SendMessage(bar->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessage(bar->GetSafeHwnd(), WM_LBUTTONUP, 0, at);
  EXPECT_EQ(TakePinMessage(frame_.GetSafeHwnd()), reinterpret_cast<LPARAM>(bar.get()));

  frame_.FloatControlBar(bar.get(), POINT{300, 200});
  frame_.RecalcLayout();
  Pump();
  ASSERT_TRUE(bar->IsFloating());
  // The hit codes are passed in directly, HTOBJECT among them, so a floating bar has to stay
  // silent even when told that its pin was hit.
  for (LRESULT hit : {HTOBJECT, HTCLOSE, HTLEFT, HTCLIENT}) {
    bar->OnNcLButtonUp(hit, POINT{0, 0});
    EXPECT_EQ(TakePinMessage(frame_.GetSafeHwnd()), 0) << hit;
  }
  // Then releases at nine client points around the top left corner, which go through the bar's own
  // message handling.
  for (int x : {0, 5, 20})
    for (int y : {0, 5, 20}) {
      ::SendMessage(bar->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
      EXPECT_EQ(TakePinMessage(frame_.GetSafeHwnd()), 0) << x << "," << y;
    }
}

// A strip on its own parent window, with popups to slide out.
class AutoHideStripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent_.CreateEx(0, "strips", WS_OVERLAPPEDWINDOW, 0, 0, 900, 700, nullptr));
    ::ShowWindow(parent_.GetSafeHwnd(), SW_SHOW);
  }
  // The strip goes while its parent window still exists. The panes' objects outlast both, since
  // panes_ is cleared only when the fixture itself is destroyed.
  void TearDown() override {
    strip_.reset();
    parent_.DestroyWindow();
    Pump();
  }
  // A failed ASSERT leaves only this helper, not the test that called it. Side 0 gives a
  // horizontal strip; side 1 gives one whose popups open from its right edge.
  void MakeStrip(int side) {
    strip_ = std::make_unique<CAutoHideBar>();
    ASSERT_TRUE(strip_->Create(side, parent_.GetSafeHwnd()));
  }
  // The parent's layout step: the strip takes its side of the parent.
  void Place() {
    // The strip gets the rectangle's address in lParam; a local is enough because SendMessage
    // returns after the handler is done.
    RECT layout{0, 0, 900, 700};
    ::SendMessage(strip_->GetSafeHwnd(), WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
  }
  // A pane (a plain child window) given to an icon button.
  CWnd* AddPane(const char* text, DWORD flags = kDrawButtonIcon) {
    auto pane = std::make_unique<CWnd>();
    EXPECT_TRUE(pane->Create(nullptr, text, WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50},
                             parent_.GetSafeHwnd(), 0));
    // After the move the local pointer is empty, so the button is given the pane through panes_.
    // The parent goes along as the window the pane returns to when its button is removed.
    panes_.push_back(std::move(pane));
    strip_->AddButton(text, flags, panes_.back().get(), parent_.GetSafeHwnd(), nullptr, nullptr,
                      -1);
    return panes_.back().get();
  }
  void AddGap() { strip_->AddButton("", kDrawButtonGap, nullptr, nullptr, nullptr, nullptr, -1); }
  // One entry for each button in strip order, gaps included, so a test can compare the whole strip
  // at once.
  std::vector<DWORD> Flags() const {
    std::vector<DWORD> flags;
    for (int i = 0; i < strip_->GetButtonCount(); ++i) flags.push_back(strip_->GetButton(i).flags);
    return flags;
  }
  static int Width(HWND hwnd) {
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return r.right - r.left;
  }

  CWnd parent_;
  std::unique_ptr<CAutoHideBar> strip_;
  // Owns the panes while the strip works with plain pointers to them. Each pane is allocated on
  // its own, so its address holds when the vector grows.
  std::vector<std::unique_ptr<CWnd>> panes_;
};

TEST_F(AutoHideStripTest, GapsAreTrimmedToOneBetweenGroups) {
  constexpr DWORD I = kDrawButtonIcon, G = kDrawButtonGap;
  struct Case {
    std::vector<DWORD> entries;
    std::vector<DWORD> trimmed;
  };
  // Gaps at either end go, and a run between two buttons shrinks to one. In the first case the
  // outer gaps disappear and the middle pair becomes a single gap. Neighbouring buttons with no
  // gap between them get none, and a strip of gaps alone ends empty.
  const Case cases[] = {
      // Two panes pinned one after the other: gap, button, gap, gap, button, gap.
      {{G, I, G, G, I, G}, {I, G, I}},
      {{G, G, I, I, G}, {I, I}},
      {{G, G}, {}},
      {{I, G, G, G, I}, {I, G, I}},
  };
  for (const Case& c : cases) {
    MakeStrip(2);
    for (DWORD entry : c.entries)
      if (entry == G)
        AddGap();
      else
        AddPane("pane");
    strip_->TrimGaps();
    EXPECT_EQ(Flags(), c.trimmed) << c.entries.size();
    strip_.reset();
  }
}

TEST_F(AutoHideStripTest, HoveringAnIconButtonExpandsItsLabelAloneInItsGroup) {
  MakeStrip(0);
  AddPane("First");
  AddPane("Second");
  AddGap();
  CWnd* third = AddPane("Third");
  Place();
  EXPECT_TRUE(::IsWindowVisible(strip_->GetSafeHwnd()));
  RECT placed{};
  ::GetWindowRect(strip_->GetSafeHwnd(), &placed);
  EXPECT_EQ(placed.bottom - placed.top, CAutoHideBar::kThickness);
  // Reads the rectangle anew on each call, because an expanding label changes a button's width and
  // can shift those after it.
  auto centre = [&](int i) {
    const RECT& r = strip_->GetButton(i).rect;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  constexpr DWORD I = kDrawButtonIcon, E = kDrawButtonIcon | kDrawButtonExpanded;
  // Button 3 is behind the gap at index 2, so it is a group of its own and stays expanded when
  // button 0 is hovered. Hovering button 1 later collapses button 0 but again leaves button 3 as
  // it is.
  strip_->HoverAt(centre(3));
  strip_->HoverAt(centre(0));
  EXPECT_EQ(Flags(), (std::vector<DWORD>{E, I, kDrawButtonGap, E}));
  // The expanded label widens the first button past its icon's 21 pixels.
  EXPECT_GT(strip_->GetButton(0).rect.right - strip_->GetButton(0).rect.left, 21);
  strip_->HoverAt(centre(1));
  EXPECT_EQ(Flags(), (std::vector<DWORD>{I, E, kDrawButtonGap, E}));
  EXPECT_EQ(strip_->GetButton(0).rect.right - strip_->GetButton(0).rect.left, 21);
  // The hover slid the third pane's popup out.
  HWND popup = strip_->FindButton(third)->popup->GetSafeHwnd();
  EXPECT_TRUE(::IsWindowVisible(popup));
}

TEST_F(AutoHideStripTest, APopupGrowsToItsTargetOnTheTimerAndKeepsTheUsersSize) {
  MakeStrip(1);
  CWnd* pane = AddPane("Pane");
  Place();
  CDrawFrame& popup = *strip_->FindButton(pane)->popup;
  HWND hwnd = popup.GetSafeHwnd();
  // The pane already belongs to the popup once its button is added, before anything slides out.
  EXPECT_EQ(::GetParent(pane->GetSafeHwnd()), hwnd);
  popup.SetTargetSize(500);
  ::SendMessage(hwnd, kMsgPopupSlideOut, 0, 0);
  EXPECT_TRUE(::IsWindowVisible(hwnd));
  // The first width is 160, and each tick adds 160 up to the target: 320, 480, then 500 instead of
  // 640. The fourth tick changes nothing.
  EXPECT_EQ(Width(hwnd), 160);
  RECT strip{};
  ::GetWindowRect(strip_->GetSafeHwnd(), &strip);
  RECT r{};
  ::GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, strip.right);
  // Nothing is pumped between the ticks, so each width results from a single sent WM_TIMER.
  for (int expected : {320, 480, 500, 500}) {
    ::SendMessage(hwnd, WM_TIMER, kPopupGrowTimer, 0);
    EXPECT_EQ(Width(hwnd), expected);
  }
  EXPECT_FALSE(popup.IsAnimating());
  EXPECT_EQ(popup.GetTargetSize(), 500);
  // The pane fills the popup under its caption.
  RECT paneRect{};
  ::GetWindowRect(pane->GetSafeHwnd(), &paneRect);
  EXPECT_EQ(paneRect.right - paneRect.left, 500 - 2 * CDrawFrame::kFrame);

  // The user drags the free (right) edge in: that width is the next target.
  ::GetWindowRect(hwnd, &r);
  // Grabs the edge at x 498, two pixels inside the width of 500. Dragging it 200 to the left ends
  // at 298, and the width shrinks by the same 200, to 300.
  POINT edge{r.right - r.left - 2, 100};

  ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(edge.x, edge.y));
  ::SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(edge.x - 200, edge.y));
  ::SendMessage(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(edge.x - 200, edge.y));
  EXPECT_EQ(Width(hwnd), 300);
  EXPECT_EQ(popup.GetTargetSize(), 300);
  // Only the edge away from the strip sizes it.
  EXPECT_EQ(popup.HitTest(POINT{1, 100}), HTCLIENT);
  // With the width now 300, x 298 is on the free edge, while x 1 lies beside the strip and does
  // not size.
  EXPECT_EQ(popup.HitTest(POINT{298, 100}), HTRIGHT);

  // Losing the activation hides it; the next slide-out grows to 300.
  ::SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
  Pump();
  EXPECT_FALSE(::IsWindowVisible(hwnd));
  ::SendMessage(hwnd, kMsgPopupSlideOut, 0, 0);
  // It starts again from 160, not from the remembered size. The first tick would reach 320 and is
  // held at 300; the second leaves it there.
  EXPECT_EQ(Width(hwnd), 160);
  ::SendMessage(hwnd, WM_TIMER, kPopupGrowTimer, 0);
  ::SendMessage(hwnd, WM_TIMER, kPopupGrowTimer, 0);
  EXPECT_EQ(Width(hwnd), 300);
}

TEST_F(AutoHideStripTest, RemovingAButtonGivesThePaneBackAndDestroysThePopup) {
  MakeStrip(2);
  CWnd* pane = AddPane("Pane");
  // The handle is taken before the removal, because afterwards the button can no longer be found
  // through its pane.
  HWND popup = strip_->FindButton(pane)->popup->GetSafeHwnd();
  strip_->RemoveButton(pane);
  EXPECT_EQ(::GetParent(pane->GetSafeHwnd()), parent_.GetSafeHwnd());
  EXPECT_FALSE(::IsWindow(popup));
  EXPECT_EQ(strip_->GetButtonCount(), 0);
  EXPECT_EQ(strip_->FindOwner(pane), nullptr);
}

class AutoHideFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    // The store belongs to the fixture and not to the frame, so what one frame saves is still
    // there for the next one that Restart makes.
    CurrentSettingsStore = &store_;
    MakeFrame();
  }
  // Shared by SetUp and Restart, so both frames are built in the same order: docking is enabled
  // and the side bars exist before the first layout.
  void MakeFrame() {
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    ::SetWindowPos(frame_->GetSafeHwnd(), nullptr, 30, 30, 900, 600, SWP_NOZORDER);
    auto* view = new CLayoutView();
    ASSERT_TRUE(view->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view);
    frame_->EnableDocking(CBRS_ALIGN_ANY);
    frame_->CreateSideBars();
    frame_->ActivateFrame(SW_SHOW);
    frame_->RecalcLayout();
    Pump();
  }
  void TearDown() override {
    frame_.reset();
    Pump();
    CurrentSettingsStore = saved_;
  }
  // The program ended and started again: the bar arrangement saved, a new
  // frame, the arrangement restored.
  void Restart() {
    // Saving comes first because the bars go away with the frame. Pointers to side bars or strips
    // taken before a restart dangle afterwards and have to be fetched again.
    frame_->SaveBarState(true);
    frame_.reset();
    Pump();
    MakeFrame();
    ASSERT_GT(frame_->LoadBarState("Toolbars"), 0);
    frame_->RecalcLayout();
    Pump();
  }
  int ViewWidth() const {
    return frame_->GetActiveView()->GetClientRect().right;
  }
  static std::vector<std::string> Names(CSideBar* bar) {
    std::vector<std::string> names;
    for (int i = 0; i < bar->GetTabCount(); ++i) names.emplace_back(bar->GetTab(i).name);
    return names;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
};

TEST_F(AutoHideFrameTest, PinningTheSideBarsWidensTheViewAndDockingBackRestoresThem) {
  CSideBarSet& set = frame_->GetSideBarSet();
  ASSERT_GE(set.GetCount(), 2);
  CSideBar* first = set.GetBar(0);
  CSideBar* second = set.GetBar(1);
  // Picks the tab at index 2, so that the check after docking back shows the selection was kept
  // and did not merely fall back to the first tab.
  second->ShowTab(2, 1);
  frame_->RecalcLayout();
  Pump();
  // Names, selection and view width are recorded while both bars are docked; docking back has to
  // reproduce all three.
  const std::vector<std::string> tabs = Names(second);
  const int active = second->GetTabCtrl().GetCurSel();
  ASSERT_EQ(active, 2);
  const int before = ViewWidth();
  CAutoHideBar* strip = frame_->GetAutoHideBar(2);
  ASSERT_NE(strip, nullptr);
  // The strip exists from the start but stays hidden while it has no buttons.
  EXPECT_FALSE(::IsWindowVisible(strip->GetSafeHwnd()));

  // Sends the message that a bar's pin would post, with the bar's address in lParam.
  for (CSideBar* bar : {first, second})
    ::SendMessage(frame_->GetSafeHwnd(), kMsgFrameAutoHideBar, 0, reinterpret_cast<LPARAM>(bar));
  Pump();
  EXPECT_FALSE(first->IsVisible());
  EXPECT_FALSE(second->IsVisible());
  EXPECT_TRUE(::IsWindowVisible(strip->GetSafeHwnd()));
  // Two groups of one button each, one gap between.
  ASSERT_EQ(strip->GetButtonCount(), 3);
  EXPECT_TRUE(strip->GetButton(1).IsGap());
  EXPECT_GT(ViewWidth(), before);
  // Buttons are found by pane, and a side bar's pane is its tab control, not the bar itself.
  const CDrawButtonInfo* info = strip->FindButton(&second->GetTabCtrl());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->owner, second);
  EXPECT_EQ(::GetParent(second->GetTabWindow()), info->popup->GetSafeHwnd());

  // The popup's dock-back button (a press and release on it).
  HWND popup = info->popup->GetSafeHwnd();
  ::SendMessage(popup, kMsgPopupSlideOut, 0, 0);
  // The popup is slid out before the button's place is read, so the click goes to a popup that is
  // showing.
  const POINT button = info->popup->GetCaptionButton().origin;
  const LPARAM at = MAKELPARAM(button.x + 5, button.y + 5);
  ::SendMessage(popup, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessage(popup, WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_TRUE(second->IsVisible());
  EXPECT_FALSE(second->IsPinned());
  EXPECT_EQ(::GetParent(second->GetTabWindow()), second->GetSafeHwnd());
  EXPECT_EQ(Names(second), tabs);
  EXPECT_EQ(second->GetTabCtrl().GetCurSel(), active);
  // From three entries to one: the gap goes together with the second bar's button.
  EXPECT_EQ(strip->GetButtonCount(), 1);

  // The last button gone, the strip hides at the next layout.
  ::SendMessage(strip->GetSafeHwnd(), kMsgAutoHideDockBack, 0,
                reinterpret_cast<LPARAM>(&first->GetTabCtrl()));
  frame_->RecalcLayout();
  EXPECT_EQ(strip->GetButtonCount(), 0);
  EXPECT_FALSE(::IsWindowVisible(strip->GetSafeHwnd()));
  EXPECT_TRUE(first->IsVisible());
  // With the strip hidden and both bars docked again, the view is exactly as wide as at the start.
  EXPECT_EQ(ViewWidth(), before);
}

TEST_F(AutoHideFrameTest, APinnedSideBarComesBackInItsStripAfterARestart) {
  CSideBar* first = frame_->GetSideBarSet().GetBar(0);
  ASSERT_NE(first, nullptr);
  const std::vector<std::string> tabs = Names(first);
  ::SendMessage(frame_->GetSafeHwnd(), kMsgFrameAutoHideBar, 0, reinterpret_cast<LPARAM>(first));
  Pump();
  ASSERT_TRUE(first->IsPinned());
  Restart();
  // The earlier pointer belonged to the destroyed frame, so the bar is looked up again in the new
  // one.
  first = frame_->GetSideBarSet().GetBar(0);
  CSideBar* second = frame_->GetSideBarSet().GetBar(1);
  CAutoHideBar* strip = frame_->GetAutoHideBar(2);
  EXPECT_TRUE(first->IsPinned());
  EXPECT_FALSE(first->IsVisible());
  EXPECT_FALSE(second->IsPinned());
  EXPECT_TRUE(::IsWindowVisible(strip->GetSafeHwnd()));
  // Only the first bar was pinned, so its button stands alone, with no gap beside it.
  ASSERT_EQ(strip->GetButtonCount(), 1);
  const CDrawButtonInfo* info = strip->FindButton(&first->GetTabCtrl());
  ASSERT_NE(info, nullptr);
  // Titled as the tab that shows in it.
  EXPECT_EQ(info->text, tabs.at(static_cast<std::size_t>(first->GetTabCtrl().GetCurSel())));
  EXPECT_EQ(::GetParent(first->GetTabWindow()), info->popup->GetSafeHwnd());
  EXPECT_EQ(Names(first), tabs);
  // Resting on its button slides the bar's tabs out.
  strip->Layout();
  const RECT& r = strip->GetButton(0).rect;
  strip->HoverAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  EXPECT_TRUE(::IsWindowVisible(info->popup->GetSafeHwnd()));

  // Docked back, the next start shows it docked.
  ::SendMessage(strip->GetSafeHwnd(), kMsgAutoHideDockBack, 0,
                reinterpret_cast<LPARAM>(&first->GetTabCtrl()));
  Pump();
  ASSERT_FALSE(first->IsPinned());
  // This second restart shows that saving a docked bar replaces the pinned state stored by the
  // first one.
  Restart();
  EXPECT_FALSE(frame_->GetSideBarSet().GetBar(0)->IsPinned());
  EXPECT_EQ(frame_->GetAutoHideBar(2)->GetButtonCount(), 0);
}

}  // namespace
