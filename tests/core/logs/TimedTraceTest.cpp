// Timed trace scopes: nested scopes write their enter and exit lines
// indented by the depth outside them, with the detail when there is one and
// the count 1; a disabled scope writes nothing but still counts in the depth.
#include "core/logs/TimedTrace.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/core/logs/TraceCapture.h"

namespace {

TEST(TimedTraceTest, NestedScopesIndentByDepthAndCountOnce) {
  TraceCapture capture;
  SetAllowDebugOutput(0);  // only the scopes' own switch lets them write
  {
    CTimedTrace outer("Outer", "logo.png", true);
    {
      CTimedTrace inner("Inner", "", true);
      EXPECT_EQ(CTimedTrace::GetDepth(), 2);
    }
  }
  EXPECT_EQ(CTimedTrace::GetDepth(), 0);
  const std::string text = std::regex_replace(TraceCapture::Connection(), std::regex(" \\d+ ms"), " N ms");
  EXPECT_NE(text.find("Outer 'logo.png' : enter\n"
                      "  Inner : enter\n"
                      "  ~Inner : 1 - time N ms\n"
                      "~Outer 'logo.png' : 1 - time N ms\n"),
            std::string::npos)
      << text;

  TraceCapture::Clear();
  {
    CTimedTrace quiet("Quiet", "", false);
    EXPECT_EQ(CTimedTrace::GetDepth(), 1);
  }
  EXPECT_EQ(TraceCapture::Connection().find("Quiet"), std::string::npos);
}

}  // namespace
