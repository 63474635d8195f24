#include "platform/windows/MessageQueue.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/system/AtomTable.h"
#include "platform/system/ThreadId.h"
#include "platform/windows/Timers.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"

MessageQueueState& MessageQueueRecord() {
  static MessageQueueState queue;
  return queue;
}

namespace {

QueuePump* Pump() {
  MessageQueueState& q = MessageQueueRecord();
  std::call_once(q.pumpMade, [&] {
    q.pump = new QueuePump;
    if (QCoreApplication* app = QCoreApplication::instance()) q.pump->moveToThread(app->thread());
  });
  return q.pump;
}

int LoopLevel() { return QThread::currentThread()->loopLevel(); }

class SuppressPump {
 public:
  SuppressPump() : saved_(MessageQueueRecord().suppressedLevel) {
    MessageQueueRecord().suppressedLevel = LoopLevel();
  }
  ~SuppressPump() { MessageQueueRecord().suppressedLevel = saved_; }

 private:
  int saved_;
};

bool InRange(UINT msg, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  return msg >= first && msg <= last;
}

bool FilterValid(HWND filter) {
  return !filter || filter == reinterpret_cast<HWND>(-1) || WindowIsLive(filter);
}

// Looks for the next message in retrieval order.
bool Retrieve(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
  MessageQueueState& q = MessageQueueRecord();
  {
    std::unique_lock<std::mutex> guard(q.lock);
    for (auto it = q.messages.begin(); it != q.messages.end(); ++it) {
      if (!InRange(it->message, first, last)) continue;
      // The filter may look up windows; the registry has its own lock.
      if (!WindowMatchesFilter(it->hwnd, filter)) continue;
      *out = *it;
      if (remove) q.messages.erase(it);
      guard.unlock();
      if (remove) InputNoteRetrieved(*out);
      return true;
    }
    if (q.quitPending) {
      *out = MSG{nullptr, WM_QUIT,      static_cast<WPARAM>(q.quitCode),
                 0,       QueueClock(), InputLastCursorPos(),
                 0};
      if (remove) q.quitPending = false;
      return true;
    }
  }
  if (InRange(WM_PAINT, first, last)) {
    if (HWND h = WindowNextToPaint(filter)) {
      *out = MSG{h, WM_PAINT, 0, 0, QueueClock(), InputLastCursorPos(), 0};
      return true;
    }
  }
  if (InRange(WM_TIMER, first, last) && TimerTakeDue(filter, remove, out)) return true;
  return false;
}

// True when the pump has something to deliver. A quit request counts only
// while an event loop runs that can answer it.
bool WorkPending() {
  {
    std::lock_guard<std::mutex> guard(MessageQueueRecord().lock);
    if (!MessageQueueRecord().messages.empty()) return true;
    if (MessageQueueRecord().quitPending && LoopLevel() > 0) return true;
  }
  MSG m;
  return WindowNextToPaint(nullptr) || TimerTakeDue(nullptr, false, &m);
}

// What a message loop does, run by the Qt event loop: everything queued so
// far, then the windows waiting to paint, then the due timers.
void PumpPass() {
  MessageQueueState& q = MessageQueueRecord();
  size_t count;
  {
    std::lock_guard<std::mutex> guard(q.lock);
    count = q.messages.size();
  }
  MSG m;
  for (size_t i = 0; i < count; ++i) {
    {
      std::lock_guard<std::mutex> guard(q.lock);
      if (q.messages.empty()) break;
      m = q.messages.front();
      q.messages.pop_front();
    }
    InputNoteRetrieved(m);
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  {
    std::lock_guard<std::mutex> guard(q.lock);
    // Only a running event loop can answer the quit request; otherwise it
    // waits for the program's GetMessage.
    if (q.quitPending && LoopLevel() > 0) {
      QCoreApplication::exit(q.quitCode);
      return;
    }
  }
  std::vector<HWND> painted;
  while (HWND h = WindowNextToPaint(nullptr)) {
    // Each window paints once per pass, so one that never validates cannot
    // hold up the rest of the program.
    if (std::find(painted.begin(), painted.end(), h) != painted.end()) break;
    painted.push_back(h);
    m = MSG{h, WM_PAINT, 0, 0, QueueClock(), InputLastCursorPos(), 0};
    DispatchMessage(&m);
  }
  for (int i = 0; i < 64 && TimerTakeDue(nullptr, true, &m); ++i) DispatchMessage(&m);
  if (WorkPending()) QueueWake();
}

}  // namespace

bool QueuePump::event(QEvent* event) {
  if (event->type() != EventType()) return QObject::event(event);
  MessageQueueState& q = MessageQueueRecord();
  q.pumpScheduled = false;
  if (q.suppressedLevel == LoopLevel()) return true;
  PumpPass();
  return true;
}

DWORD QueueClock() {
  static const auto start = std::chrono::steady_clock::now();
  auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void QueueWake() {
  MessageQueueState& q = MessageQueueRecord();
  if (!QCoreApplication::instance()) return;
  if (q.pumpScheduled.exchange(true)) return;
  QCoreApplication::postEvent(Pump(), new QEvent(QueuePump::EventType()));
}

// Nesting count of HoldUserInput. Changed on the user-interface thread;
// read by QueuePost, which any thread may reach.
std::atomic<int> g_queueInputHolds{0};

namespace {

bool IsHeldInput(const MSG& msg) {
  const bool mouse = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
  const bool key = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
  if (!mouse && !key) return false;
  // Escape still reaches whoever polls for it, so long work can be stopped.
  return !(key && msg.wParam == VK_ESCAPE);
}

// Appends the message, or replaces a last mouse move of the same window
// and buttons with it.
template <typename List>
void Append(List& messages, const MSG& msg, bool coalesceMouseMove) {
  if (coalesceMouseMove && msg.message == WM_MOUSEMOVE && !messages.empty() &&
      messages.back().message == WM_MOUSEMOVE && messages.back().hwnd == msg.hwnd &&
      messages.back().wParam == msg.wParam) {
    messages.back() = msg;
  } else {
    messages.push_back(msg);
  }
}

}  // namespace

void HoldUserInput(bool hold) {
  if (hold) {
    ++g_queueInputHolds;
    return;
  }
  if (g_queueInputHolds.load() <= 0) return;
  bool released = false;
  {
    std::lock_guard<std::mutex> guard(MessageQueueRecord().lock);
    if (--g_queueInputHolds == 0 && !MessageQueueRecord().heldInput.empty()) {
      // Every press keeps its release: nothing held is lost, it comes after
      // what the held work left in the queue.
      for (const MSG& msg : MessageQueueRecord().heldInput)
        MessageQueueRecord().messages.push_back(msg);
      MessageQueueRecord().heldInput.clear();
      released = true;
    }
  }
  if (released) QueueWake();
}

void QueuePost(const MSG& msg, bool coalesceMouseMove) {
  {
    std::lock_guard<std::mutex> guard(MessageQueueRecord().lock);
    if (g_queueInputHolds > 0 && IsHeldInput(msg)) {
      Append(MessageQueueRecord().heldInput, msg, coalesceMouseMove);
      return;
    }
    Append(MessageQueueRecord().messages, msg, coalesceMouseMove);
  }
  QueueWake();
}

void QueuePostFront(const std::vector<MSG>& msgs) {
  if (msgs.empty()) return;
  {
    std::lock_guard<std::mutex> guard(MessageQueueRecord().lock);
    MessageQueueRecord().messages.insert(MessageQueueRecord().messages.begin(), msgs.begin(),
                                         msgs.end());
  }
  QueueWake();
}

void QueueForgetWindow(HWND hwnd) {
  std::vector<MSG> dropped;
  {
    std::lock_guard<std::mutex> guard(MessageQueueRecord().lock);
    const auto forget = [hwnd, &dropped](const MSG& m) {
      if (m.hwnd != hwnd) return false;
      dropped.push_back(m);
      return true;
    };
    auto& messages = MessageQueueRecord().messages;
    messages.erase(std::remove_if(messages.begin(), messages.end(), forget), messages.end());
    auto& held = MessageQueueRecord().heldInput;
    held.erase(std::remove_if(held.begin(), held.end(), forget), held.end());
  }
  // The keys and buttons of the dropped input still went down and up: the
  // key state follows them as if they had been taken, so that a key
  // released before its window closed does not read as held from then on.
  for (const MSG& m : dropped) InputNoteRetrieved(m);
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!PlatformOnUiThread()) {
    // Window procedures run on the user-interface thread only.
    if (!QCoreApplication::instance()) return 0;
    LRESULT result = 0;
    QMetaObject::invokeMethod(
        Pump(), [&] { result = SendMessage(hwnd, msg, wParam, lParam); },
        Qt::BlockingQueuedConnection);
    return result;
  }
  if (hwnd == HWND_BROADCAST) {
    for (HWND top : WindowTopLevels()) SendMessage(top, msg, wParam, lParam);
    return 0;
  }
  WindowState* w = WindowLookup(hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(hwnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    for (HWND top : WindowTopLevels()) PostMessage(top, msg, wParam, lParam);
    return TRUE;
  }
  if (hwnd && !WindowIsLive(hwnd)) return FALSE;
  QueuePost(MSG{hwnd, msg, wParam, lParam, QueueClock(), InputLastCursorPos(), 0}, false);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  {
    std::lock_guard<std::mutex> guard(MessageQueueRecord().lock);
    MessageQueueRecord().quitPending = true;
    MessageQueueRecord().quitCode = exitCode;
  }
  QueueWake();
}

BOOL PeekMessage(MSG* msg, HWND filter, UINT first, UINT last, UINT remove) {
  if (!msg || !PlatformOnUiThread() || !FilterValid(filter)) return FALSE;
  if (QCoreApplication::instance()) {
    // Input Qt has waiting becomes queued messages first.
    SuppressPump suppress;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  bool found = Retrieve(msg, filter, first, last, (remove & PM_REMOVE) != 0);
  if (WorkPending()) QueueWake();
  return found ? TRUE : FALSE;
}

BOOL GetMessage(MSG* msg, HWND filter, UINT first, UINT last) {
  if (!msg || !PlatformOnUiThread() || !FilterValid(filter)) return -1;
  if (!QCoreApplication::instance()) return -1;
  for (;;) {
    {
      SuppressPump suppress;
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    if (Retrieve(msg, filter, first, last, true)) break;
    SuppressPump suppress;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  if (WorkPending()) QueueWake();
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    // Only a procedure that a live timer really has is called.
    void* proc = reinterpret_cast<void*>(msg->lParam);
    if (!TimerHasProc(msg->hwnd, msg->wParam, proc)) return 0;
    reinterpret_cast<TIMERPROC>(proc)(msg->hwnd, WM_TIMER, msg->wParam, QueueClock());
    return 0;
  }
  if (!msg->hwnd) return 0;
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

UINT RegisterWindowMessage(const char* name) { return name ? AtomAdd(name) : 0; }

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
  if (!WindowIsLive(hwnd)) return 0;
  if (processId) *processId = static_cast<DWORD>(getpid());
  return PlatformUiThreadId();
}
