// The static-record forms of the window placement: what a minimised or
// maximised window saves, and what nothing stored restores.
#include "ui/frame/WindowPlacement.h"

#include <gtest/gtest.h>

#include "platform/framework/Wnd.h"
#include "platform/windows/ScreenMetrics.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/AppProfile.h"
#include "services/settings/SimpleSettingsStore.h"

namespace {

// A real window is placed, saved and loaded again, and the loaded rectangle is compared with what
// the system reports for the window. The fixture points the global CurrentSettingsStore at a store
// of its own, so a save and the load after it meet in the same place and the program's settings
// stay as they were. The old pointer goes back after the window is destroyed, so the window never
// outlives the store in use.
class WindowPositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
  }
  void TearDown() override {
    window_.DestroyWindow();
    CurrentSettingsStore = saved_;
  }
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  CWnd window_;
};

TEST_F(WindowPositionTest, NothingStoredLoadsTheDefaultFourTimes) {
  const WindowPlacementRect p = LoadWindowPlacement("Options");
  EXPECT_EQ(p.x, CW_USEDEFAULT);
  EXPECT_EQ(p.y, CW_USEDEFAULT);
  EXPECT_EQ(p.width, CW_USEDEFAULT);
  EXPECT_EQ(p.height, CW_USEDEFAULT);
}

TEST_F(WindowPositionTest, AMinimisedOrMaximisedWindowKeepsItsEarlierRectangle) {
  const RECT screen = GetVirtualScreenRect();
  // A 300 by 200 rectangle, set from the virtual screen's corner because that corner need not be
  // at 0,0 with several monitors.
  const RECT placed{screen.left + 40, screen.top + 50, screen.left + 340, screen.top + 250};
  ASSERT_TRUE(window_.CreateEx(0, nullptr, "Options", WS_OVERLAPPEDWINDOW | WS_VISIBLE, placed,
                               nullptr, 0));
  SaveWindowPlacement(window_.m_hWnd, "Options");
  // The expected values are measured from the window, so the test does not depend on it landing
  // exactly on the requested rectangle.
  RECT first{};
  ASSERT_TRUE(GetWindowRect(window_.m_hWnd, &first));
  const WindowPlacementRect p = LoadWindowPlacement("Options");
  EXPECT_EQ(p.x, first.left);
  EXPECT_EQ(p.y, first.top);
  EXPECT_EQ(p.width, first.right - first.left);
  EXPECT_EQ(p.height, first.bottom - first.top);

  for (int command : {SW_MINIMIZE, SW_MAXIMIZE}) {
    SCOPED_TRACE(command);
    // Restoring first makes the maximise pass start from the normal rectangle and not from the
    // minimised state of the pass before.
    window_.ShowWindow(SW_RESTORE);
    window_.ShowWindow(command);
    SaveWindowPlacement(window_.m_hWnd, "Options");
    EXPECT_EQ(AppGetProfileInt("Settings", "Options-AppLeft", 0), first.left);
    EXPECT_EQ(AppGetProfileInt("Settings", "Options-AppRight", 0), first.right);
    EXPECT_EQ(LoadWindowPlacement("Options").width, first.right - first.left);
  }
  // Restoring off: nothing is read.
  store_.SetInt("Globals.RestoreWindows", 0);
  EXPECT_EQ(LoadWindowPlacement("Options").x, CW_USEDEFAULT);
}

}  // namespace
