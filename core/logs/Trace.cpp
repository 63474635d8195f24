/*
 * Formats diagnostic lines and routes them two ways. The trace functions go through ChannelLine or
 * TaggedLine, which hold the channel's lock while SendLine passes the text to a sender, and
 * DeliverToConnection hands it to the sink and the socket; all this needs developer mode. The
 * DebugOut family does not test that mode and picks the debug file or standard error by the debug
 * level. Locks are taken in the order channel, sender, connection, and the debug file has a
 * separate one. Nothing reaches the socket before StartDebugOutput has connected it.
 */
#include "core/logs/Trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "core/DeveloperMode.h"
#include "core/logs/TraceInternals.h"
#include "platform/net/TcpClient.h"

std::atomic<int> trace_internals::g_secondChannel{1};
std::atomic<TraceSink> trace_internals::g_sink{nullptr};
// GetTraceTag looks entries up by position, not by the number field: index 7 holds number 4 and
// the text "LFE", as index 4 does. Every entry starts switched off.
TraceTag trace_internals::g_tags[kTraceTagCount] = {
    {0, 0, ""},
    {0, 1, "3D Bevel"},
    {0, 2, "Action"},
    {0, 3, "OVE2 Draw"},
    {0, 4, "LFE"},
    {0, 5, "RIP"},
    {0, 6, "MT_TIFF"},
    {0, 4, "LFE"},
    {0, 8, "AutoSave"},
    {0, 9, "Serialize"},
    {0, 10, "Blend"},
    {0, 11, "Stroke"},
    {0, 12, "Color"},
    {0, 13, "Dyn"},
    {0, 14, "TIL"},
    {0, 15, "Profile"},
    {0, 16, "EnumFonts"},
    {0, 17, "ToolBoxIcon"},
    {0, 18, "PT"},
    {0, 19, "Startup"},
    {0, 20, "LayerBuild"},
    {0, 21, "LayerAdd"},
    {0, 22, "LayerTree"},
    {0, 23, "HCToolbox"},
    {0, 24, "TBX"},
    {0, 25, "HCToolbar"},
    {0, 26, "Toolbar"},
    {0, 27, "Toolbar2"},
    {0, 28, "Veclist"},
    {0, 29, "Plot"},
    {0, 30, "HCIcon"},
    {0, 31, "Speed"},
    {0, 32, "LTI"},
    {0, 33, "Groups"},
    {0, 34, "Logs"},
    {0, 35, "Zip"},
    {0, 36, "Parallel"},
    {0, 37, "SDE"},
    {0, 38, "Layer"},
    {0, 39, "Sel"},
    {0, 40, "HCIcons-Hover"},
    {0, 41, "Autozoom"},
    {0, 42, "Group"},
    {0, 43, "BDE"},
    {0, 44, "3D Convex"},
    {0, 45, "Deps"},
    {0, 46, "Contour"},
    {0, 47, "Toolbox"},
    {0, 48, "IconSort"},
    {0, 49, "IconSort Move"},
    {0, 50, "Cursor"},
    {0, 51, "Mover Action"},
    {0, 52, "Mover"},
    {0, 53, "DynOL"},
    {0, 54, "LiveLED"},
    {0, 55, "Notes"},
    {0, 56, "Timer"},
    {0, 57, "Weld"},
    {0, 58, "Cleanup"},
    {0, 59, "PP"},
    {0, 60, "Dump Links"},
};
trace_internals::Channel trace_internals::g_debugTraceChannel;
trace_internals::Channel trace_internals::g_tagOnlyChannel;
std::mutex trace_internals::g_connectionLock;
std::unique_ptr<TcpClient> trace_internals::g_traceSocket;
std::unique_ptr<TcpClient> trace_internals::g_auxiliarySocket;
int trace_internals::g_tracePort = 10404;
int trace_internals::g_auxiliaryPort = 10405;

namespace {

// Counts the terminating zero, so at most 4999 characters are sent at a time, tag and line feed
// included.
constexpr int kSenderBufferSize = 5000;
using trace_internals::kDebugLineBufferSize;
constexpr int kSendBufferBytes = 300000;
// Lines written to the debug file between two reopenings (which flush it).
constexpr int kDebugLinesPerFlush = 10;

std::atomic<int> g_allowDebugOutput{1};
std::atomic<int> g_debugLevel{0};

trace_internals::Channel g_traceChannel;
trace_internals::Channel g_tagged2Channel;
trace_internals::Channel g_ungatedChannel;

// The sender's lock and buffer (SendDebugText).
std::mutex g_senderLock;
char g_senderBuffer[kSenderBufferSize];

// The debug file and its line count.
std::mutex g_debugFileLock;
std::FILE* g_debugFile = nullptr;
int g_debugFileLines = 0;

using trace_internals::FormatInto;

// Hands a ready text to the test sink and the trace socket.
void DeliverToConnection(const char* text, std::size_t length) {
  // The sink runs with this lock held, and the lock isn't recursive, so a sink must not call back
  // into a sender.
  std::lock_guard guard(trace_internals::g_connectionLock);
  if (TraceSink sink = trace_internals::g_sink.load(std::memory_order_acquire)) {
    sink(TraceTarget::DebugConnection, text, length);
  }
  if (trace_internals::g_traceSocket) trace_internals::g_traceSocket->Send(text, length);
}

void SendDebugTextV(const char* format, va_list args) {
  // Held until delivery is done, since the next caller overwrites the shared buffer.
  std::lock_guard guard(g_senderLock);
  std::size_t length = FormatInto(g_senderBuffer, kSenderBufferSize, format, args);
  DeliverToConnection(g_senderBuffer, length);
}

void SendDebugTextUnlockedV(const char* format, va_list args) {
  // Reached from two channels that hold different locks, so the buffer is
  // the calling thread's own.
  thread_local char buffer[kSenderBufferSize];
  std::size_t length = FormatInto(buffer, kSenderBufferSize, format, args);
  DeliverToConnection(buffer, length);
}

// Sends a channel's formatted line, with its tag text in front when it has
// one and a line feed after it when asked, through the shared or the
// unlocked sender.
void SendLine(bool unlocked, const char* tag, const char* text, bool lineFeed) {
  const char* end = lineFeed ? "\n" : "";
  if (tag) {
    if (unlocked) {
      // The text is passed as an argument, not as the format, so a percent sign left in it after
      // formatting is sent unchanged.
      SendDebugTextUnlocked("[@%s] %s%s", tag, text, end);
    } else {
      SendDebugText("[@%s] %s%s", tag, text, end);
    }
  } else if (unlocked) {
    SendDebugTextUnlocked("%s%s", text, end);
  } else {
    SendDebugText("%s%s", text, end);
  }
}

// Formats an untagged line into the channel and sends it by the "@" rule.
void ChannelLine(trace_internals::Channel& channel, bool unlocked, const char* format,
                 va_list args) {
  // Outside developer mode nothing is sent, so nothing is formatted either:
  // the model traces in its inner loops.
  if (!IsDeveloperMode()) return;
  // Held through the send, because SendLine still reads the channel's buffer; this also keeps the
  // channel's lines in order.
  std::lock_guard guard(channel.lock);
  std::size_t length =
      FormatInto(channel.buffer, trace_internals::kChannelBufferSize, format, args);
  // "abc@" has length 4 and goes out as "abc" without a line feed, while "abc" gets one. The
  // length test keeps an empty text from reading before the buffer; it goes out as a bare line
  // feed.
  const bool asIs = length > 0 && channel.buffer[length - 1] == '@';
  if (asIs) channel.buffer[length - 1] = '\0';
  SendLine(unlocked, nullptr, channel.buffer, !asIs);
}

void TaggedLine(trace_internals::Channel& channel, bool unlocked, int tag, const char* format,
                va_list args) {
  std::lock_guard guard(channel.lock);
  const TraceTag* entry = GetTraceTag(tag);
  // Tested before formatting, so a line of a switched-off or unknown tag costs no formatting.
  if (!entry || !entry->enabled || !IsDeveloperMode()) return;
  std::size_t length =
      FormatInto(channel.buffer, trace_internals::kChannelBufferSize, format, args);
  // The rule looks at the text after any cut, so an over-long text is judged by its last kept
  // character.
  const bool asIs = length > 0 && channel.buffer[length - 1] == '@';
  if (asIs) channel.buffer[length - 1] = '\0';
  SendLine(unlocked, entry->text, channel.buffer, !asIs);
}

void ToDebugger(const char* text) {
  if (TraceSink sink = trace_internals::g_sink.load(std::memory_order_acquire)) {
    sink(TraceTarget::Debugger, text, std::strlen(text));
  }
  std::fputs(text, stderr);
}

// Closes and reopens the debug file; the caller holds the file lock.
void ReopenDebugFileLocked() {
  // Closing flushes the lines buffered so far. If the reopening fails the pointer becomes null,
  // which the writers test before use.
  if (g_debugFile) std::fclose(g_debugFile);
  g_debugFile = std::fopen("DEBUG.OUT", "a");
  g_debugFileLines = 0;
}

}  // namespace

std::size_t trace_internals::FormatInto(char* buffer, int size, const char* format,
                                        va_list args) {
  // vsnprintf answers the length the whole text would have: 5200 for a buffer of 5000 is reported
  // as 4999, the characters really stored. A negative answer means a format error and leaves an
  // empty text.
  int n = std::vsnprintf(buffer, static_cast<std::size_t>(size), format, args);
  if (n < 0) {
    buffer[0] = '\0';
    return 0;
  }
  return n < size ? static_cast<std::size_t>(n) : static_cast<std::size_t>(size - 1);
}

bool trace_internals::WriteDebugFileLine(const char* text, bool countLines) {
  if (g_debugLevel.load(std::memory_order_relaxed) <= 1) return false;
  std::lock_guard guard(g_debugFileLock);
  if (!g_debugFile) return false;
  // The eleventh counted line closes and reopens the file before it is written, which flushes the
  // ten before it; the count then starts again at 0.
  if (countLines && ++g_debugFileLines > kDebugLinesPerFlush) {
    ReopenDebugFileLocked();
    if (!g_debugFile) return false;
  }
  std::fputs(text, g_debugFile);
  std::fputc('\n', g_debugFile);
  return true;
}

const TraceTag* GetTraceTag(int tag) {
  return tag >= 0 && tag < kTraceTagCount ? &trace_internals::g_tags[tag] : nullptr;
}

void SetAllowDebugOutput(int value) { g_allowDebugOutput.store(value, std::memory_order_relaxed); }
int GetAllowDebugOutput() { return g_allowDebugOutput.load(std::memory_order_relaxed); }

void TraceMsg(const char* format, ...) {
  if (!g_allowDebugOutput.load(std::memory_order_relaxed)) return;
  va_list args;
  va_start(args, format);
  ChannelLine(g_traceChannel, false, format, args);
  va_end(args);
}

void TraceMsgTagged2(const char* format, ...) {
  if (!trace_internals::g_secondChannel.load(std::memory_order_relaxed)) return;
  va_list args;
  va_start(args, format);
  ChannelLine(g_tagged2Channel, false, format, args);
  va_end(args);
}

void TraceMsgUngated(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // True selects the sender with a per-thread buffer; the connection lock is still taken on
  // delivery.
  ChannelLine(g_ungatedChannel, true, format, args);
  va_end(args);
}

void DebugTrace(int tag, const char* format, ...) {
  if (!g_allowDebugOutput.load(std::memory_order_relaxed)) return;
  va_list args;
  va_start(args, format);
  TaggedLine(trace_internals::g_debugTraceChannel, false, tag, format, args);
  va_end(args);
}

void DebugTraceTagOnly(int tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  TaggedLine(trace_internals::g_tagOnlyChannel, true, tag, format, args);
  va_end(args);
}

void SendDebugText(const char* format, ...) {
  if (!IsDeveloperMode()) return;
  va_list args;
  va_start(args, format);
  SendDebugTextV(format, args);
  va_end(args);
}

void SendDebugTextUnlocked(const char* format, ...) {
  if (!IsDeveloperMode()) return;
  va_list args;
  va_start(args, format);
  SendDebugTextUnlockedV(format, args);
  va_end(args);
}

void DebugOut(const char* text) {
  if (!text || !g_allowDebugOutput.load(std::memory_order_relaxed)) return;
  int level = g_debugLevel.load(std::memory_order_relaxed);
  // At level 0 "@ready" goes on as "ready" while "ready" is dropped; at level 1 both come out as
  // "ready".
  if (level == 0 && text[0] != '@') return;
  if (text[0] == '@') ++text;
  if (level > 1) {
    std::lock_guard guard(g_debugFileLock);
    if (g_debugFile) {
      std::fputs(text, g_debugFile);
      return;
    }
  }
  ToDebugger(text);
}

int DebugPrintf(const char* format, ...) {
  static char buffer[kDebugLineBufferSize];
  va_list args;
  va_start(args, format);
  std::size_t length = FormatInto(buffer, kDebugLineBufferSize, format, args);
  va_end(args);
  DebugOut(buffer);
  DebugOut("\r\n");
  // Counts the text after any cut, including a leading "@" that DebugOut takes off, but not the
  // line end.
  return static_cast<int>(length);
}

void DebugOutFmt(unsigned kindMask, const char* format, ...) {
  // Mask 0x12 passes because it holds 0x10, 0x03 is refused, and 0 passes as well.
  if (kindMask != 0 && !(kindMask & 0x10)) return;
  thread_local char buffer[kDebugLineBufferSize];
  va_list args;
  va_start(args, format);
  FormatInto(buffer, kDebugLineBufferSize, format, args);
  va_end(args);
  // The file write ignores the AllowDebugOutput switch; the fallback below goes through DebugOut
  // and obeys it.
  if (trace_internals::WriteDebugFileLine(buffer, false)) return;
  DebugOut(buffer);
  DebugOut("\r\n");
}

void SetDebugLevel(int level) {
  g_debugLevel.store(level, std::memory_order_relaxed);
  // Only the value 2 opens the file; a higher level writes to it if it is already open, and a
  // lower one leaves it open but unused.
  if (level == 2) OpenDebugFile();
}

int GetDebugLevel() { return g_debugLevel.load(std::memory_order_relaxed); }

void OpenDebugFile() {
  std::lock_guard guard(g_debugFileLock);
  ReopenDebugFileLocked();
}

void StartDebugOutput() {
  // Held through both connection attempts, so senders wait until the sockets are settled.
  std::lock_guard guard(trace_internals::g_connectionLock);
  trace_internals::g_traceSocket = std::make_unique<TcpClient>();
  // A failed connection leaves a null pointer, the state in which DeliverToConnection drops the
  // text.
  if (!trace_internals::g_traceSocket->ConnectLoopback(trace_internals::g_tracePort,
                                                       kSendBufferBytes))
    trace_internals::g_traceSocket.reset();
  trace_internals::g_auxiliarySocket = std::make_unique<TcpClient>();
  if (!trace_internals::g_auxiliarySocket->ConnectLoopback(trace_internals::g_auxiliaryPort))
    trace_internals::g_auxiliarySocket.reset();
}
