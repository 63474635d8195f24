// The program's last defence in commands. A guarded command that throws is
// abandoned and the program goes on: AppExceptionFilter logs the exception
// to the activity log (switching the log on when it was off), tells the
// user, and closes any progress window the command left; the undo groups
// the command left open are closed. A real fault of the processor (an invalid memory
// access, an illegal instruction, an integer division by zero) is never
// continued: OnCrashSignal writes the activity-log entry and the crash
// archive of the session log and the process ends.
//
// Exceptions are described in the program's terms: a code from the table of
// exception names, the address, and a description. User-interface thread,
// except OnCrashSignal, which runs on the faulting thread.
#pragma once

#include <functional>
#include <string>

#include "platform/system/SignalHandlers.h"
#include "platform/windows/WinTypes.h"

// The exception codes of the name table.
constexpr DWORD kExceptionAccessViolation = 0xC0000005;
constexpr DWORD kExceptionArrayBoundsExceeded = 0xC000008C;
constexpr DWORD kExceptionBreakpoint = 0x80000003;
constexpr DWORD kExceptionDatatypeMisalignment = 0x80000002;
constexpr DWORD kExceptionFltDenormalOperand = 0xC000008D;
constexpr DWORD kExceptionFltDivideByZero = 0xC000008E;
constexpr DWORD kExceptionFltInexactResult = 0xC000008F;
constexpr DWORD kExceptionFltInvalidOperation = 0xC0000090;
constexpr DWORD kExceptionFltOverflow = 0xC0000091;
constexpr DWORD kExceptionFltStackCheck = 0xC0000092;
constexpr DWORD kExceptionFltUnderflow = 0xC0000093;
constexpr DWORD kExceptionIllegalInstruction = 0xC000001D;
constexpr DWORD kExceptionInPageError = 0xC0000006;
constexpr DWORD kExceptionIntDivideByZero = 0xC0000094;
constexpr DWORD kExceptionIntOverflow = 0xC0000095;
constexpr DWORD kExceptionInvalidDisposition = 0xC0000026;
constexpr DWORD kExceptionNoncontinuable = 0xC0000025;
constexpr DWORD kExceptionPrivInstruction = 0xC0000096;
constexpr DWORD kExceptionSingleStep = 0x80000004;
constexpr DWORD kExceptionStackOverflow = 0xC00000FD;
// A C++ exception thrown by the program's code (not in the name table).
constexpr DWORD kExceptionCpp = 0xE06D7363;

// The activity-log kind of an exception entry.
constexpr int kActivityException = 14;

// What a filter is told about an exception.
struct AppExceptionInfo {
  DWORD code = 0;
  const void* address = nullptr;
  // For an access violation: the access was a write.
  bool write = false;
  // A description of the program's own (a C++ exception's message); empty
  // for a fault, whose description follows from the code.
  std::string what;
};

// The standard name of the code ("EXCEPTION_ACCESS_VIOLATION"), or
// "Unknown" for a code not in the table.
const char* GetExceptionName(DWORD code);

// The description: "Reading invalid memory" or "Writing invalid memory"
// for an access violation, else the exception's own text (empty for a
// fault).
std::string DescribeException(const AppExceptionInfo& info);

// "<name> (0x<address>): <description>", the text of the log entries.
std::string FormatExceptionEntry(const AppExceptionInfo& info);

// Logs the exception (kind 14, flushed; "Globals.EnableLL" is stored as 1
// and the log enabled and opened first), shows "Exception occurred and is
// being logged:" with the description, and closes the open process dialog.
// Answers 1: the guarded command is abandoned.
int AppExceptionFilter(const AppExceptionInfo& info);
// The same entry, beginning "(silent) ", with no message and nothing
// closed. Answers 1.
int AppSilentExceptionFilter(const AppExceptionInfo& info);
// The last chance: only while the activity log is enabled, the entry text
// as a command entry, unflushed; then the message. Answers 1.
int AppUnhandledExceptionFilter(const AppExceptionInfo& info);

// Runs a command under the guard: a C++ exception that escapes it goes to
// AppExceptionFilter (AppSilentExceptionFilter when silent), after the undo
// groups the command left open are closed. True when the command ended
// normally.
bool RunGuardedCommand(const char* name, const std::function<void()>& command, bool silent = false);

// The program's handler of crash signals: the activity-log entry (log
// enabled and opened when it was off, flushed), a line in the session
// history log and its crash archive in "logs/crash", and the name on the
// standard error. The process ends after it.
void OnCrashSignal(const CrashSignalInfo& info);
// The exception code of a crash signal's kind.
DWORD CrashKindCode(CrashKind kind);
// Installs OnCrashSignal for the process.
bool InstallAppCrashHandler();
