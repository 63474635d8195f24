// The class library's window shape: an object tied to one window handle,
// whose virtual WindowProc receives the window's messages. A CWnd either
// creates its window (CreateEx, with the layer's own window class or any
// registered one) or takes over an existing one (SubclassWindow, used for
// the standard controls); messages it does not handle go on through
// Default to the window's previous procedure or to DefWindowProc.
//
// The object does not own the window's life beyond its own: destroying the
// object destroys a window it still holds. A window destroyed first
// detaches itself from the object (m_hWnd becomes null after
// WM_NCDESTROY). User-interface thread only.
#pragma once

#include <string>

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinTypes.h"
#include "platform/windows/WindowClass.h"

class CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // Creates the window; a null class name uses the layer's plain class
  // "LumaformWnd". The object receives WM_NCCREATE and WM_CREATE already.
  // False when the window cannot be made (or the object holds one).
  bool CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                const RECT& rect, HWND parent, UINT id);
  bool Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
              HWND parent, UINT id) {
    return CreateEx(0, className, windowName, style, rect, parent, id);
  }
  // Creates the window in the framework's window class (registered on first
  // use, the application workspace colour behind it), as frames and views
  // are made.
  bool CreateEx(DWORD exStyle, const char* title, DWORD style, int x, int y, int width, int height,
                HWND parent, int id = 0);
  // Takes over a window made elsewhere: its messages come to WindowProc
  // first. False when the handle is no window or the object holds one.
  bool SubclassWindow(HWND hwnd);
  // Destroys the window the object holds; true when there was one.
  bool DestroyWindow();

  // The object of a window, or null when no CWnd holds it.
  static CWnd* FromHandlePermanent(HWND hwnd);
  static CWnd* FromHandle(HWND hwnd) { return FromHandlePermanent(hwnd); }
  // Hands a message the parent received for a child that is a CWnd back to
  // the child: a notification (WM_COMMAND) to its OnReflectedCommand,
  // WM_DRAWITEM, WM_MEASUREITEM and WM_DELETEITEM to its OnChildNotify. True
  // when the child took it, with the answer in result. A CWnd parent does it
  // itself; a dialog procedure calls it for the program's controls.
  static bool ReflectToChild(HWND parent, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

  // Offered a message of the message loop before it is dispatched; true
  // when it was taken. The base takes nothing.
  virtual bool PreTranslateMessage(MSG* msg);
  // True while the object still holds that window: objects that keep
  // pointers to windows of others check them with it before each use, as
  // either side may go first.
  static bool IsLive(const CWnd* object, HWND hwnd) {
    return object && hwnd && FromHandlePermanent(hwnd) == object;
  }

  HWND GetSafeHwnd() const { return m_hWnd; }
  int GetDlgCtrlID() const;
  HWND GetParent() const;
  LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
  bool IsWindowVisible() const;
  bool IsWindowEnabled() const;
  void EnableWindow(bool enable) const;
  void ShowWindow(int command) const;
  void MoveWindow(const RECT& rect, bool repaint = true) const;
  RECT GetClientRect() const;
  // The rectangle in the parent's client coordinates.
  RECT GetRectInParent() const;
  void Invalidate(bool erase = true) const;
  void SetWindowText(const char* text) const;
  std::string GetWindowText() const;
  DWORD GetStyle() const;
  void SetFont(HFONT font, bool redraw = true) const;

  // Offered a command (CN_COMMAND) or a command-update request
  // (CN_UPDATE_COMMAND_UI with its CCmdUI record as extra): true when this
  // target took it. The base takes nothing.
  virtual bool OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo);
  // The window rectangle that gives the client rectangle: windows of this
  // layer have no non-client area, so the rectangle stays as it is.
  virtual void CalcWindowRect(RECT* clientRect, UINT adjustType = 0);

  HWND m_hWnd = nullptr;

 protected:
  // WM_COMMAND, after a control has heard its own notification: offers the
  // command (the low word) through OnCmdMsg; true when it was taken (the
  // message is then answered 0), false to let the window's previous
  // handling have it.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // The window's messages; the base passes them to Default.
  virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // The previous handling of the message under way.
  LRESULT Default();
  // Called after WM_NCDESTROY, when the window is gone.
  virtual void PostNcDestroy() {}
  // A notification (WM_COMMAND code) this window sent its parent, handed
  // back to it by a parent that is a CWnd before the parent handles it;
  // true when the child took it. The base takes none.
  virtual bool OnReflectedCommand(WORD code) {
    (void)code;
    return false;
  }
  // WM_DRAWITEM, WM_MEASUREITEM or WM_DELETEITEM that this window's owner
  // received for it, handed back to it before the owner handles them; true
  // when the child took it, with its answer in result. The base takes none.
  virtual bool OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    (void)msg, (void)wParam, (void)lParam, (void)result;
    return false;
  }

 private:
  // CreateEx with the position and size as CreateWindowEx takes them.
  bool CreateAt(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x,
                int y, int width, int height, HWND parent, UINT id);
  static LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void Attach(HWND hwnd);
  void Detach();

  WNDPROC previous_ = nullptr;
  struct Current {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  } current_{};
};

// The class name of the framework's frame and view windows.
constexpr const char* kFrameworkWindowClass = "LumaformFrameworkWnd";
