#include "geometry/weld/WeldStatusText.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/windows/WindowTextUpdate.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kWaitTime = std::chrono::milliseconds(50);
constexpr auto kMinimumInterval = std::chrono::milliseconds(50);

// The text shared between the callers and the thread. The thread ends when
// the program ends (the object's destruction), as a wait on an abandoned
// event would.
struct StatusLine {
  std::mutex lock;
  std::condition_variable update;
  bool signalled = false;  // the auto-reset update event
  bool stop = false;
  bool started = false;
  bool idle = false;  // the thread waits with no text to show
  char latest[300] = {};
  std::atomic<HWND> window{nullptr};
  std::atomic<HWND (*)()> infoBar{nullptr};
  std::thread thread;

  ~StatusLine() {
    {
      std::lock_guard<std::mutex> hold(lock);
      stop = true;
    }
    update.notify_all();
    if (thread.joinable()) thread.join();
  }

  void Run() {
    Clock::time_point last{};
    char text[300];
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
      idle = true;
      update.wait_for(hold, kWaitTime, [this] { return signalled || stop; });
      idle = false;
      if (stop) return;
      if (!signalled) continue;
      // A text is waiting: it is shown no sooner than the interval after the
      // last one, and texts deposited meanwhile only replace it, without
      // waking this thread.
      const Clock::time_point due = last + kMinimumInterval;
      if (Clock::now() < due && update.wait_until(hold, due, [this] { return stop; })) return;
      signalled = false;
      std::memcpy(text, latest, sizeof text);
      hold.unlock();
      PostWindowTextUpdate(window.load(), text);
      last = Clock::now();
      hold.lock();
    }
  }
};

StatusLine& Line() {
  static StatusLine line;
  return line;
}

}  // namespace

void SetWeldStatusText(const char* format, ...) {
  char buffer[1000];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  StatusLine& line = Line();
  bool wake = false;
  {
    std::lock_guard<std::mutex> hold(line.lock);
    if (!line.started) {
      line.started = true;
      line.thread = std::thread([&line] { line.Run(); });
    }
    std::size_t n = strnlen(buffer, sizeof line.latest - 1);
    std::memcpy(line.latest, buffer, n);
    line.latest[n] = '\0';
    // The thread is woken only when it waits with nothing to show; while a
    // text waits for its interval the newer one just replaces it.
    wake = line.idle && !line.signalled;
    line.signalled = true;
  }
  if (wake) line.update.notify_one();
}

void SetWeldStatusWindow(HWND window) { Line().window = window; }
HWND GetWeldStatusWindow() { return Line().window; }

void SetWeldInfoBarSource(HWND (*source)()) { Line().infoBar = source; }
HWND GetWeldInfoBarWindow() {
  HWND (*source)() = Line().infoBar;
  return source ? source() : nullptr;
}

bool IsWeldStatusThreadStarted() {
  StatusLine& line = Line();
  std::lock_guard<std::mutex> hold(line.lock);
  return line.started;
}

void GetWeldStatusText(char* buffer, int size) {
  if (!buffer || size <= 0) return;
  StatusLine& line = Line();
  std::lock_guard<std::mutex> hold(line.lock);
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", line.latest);
}
