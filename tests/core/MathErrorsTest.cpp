#include "core/MathErrors.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>

#include "tests/core/logs/TraceCapture.h"
#include "platform/system/SignalHandlers.h"

namespace {

void TraceToStandardError(TraceTarget, const char* text, std::size_t length) {
  std::fwrite(text, 1, length, stderr);
}

int DivideByZero() {
  volatile int dividend = 7;
  volatile int zero = 0;
  volatile int result = dividend / zero;
  return result;
}

// Runs in the death-test child: traces to standard error, where the test
// looks for the line, and traps on an integer division by zero.
void TrapWithTheHandlerInstalled() {
  rlimit noCoreFile{0, 0};
  setrlimit(RLIMIT_CORE, &noCoreFile);
  SetDeveloperModeForTest(true);
  SetTraceSink(&TraceToStandardError);
  InstallFloatingPointSignalHandler(&OnFloatingPointSignal);
  DivideByZero();
}

}  // namespace

// After a real arithmetic trap the handler traces the sub-code and the
// process ends by the signal, instead of running the faulting instruction
// again for ever.
TEST(OnFloatingPointSignal, TracesTheTrapAndLetsTheProcessEnd) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(TrapWithTheHandlerInstalled(), ::testing::KilledBySignal(SIGFPE),
              "Math Error: invalid code 1\n");
}
