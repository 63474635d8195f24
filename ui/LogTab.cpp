/*
 * Formats developer log lines and passes them to a single process-wide sink, dropping them while
 * no sink is set or developer logging is off.
 */
#include "ui/LogTab.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "app/GlobalSettings.h"

namespace {
LogTabSink& Sink() {
  static LogTabSink sink;
  return sink;
}
}  // namespace

void SetLogTabSink(LogTabSink sink) { Sink() = std::move(sink); }

void LogTabPrintf(const char* format, ...) {
  if (!Sink() || !Globals.DevLoggingEnabled) return;
  char buffer[2048];
  va_list args;
  va_start(args, format);
  // Longer text is cut to 2047 characters plus the terminating null.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  Sink()(buffer);
}
