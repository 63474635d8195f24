// A window class whose procedure records every message, with a hook a test
// can set to answer or act on particular messages.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows/MessageQueue.h"
#include "platform/windows/PlatformApp.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowPosition.h"

struct Recorded {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<Recorded>& RecordedMessages() {
  static std::vector<Recorded> log;
  return log;
}

using MessageHook = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

inline MessageHook& RecorderHook() {
  static MessageHook hook;
  return hook;
}

inline LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  RecordedMessages().push_back({hwnd, msg, wParam, lParam});
  if (RecorderHook()) {
    if (auto r = RecorderHook()(hwnd, msg, wParam, lParam)) return *r;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Registers (once) a recording class with the given class style and extra
// bytes and returns its name.
inline const char* RecorderClass(UINT style = 0, int wndExtra = 0, int clsExtra = 0) {
  static std::vector<std::string> names;
  std::string name = "Recorder." + std::to_string(style) + "." + std::to_string(wndExtra) + "." +
                     std::to_string(clsExtra);
  for (const std::string& n : names) {
    if (n == name) return n.c_str();
  }
  WNDCLASS wc{};
  wc.style = style;
  wc.lpfnWndProc = RecordingProc;
  wc.cbWndExtra = wndExtra;
  wc.cbClsExtra = clsExtra;
  wc.lpszClassName = name.c_str();
  EXPECT_NE(RegisterClass(&wc), 0);
  names.push_back(name);
  return names.back().c_str();
}

// The messages of the given numbers in the order the procedure saw them.
inline std::vector<Recorded> Only(std::initializer_list<UINT> msgs) {
  std::vector<Recorded> out;
  for (const Recorded& r : RecordedMessages()) {
    for (UINT m : msgs) {
      if (r.msg == m) out.push_back(r);
    }
  }
  return out;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordedMessages().clear();
    RecorderHook() = nullptr;
  }

  void TearDown() override {
    RecorderHook() = nullptr;
    for (HWND h : made_) DestroyWindow(h);
    // Leave no queued message to the next test.
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
    }
    RecordedMessages().clear();
  }

  HWND Make(DWORD style, HWND parent = nullptr, int id = 0, RECT r = {0, 0, 200, 100},
            const char* cls = nullptr, void* param = nullptr) {
    HWND h =
        CreateWindowEx(0, cls ? cls : RecorderClass(), "test", style, r.left, r.top,
                       r.right - r.left, r.bottom - r.top, parent,
                       reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, param);
    if (h && !parent) made_.push_back(h);
    return h;
  }

  std::vector<HWND> made_;
};
