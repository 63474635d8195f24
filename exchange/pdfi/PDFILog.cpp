/*
 * Keeps one trace log open from OpenPDFILog to ClosePDFILog, while error texts are appended to a
 * log of their own whether or not the trace is open. RaiseKitException records an error in both
 * the kit's last-error text and that error log before it throws.
 */
#include "exchange/pdfi/PDFILog.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

#include "core/logs/LogFile.h"
#include "exchange/pdfi/PDFIKit.h"

namespace {

constexpr std::size_t kLineBuffer = 5000;

std::unique_ptr<CLogFile>& TraceLog() {
  static std::unique_ptr<CLogFile> log;
  return log;
}

}  // namespace

void OpenPDFILog() {
  auto& log = TraceLog();
  log = std::make_unique<CLogFile>("pdfi.log", "at");
  if (!log->IsOpen()) {
    // Dropping the unopened log lets the null test in PDFILog cover this case too.
    log.reset();
    return;
  }
  log->Write("\n-- STARTED IMPORT ---");
}

void ClosePDFILog() { TraceLog().reset(); }

void PDFILog(const char* format, ...) {
  // Nothing is formatted while the log is closed.
  if (!TraceLog()) return;
  // Static, so overlapping calls would overwrite each other's text; the one-thread rule prevents
  // that.
  static char line[kLineBuffer];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  TraceLog()->Write(line);
}

void PDFErrorLog(const char* format, ...) {
  static char text[kLineBuffer];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  AppendToLog("pdf-error.log", text, "at", false);
}

void RaiseKitException(int number, const char* name, const char* file, int line) {
  CPDFIKit::SetLastError(name);
  PDFErrorLog("Exception: %s, %s, line %d, %d", name ? name : "", file ? file : "", line, number);
  throw CPDFIKitError(number, name ? name : "", file ? file : "", line);
}
