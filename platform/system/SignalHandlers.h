// The process's handler of floating-point exception signals.
#pragma once

#include <cstddef>
#include <string>

// Receives the signal number and its sub-code (the kind of arithmetic fault).
using FloatingPointSignalHandler = void (*)(int signal, int subCode);

// Installs the handler for the floating-point exception signal; installing
// again replaces it. False when the system refused.
bool InstallFloatingPointSignalHandler(FloatingPointSignalHandler handler);

// Gives the floating-point exception signal its default action again (the
// process ends when the signal comes).
void RestoreDefaultFloatingPointSignal();

// The kinds of fault a crash signal reports, in the program's terms.
enum class CrashKind {
  kAccessViolation,        // SIGSEGV, and SIGBUS outside the kinds below
  kMisalignment,           // SIGBUS with a misaligned address
  kInPageError,            // SIGBUS for a mapped file page that cannot be read
  kIllegalInstruction,     // SIGILL
  kPrivilegedInstruction,  // SIGILL for a privileged operation
  kIntDivideByZero,        // SIGFPE from an integer division by zero
  kIntOverflow,            // SIGFPE from an integer overflow
};

// The line the crash handler writes for one kind of fault, in two pieces
// around the faulting address (written as 16 upper-case hex digits). The
// lines are made when the handler is installed, never in the handler.
struct CrashLineParts {
  std::string before;
  std::string after;
};
// Gives the line of a kind; write tells an access violation's write from
// its read (false for every other kind).
using CrashLineFormatter = CrashLineParts (*)(CrashKind kind, bool write);

// A crash handler that is stuck (a write that does not return) is ended by
// the alarm after this many seconds.
constexpr unsigned kCrashAlarmSeconds = 3;
// The longest line, pieces and address together; longer pieces are cut.
constexpr std::size_t kCrashLineCapacity = 512;

// Opens this session's crash record (created when missing and emptied),
// holds it locked for as long as the process lives (platform/files/FileLock)
// and makes it the file the crash handler writes into. A record that is
// not locked therefore belongs to a session that has ended; one that is
// not empty tells how that session ended. False when the file cannot be
// opened or another process holds it.
bool OpenCrashRecord(const std::string& path);

// Installs the handler for SIGSEGV, SIGBUS, SIGILL and the integer kinds of
// SIGFPE (floating-point SIGFPE stays with the floating-point handler). It
// runs on its own signal stack, so a stack overflow reaches it too.
//
// The handler calls only what is safe inside a signal handler: it copies
// the prepared line of the fault's kind, puts the address in, writes it with
// write(2) to the crash record and to the standard error, sets the alarm as
// a backstop, and ends the process with the signal's default action (no
// continuing with damaged memory). It allocates nothing and takes no lock,
// so a fault inside the allocator or while a lock is held ends the process
// as surely as any other. A second fault while the handler runs ends the
// process at once. The rest (the archive, telling the user) is the next
// start's. False when the system refused.
bool InstallCrashSignalHandler(CrashLineFormatter formatter);
