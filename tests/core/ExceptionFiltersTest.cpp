// The exception guards of commands and the crash handler of the process.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "core/ExceptionFilters.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/SessionLogFiles.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/UndoGroups.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/FileLock.h"
#include "services/settings/SettingsStore2.h"
#include "tests/app/UserFoldersForTest.h"

namespace {

TEST(ExceptionFiltersTest, NamesAndDescriptions) {
  struct Case {
    DWORD code;
    bool write;
    const char* name;
    const char* description;
  } cases[] = {
      {kExceptionAccessViolation, false, "EXCEPTION_ACCESS_VIOLATION", "Reading invalid memory"},
      {kExceptionAccessViolation, true, "EXCEPTION_ACCESS_VIOLATION", "Writing invalid memory"},
      {kExceptionIntDivideByZero, false, "EXCEPTION_INT_DIVIDE_BY_ZERO", ""},
      {kExceptionStackOverflow, false, "EXCEPTION_STACK_OVERFLOW", ""},
      {0x12345678, false, "Unknown", ""},
      {0, false, "Unknown", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppExceptionInfo info;
    info.code = c.code;
    info.write = c.write;
    info.address = reinterpret_cast<const void*>(0x1234);
    EXPECT_STREQ(GetExceptionName(c.code), c.name);
    EXPECT_EQ(DescribeException(info), c.description);
    EXPECT_EQ(FormatExceptionEntry(info),
              std::string(c.name) + " (0x0000000000001234): " + c.description);
  }
}

TEST(ExceptionFiltersTest, ThrowingCommandIsLoggedAndTheProgramGoesOn) {
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  CurrentSettingsStore->SetInt("Globals.EnableLL", 0);
  CActivityLog::Global().SetEnabled(false);
  const int openBefore = GetOpenGroupCount();

  bool ran = false;
  EXPECT_FALSE(RunGuardedCommand("Broken", [] {
    StartActionGroup("Broken", __LINE__, __FILE__);
    {
      CActionGroupScope inner("Inner", __LINE__, __FILE__);
      throw std::runtime_error("bad vector count");
    }
  }));
  EXPECT_EQ(GetOpenGroupCount(), openBefore);  // both undo groups are closed
  // The activity log was switched on for the entry, also in the settings.
  EXPECT_EQ(CurrentSettingsStore->GetIntDefault("Globals.EnableLL", 0), 1);
  EXPECT_TRUE(CActivityLog::Global().IsEnabled());
  EXPECT_TRUE(std::filesystem::exists(CActivityLog::Global().GetPath()));
  auto shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Exception occurred and is being logged:\r\n\r\nbad vector count");

  // The next command runs as usual.
  EXPECT_TRUE(RunGuardedCommand("Next", [&ran] { ran = true; }));
  EXPECT_TRUE(ran);

  // The silent guard shows nothing.
  MessageBoxScript::Clear();
  EXPECT_FALSE(RunGuardedCommand(
      "Quiet", [] { throw 3; }, true));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  MessageBoxScript::Clear();
}

void WriteThroughBadPointer() {
  // The address comes from a volatile, so the compiler cannot see it.
  volatile std::uintptr_t address = 16;
  auto* bad = reinterpret_cast<volatile int*>(static_cast<std::uintptr_t>(address));
  *bad = 1;
}

int DivideByZero() {
  volatile int zero = 0;
  return 10 / zero;
}

int CrashArchives() {
  std::error_code ec;
  int n = 0;
  for (auto& entry : std::filesystem::directory_iterator(SessionLogFolder() + "/crash", ec)) {
    if (entry.path().extension() == ".zip") ++n;
  }
  return n;
}

// The records a child leaves are the next start's: a test that makes one
// reports it at once, so that no other start finds it.
class CrashRecordTest : public ::testing::Test {
 protected:
  // The crash archives are registered in the registry file of the test's
  // own configuration folder.
  UserFoldersForTest folders_;
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    std::filesystem::create_directories(SessionLogFolder());
    ReportPreviousCrashes();
    MessageBoxScript::Clear();
  }
  void TearDown() override { MessageBoxScript::Clear(); }
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Faults while the activity log's entry lock is held: the handler the
// program had before took that lock again and hung.
void FaultWhileTheLogLockIsHeld() {
  CActivityLog& log = CActivityLog::Global();
  log.SetEnabled(true);
  log.SetEntryObserver([](int, const char*, int, const char*) { WriteThroughBadPointer(); });
  log.AddText("entry");
}

// Faults inside the allocator, holding its arena lock: its statistics are
// printed to the standard error with the lock held, and this standard error
// faults when written to.
ssize_t FaultingWrite(void*, const char*, size_t) {
  WriteThroughBadPointer();
  return 0;
}
void FaultInsideTheAllocator() {
  cookie_io_functions_t io{};
  io.write = &FaultingWrite;
  stderr = fopencookie(nullptr, "w", io);
  setvbuf(stderr, nullptr, _IONBF, 0);
  malloc_stats();
}

// Runs the fault in a forked child whose crash handler is installed; the
// child's wait status, or -1 when it had not ended after ten seconds (it is
// then killed).
int StatusOfFaultingChild(void (*fault)()) {
  const pid_t child = fork();
  if (child == 0) {
    InstallAppCrashHandler();
    fault();
    _exit(0);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(child, &status, WNOHANG) == child) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return -1;
}

TEST_F(CrashRecordTest, AFaultInsideTheAllocatorOrUnderTheLogLockEndsTheProcessAndIsReported) {
  struct Case {
    const char* name;
    void (*fault)();
  } cases[] = {
      {"log lock held", &FaultWhileTheLogLockIsHeld},
      {"inside the allocator", &FaultInsideTheAllocator},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The address sanitizer's allocator prints its statistics itself, with
    // no stream and no lock to fault in.
    if (kAddressSanitizer && c.fault == &FaultInsideTheAllocator) continue;
    MessageBoxScript::Clear();
    const int before = CrashArchives();
    const int status = StatusOfFaultingChild(c.fault);
    ASSERT_NE(status, -1) << "the crashed child hung";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;

    // The next start finds the record, archives it and tells the user.
    EXPECT_EQ(ReportPreviousCrashes(), 1);
    EXPECT_EQ(CrashArchives(), before + 1);
    auto shown = MessageBoxScript::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("EXCEPTION_ACCESS_VIOLATION (0x0000000000000010): Writing invalid "
                                 "memory"),
              std::string::npos)
        << shown[0].text;
    EXPECT_NE(shown[0].text.find("/crash/crash-"), std::string::npos) << shown[0].text;
    EXPECT_EQ(ReportPreviousCrashes(), 0) << "a record is reported once";
  }
}

// The child is forked as it stands, so that it writes into this test run's
// data folder.
TEST_F(CrashRecordTest, FaultingChildLeavesItsRecordAndDies) {
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        InstallAppCrashHandler();
        WriteThroughBadPointer();
      },
      ::testing::KilledBySignal(SIGSEGV),
      "fatal EXCEPTION_ACCESS_VIOLATION \\(0x0000000000000010\\): Writing invalid memory");
  EXPECT_EXIT(
      {
        InstallAppCrashHandler();
        std::exit(DivideByZero());
      },
      ::testing::KilledBySignal(SIGFPE), "fatal EXCEPTION_INT_DIVIDE_BY_ZERO");
  const int before = CrashArchives();
  EXPECT_EQ(ReportPreviousCrashes(), 2);
  EXPECT_EQ(CrashArchives(), before + 2);
  auto shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].text.find("EXCEPTION_"), std::string::npos);
}

TEST_F(CrashRecordTest, RecordsOfRunningOrCleanSessionsAreNotReported) {
  // A session still running holds its record; one that ended in order
  // left it empty, and it is removed.
  FileLock running;
  const std::string live = CrashRecordPath(999999001);
  ASSERT_TRUE(running.Acquire(live));
  ASSERT_GT(write(running.Descriptor(), "Lumaform: fatal X\n", 18), 0);
  const std::string empty = CrashRecordPath(999999002);
  { std::ofstream(empty).flush(); }
  EXPECT_EQ(ReportPreviousCrashes(), 0);
  EXPECT_TRUE(std::filesystem::exists(live));
  EXPECT_FALSE(std::filesystem::exists(empty));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  running.Release();
  EXPECT_EQ(ReportPreviousCrashes(), 1) << "once that session has ended";
  EXPECT_FALSE(std::filesystem::exists(live));
}

TEST(CrashRecordEntryTest, TheEntryIsTheRecordsFirstLineCleaned) {
  struct Case {
    std::string record;
    std::string entry;
  } cases[] = {
      {"Lumaform: fatal EXCEPTION_INT_DIVIDE_BY_ZERO (0x0000000000401000): \n",
       "EXCEPTION_INT_DIVIDE_BY_ZERO (0x0000000000401000):"},
      {"Lumaform: fatal A\nLumaform: fatal B\n", "A"},
      {"other text\tand a tab", "other text and a tab"},
      {"", ""},
      {std::string(1000, 'x'), std::string(400, 'x')},
  };
  for (const Case& c : cases) EXPECT_EQ(CrashRecordEntry(c.record), c.entry);
  CrashLineParts parts = CrashLine(CrashKind::kAccessViolation, false);
  EXPECT_EQ(parts.before, "Lumaform: fatal EXCEPTION_ACCESS_VIOLATION (0x");
  EXPECT_EQ(parts.after, "): Reading invalid memory\n");
}

}  // namespace
