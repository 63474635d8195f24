/*
 * Drives the log functions against a CLogTabDlg created inside a bare popup window and compares
 * the text the tab then holds. Plain lines go through LogTabPrintf; debug lines go through
 * LogTabDebugPrintf, which also depends on developer mode, Globals.DevLoggingEnabled and a marker
 * file. Those switches outlive a single test, so the fixture resets them around each one. The last
 * test prints from worker threads while the test thread dispatches messages, then joins, pumps and
 * flushes before it reads the text.
 */
#include "core/logs/LogTab.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/files/DataFiles.h"
#include "core/DeveloperMode.h"
#include "platform/framework/Wnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "ui/LogTabDlg.h"

namespace {

namespace fs = std::filesystem;

// A side bar to hold the tab, and the marker file of the debug lines.
class LogTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RECT r{0, 0, 300, 400};
    ASSERT_TRUE(sideBar_.CreateEx(0, nullptr, "SideBar", WS_POPUP, r, nullptr, 0));
    marker_ = GetDataFilePath("LTTd.dat");
    devLogging_ = Globals.DevLoggingEnabled;
    // The answer to "is there a marker?" is kept after the first debug line, so one left by an
    // earlier test must be dropped here.
    ResetLogTabMarkerForTest();
  }
  void TearDown() override {
    fs::remove(marker_);
    Globals.DevLoggingEnabled = devLogging_;
    SetDeveloperModeForTest(false);
    ResetLogTabMarkerForTest();
  }
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next debug line looks for it.
  void WriteMarker() { std::ofstream(marker_) << "1"; }
  static void Pump() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }

  CWnd sideBar_;
  std::string marker_;
  int devLogging_ = 0;
};

TEST_F(LogTabTest, NothingHappensBeforeTheTabExists) {
  EXPECT_FALSE(LogTabExists());
  // The result is 1 although the formatted text has 8 characters, so it is not a printf count.
  EXPECT_EQ(LogTabPrintf("line %d\r\n", 1), 1);  // allowed, nothing written
  LogTabDebugPrintf("debug\r\n");
  ClearLogTab();
  FlushLogTabQueue();
}

TEST_F(LogTabTest, AppendsRestartsAndCutsLongTexts) {
  CLogTabDlg tab(sideBar_.m_hWnd);
  ASSERT_NE(tab.GetEditWindow(), nullptr);
  EXPECT_TRUE(LogTabExists());
  LogTabPrintf("one\r\n");
  LogTabPrintf("%s\r\n", "two");
  EXPECT_EQ(tab.GetText(), "one\r\ntwo\r\n");
  ClearLogTab();
  EXPECT_EQ(tab.GetText(), "");

  struct Case {
    std::size_t held;
    std::string expected;
  };
  // The limit looks at the text already held, not at the sum: 30000 characters take the x and end
  // at 30001.
  const Case cases[] = {
      {30000, std::string(30000, 'a') + "x"},  // still appended
      {30001, "x"},                            // the tab restarts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    SetWindowText(tab.GetEditWindow(), std::string(c.held, 'a').c_str());
    LogTabPrintf("x");
    EXPECT_EQ(tab.GetText(), c.expected);
  }
  ClearLogTab();
  LogTabPrintf("%s", std::string(6000, 'b').c_str());
  EXPECT_EQ(tab.GetText(), std::string(kLogTabTextLimit, 'b'));
}

TEST_F(LogTabTest, TheTabGoesAwayWithItsWindow) {
  {
    CLogTabDlg tab(sideBar_.m_hWnd);
    EXPECT_TRUE(LogTabExists());
  }
  EXPECT_FALSE(LogTabExists());
  CLogTabDlg tab(sideBar_.m_hWnd);
  // The object outlives its window here: existence follows the window, and the later print has to
  // cope with that.
  tab.DestroyWindow();
  EXPECT_FALSE(LogTabExists());
  LogTabPrintf("after\r\n");
}

TEST_F(LogTabTest, DebugLinesNeedTheMarkerAtTheFirstCall) {
  SetDeveloperModeForTest(true);
  Globals.DevLoggingEnabled = 1;
  CLogTabDlg tab(sideBar_.m_hWnd);
  LogTabDebugPrintf("first\r\n");  // no marker: silent for the rest of the run
  WriteMarker();
  LogTabDebugPrintf("second\r\n");
  EXPECT_EQ(tab.GetText(), "");

  ResetLogTabMarkerForTest();
  LogTabDebugPrintf("third\r\n");
  EXPECT_EQ(tab.GetText(), "third\r\n");
  // The marker is known from here on, so "fourth" is stopped by the setting alone and "fifth" by
  // developer mode alone.
  Globals.DevLoggingEnabled = 0;
  LogTabDebugPrintf("fourth\r\n");
  SetDeveloperModeForTest(false);
  Globals.DevLoggingEnabled = 1;
  LogTabDebugPrintf("fifth\r\n");
  EXPECT_EQ(tab.GetText(), "third\r\n");
}

TEST_F(LogTabTest, WorkerThreadsLoseNoLine) {
  SetDeveloperModeForTest(true);
  Globals.DevLoggingEnabled = 1;
  WriteMarker();
  CLogTabDlg tab(sideBar_.m_hWnd);
  // All lines together make 8 * (10 * 6 + 50 * 7) = 3280 characters. Larger counts must stay below
  // the 30000 at which the tab restarts and drops earlier lines.
  constexpr int kThreads = 8;
  constexpr int kLines = 60;
  std::atomic<int> done{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([t, &done] {
      for (int i = 0; i < kLines; ++i) LogTabDebugPrintf("w%d-%d\r\n", t, i);
      ++done;
    });
  }
  // The interface thread keeps its own loop going meanwhile, as the
  // program's does.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (done < kThreads && std::chrono::steady_clock::now() < deadline) {
    Pump();
    std::this_thread::yield();
  }
  for (std::thread& w : workers) w.join();
  Pump();
  // No line can be queued any more once the workers are joined, so a flush at this point leaves
  // the text complete.
  FlushLogTabQueue();

  std::set<std::string> seen;
  const std::string text = tab.GetText();
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    seen.insert(text.substr(start, end - start));
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLines));
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kLines; ++i)
      EXPECT_TRUE(seen.count("w" + std::to_string(t) + "-" + std::to_string(i))) << t << " " << i;
}

}  // namespace
