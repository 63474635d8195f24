// A hidden window that keeps the WM_COMMAND ids it is sent, for tests of
// bars and toolboxes that send their commands to a window.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/Wnd.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"

class CommandRecorder : public CWnd {
 public:
  CommandRecorder() {
    EXPECT_TRUE(CreateEx(0, nullptr, "Recorder", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
  }
  std::vector<int> commands;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_COMMAND) {
      commands.push_back(static_cast<int>(LOWORD(wParam)));
      return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};
