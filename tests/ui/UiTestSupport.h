// Shared pieces of the user-interface tests: a parent window that stands in
// for a property bar, the Ctrl key held through the layer's key state, and
// the display unit set for one test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Units.h"
#include "platform/framework/Wnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "ui/controls/EditBoxOwner.h"

// A top-level window that records the owner calls of its edit boxes and
// the registered messages it receives.
class FakeBar : public CWnd, public CEditBoxOwner {
 public:
  struct Message {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  };

  FakeBar() {
    RECT r{0, 0, 400, 60};
    EXPECT_TRUE(CreateEx(0, nullptr, "FakeBar", WS_POPUP, r, nullptr, 0));
  }

  void Setting(CWnd*) override { ++settings; }
  void Apply(CWnd* control, int code) override { applies.push_back({control, code}); }
  bool AppliesImmediately() const override { return applyImmediately; }
  void SetFocusedControl(CWnd* control) override { focused = control; }

  int settings = 0;
  struct Applied {
    CWnd* control;
    int code;
  };
  std::vector<Applied> applies;
  bool applyImmediately = false;
  CWnd* focused = nullptr;
  std::vector<Message> messages;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg >= WM_REGISTERED_FIRST || msg == WM_NOTIFY || msg == WM_VSCROLL) {
      messages.push_back({msg, wParam, lParam});
    }
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

// Holds Ctrl down (as the layer's key state sees it) for the scope's life.
class ScopedCtrlKey {
 public:
  explicit ScopedCtrlKey(HWND window) : window_(window) { Send(WM_KEYDOWN); }
  ~ScopedCtrlKey() { Send(WM_KEYUP); }

 private:
  void Send(UINT msg) {
    PostMessage(window_, msg, static_cast<WPARAM>(VK_CONTROL), 0);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  HWND window_;
};

class ScopedDisplayUnits {
 public:
  explicit ScopedDisplayUnits(int unit) : saved_(GetDisplayUnits()) { SetDisplayUnits(unit); }
  ~ScopedDisplayUnits() { SetDisplayUnits(saved_); }

 private:
  int saved_;
};

inline std::string TextOf(const CWnd& w) { return w.GetWindowText(); }
