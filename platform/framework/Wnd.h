// The class library's window shape: an object bound to one window of the
// window layer, whose messages reach its virtual WindowProc. The object is
// bound while the window is being made (its WM_NCCREATE and WM_CREATE
// arrive at the object already) and unbound when the window is destroyed.
//
// Ownership: the object does not own the window and the window does not own
// the object; deleting the object destroys a window still bound to it.
// User-interface thread only.
#pragma once

#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinTypes.h"

class CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // Makes the window in the layer's framework window class (registered on
  // first use) and binds it to this object. False when the window could not
  // be made or this object already has one.
  bool CreateEx(DWORD exStyle, const char* title, DWORD style, int x, int y, int width, int height,
                HWND parent, int id = 0);
  // Destroys the bound window (the object stays). False without one.
  bool DestroyWindow();

  HWND GetSafeHwnd() const { return hwnd_; }

  // The object bound to a window; null when none is.
  static CWnd* FromHandle(HWND hwnd);

  // Offered a message of the message loop before it is dispatched; true
  // when it was taken. The base takes nothing.
  virtual bool PreTranslateMessage(MSG* msg);

 protected:
  // Every message of the window; the base calls DefWindowProc.
  virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // After the window is gone (WM_NCDESTROY); the object is unbound first.
  virtual void PostNcDestroy() {}

 private:
  static LRESULT StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
};

// The class name of the framework's windows.
constexpr const char* kFrameworkWindowClass = "LumaformFrameworkWnd";
