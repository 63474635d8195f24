#include "app/splash/Splash.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "core/dialogs/StatusMeter.h"
#include "core/startup/SplashWatchdog.h"
#include "core/startup/StartupStatus.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WindowDC.h"
#include "platform/system/NamedLock.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/PlatformApp.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/ApplicationFolders.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Runs the event loop until the condition holds or five seconds pass.
bool RunUntil(const std::function<bool()>& done) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    PlatformProcessEventsFor(10);
  }
  return true;
}

// A program folder with the splash image and a painted main frame.
class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lock lives in the runtime folder: one of this test program's own,
    // so that test programs running side by side do not share it.
    fs::path runtime = fs::path(std::getenv("LUMAFORM_DATA")) / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    savedRuntime_ = old ? old : "";
    hadRuntime_ = old != nullptr;
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    savedProgramFolder_ = ApplicationFolders::ProgramFolder();
    fs::path program = fs::path(std::getenv("LUMAFORM_DATA")) / "splash-program";
    fs::create_directories(program);
    fs::copy_file(fs::path(FixturesFolder()) / "../../resources/images/zumalsplash.png",
                  program / GetSplashImageName(), fs::copy_options::overwrite_existing);
    ApplicationFolders::SetProgramFolderFromPath(program.string() + "/");
    StartupInProgress = true;
    ResetSplashForTest();

    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "SplashTestFrame";
    RegisterClass(&wc);
    frame_ = CreateWindowEx(0, "SplashTestFrame", "Frame", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600,
                            nullptr, nullptr, nullptr, nullptr);
    // The frame has painted: its centre is white.
    HDC hdc = GetDC(frame_);
    RECT all{0, 0, 800, 600};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(hdc, &all, white);
    DeleteObject(white);
    ReleaseDC(frame_, hdc);
  }
  void TearDown() override {
    DestroySplash();
    DestroyWindow(frame_);
    StopSplashWatchdog();
    StartupInProgress = false;
    ApplicationFolders::SetProgramFolderFromPath(savedProgramFolder_ + "/");
    if (hadRuntime_)
      setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
  }

  std::string savedRuntime_;
  bool hadRuntime_ = false;
  std::string savedProgramFolder_;
  HWND frame_ = nullptr;
};

TEST_F(SplashTest, ShowsTheImageWithItsProgressBar) {
  CreateSplash(frame_);
  HWND splash = GetSplashWindowHandle();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(IsWindowVisible(splash));
  EXPECT_EQ(GetSplashWindow(), splash) << "the watchdog knows it";
  RECT client{};
  GetClientRect(splash, &client);
  EXPECT_EQ(client.right, 460);
  EXPECT_EQ(client.bottom, 300);
  EXPECT_NE(GetDlgItem(splash, kSplashProgressId), nullptr);

  // Shown once per run.
  DestroySplash();
  CreateSplash(frame_);
  EXPECT_EQ(GetSplashWindowHandle(), nullptr);
}

TEST_F(SplashTest, MoreStepsThanTheRangeLeaveTheBarFull) {
  CreateSplash(frame_);
  HWND splash = GetSplashWindowHandle();
  ASSERT_NE(splash, nullptr);
  HWND bar = GetDlgItem(splash, kSplashProgressId);
  ASSERT_NE(bar, nullptr);
  for (int i = 0; i < 70; ++i) ShowStartupStatus("step");
  EXPECT_EQ(GetWindowLong(bar, kMeterPosOffset), 70);
  RECT client{};
  GetClientRect(bar, &client);
  HDC hdc = GetDC(bar);
  EXPECT_EQ(GetPixel(hdc, 0, 1), RGB(200, 200, 200));
  EXPECT_EQ(GetPixel(hdc, client.right - 1, 1), RGB(200, 200, 200));
  ReleaseDC(bar, hdc);
}

TEST_F(SplashTest, AClickClosesItAndLaterStatusesOnlyLog) {
  EXPECT_FALSE(IsSplashShown());
  CreateSplash(frame_);
  HWND splash = GetSplashWindowHandle();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(IsSplashShown());
  SendMessage(splash, WM_LBUTTONDOWN, 0, 0);
  EXPECT_FALSE(IsWindow(splash));
  EXPECT_FALSE(IsSplashShown());
  EXPECT_EQ(GetSplashWindowHandle(), nullptr);
  EXPECT_EQ(GetSplashWindow(), nullptr);
  ShowStartupStatus("after the click");
  EXPECT_FALSE(DestroySplash());
}

TEST_F(SplashTest, DestroyingTwiceIsHarmless) {
  CreateSplash(frame_);
  ASSERT_NE(GetSplashWindowHandle(), nullptr);
  EXPECT_TRUE(DestroySplash());
  EXPECT_FALSE(DestroySplash());
}

TEST_F(SplashTest, TheWatchdogClosesIt) {
  StopSplashWatchdog();
  CreateSplash(frame_);
  HWND splash = GetSplashWindowHandle();
  ASSERT_NE(splash, nullptr);
  ASSERT_TRUE(StartSplashWatchdog(50));
  EXPECT_TRUE(RunUntil([splash] { return !IsWindowVisible(splash); }));
}

TEST_F(SplashTest, AnotherProgramHoldingTheLockMeansNoSplash) {
  std::string path = NamedLock::LockFilePath(kSplashLockName);
  ASSERT_EQ(fs::path(path).parent_path(), fs::path(std::getenv("XDG_RUNTIME_DIR")));
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The other program: takes the lock, says so, holds it until told.
    close(ready[0]);
    close(release[1]);
    int fd = open(path.c_str(), O_RDWR | O_CREAT, 0600);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    if (read(release[0], &byte, 1) < 0) _exit(1);
    _exit(0);
  }
  close(ready[1]);
  close(release[0]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);

  CreateSplash(frame_);
  EXPECT_EQ(GetSplashWindowHandle(), nullptr);

  close(release[1]);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  CreateSplash(frame_);
  EXPECT_NE(GetSplashWindowHandle(), nullptr) << "the lock is free again";
}

}  // namespace
