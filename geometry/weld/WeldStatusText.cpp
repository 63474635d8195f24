#include "geometry/weld/WeldStatusText.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "geometry/weld/WeldStatusTextInternals.h"
#include "platform/windows/WindowTextUpdate.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kWaitTime = std::chrono::milliseconds(50);
constexpr auto kMinimumInterval = std::chrono::milliseconds(50);

}  // namespace

void weld_status_text_internals::StatusLine::Run() {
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

weld_status_text_internals::StatusLine& weld_status_text_internals::Line() {
  static StatusLine line;
  return line;
}

void SetWeldStatusText(const char* format, ...) {
  char buffer[1000];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  weld_status_text_internals::StatusLine& line = weld_status_text_internals::Line();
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

void SetWeldStatusWindow(HWND window) { weld_status_text_internals::Line().window = window; }

void SetWeldInfoBarSource(HWND (*source)()) { weld_status_text_internals::Line().infoBar = source; }

HWND GetWeldInfoBarWindow() {
  HWND (*source)() = weld_status_text_internals::Line().infoBar;
  return source ? source() : nullptr;
}
