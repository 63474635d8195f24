// Fixed-width types and handle types in the shapes the program's code uses.
// Widths follow the stored formats and the program's logic: 32-bit LONG and
// DWORD on every build, pointer-sized message parameters.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using ATOM = std::uint16_t;
using COLORREF = std::uint32_t;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

struct WindowRecord;
using HWND = WindowRecord*;
struct InstanceRecord;
using HINSTANCE = InstanceRecord*;
struct CursorRecord;
using HCURSOR = CursorRecord*;
// Device contexts are built by the drawing layer; windows only pass them on.
struct DeviceContextRecord;
using HDC = DeviceContextRecord*;

struct POINT {
  LONG x;
  LONG y;
};

struct SIZE {
  LONG cx;
  LONG cy;
};

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

inline WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xffff); }
inline WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xffff); }
inline LONG MAKELONG(WORD lo, WORD hi) {
  return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
inline LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
inline WPARAM MAKEWPARAM(WORD lo, WORD hi) {
  return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi)));
}
// Signed coordinates packed in an LPARAM by mouse messages.
inline int GET_X_LPARAM(LPARAM lp) {
  return static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp)));
}
inline int GET_Y_LPARAM(LPARAM lp) {
  return static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lp)));
}

// Pointer-sized integers kept in window and class records.
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;

// Handles the window layer hands around without owning the objects behind
// them: menus (a child window's control id travels in the same slot), icons,
// and the drawing layer's brushes and regions.
struct MenuRecord;
using HMENU = MenuRecord*;
struct IconRecord;
using HICON = IconRecord*;
struct BrushRecord;
using HBRUSH = BrushRecord*;
struct RegionRecord;
using HRGN = RegionRecord*;

// An integer resource id passed where a name is expected.
inline const char* MAKEINTRESOURCE(WORD id) {
  return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(const char* p) {
  return (reinterpret_cast<std::uintptr_t>(p) >> 16) == 0;
}
