/*
 * Runs one timer scope with the timer tag off and one with it on, then checks the captured
 * connection text for the enter line, the exit line and the milliseconds between them.
 */
#include "core/logs/EnterExitTimer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/core/logs/TraceCapture.h"

TEST(CEnterExitTimer, TracesEntryAndExitUnderTheTimerTag) {
  TraceCapture capture;
  { CEnterExitTimer timer("Quiet"); }
  EXPECT_EQ(TraceCapture::Connection(), "");  // the tag is off

  SetTraceTagEnabled(kTraceTagTimer, true);
  {
    CEnterExitTimer timer("WeldLoops");
    EXPECT_EQ(TraceCapture::Connection(), "[@Timer] Entering: WeldLoops()\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  SetTraceTagEnabled(kTraceTagTimer, false);
  std::string text = TraceCapture::Connection();
  EXPECT_THAT(text, ::testing::MatchesRegex("\\[@Timer\\] Entering: WeldLoops\\(\\)\n"
                                            "\\[@Timer\\] Exiting: WeldLoops\\(\\), time : "
                                            "[0-9]+ ms\n"));
  // "time : " is 7 characters long, so stoi starts at the first digit and stops at the space
  // before "ms".
  int elapsed = std::stoi(text.substr(text.find("time : ") + 7));
  EXPECT_GE(elapsed, 30);
  EXPECT_LT(elapsed, 5000);
}
