// The exception guards of commands and the crash handler of the process.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>

#include "app/ExceptionFilters.h"
#include "app/SettingsStore2.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/SessionLogFiles.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/UndoGroups.h"
#include "platform/dialogs/MessageBoxScript.h"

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

// The child is forked as it stands, so that it writes into this test run's
// data folder.
TEST(ExceptionFiltersDeathTest, FaultingChildWritesItsCrashArchiveAndDies) {
  GTEST_FLAG_SET(death_test_style, "fast");
  int before = CrashArchives();
  EXPECT_EXIT(
      {
        InstallAppCrashHandler();
        WriteThroughBadPointer();
      },
      ::testing::KilledBySignal(SIGSEGV),
      "fatal EXCEPTION_ACCESS_VIOLATION .*: Writing invalid memory");
  EXPECT_EQ(CrashArchives(), before + 1);
  EXPECT_EXIT(
      {
        InstallAppCrashHandler();
        std::exit(DivideByZero());
      },
      ::testing::KilledBySignal(SIGFPE), "fatal EXCEPTION_INT_DIVIDE_BY_ZERO");
  EXPECT_EQ(CrashArchives(), before + 2);
}

}  // namespace
