// Windows: creation and destruction, the parent/child tree, window text and
// the window record (styles, procedure, id, user data, extra bytes).
//
// Every window is a Qt widget with a backing image of its client area. A
// child window's position is relative to its parent's client area; a
// top-level window's rectangle is its client area on the screen (the window
// system draws the frame around it). Handles are never reused, so a handle
// of a destroyed window is simply not a window any more.
// User-interface thread only, except where a function says otherwise.
#pragma once

#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WinTypes.h"
#include "platform/windows/WindowClass.h"

struct CREATESTRUCT {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  const char* lpszName;
  const char* lpszClass;
  DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;

struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
};

using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

// Creates a window of a registered class. The procedure receives
// WM_NCCREATE and WM_CREATE with a CREATESTRUCT in lParam (FALSE from
// WM_NCCREATE or -1 from WM_CREATE fails the creation, which returns null),
// then WM_SIZE and WM_MOVE. For a child window (WS_CHILD) parent is the
// parent and menu carries the control id; for other windows parent is the
// owner. HWND_MESSAGE as parent makes a window that is never shown.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menu,
                    HINSTANCE instance, void* param);
inline HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                         int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                         void* param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                        instance, param);
}

// Destroys a window, its owned windows and its children: WM_DESTROY goes to
// the window before its children, WM_NCDESTROY to the children first.
BOOL DestroyWindow(HWND hwnd);

// True for a live window. Safe from any thread.
BOOL IsWindow(HWND hwnd);

// The default handling of every message the layer knows.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Calls a procedure (one taken from GWLP_WNDPROC when subclassing).
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The window record: GWL_/GWLP_ indexes or non-negative byte offsets into
// the window's extra bytes (4 bytes for the LONG forms, 8 for the pointer
// forms, which must fit inside cbWndExtra). Setting returns the previous
// value; an index out of range gives 0 and changes nothing.
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);

// The tree. GetParent gives the parent of a child window and the owner of a
// popup window.
HWND GetParent(HWND hwnd);
HWND SetParent(HWND hwnd, HWND newParent);
HWND GetWindow(HWND hwnd, UINT relation);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetAncestor(HWND hwnd, UINT flags);

// Calls proc for every descendant of parent (every top-level window when
// parent is null), depth first, until it returns FALSE. Windows destroyed
// during the walk are skipped.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);

// A direct child by control id, and the control id of a window.
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);

// Window text in UTF-8, through WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH
// (lengths in bytes; a text cut to fit a buffer never splits a character).
BOOL SetWindowText(HWND hwnd, const char* text);
int GetWindowText(HWND hwnd, char* buffer, int size);
int GetWindowTextLength(HWND hwnd);
