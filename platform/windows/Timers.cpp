#include "platform/windows/Timers.h"

#include <QTimer>
#include <time.h>
#include <algorithm>
#include <list>
#include <memory>

#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowInternals.h"

namespace {

constexpr UINT kMinimumElapse = 10;
constexpr UINT kMaximumElapse = 0x7FFFFFFF;

struct TimerEntry {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  TIMERPROC proc = nullptr;
  std::unique_ptr<QTimer> timer;
  bool due = false;
  unsigned long long dueOrder = 0;  // when it fell due, for oldest-first
};

std::list<TimerEntry>& Timers() {
  static std::list<TimerEntry> timers;
  return timers;
}

unsigned long long g_dueCounter = 0;
UINT_PTR g_nextThreadTimerId = 0x7FF0;

std::list<TimerEntry>::iterator Find(HWND hwnd, UINT_PTR id) {
  auto& timers = Timers();
  return std::find_if(timers.begin(), timers.end(),
                      [&](const TimerEntry& t) { return t.hwnd == hwnd && t.id == id; });
}

}  // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !WindowIsLive(hwnd)) return 0;
  if (!hwnd) {
    // Timers without a window get an id of their own.
    do {
      id = ++g_nextThreadTimerId;
    } while (id == 0 || Find(nullptr, id) != Timers().end());
  }
  elapse = std::clamp(elapse, kMinimumElapse, kMaximumElapse);
  auto it = Find(hwnd, id);
  if (it == Timers().end()) {
    Timers().emplace_back();
    it = std::prev(Timers().end());
    it->hwnd = hwnd;
    it->id = id;
    it->timer = std::make_unique<QTimer>();
    TimerEntry* entry = &*it;
    QObject::connect(it->timer.get(), &QTimer::timeout, [entry] {
      if (!entry->due) {
        entry->due = true;
        entry->dueOrder = ++g_dueCounter;
      }
      QueueWake();
    });
  }
  // Setting an existing timer again restarts its period.
  it->proc = proc;
  it->due = false;
  it->timer->start(static_cast<int>(elapse));
  return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto it = Find(hwnd, id);
  if (it == Timers().end()) return FALSE;
  Timers().erase(it);
  return TRUE;
}

bool TimerTakeDue(HWND filter, bool remove, MSG* msg) {
  TimerEntry* oldest = nullptr;
  for (TimerEntry& t : Timers()) {
    if (!t.due || !WindowMatchesFilter(t.hwnd, filter)) continue;
    if (!oldest || t.dueOrder < oldest->dueOrder) oldest = &t;
  }
  if (!oldest) return false;
  *msg = MSG{oldest->hwnd,
             WM_TIMER,
             oldest->id,
             reinterpret_cast<LPARAM>(oldest->proc),
             QueueClock(),
             InputLastCursorPos(),
             0};
  if (remove) oldest->due = false;
  return true;
}

bool TimerHasProc(HWND hwnd, UINT_PTR id, void* proc) {
  auto it = Find(hwnd, id);
  return it != Timers().end() && reinterpret_cast<void*>(it->proc) == proc;
}

void TimersForgetWindow(HWND hwnd) {
  Timers().remove_if([hwnd](const TimerEntry& t) { return t.hwnd == hwnd; });
}

DWORD GetTickCount() {
  // The coarse clock: read without a time-stamp counter (a few nanoseconds, where the
  // fine clock takes about twenty), which the draw's per-graphic times need; it moves in
  // steps of the kernel's tick, as a tick count does.
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
  unsigned long long ms = static_cast<unsigned long long>(now.tv_sec) * 1000ull +
                          static_cast<unsigned long long>(now.tv_nsec) / 1000000ull;
  return static_cast<DWORD>(ms);
}
