/*
 * Carries window texts from other threads to the user-interface thread through a locked map with
 * one waiting text for each window. The first post for a window queues a call on the Qt
 * application object, and later posts only replace the text until that call takes it out.
 */
#include "platform/windows/WindowTextUpdate.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <map>
#include <mutex>
#include <string>

#include "platform/system/ThreadId.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"

namespace {

std::mutex& WaitingLock() {
  static std::mutex lock;
  return lock;
}

std::map<HWND, std::string>& Waiting() {
  static std::map<HWND, std::string> waiting;
  return waiting;
}

void Apply(HWND hwnd, const char* text) {
  if (!IsWindow(hwnd)) return;
  SetWindowText(hwnd, text);
  UpdateWindow(hwnd);
}

}  // namespace

void PostWindowTextUpdate(HWND hwnd, const char* text) {
  if (!hwnd) return;
  if (PlatformOnUiThread()) {
    Apply(hwnd, text ? text : "");
    return;
  }
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  bool queue;
  {
    std::lock_guard<std::mutex> hold(WaitingLock());
    queue = Waiting().insert_or_assign(hwnd, text ? text : "").second;
  }
  if (!queue) return;  // the update already queued takes the newer text
  QMetaObject::invokeMethod(
      app,
      [hwnd] {
        std::string latest;
        {
          std::lock_guard<std::mutex> hold(WaitingLock());
          auto it = Waiting().find(hwnd);
          if (it == Waiting().end()) return;
          latest = std::move(it->second);
          // Removed under the same lock as the read, so a text posted from now on queues a call of
          // its own. Apply runs after the lock is released, so posting threads do not wait for the
          // repaint.
          Waiting().erase(it);
        }
        Apply(hwnd, latest.c_str());
      },
      Qt::QueuedConnection);
}
