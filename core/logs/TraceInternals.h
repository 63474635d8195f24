#pragma once
// The state of Trace.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <memory>
#include <mutex>

#include "core/logs/Trace.h"

class TcpClient;

namespace trace_internals {

constexpr int kChannelBufferSize = 4000;
// The buffer of one formatted debug line (at most 511 characters).
constexpr int kDebugLineBufferSize = 512;

// Formats into the buffer and answers the length of the (possibly cut) text.
std::size_t FormatInto(char* buffer, int size, const char* format, va_list args);
// Writes a formatted line to the debug file when the level sends lines there
// and the file is open, counting it when asked (every eleventh counted line
// reopens the file first, which flushes it); false when the line goes to
// DebugOut instead.
bool WriteDebugFileLine(const char* text, bool countLines);

// One lock and one buffer per channel.
struct Channel {
  std::mutex lock;
  char buffer[kChannelBufferSize];
};

extern std::atomic<int> g_secondChannel;
extern std::atomic<TraceSink> g_sink;
extern TraceTag g_tags[kTraceTagCount];
extern Channel g_debugTraceChannel;
extern Channel g_tagOnlyChannel;

// Guards the two sockets, so that a socket is never deleted while a sender
// on another thread writes to it. Taken after any channel or sender lock.
extern std::mutex g_connectionLock;
extern std::unique_ptr<TcpClient> g_traceSocket;
extern std::unique_ptr<TcpClient> g_auxiliarySocket;
extern int g_tracePort;
extern int g_auxiliaryPort;

}  // namespace trace_internals
