#include "platform/system/SignalHandlers.h"

#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <vector>

namespace {

std::atomic<FloatingPointSignalHandler> g_handler{nullptr};
std::atomic<CrashSignalHandler> g_crashHandler{nullptr};
std::atomic<bool> g_inCrash{false};

void ToDefaultAndRaise(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  raise(signal);
}

bool IsIntegerFault(int signal, siginfo_t* info) {
  return signal == SIGFPE && info && (info->si_code == FPE_INTDIV || info->si_code == FPE_INTOVF);
}

// Whether the faulting access was a write: bit 1 of the page-fault error
// code on x86.
bool WasWrite(void* context) {
#if defined(__x86_64__) && defined(REG_ERR)
  if (!context) return false;
  auto* uc = static_cast<ucontext_t*>(context);
  return (uc->uc_mcontext.gregs[REG_ERR] & 2) != 0;
#else
  (void)context;
  return false;
#endif
}

CrashKind KindOf(int signal, siginfo_t* info) {
  int code = info ? info->si_code : 0;
  switch (signal) {
    case SIGBUS:
      if (code == BUS_ADRALN) return CrashKind::kMisalignment;
      if (code == BUS_ADRERR || code == BUS_OBJERR) return CrashKind::kInPageError;
      return CrashKind::kAccessViolation;
    case SIGILL:
      return code == ILL_PRVOPC || code == ILL_PRVREG ? CrashKind::kPrivilegedInstruction
                                                      : CrashKind::kIllegalInstruction;
    case SIGFPE:
      return code == FPE_INTOVF ? CrashKind::kIntOverflow : CrashKind::kIntDivideByZero;
    default:
      return CrashKind::kAccessViolation;
  }
}

void OnCrash(int signal, siginfo_t* info, void* context) {
  // A fault inside the handler itself: nothing more can be trusted.
  if (g_inCrash.exchange(true)) _exit(128 + signal);
  if (CrashSignalHandler handler = g_crashHandler.load()) {
    CrashSignalInfo crash{KindOf(signal, info), signal, info ? info->si_addr : nullptr,
                          signal == SIGSEGV && WasWrite(context)};
    handler(crash);
  }
  ToDefaultAndRaise(signal);
}

void OnSignal(int signal, siginfo_t* info, void* context) {
  if (IsIntegerFault(signal, info) && g_crashHandler.load()) {
    OnCrash(signal, info, context);
    return;
  }
  if (FloatingPointSignalHandler handler = g_handler.load()) {
    handler(signal, info ? info->si_code : 0);
  } else if (IsIntegerFault(signal, info)) {
    ToDefaultAndRaise(signal);
  }
}

bool InstallFpeAction() {
  struct sigaction action {};
  action.sa_sigaction = &OnSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  return sigaction(SIGFPE, &action, nullptr) == 0;
}

// An alternate stack for the crash handler, so that a stack overflow can
// still be reported.
bool EnsureSignalStack() {
  static std::vector<char> stack;
  if (!stack.empty()) return true;
  stack.resize(static_cast<std::size_t>(SIGSTKSZ) * 4 + 65536);
  stack_t ss{};
  ss.ss_sp = stack.data();
  ss.ss_size = stack.size();
  ss.ss_flags = 0;
  return sigaltstack(&ss, nullptr) == 0;
}

}  // namespace

bool InstallFloatingPointSignalHandler(FloatingPointSignalHandler handler) {
  g_handler.store(handler);
  return InstallFpeAction();
}

void RestoreDefaultFloatingPointSignal() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);
}

bool InstallCrashSignalHandler(CrashSignalHandler handler) {
  g_crashHandler.store(handler);
  g_inCrash.store(false);
  EnsureSignalStack();
  bool ok = true;
  for (int signal : {SIGSEGV, SIGBUS, SIGILL}) {
    struct sigaction action {};
    action.sa_sigaction = &OnCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ok = sigaction(signal, &action, nullptr) == 0 && ok;
  }
  // Integer faults arrive as SIGFPE: its handler passes them on.
  return InstallFpeAction() && ok;
}
