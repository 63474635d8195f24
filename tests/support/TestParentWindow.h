// A plain top-level window for tests that put controls on something: its
// procedure is the default one. Destroy it with DestroyWindow.
#pragma once

#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"

inline HWND MakeTestParentWindow(int width = 400, int height = 300) {
  static const char* name = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "LumaformTestParent";
    RegisterClass(&wc);
    return "LumaformTestParent";
  }();
  return CreateWindowEx(0, name, "", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr, nullptr,
                        nullptr, nullptr);
}
