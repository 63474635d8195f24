#include "platform/system/SignalHandlers.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<FloatingPointSignalHandler> g_handler{nullptr};

void OnSignal(int signal, siginfo_t* info, void*) {
  if (FloatingPointSignalHandler handler = g_handler.load()) {
    handler(signal, info ? info->si_code : 0);
  }
}

}  // namespace

bool InstallFloatingPointSignalHandler(FloatingPointSignalHandler handler) {
  g_handler.store(handler);
  struct sigaction action {};
  action.sa_sigaction = &OnSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  return sigaction(SIGFPE, &action, nullptr) == 0;
}

void RestoreDefaultFloatingPointSignal() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);
}
