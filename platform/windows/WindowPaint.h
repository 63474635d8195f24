// Update regions and WM_PAINT. A window with a non-empty update region gets
// WM_PAINT when no other message is waiting; BeginPaint validates the
// region and EndPaint shows what was drawn. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;  // the background still needs erasing (WM_ERASEBKGND did not)
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
// Only the tests call it; defined in tests/support/probes.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);

// Sends WM_PAINT now when the window has something to paint.
BOOL UpdateWindow(HWND hwnd);

// RDW_INVALIDATE, RDW_VALIDATE, RDW_ERASE, RDW_NOERASE, RDW_INTERNALPAINT,
// RDW_ALLCHILDREN, RDW_UPDATENOW and RDW_ERASENOW. A region argument
// invalidates its window's whole client area (a superset of the region).
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// A system colour (COLOR_ index) as a COLORREF, the colours window
// backgrounds of (HBRUSH)(COLOR_x + 1) are painted with; 0 for an unknown
// index.
COLORREF GetSysColor(int index);

// Writes what the window shows, its child windows included, to an image
// file (the format from the name's extension, PNG when it has none).
// False when the window has no widget or the file cannot be written.
// Only the tests call it; defined in tests/support/probes.
BOOL SaveWindowImage(HWND hwnd, const char* path);

// Copies what the window's client area shows in the rectangle (client
// coordinates) into rows of 32-bit pixels, bytes blue, green, red and 255,
// the top row first, each row `stride` pixels after the one before. The
// pixels are the window's own (what it last drew), never a grab of the
// screen, so windows under or over it do not matter. Rows and columns of the
// rectangle outside the client area are left as they are. False for an
// unknown window, an empty rectangle or a stride smaller than its width.
BOOL CopyWindowPixels(HWND hwnd, const RECT& rect, DWORD* pixels, int stride);
