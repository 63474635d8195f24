// Device contexts of windows: GetDC, GetWindowDC and ReleaseDC, and the DC
// that BeginPaint hands out. They draw straight into the window's backing
// image at any time (rubber bands, XOR marks outside WM_PAINT); what they
// change reaches the screen at ReleaseDC, EndPaint, GdiFlush, or when the
// event loop next runs. A window whose class has CS_OWNDC keeps one DC,
// with its state, for its whole life; the DC goes when the window is
// destroyed.
#pragma once

#include "platform/gdi/GdiTypes.h"

// A null window gives a DC of the screen for measures and compatible DCs;
// it has no pixels to draw on.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

// Pushes what window DCs changed to the screen now.
void WindowDcFlushAll();
// Connects BeginPaint, EndPaint, background erasing and the destruction of
// windows to this layer (done at start-up; repeating it is harmless).
void InstallWindowDcHooks();

// The window a DC of GetDC, GetWindowDC or BeginPaint draws into; null for
// memory and screen DCs.
HWND WindowFromDC(HDC hdc);
