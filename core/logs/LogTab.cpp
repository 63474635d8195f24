#include "core/logs/LogTab.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/files/DataFiles.h"
#include "core/DeveloperMode.h"
#include "core/files/PathHelpers.h"
#include "core/ProductQueries.h"
#include "platform/system/ThreadId.h"
#include "platform/windows/MessageQueue.h"
#include "core/logs/LogTabInternals.h"

using log_tab_internals::Tab;
using log_tab_internals::Lock;
using log_tab_internals::TheTab;

namespace {


// The registration and the queue are read by workers: the lock guards
// both, and is never held while the tab's functions run or a message is
// sent.
}  // namespace

namespace log_tab_internals {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

}  // namespace log_tab_internals


namespace log_tab_internals {

Tab& TheTab() {
  static Tab tab;
  return tab;
}

}  // namespace log_tab_internals

namespace {
std::vector<std::string>& Queue() {
  static std::vector<std::string> queue;
  return queue;
}
// The marker answer: -1 not yet tested, 0 absent, 1 present.
int g_marker = -1;

std::string Format(const char* format, va_list args) {
  char buffer[kLogTabTextLimit + 1];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  return buffer;
}

bool OnTabThread(const Tab& tab) { return !tab.window || tab.thread == GetCurrentThreadId(); }

}  // namespace

void RegisterLogTab(LogTabSink append, std::function<void()> clear, HWND window) {
  std::lock_guard<std::mutex> guard(Lock());
  TheTab() = Tab{std::move(append), std::move(clear), window, GetCurrentThreadId()};
}

void UnregisterLogTab(HWND window) {
  std::lock_guard<std::mutex> guard(Lock());
  if (window && TheTab().window != window) return;
  TheTab() = Tab{};
  Queue().clear();
}

int LogTabPrintf(const char* format, ...) {
  const bool allowed = IsDeveloperMode() || IsLEDProgram();
  LogTabSink append;
  {
    std::lock_guard<std::mutex> guard(Lock());
    append = TheTab().append;
  }
  if (!allowed || !append) return allowed ? 1 : 0;
  va_list args;
  va_start(args, format);
  const std::string text = Format(format, args);
  va_end(args);
  append(text);
  return 1;
}

void LogTabDebugPrintf(const char* format, ...) {
  HWND signal = nullptr;
  LogTabSink append;
  std::string text;
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (g_marker < 0) g_marker = FileExists(GetDataFilePath("LTTd.dat")) ? 1 : 0;
    const Tab& tab = TheTab();
    if (!tab.append || !IsDeveloperMode() || g_marker != 1 || !Globals.DevLoggingEnabled) return;
    va_list args;
    va_start(args, format);
    text = Format(format, args);
    va_end(args);
    if (OnTabThread(tab)) {
      append = tab.append;
    } else {
      // Another thread never touches the tab: the text waits for the
      // interface thread, which one posted message wakes.
      const bool wasEmpty = Queue().empty();
      Queue().push_back(std::move(text));
      if (wasEmpty) signal = tab.window;
    }
  }
  if (append) {
    FlushLogTabQueue();  // keep the order of lines queued before
    append(text);
  }
  if (signal) PostMessage(signal, kLogTabFlushMessage, 0, 0);
}

void FlushLogTabQueue() {
  std::vector<std::string> lines;
  LogTabSink append;
  {
    std::lock_guard<std::mutex> guard(Lock());
    lines.swap(Queue());
    append = TheTab().append;
  }
  if (!append) return;
  for (const std::string& line : lines) append(line);
}

void ClearLogTab() {
  std::function<void()> clear;
  {
    std::lock_guard<std::mutex> guard(Lock());
    clear = TheTab().clear;
  }
  if (clear) clear();
}

void ResetLogTabMarkerForTest() {
  std::lock_guard<std::mutex> guard(Lock());
  g_marker = -1;
}
