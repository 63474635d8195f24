#include "platform/system/SignalHandlers.h"

#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/files/FileLock.h"

namespace {

constexpr int kCrashKindCount = static_cast<int>(CrashKind::kIntOverflow) + 1;
constexpr std::size_t kAddressDigits = 16;

// One prepared line: its bytes with room for the address at addressAt.
struct PreparedLine {
  char text[kCrashLineCapacity];
  std::size_t length;
  std::size_t addressAt;
};

std::atomic<FloatingPointSignalHandler> g_handler{nullptr};
std::atomic<bool> g_crashInstalled{false};
std::atomic<bool> g_inCrash{false};
// Filled before the handler is installed; the handler only reads them.
PreparedLine g_lines[kCrashKindCount][2];
std::atomic<int> g_recordFd{-1};

// Never destroyed: the record stays open and locked until the process has
// ended, so that a fault while the program's globals are destroyed still
// has it.
FileLock& RecordLock() {
  static FileLock* lock = new FileLock;
  return *lock;
}

void Prepare(PreparedLine& line, const CrashLineParts& parts) {
  std::size_t room = kCrashLineCapacity - kAddressDigits;
  std::size_t before = std::min(parts.before.size(), room);
  std::size_t after = std::min(parts.after.size(), room - before);
  std::copy_n(parts.before.data(), before, line.text);
  std::fill_n(line.text + before, kAddressDigits, '0');
  std::copy_n(parts.after.data(), after, line.text + before + kAddressDigits);
  line.addressAt = before;
  line.length = before + kAddressDigits + after;
}

// write(2) until everything is out or the descriptor fails.
void WriteAll(int fd, const char* data, std::size_t size) {
  if (fd < 0) return;
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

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

// Only async-signal-safe calls from here on: sigaction, alarm, write,
// raise, _exit, and plain copies into a buffer on the signal stack.
void OnCrash(int signal, siginfo_t* info, void* context) {
  // A fault inside the handler itself: nothing more can be trusted.
  if (g_inCrash.exchange(true)) _exit(128 + signal);
  // The backstop: should a write hang, the alarm's default action ends the
  // process.
  struct sigaction alarmAction {};
  alarmAction.sa_handler = SIG_DFL;
  sigemptyset(&alarmAction.sa_mask);
  sigaction(SIGALRM, &alarmAction, nullptr);
  alarm(kCrashAlarmSeconds);

  const int kind = static_cast<int>(KindOf(signal, info));
  const bool write = signal == SIGSEGV && WasWrite(context);
  const PreparedLine& prepared = g_lines[kind][write ? 1 : 0];
  char line[kCrashLineCapacity];
  for (std::size_t i = 0; i < prepared.length; ++i) line[i] = prepared.text[i];
  auto address = reinterpret_cast<std::uintptr_t>(info ? info->si_addr : nullptr);
  static const char kHex[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < kAddressDigits; ++i)
    line[prepared.addressAt + kAddressDigits - 1 - i] = kHex[(address >> (4 * i)) & 15];
  WriteAll(g_recordFd.load(), line, prepared.length);
  WriteAll(STDERR_FILENO, line, prepared.length);
  ToDefaultAndRaise(signal);
}

void OnSignal(int signal, siginfo_t* info, void* context) {
  if (IsIntegerFault(signal, info) && g_crashInstalled.load()) {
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

bool OpenCrashRecord(const std::string& path) {
  FileLock& lock = RecordLock();
  g_recordFd.store(-1);
  if (!lock.Acquire(path)) return false;
  // A record left in a file of the same name was the last session's to
  // report; this session starts empty.
  if (::ftruncate(lock.Descriptor(), 0) != 0 || ::lseek(lock.Descriptor(), 0, SEEK_SET) < 0) {
    lock.Release();
    return false;
  }
  g_recordFd.store(lock.Descriptor());
  return true;
}

bool InstallCrashSignalHandler(CrashLineFormatter formatter) {
  for (int kind = 0; kind < kCrashKindCount; ++kind) {
    for (int write = 0; write < 2; ++write) {
      CrashLineParts parts;
      if (formatter) parts = formatter(static_cast<CrashKind>(kind), write != 0);
      Prepare(g_lines[kind][write], parts);
    }
  }
  g_crashInstalled.store(true);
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
