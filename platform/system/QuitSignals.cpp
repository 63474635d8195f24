#include "platform/system/QuitSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"

namespace {

// The handler may only write to a pipe; the event loop reads the other end.
int g_pipe[2] = {-1, -1};
HWND g_target = nullptr;
UINT g_message = 0;
// A request was posted to the window and has not ended the program yet.
bool g_pending = false;

void OnSignal(int) {
  char byte = 1;
  ssize_t written = write(g_pipe[1], &byte, 1);
  (void)written;  // a full pipe already holds a pending request
}

void OnReadable() {
  char buffer[64];
  while (read(g_pipe[0], buffer, sizeof(buffer)) > 0) {
  }
  if (!g_pending && IsWindow(g_target)) {
    g_pending = true;
    PostMessage(g_target, g_message, 0, 0);
  } else {
    PostQuitMessage(0);
  }
}

bool Install() {
  if (pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  auto* notifier =
      new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] { OnReadable(); });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  return true;
}

}  // namespace

void PostOnQuitSignals(HWND hwnd, UINT message) {
  static const bool installed = QCoreApplication::instance() && Install();
  (void)installed;
  g_target = hwnd;
  g_message = message;
  g_pending = false;
}
