#include "app/ExceptionFilters.h"

#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <exception>

#include "app/SettingsStore2.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/undo/CrashArchive.h"
#include "core/undo/HistoryLog.h"
#include "core/undo/HistoryLogging.h"
#include "core/undo/UndoGroups.h"
#include "platform/dialogs/MessageBox.h"
#include "ui/ProcessDialog.h"

namespace {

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

int AppExceptionFilter(const AppExceptionInfo& info) {
  SwitchActivityLogOn();
  AddExceptionEntry(FormatExceptionEntry(info));
  ShowExceptionMessage("Exception occurred and is being logged:\r\n\r\n%s", info);
  // No progress window survives the abandoned command. The bottom progress
  // meter belongs to the command's stack and went with it.
  if (HWND dialog = GetOpenProcessDialog()) CloseProcessDialog(dialog);
  return 1;
}

int AppSilentExceptionFilter(const AppExceptionInfo& info) {
  SwitchActivityLogOn();
  AddExceptionEntry("(silent) " + FormatExceptionEntry(info));
  return 1;
}

int AppUnhandledExceptionFilter(const AppExceptionInfo& info) {
  CActivityLog& log = CActivityLog::Global();
  if (log.IsEnabled()) log.LogCommand(FormatExceptionEntry(info).c_str());
  ShowExceptionMessage("Exception occured and is being logged:\r\n\r\n%s", info);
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

void OnCrashSignal(const CrashSignalInfo& crash) {
  AppExceptionInfo info;
  info.code = CrashKindCode(crash.kind);
  info.address = crash.address;
  info.write = crash.write;
  std::string text = FormatExceptionEntry(info);
  // The standard error first: it needs nothing of the program's state.
  std::string line = "Lumaform: fatal " + text + "\n";
  ssize_t written = write(STDERR_FILENO, line.data(), line.size());
  (void)written;

  CActivityLog& log = CActivityLog::Global();
  if (!log.IsEnabled()) {
    log.SetEnabled(true);
    log.Open();
  }
  AddExceptionEntry(text);

  // The session history log ends with the crash and goes into the crash
  // archive, as the next start would put it.
  CHistoryLog& history = GetSessionHistoryLog();
  if (history.IsOpen() || history.OpenSessionLog()) {
    history.LogDoText(("CRASH: " + text).c_str());
    std::string path = history.GetPath();
    history.Close(false);
    MoveToZIP(path, true, true);
  }
}

bool InstallAppCrashHandler() { return InstallCrashSignalHandler(&OnCrashSignal); }
