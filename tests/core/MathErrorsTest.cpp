#include "core/MathErrors.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>

#include "tests/core/logs/TraceCapture.h"
#include "platform/system/SignalHandlers.h"

TEST(MathErrorHook, TracesTheErrorAndReturnsZero) {
  struct Case {
    int type;
    double arg1;
    const char* line;
  } cases[] = {
      {1, -1.0, "matherr() : f(-1): Argument domain error\n"},
      {2, 0.0, "matherr() : f(0): Argument singularity\n"},
      {3, 1000.25, "matherr() : f(1000.25): Overflow range error\n"},
      {4, -745.1339, "matherr() : f(-745.134): Underflow range error\n"},
      {5, 1e10, "matherr() : f(10000000000): Total loss of significance\n"},
      {6, 0.5, "matherr() : f(0.5): Partial loss of significance\n"},
      {0, 1.0, "matherr() : EDOM or ERANGE\n"},
      {7, 1.0, "matherr() : EDOM or ERANGE\n"},
  };
  TraceCapture capture;
  for (const Case& c : cases) {
    TraceCapture::Clear();
    MathErrorRecord record{c.type, "f", c.arg1, 2.0, 123.0};
    EXPECT_EQ(MathErrorHook(&record), 1);
    EXPECT_EQ(record.retval, 0.0);
    EXPECT_EQ(TraceCapture::Connection(), c.line) << "type " << c.type;
  }
}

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
