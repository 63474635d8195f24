// The weld's status line: texts deposited from any thread reach the window
// from a background thread, at most every 50 ms, only the latest shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "geometry/weld/WeldContext.h"
#include "geometry/weld/WeldStatusText.h"
#include "geometry/veclist.h"
#include "platform/windows/PlatformApp.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "tests/geometry/weld/WeldShapes.h"

namespace {

// The texts the status window was given, in order.
std::vector<std::string>& Shown() {
  static std::vector<std::string> shown;
  return shown;
}

LRESULT StatusProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SETTEXT) Shown().emplace_back(reinterpret_cast<const char*>(lParam));
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND MakeStatusWindow() {
  const char* name = "WeldStatusTest";
  WNDCLASS wc{};
  if (!GetClassInfo(nullptr, name, &wc)) {
    wc.lpfnWndProc = StatusProc;
    wc.lpszClassName = name;
    RegisterClass(&wc);
  }
  return CreateWindowEx(0, name, "", WS_POPUP, 0, 0, 200, 20, nullptr, nullptr, nullptr, nullptr);
}

// Processes events until the window has been given `count` texts, for at
// most two seconds.
bool PumpUntilShown(std::size_t count) {
  for (int i = 0; i < 400 && Shown().size() < count; ++i) PlatformProcessEventsFor(5);
  return Shown().size() >= count;
}

class WeldStatusText : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = MakeStatusWindow();
    ASSERT_NE(window_, nullptr);
    SetWeldStatusWindow(window_);
    // Whatever earlier tests left waiting goes first.
    PlatformProcessEventsFor(120);
    Shown().clear();
  }
  void TearDown() override {
    SetWeldStatusWindow(nullptr);
    SetWeldInfoBarSource(nullptr);
    DestroyWindow(window_);
  }
  HWND window_ = nullptr;
};

}  // namespace

TEST_F(WeldStatusText, TextsFasterThanTheIntervalShowOnlyTheLatest) {
  // Right after an update the next one waits for the interval, so texts
  // that arrive within it are all pending together.
  SetWeldStatusText("Weld : warm-up");
  ASSERT_TRUE(PumpUntilShown(1));
  Shown().clear();
  for (int i = 0; i < 10; ++i) SetWeldStatusText("Weld : %d", i);
  ASSERT_TRUE(PumpUntilShown(1));
  PlatformProcessEventsFor(200);
  // Once in the normal case; a second update could only come from a stall
  // of the test of more than the interval between the first texts.
  ASSERT_LE(Shown().size(), 2u);
  EXPECT_EQ(Shown().back(), "Weld : 9");
  char text[64];
  GetWindowText(window_, text, sizeof text);
  EXPECT_STREQ(text, "Weld : 9");
}

TEST_F(WeldStatusText, LongTextsAreCutTo299Characters) {
  std::string longText(400, 'w');
  longText[298] = 'x';
  SetWeldStatusText("%s", longText.c_str());
  ASSERT_TRUE(PumpUntilShown(1));
  EXPECT_EQ(Shown().back(), longText.substr(0, 299));
  char latest[400];
  GetWeldStatusText(latest, sizeof latest);
  EXPECT_EQ(std::string(latest), longText.substr(0, 299));
}

TEST_F(WeldStatusText, AWeldShowsItsPhasesInTheInfoBar) {
  static HWND infoBar;
  infoBar = window_;
  SetWeldStatusWindow(nullptr);
  SetWeldInfoBarSource([] { return infoBar; });
  VECLIST list;
  using weldshapes::AddPolygon;
  using weldshapes::Oriented;
  AddPolygon(list, Oriented({FPOINT(0, 0), FPOINT(1, 0), FPOINT(1, 1), FPOINT(0, 1)}, true));
  AddPolygon(list,
             Oriented({FPOINT(0.5f, 0.5f), FPOINT(1.5f, 0.5f), FPOINT(1.5f, 1.5f), FPOINT(0.5f, 1.5f)},
                      true));
  list.WeldVectors(WELD_DROP_INNER, nullptr, 0, FALSE);
  EXPECT_EQ(GetWeldStatusWindow(), window_);
  ASSERT_TRUE(PumpUntilShown(1));
  PlatformProcessEventsFor(150);
  // The classification's text is the weld's last.
  EXPECT_EQ(Shown().back(), "ROL: done");
}

TEST(WeldStatusTextDeathTest, NoThreadRunsBeforeTheFirstText) {
  // The check runs in a fresh process: this one may have welded already.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool before = IsWeldStatusThreadStarted();
        SetWeldStatusText("Weld : DTL");
        std::_Exit(!before && IsWeldStatusThreadStarted() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
