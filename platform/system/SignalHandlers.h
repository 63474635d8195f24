// The process's handler of floating-point exception signals.
#pragma once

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

// What the crash handler receives: the kind, the faulting address, and for
// an access violation whether the access was a write (false when the system
// does not tell).
struct CrashSignalInfo {
  CrashKind kind;
  int signal;
  const void* address;
  bool write;
};

// Called on the faulting thread. It may log what it can; the process ends
// when it returns, with the signal's default action (no continuing with
// damaged memory).
using CrashSignalHandler = void (*)(const CrashSignalInfo& info);

// Installs the handler for SIGSEGV, SIGBUS, SIGILL and the integer kinds of
// SIGFPE (floating-point SIGFPE stays with the floating-point handler). It
// runs on its own signal stack, so a stack overflow reaches it too. A
// second fault while the handler runs ends the process at once. False when
// the system refused.
bool InstallCrashSignalHandler(CrashSignalHandler handler);
