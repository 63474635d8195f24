// The program's last defence in commands. A guarded command that throws is
// abandoned and the program goes on: AppExceptionFilter logs the exception
// to the activity log (switching the log on when it was off), tells the
// user, and closes any progress window the command left; the undo groups
// the command left open are closed. A real fault of the processor (an invalid memory
// access, an illegal instruction, an integer division by zero) is never
// continued: the crash handler writes one prepared line into this
// session's crash record and the process ends; the next start finds the
// record, writes the activity-log entry and the crash archive and tells the
// user (ReportPreviousCrashes).
//
// Exceptions are described in the program's terms: a code from the table of
// exception names, the address, and a description. User-interface thread.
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

// What the filter closes of a command it abandons: the progress window the
// command left open. The user interface installs it with its first process
// dialog; null installs nothing to close.
using AbandonedCommandCloser = void (*)();
void SetAbandonedCommandCloser(AbandonedCommandCloser closer);

// Runs a command under the guard: a C++ exception that escapes it goes to
// AppExceptionFilter (AppSilentExceptionFilter when silent), after the undo
// groups the command left open are closed. True when the command ended
// normally.
bool RunGuardedCommand(const char* name, const std::function<void()>& command, bool silent = false);

// The line the crash handler writes for a kind of fault, in two pieces
// around the address: "Lumaform: fatal <name> (0x" and "): <description>"
// with a line feed, so that the line reads as FormatExceptionEntry's text.
CrashLineParts CrashLine(CrashKind kind, bool write);
// The exception code of a crash signal's kind.
DWORD CrashKindCode(CrashKind kind);
// The crash record of the process with the id: "crash-<id>.rec" in the
// session log folder ("logs").
std::string CrashRecordPath(unsigned long processId);
// The entry text a crash record holds: its first line without the
// "Lumaform: fatal " before it, cut to 400 characters; empty for a record
// without text.
std::string CrashRecordEntry(const std::string& record);
// Opens this process's crash record (the logs folder made when missing) and
// installs the crash handler with CrashLine. False when either failed (the
// handler then still writes to the standard error when it is installed).
bool InstallAppCrashHandler();
// The start-up's part of the crash handling: every crash record of a
// session that has ended (its lock is free) is taken in turn. An empty one
// is removed. One with a line is the fault that ended its session: the
// entry goes to the activity log (switched on and opened when it was off,
// flushed), the record is packed into a crash archive in "logs/crash"
// (MoveToZIP, as "crash-<date>-<time>-<id>.log"), and the user is told the
// fault and the archive. Answers the number of faults reported.
int ReportPreviousCrashes();
