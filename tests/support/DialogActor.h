// What a user does in a modal dialog that the code under test opens: the
// acts run from a message to a hidden window, which the dialog's own modal
// loop dispatches once a visible top-level window of the caption is up. The
// message is posted again until then (a bounded number of times), so it may
// be posted before the code that opens the dialog runs or queues its work.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/dialogs/Dialog.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowPosition.h"

class DialogActor {
 public:
  DialogActor() {
    static const char* name = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &DialogActor::Proc;
      wc.lpszClassName = "LumaformDialogActor";
      RegisterClass(&wc);
      return "LumaformDialogActor";
    }();
    window_ = CreateWindowEx(0, name, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  }
  ~DialogActor() {
    Current() = nullptr;
    DestroyWindow(window_);
  }
  DialogActor(const DialogActor&) = delete;
  DialogActor& operator=(const DialogActor&) = delete;

  // The next dialog with this caption gets the acts (once).
  void OnNext(const std::string& caption, std::function<void(HWND dialog)> acts) {
    caption_ = caption;
    acts_ = std::move(acts);
    tries_ = 0;
    acted_ = false;
    Current() = this;
    PostMessage(window_, kAct, 0, 0);
  }
  bool Acted() const { return acted_; }

 private:
  static constexpr UINT kAct = WM_APP + 77;
  static constexpr int kMaxTries = 2000;

  static DialogActor*& Current() {
    static DialogActor* current = nullptr;
    return current;
  }
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    DialogActor* actor = Current();
    if (msg != kAct || !actor || actor->acted_) return DefWindowProc(hwnd, msg, wParam, lParam);
    for (HWND top : WindowTopLevels()) {
      char caption[128] = {};
      GetWindowText(top, caption, sizeof caption);
      if (IsWindowVisible(top) && actor->caption_ == caption) {
        actor->acted_ = true;
        actor->acts_(top);
        return 0;
      }
    }
    if (++actor->tries_ < kMaxTries) PostMessage(hwnd, kAct, 0, 0);
    return 0;
  }

  HWND window_ = nullptr;
  std::string caption_;
  std::function<void(HWND)> acts_;
  int tries_ = 0;
  bool acted_ = false;
};
