/*
 * Drives the trace senders and compares what arrives with the exact text expected. Most tests read
 * it from TraceCapture, one reads back the debug file, and one reads real bytes from a loopback
 * socket. Tags, levels, ports and the allow switches are global, so tests put back what they
 * changed before the next one runs.
 */
#include "core/logs/Trace.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/core/logs/TraceCapture.h"
#include "tests/support/LoopbackListener.h"

TEST(TraceMsg, AtSignAndLineFeedRules) {
  // A final @ is removed and holds back the line feed, while an @ elsewhere is plain text. So "@"
  // sends nothing at all, but an empty text still sends a lone line feed.
  struct Case {
    const char* text;
    const char* sent;
  } cases[] = {
      {"plain", "plain\n"},
      {"no line feed@", "no line feed"},
      {"", "\n"},
      {"@", ""},
      {"in @ the middle", "in @ the middle\n"},
  };
  TraceCapture capture;
  for (const Case& c : cases) {
    TraceCapture::Clear();
    // The format itself holds no @, so the cases show that the rule looks at the formatted result.
    TraceMsg("%s", c.text);
    EXPECT_EQ(TraceCapture::Connection(), c.sent) << "text: " << c.text;
  }
  TraceCapture::Clear();
  TraceMsg("value %d of %s", 3, "four");
  EXPECT_EQ(TraceCapture::Connection(), "value 3 of four\n");
}

TEST(TraceMsg, NothingIsSentWhileTheDiagnosticModeIsOff) {
  TraceCapture capture(false);
  TraceMsg("hidden");
  SendDebugText("hidden too\n");
  SendDebugTextUnlocked("hidden as well\n");
  EXPECT_EQ(TraceCapture::Connection(), "");
}

TEST(TraceSwitches, AllowDebugOutputAndTheSecondChannel) {
  TraceCapture capture;
  SetTraceTagEnabled(kTraceTagWeld, true);
  // With this switch at 0, TraceMsg and DebugTrace fall silent, while the second channel, the
  // ungated sender and the tag-only sender still write.
  SetAllowDebugOutput(0);
  TraceMsg("main");
  DebugTrace(kTraceTagWeld, "tagged");
  TraceMsgTagged2("second");
  TraceMsgUngated("ungated");
  DebugTraceTagOnly(kTraceTagWeld, "tag only");
  EXPECT_EQ(TraceCapture::Connection(), "second\nungated\n[@Weld] tag only\n");

  TraceCapture::Clear();
  SetAllowDebugOutput(1);
  // The second channel has a switch of its own: at 0 it drops "second" and leaves the main channel
  // alone.
  SetSecondTraceChannel(0);
  TraceMsgTagged2("second");
  TraceMsg("main");
  EXPECT_EQ(TraceCapture::Connection(), "main\n");
  SetSecondTraceChannel(1);
  SetTraceTagEnabled(kTraceTagWeld, false);
}

TEST(DebugTrace, TagSwitchesAndFormat) {
  TraceCapture capture;
  DebugTrace(kTraceTagWeld, "text");
  EXPECT_EQ(TraceCapture::Connection(), "");

  SetTraceTagEnabled(kTraceTagWeld, true);
  DebugTrace(kTraceTagWeld, "text");
  // The trailing @ works here as in TraceMsg, so "joined 5" ends without a line feed.
  DebugTrace(kTraceTagWeld, "joined %d@", 5);
  EXPECT_EQ(TraceCapture::Connection(), "[@Weld] text\n[@Weld] joined 5");
  SetTraceTagEnabled(kTraceTagWeld, false);

  // Indexes outside the table send nothing.
  TraceCapture::Clear();
  DebugTrace(-1, "out");
  DebugTrace(kTraceTagCount, "out");
  DebugTraceTagOnly(kTraceTagCount, "out");
  EXPECT_EQ(TraceCapture::Connection(), "");
}

TEST(DebugTrace, TagTable) {
  ASSERT_NE(GetTraceTag(0), nullptr);
  EXPECT_EQ(GetTraceTag(-1), nullptr);
  // 60 is the last valid index, so 61 is the first to give null.
  EXPECT_EQ(GetTraceTag(61), nullptr);
  for (int i = 0; i < kTraceTagCount; ++i) {
    EXPECT_EQ(GetTraceTag(i)->enabled, 0) << i;
    // Entry 7 carries number 4, the same as entry 4, so the number cannot serve as a unique key;
    // the index can.
    EXPECT_EQ(GetTraceTag(i)->number, i == 7 ? 4 : i) << i;
  }
  EXPECT_STREQ(GetTraceTag(7)->text, "LFE");
  EXPECT_STREQ(GetTraceTag(1)->text, "3D Bevel");
  EXPECT_STREQ(GetTraceTag(56)->text, "Timer");
  EXPECT_STREQ(GetTraceTag(60)->text, "Dump Links");
}

TEST(DebugOut, LevelZeroPassesOnlyAtSignTexts) {
  TraceCapture capture;
  SetDebugLevel(0);
  DebugOut("dropped");
  // The leading @ lets the text through at level 0 and is itself removed.
  DebugOut("@kept");
  EXPECT_EQ(TraceCapture::Debugger(), "kept");

  TraceCapture::Clear();
  SetDebugLevel(1);
  DebugOut("plain");
  DebugOut("@marked");
  DebugPrintLine("line %d", 1);
  DebugOutFmt(0x01, "skipped");
  DebugOutFmt(0x11, "kind %d", 2);
  // DebugOut adds no line end, so "plain" and "marked" run together, while the other two senders
  // close their lines with a carriage return and line feed.
  EXPECT_EQ(TraceCapture::Debugger(), "plainmarkedline 1\r\nkind 2\r\n");

  TraceCapture::Clear();
  SetAllowDebugOutput(0);
  DebugOut("@gated");
  DebugPrintLine("gated");
  DebugOutFmt(0, "gated by DebugOut");
  EXPECT_EQ(TraceCapture::Debugger(), "");
  SetDebugLevel(0);
}

TEST(DebugOut, LevelTwoWritesTheDebugFile) {
  namespace fs = std::filesystem;
  fs::path saved = fs::current_path();
  // The environment variable has to be set, because a path cannot be built from a null pointer.
  fs::path folder = fs::path(std::getenv("LUMAFORM_DATA")) / "debug-file";
  fs::create_directories(folder);
  // DEBUG.OUT is written to the current folder, so the change of folder must come before the first
  // output at level 2.
  fs::current_path(folder);
  { std::ofstream(folder / "DEBUG.OUT") << "earlier run\n"; }
  TraceCapture capture;
  SetDebugLevel(2);
  // Only a leading @ is special to DebugOut; this trailing one reaches the file.
  DebugOut("raw@");
  DebugOut("@marked\n");
  for (int i = 0; i < 12; ++i) DebugPrintLine("line %d", i);
  DebugOutFmt(0x10, "fmt");
  DebugOutFmt(0x20, "skipped");
  // The file writer of DebugOutFmt does not look at AllowDebugOutput.
  SetAllowDebugOutput(0);
  DebugPrintLine("gated");
  DebugOutFmt(0, "ungated");
  SetAllowDebugOutput(1);
  OpenDebugFile();  // closes the file, so everything is on disk
  SetDebugLevel(0);
  fs::current_path(saved);

  std::ifstream in(folder / "DEBUG.OUT");
  std::stringstream content;
  content << in.rdbuf();
  // The seeded line comes first because the writer appends to an existing file. Lines in the file
  // end with a plain line feed, unlike those sent to the debugger.
  std::string expected = "earlier run\nraw@marked\n";
  for (int i = 0; i < 12; ++i) expected += "line " + std::to_string(i) + "\n";
  expected += "fmt\nungated\n";
  EXPECT_EQ(content.str(), expected);
  // At level 2 the texts go to the file instead of the debugger.
  EXPECT_EQ(TraceCapture::Debugger(), "");
}

TEST(SendDebugTextUnlocked, ChannelsOnSeveralThreadsKeepTheirLinesWhole) {
  TraceCapture capture;
  SetTraceTagEnabled(kTraceTagWeld, true);
  constexpr int kLines = 300;
  // The two threads use different letters, so a line mixed from both matches neither expected
  // form.
  std::string first(200, 'a'), second(200, 'b');
  std::thread ungated([&] {
    for (int i = 0; i < kLines; ++i) TraceMsgUngated("%s", first.c_str());
  });
  std::thread tagOnly([&] {
    for (int i = 0; i < kLines; ++i) DebugTraceTagOnly(kTraceTagWeld, "%s", second.c_str());
  });
  // Both threads must end before the tag is switched off, or the tag-only thread could lose its
  // last lines.
  ungated.join();
  tagOnly.join();
  SetTraceTagEnabled(kTraceTagWeld, false);

  std::istringstream lines(TraceCapture::Connection());
  int a = 0, b = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line == first) {
      ++a;
    } else if (line == "[@Weld] " + second) {
      ++b;
    } else {
      ADD_FAILURE() << "mixed line: " << line;
      break;
    }
  }
  // The counts catch lost lines, which the comparison line by line would not notice.
  EXPECT_EQ(a, kLines);
  EXPECT_EQ(b, kLines);
}

namespace {

// A listening socket on 127.0.0.1 at a port the system chooses.

}  // namespace

TEST(DebugOutputConnection, TracedBytesReachTheLocalListener) {
  LoopbackListener trace, auxiliary;
  // The ports must be set before the start, which is what opens the two connections.
  SetDebugOutputPorts(trace.port(), auxiliary.port());
  StartDebugOutput();
  ASSERT_TRUE(trace.Accept());
  ASSERT_TRUE(auxiliary.Accept());

  // No TraceCapture exists here, so the test switches the diagnostic mode itself and reads the
  // result from the socket.
  SetDeveloperModeForTest(false);
  TraceMsg("while diagnostics are off");
  SetDeveloperModeForTest(true);
  SetTraceTagEnabled(kTraceTagWeld, true);
  TraceMsg("first line");
  DebugTrace(kTraceTagWeld, "welded %d loops", 3);
  SendDebugText("ready-made@");
  SetTraceTagEnabled(kTraceTagWeld, false);
  // The text sent while the mode was off would come first if it had gone out. SendDebugText passes
  // its text on unchanged, so its @ stays and no line feed follows.
  std::string expected = "first line\n[@Weld] welded 3 loops\nready-made@";
  EXPECT_EQ(trace.Receive(expected.size()), expected);
  // Nothing is sent on the auxiliary connection.
  EXPECT_EQ(auxiliary.Receive(1, 100), "");

  StopDebugOutput();
  EXPECT_TRUE(trace.PeerClosed());
  // Nothing is compared afterwards; the point is that the call returns normally with the
  // connection closed.
  TraceMsg("after the connection is gone");
  SetDeveloperModeForTest(false);
  SetDebugOutputPorts(10404, 10405);
}

TEST(DebugOutputConnection, MissingListenerDropsTexts) {
  LoopbackListener unused;
  int port = unused.port();
  SetDebugOutputPorts(port, port);
  {
    LoopbackListener closed;  // the port of "unused" stays bound but is never accepted
  }
  TraceCapture capture;
  StartDebugOutput();
  TraceMsg("nobody is listening");
  StopDebugOutput();
  // The sink gets the whole line even though nobody accepts the connection.
  EXPECT_EQ(TraceCapture::Connection(), "nobody is listening\n");
  SetDebugOutputPorts(10404, 10405);
}
