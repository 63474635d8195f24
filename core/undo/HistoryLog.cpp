/*
 * Writes the session history log and the print log as timed lines with object counts. One of the
 * two open methods must succeed first; without an open file the writes do nothing. All text passes
 * through WriteRaw, which reopens the file by m_path after each write, so m_path must be set
 * before the first banner. Close adds the STOPPED banner that the crash scan looks for at the next
 * start.
 */
#include "core/undo/HistoryLog.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/undo/Action.h"
#include "core/undo/CrashArchive.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/files/FileSize.h"
#include "core/FormatText.h"
#include "core/undo/HistoryLogging.h"
#include "core/ProgramVersion.h"
#include "core/logs/SessionLogFiles.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLogInternals.h"

namespace history_log_internals {

// While this is null, CountsText reports both counts as 0.
CHistoryLog::ObjectCountSource g_countSource = nullptr;

}  // namespace history_log_internals

using history_log_internals::g_countSource;

namespace {


// The print log tries "PRINT", "PRINT1", "PRINT2" ... up to this number.
constexpr int kMaxPrintLogNumber = 9999;

const std::string kDashes(38, '-');

std::string TimeText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

}  // namespace

CHistoryLog::~CHistoryLog() { Close(true); }

bool CHistoryLog::OpenForAppend(const std::string& path) {
  // Binary mode: the lines carry their own carriage returns.
  m_file = std::fopen(path.c_str(), "ab");
  return m_file != nullptr;
}

bool CHistoryLog::OpenSessionLog() {
  if (m_file) return true;
  // The scan comes before a log is chosen, because it can empty or move the very files listed
  // below.
  if (IsCrashLogAnalysisOn()) ScanCrashLogs();

  std::string chosen;
  for (const std::string& path : ListSessionLogs()) {
    // Empty logs, such as those the crash scan has truncated, are passed over.
    if (SizeOfFile(path) > 0 && CanOpenForAppend(path)) {
      chosen = path;
      break;
    }
  }
  TraceMsgUngated("[@Logs] Most recent history log filename: %s", chosen.c_str());
  if (chosen.empty()) chosen = NewSessionLogPath();
  if (!chosen.empty() && SizeOfFile(chosen) > kMaxLogSize) {
    // Packs a copy and leaves the log itself unchanged. The result is not looked at, so a new log
    // is started even when packing fails.
    MoveToZIP(chosen, false, false);
    chosen = NewSessionLogPath();
  }
  if (!chosen.empty() && !CanOpenForAppend(chosen)) chosen = NewSessionLogPath();
  if (chosen.empty() || !OpenForAppend(chosen)) return false;
  m_path = chosen;
  WriteBanner(FormatTemp("STARTED: %s", TimeDateString()));
  return true;
}

bool CHistoryLog::OpenPrintLog() {
  if (m_file) return true;
  std::string base = "PRINT";
  // The first round tries plain "PRINT" and round n tries "PRINT" with n - 1, so the extra round
  // is needed to reach PRINT9999.
  for (int n = 1; n <= kMaxPrintLogNumber + 1; ++n) {
    std::string path = GetDataFilePath((base + ".LOG").c_str());
    if (SizeOfFile(path) > kMaxLogSize) {
      // Moves the full log to the first free number: with PRINT-1 and PRINT-2 present it becomes
      // PRINT-3, and the open below then creates an empty file. With no number free, or when the
      // move fails, the full log is simply continued.
      for (int k = 1; k <= kMaxPrintLogNumber; ++k) {
        std::string archived = GetDataFilePath(("PRINT-" + std::to_string(k) + ".LOG").c_str());
        std::error_code ec;
        if (std::filesystem::exists(archived, ec)) continue;
        TraceMsg("Archiving history.log to %s", archived.c_str());
        MoveFileTo(path.c_str(), archived.c_str(), false);
        break;
      }
    }
    if (OpenForAppend(path)) {
      m_path = path;
      WriteBanner(FormatTemp("STARTED: %s, %s", TimeDateString(), GetFullVersionText().c_str()));
      return true;
    }
    base = "PRINT" + std::to_string(n);
  }
  return false;
}

void CHistoryLog::Close(bool banner) {
  if (!m_file) return;
  if (banner) WriteBanner(std::string("STOPPED: ") + TimeDateString());
  // Tested again because writing the banner reopens the file, and a failed reopen leaves m_file
  // null.
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

void CHistoryLog::WriteRaw(const std::string& text) {
  if (!m_file) return;
  std::fwrite(text.data(), 1, text.size(), m_file);
  // Close and open again so that the line is on the disk whatever happens
  // to the process next.
  std::fclose(m_file);
  // If this fails, m_file is null and later lines are dropped without an error.
  OpenForAppend(m_path);
}

void CHistoryLog::WriteBanner(const std::string& text) {
  WriteRaw("\r\n" + kDashes + "\r\n" + text + "\r\n" + kDashes + "\r\n");
}

std::string CHistoryLog::CountsText() {
  int drawing = 0;
  int windows = 0;
  if (g_countSource) g_countSource(drawing, windows);
  char text[64];
  // The braces hold the change since the previous line: 120 drawing objects after 100 print as "G
  // 120{20}".
  std::snprintf(text, sizeof text, "G %5d{%2d} U %5d{%2d}", drawing, drawing - m_drawingObjects,
                windows, windows - m_windowObjects);
  m_drawingObjects = drawing;
  m_windowObjects = windows;
  return text;
}

void CHistoryLog::WriteLine(const char* prefix, const char* text) {
  // Leaving before CountsText matters: it resets the baseline, so a dropped line would otherwise
  // swallow a change in the counts.
  if (!m_file || !text) return;
  std::string time = TimeText();
  std::string counts = CountsText();
  WriteRaw(std::string(prefix) + "(" + time + " " + counts + "): " + text + "\r\n");
}

void CHistoryLog::LogDo(const CAction* action) {
  if (action) WriteLine("  DO", action->GetName());
}

void CHistoryLog::LogUndo(const CAction* action) {
  if (action) WriteLine("UNDO", action->GetName());
}

void CHistoryLog::LogRedo(const CAction* action) {
  if (action) WriteLine("REDO", action->GetName());
}

void CHistoryLog::LogDoText(const char* text) { WriteLine("  DO", text); }

// The two logs get different text: the history text is the formatted one, the session line the
// plain one. The format has to take exactly one string.
void CHistoryLog::LogDoFormatted(const char* text, const char* format) {
  if (!text || !format) return;
  LogHistoryText(FormatTemp(format, text));
  LogDoText(text);
}
