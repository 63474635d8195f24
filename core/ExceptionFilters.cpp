#include "core/ExceptionFilters.h"

#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/files/FileHelpers.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/SessionLogFiles.h"
#include "core/logs/Trace.h"
#include "core/undo/CrashArchive.h"
#include "core/undo/HistoryLog.h"
#include "core/undo/HistoryLogging.h"
#include "core/undo/UndoGroups.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/FileLock.h"
#include "platform/system/PlatformTime.h"
#include "platform/system/ProcessId.h"
#include "services/settings/SettingsStore2.h"

namespace fs = std::filesystem;

namespace {

// The longest entry text taken from a crash record.
constexpr std::size_t kCrashEntryLength = 400;

// Closes the progress window of an abandoned command; none until installed.
AbandonedCommandCloser g_abandonedCommandCloser = nullptr;

struct ExceptionName {
  DWORD code;
  const char* name;
};

// The standard names, in their table order, ended by a zero code.
constexpr ExceptionName kExceptionNames[] = {
    {kExceptionAccessViolation, "EXCEPTION_ACCESS_VIOLATION"},
    {kExceptionArrayBoundsExceeded, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {kExceptionBreakpoint, "EXCEPTION_BREAKPOINT"},
    {kExceptionDatatypeMisalignment, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {kExceptionFltDenormalOperand, "EXCEPTION_FLT_DENORMAL_OPERAND"},
    {kExceptionFltDivideByZero, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {kExceptionFltInexactResult, "EXCEPTION_FLT_INEXACT_RESULT"},
    {kExceptionFltInvalidOperation, "EXCEPTION_FLT_INVALID_OPERATION"},
    {kExceptionFltOverflow, "EXCEPTION_FLT_OVERFLOW"},
    {kExceptionFltStackCheck, "EXCEPTION_FLT_STACK_CHECK"},
    {kExceptionFltUnderflow, "EXCEPTION_FLT_UNDERFLOW"},
    {kExceptionIllegalInstruction, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {kExceptionInPageError, "EXCEPTION_IN_PAGE_ERROR"},
    {kExceptionIntDivideByZero, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {kExceptionIntOverflow, "EXCEPTION_INT_OVERFLOW"},
    {kExceptionInvalidDisposition, "EXCEPTION_INVALID_DISPOSITION"},
    {kExceptionNoncontinuable, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {kExceptionPrivInstruction, "EXCEPTION_PRIV_INSTRUCTION"},
    {kExceptionSingleStep, "EXCEPTION_SINGLE_STEP"},
    {kExceptionStackOverflow, "EXCEPTION_STACK_OVERFLOW"},
    {0, nullptr},
};

// Step 2 of the command filters: the activity log is switched on (and the
// setting stored as on) before the entry is written.
void SwitchActivityLogOn() {
  CurrentSettingsStore->SetInt("Globals.EnableLL", 1);
  CActivityLog& log = CActivityLog::Global();
  if (!log.IsEnabled()) {
    log.SetEnabled(true);
    log.Open();
  }
}

void AddExceptionEntry(const std::string& text) {
  CActivityLog& log = CActivityLog::Global();
  log.AddEntry(kActivityException, "", 0, text.c_str());
  log.Flush();
}

// The translated text with its "%s" replaced by the description; the
// translation is not used as a format, so that its other characters stay
// as they are.
void ShowExceptionMessage(const char* format, const AppExceptionInfo& info) {
  std::string text = TranslateText(format);
  std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, DescribeException(info));
  AppMessageBox(text.c_str(), nullptr, MB_ICONWARNING);
}

}  // namespace

const char* GetExceptionName(DWORD code) {
  for (const ExceptionName* entry = kExceptionNames; entry->code; ++entry) {
    if (entry->code == code) return entry->name;
  }
  return "Unknown";
}

std::string DescribeException(const AppExceptionInfo& info) {
  if (info.code == kExceptionAccessViolation)
    return info.write ? "Writing invalid memory" : "Reading invalid memory";
  return info.what;
}

std::string FormatExceptionEntry(const AppExceptionInfo& info) {
  char address[32];
  // The address as the system's "%p" writes it there: all its hex digits,
  // behind the "0x" of the text.
  std::snprintf(address, sizeof address, "%016" PRIXPTR,
                reinterpret_cast<std::uintptr_t>(info.address));
  return std::string(GetExceptionName(info.code)) + " (0x" + address +
         "): " + DescribeException(info);
}

void SetAbandonedCommandCloser(AbandonedCommandCloser closer) { g_abandonedCommandCloser = closer; }

int AppExceptionFilter(const AppExceptionInfo& info) {
  SwitchActivityLogOn();
  AddExceptionEntry(FormatExceptionEntry(info));
  ShowExceptionMessage("Exception occurred and is being logged:\r\n\r\n%s", info);
  // No progress window survives the abandoned command. The bottom progress
  // meter belongs to the command's stack and went with it.
  if (g_abandonedCommandCloser) g_abandonedCommandCloser();
  return 1;
}

int AppSilentExceptionFilter(const AppExceptionInfo& info) {
  SwitchActivityLogOn();
  AddExceptionEntry("(silent) " + FormatExceptionEntry(info));
  return 1;
}

bool RunGuardedCommand(const char* name, const std::function<void()>& command, bool silent) {
  AppExceptionInfo info;
  info.code = kExceptionCpp;
  const int openGroups = GetOpenGroupCount();
  try {
    command();
    return true;
  } catch (const std::exception& e) {
    info.what = e.what();
  } catch (...) {
    info.what = "";
  }
  // A group the command's own scope opened closed while the exception left
  // it; one it opened by hand is closed here, so that its actions stay one
  // step and later commands do not fall into it.
  while (GetOpenGroupCount() > openGroups) {
    if (!StopActionGroup(__LINE__, __FILE__, true)) break;
  }
  TraceMsg("Command '%s' abandoned", name ? name : "");
  if (silent) {
    AppSilentExceptionFilter(info);
  } else {
    AppExceptionFilter(info);
  }
  return false;
}

DWORD CrashKindCode(CrashKind kind) {
  switch (kind) {
    case CrashKind::kAccessViolation:
      return kExceptionAccessViolation;
    case CrashKind::kMisalignment:
      return kExceptionDatatypeMisalignment;
    case CrashKind::kInPageError:
      return kExceptionInPageError;
    case CrashKind::kIllegalInstruction:
      return kExceptionIllegalInstruction;
    case CrashKind::kPrivilegedInstruction:
      return kExceptionPrivInstruction;
    case CrashKind::kIntDivideByZero:
      return kExceptionIntDivideByZero;
    case CrashKind::kIntOverflow:
      return kExceptionIntOverflow;
  }
  return 0;
}

CrashLineParts CrashLine(CrashKind kind, bool write) {
  AppExceptionInfo info;
  info.code = CrashKindCode(kind);
  info.write = write;
  return {std::string("Lumaform: fatal ") + GetExceptionName(info.code) + " (0x",
          "): " + DescribeException(info) + "\n"};
}

std::string CrashRecordPath(unsigned long processId) {
  return SessionLogFolder() + "/crash-" + std::to_string(processId) + ".rec";
}

std::string CrashRecordEntry(const std::string& record) {
  static const std::string kPrefix = "Lumaform: fatal ";
  std::string line = record.substr(0, record.find('\n'));
  if (line.compare(0, kPrefix.size(), kPrefix) == 0) line.erase(0, kPrefix.size());
  if (line.size() > kCrashEntryLength) line.resize(kCrashEntryLength);
  // The text goes to a message box and the log: no control characters.
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

bool InstallAppCrashHandler() {
  std::error_code ec;
  fs::create_directories(SessionLogFolder(), ec);
  const bool record = OpenCrashRecord(CrashRecordPath(GetCurrentProcessId()));
  if (!record) TraceMsg("The crash record cannot be opened in '%s'", SessionLogFolder().c_str());
  return InstallCrashSignalHandler(&CrashLine) && record;
}

int ReportPreviousCrashes() {
  std::vector<fs::path> records;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(SessionLogFolder(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("crash-", 0) == 0 && entry.path().extension() == ".rec") records.push_back(entry.path());
  }
  std::sort(records.begin(), records.end());
  int reported = 0;
  for (const fs::path& path : records) {
    // The lock is free only once its session has ended (this process's own
    // record is held by another open file and so skipped too); holding it
    // keeps a second instance starting at the same time from reporting it.
    FileLock claim;
    if (!claim.Acquire(path.string(), false)) continue;
    const std::string entry = CrashRecordEntry(ReadFileToString(path.string().c_str()));
    if (entry.empty()) {
      fs::remove(path, ec);
      continue;
    }
    ++reported;
    TraceMsgUngated("The last session ended with %s", entry.c_str());
    CActivityLog& log = CActivityLog::Global();
    if (!log.IsEnabled()) {
      log.SetEnabled(true);
      log.Open();
    }
    AddExceptionEntry(entry);

    // The archive holds the record under a name that says when it was found.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    PlatformLocalTime(now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string id = path.stem().string().substr(6);
    const fs::path named = path.parent_path() / ("crash-" + std::string(stamp) + "-" + id + ".log");
    std::string archive;
    if (MoveFileTo(path.string().c_str(), named.string().c_str(), true)) {
      archive = MoveToZIP(named.string(), false, true);
      if (archive != named.string()) fs::remove(named, ec);
    }
    fs::remove(path, ec);
    std::string text = TranslateText(
        "The program ended unexpectedly in its last session:\r\n\r\n%s\r\n\r\nThe crash "
        "report was saved as '%s'.");
    const std::size_t first = text.find("%s");
    if (first != std::string::npos) text.replace(first, 2, entry);
    const std::size_t second = text.find("%s", first == std::string::npos ? 0 : first + entry.size());
    if (second != std::string::npos) text.replace(second, 2, archive.empty() ? named.string() : archive);
    AppMessageBox(text.c_str(), nullptr, MB_ICONWARNING);
  }
  return reported;
}
