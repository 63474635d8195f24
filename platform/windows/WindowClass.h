// Window classes: a name, a window procedure, class styles and the extra
// bytes every class and every window of the class carries.
#pragma once

#include "platform/windows/WinTypes.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  const char* lpszMenuName;
  const char* lpszClassName;
};

struct WNDCLASSEX {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  const char* lpszMenuName;
  const char* lpszClassName;
  HICON hIconSm;
};

// Registers a class; returns its atom, 0 when the name is taken, empty or the
// record is unusable (no procedure, negative extra bytes). Class names
// compare without regard to ASCII case. A class name may also be given as
// an atom (an integer below 0x10000 in the pointer).
ATOM RegisterClass(const WNDCLASS* wc);
// Only the tests call it; defined in tests/support/probes.
ATOM RegisterClassEx(const WNDCLASSEX* wc);

// Removes a class; fails while windows of the class exist.
// Only the tests call it; defined in tests/support/probes.
BOOL UnregisterClass(const char* className, HINSTANCE instance);

// Copies a registered class's record; lpszClassName and lpszMenuName stay
// valid while the class is registered.
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out);
BOOL GetClassInfoEx(HINSTANCE instance, const char* className, WNDCLASSEX* out);

// The class record of a window: GCL_/GCLP_ indexes or non-negative byte
// offsets into the class's extra bytes. Setting returns the previous value;
// an index out of range gives 0 and changes nothing.
// Only the tests call it; defined in tests/support/probes.
DWORD GetClassLong(HWND hwnd, int index);
// Only the tests call it; defined in tests/support/probes.
ULONG_PTR GetClassLongPtr(HWND hwnd, int index);
// Only the tests call it; defined in tests/support/probes.
ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value);

// The class name of a window, copied with a terminating zero; returns the
// number of bytes copied without it.
int GetClassName(HWND hwnd, char* buffer, int size);
