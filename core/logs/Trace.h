// Trace channels: diagnostic lines to the local debug-output connection, to
// the debugger (standard error) or to the debug file "DEBUG.OUT".
//
// Every channel may be called from any thread. Each has its own lock and
// buffer; a channel lock is always taken before the sender's lock. A channel
// that is switched off costs one test of its switch.
#pragma once

#include <cstddef>
#include <cstdint>

// Number of entries of the trace tag table (indexes 0 to 60).
constexpr int kTraceTagCount = 61;

// Well-known tag indexes.
constexpr int kTraceTagTimer = 56;
constexpr int kTraceTagWeld = 57;

struct TraceTag {
  std::int32_t enabled;  // 0 = off
  std::int32_t number;
  const char* text;
};

// The entry of a tag index, or null outside 0 to 60.
const TraceTag* GetTraceTag(int tag);
// Only the tests call it; defined in tests/support/probes.
void SetTraceTagEnabled(int tag, bool enabled);

// AllowDebugOutput: gates TraceMsg, DebugTrace, DebugOut and DebugPrintLine.
// 1 at start.
void SetAllowDebugOutput(int value);
int GetAllowDebugOutput();

// The second-channel switch that gates TraceMsgTagged2. 1 at start.
// Only the tests call it; defined in tests/support/probes.
void SetSecondTraceChannel(int value);

// Untagged lines. A text that ends with "@" is sent without that character
// and without a line feed; any other text is followed by a line feed.
void TraceMsg(const char* format, ...) __attribute__((format(printf, 1, 2)));
void TraceMsgTagged2(const char* format, ...) __attribute__((format(printf, 1, 2)));
// No switch of its own; sent through SendDebugTextUnlocked.
void TraceMsgUngated(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A line behind its bracketed tag, "[@<tag>] <text>", sent only while the
// tag's switch is on. Indexes outside the table send nothing.
void DebugTrace(int tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The same without looking at AllowDebugOutput, sent through
// SendDebugTextUnlocked.
void DebugTraceTagOnly(int tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The senders to the debug-output connection. Both send nothing while the
// diagnostic mode is off, and drop the text while there is no connection.
void SendDebugText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats into a buffer of the calling thread and does not take the sender's
// lock.
void SendDebugTextUnlocked(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A raw debug string. At debug level 0 only texts beginning with "@" pass
// (without the "@"); above level 1 with the debug file open it goes to the
// file, otherwise to the debugger (standard error).
void DebugOut(const char* text);
// Formats into a static buffer (at most 511 characters), hands the text and
// then "\r\n" to DebugOut and answers the text's length.
int DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A formatted line (at most 511 characters) to the debug file or DebugOut.
// Only the tests call it; defined in tests/support/probes.
void DebugPrintLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for a kind mask: nothing when the mask is not 0 and lacks 0x10.
// Does not look at AllowDebugOutput.
void DebugOutFmt(unsigned kindMask, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The debug level: 0 at start, 1 for debugger output, 2 for the debug file
// (setting 2 opens "DEBUG.OUT" in the current folder for appending).
void SetDebugLevel(int level);
int GetDebugLevel();
// Closes any open debug file and opens "DEBUG.OUT" again for appending.
void OpenDebugFile();

// Opens the debug-output connection: the trace socket to the local host's
// trace port (10404) and the auxiliary socket to the next port (10405), on
// which nothing is sent. Sockets of an earlier call are closed first.
void StartDebugOutput();
// Closes and deletes both sockets; senders drop their texts afterwards.
// Only the tests call it; defined in tests/support/probes.
void StopDebugOutput();
// The ports StartDebugOutput connects to (tests use their own listeners).
// Only the tests call it; defined in tests/support/probes.
void SetDebugOutputPorts(int tracePort, int auxiliaryPort);

// Test hook: receives each text that the senders hand to the debug-output
// connection (after the diagnostic-mode test, whether connected or not) and
// each text that DebugOut hands to the debugger.
enum class TraceTarget { DebugConnection, Debugger };
using TraceSink = void (*)(TraceTarget target, const char* text, std::size_t length);
// Only the tests call it; defined in tests/support/probes.
void SetTraceSink(TraceSink sink);
