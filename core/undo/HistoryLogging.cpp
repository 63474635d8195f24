#include "core/undo/HistoryLogging.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "services/settings/SettingsStore2.h"
#include "core/logs/ActivityLog.h"
#include "core/FormatText.h"
#include "core/undo/HistoryLog.h"
#include "core/SystemError.h"
#include "core/DeveloperMode.h"

namespace {
// A "Globals." integer setting of the current settings store, with its
// default text.
int GlobalInt(const char* key, const char* defaultText) {
  std::int32_t value = std::atoi(defaultText);
  if (CurrentSettingsStore) CurrentSettingsStore->GetInt(&value, key, defaultText);
  return value;
}
}  // namespace

CHistoryLog& GetSessionHistoryLog() {
  static CHistoryLog log;
  return log;
}

CHistoryLog& GetPrintLog() {
  static CHistoryLog log;
  return log;
}

bool IsHistoryLoggingOn() { return GlobalInt("Globals.LogHistory", "0") != 0; }

bool IsCrashLogAnalysisOn() { return GlobalInt("Globals.AnalyzeCrashLogs", "0") != 0; }

void LogHistoryText(const char* text) {
  if (!text) return;
  CActivityLog& activity = CActivityLog::Global();
  if (activity.IsEnabled()) activity.AddEntry(0, "", 0, text);
  if (IsHistoryLoggingOn()) GetSessionHistoryLog().LogDoText(text);
}

void LogPrintStep(const char* context) {
  CHistoryLog& log = GetPrintLog();
  if (log.IsOpen()) log.LogDoFormatted(GetApiErrorText(context).c_str(), "Printing: %s");
}

const char* TimeDateString() {
  static char buffer[200];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(buffer, sizeof buffer, "%m/%d/%y %H:%M:%S", &local);
  return buffer;
}
