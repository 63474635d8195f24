/*
 * Implements a progress meter as a window class driven by messages. All state of a meter (range,
 * position, sub-range, colour, font, flags) lives in the window's extra bytes, read and written
 * through Get and Put, so one procedure serves any number of meters. A position has an effect only
 * after a non-zero range is set. Position changes go through MoveTo, which decides whether to
 * repaint, and painting works from the stored values alone.
 */
#include "ui/MeterWindow.h"

#include <cstdio>

#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiText.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "ui/ProcessDialog.h"

namespace {

constexpr COLORREF kBarColour = RGB(10, 200, 10);

LONG Get(HWND w, int offset) { return GetWindowLong(w, offset); }
void Put(HWND w, int offset, LONG value) { SetWindowLong(w, offset, value); }

int Percent(HWND w, LONG position) {
  // A zero range gives 0 instead of a division by zero. The product is formed in 64 bits because a
  // position of 30000000 times 100 would overflow a 32-bit LONG.
  LONG range = Get(w, kMeterRange);
  return range ? static_cast<int>(static_cast<long long>(position) * 100 / range) : 0;
}

// Paints the bar for the percentage; the rest white unless flag 2, the text
// unless flag 1.
void PaintBar(HWND w, HDC dc, int percent) {
  RECT client{};
  GetClientRect(w, &client);
  // A client width of 200 at 37 percent gives a bar of 74 pixels; the remainder starts at pixel
  // 74, so the two areas never overlap.
  int width = static_cast<short>((client.right - client.left) * percent / 100);
  LONG flags = Get(w, kMeterFlags);
  HBRUSH bar = CreateSolidBrush(static_cast<COLORREF>(Get(w, kMeterColor)));
  RECT done{client.left, client.top, client.left + width, client.bottom};
  FillRect(dc, &done, bar);
  DeleteObject(bar);
  if (!(flags & 2)) {
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    RECT rest{client.left + width, client.top, client.right, client.bottom};
    FillRect(dc, &rest, white);
    DeleteObject(white);
  }
  if (!(flags & 1)) {
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", percent);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(Get(w, kMeterFont)));
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The caller's font goes back before the device context is released.
    if (old) SelectObject(dc, old);
  }
}

// Moves the meter to the position, repainting only when the bar's width and
// its percentage change.
void MoveTo(HWND w, LONG position) {
  RECT client{};
  GetClientRect(w, &client);
  int oldPercent = Percent(w, Get(w, kMeterPos)), newPercent = Percent(w, position);
  int span = client.right - client.left;
  int oldWidth = static_cast<short>(span * oldPercent / 100);
  int newWidth = static_cast<short>(span * newPercent / 100);
  // The position is stored even when nothing is repainted, so small steps add up; it must also
  // precede UpdateWindow, whose WM_PAINT reads it.
  Put(w, kMeterPos, position);
  // On a meter 50 pixels wide, going from 20 to 21 percent leaves the bar at 10 pixels and paints
  // nothing; 22 percent makes it 11 and repaints.
  if (oldWidth != newWidth && oldPercent != newPercent) {
    InvalidateRect(w, nullptr, FALSE);
    UpdateWindow(w);
  }
}

LRESULT MeterProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      // Flags and font are not set here: extra window bytes start at zero, which means text shown,
      // remainder white and the device context's own font.
      Put(w, kMeterRange, 0);
      Put(w, kMeterPos, 0);
      Put(w, kMeterSubStart, 0);
      Put(w, kMeterSubEnd, 100);
      Put(w, kMeterColor, static_cast<LONG>(kBarColour));
      return 0;
    case WM_ERASEBKGND:
      // Returning 1 reports the background as erased, so with flag 2 whatever lies beside the bar
      // stays visible.
      if (Get(w, kMeterFlags) & 2) return 1;
      break;
    case WM_SETFONT:
      Put(w, kMeterFont, static_cast<LONG>(static_cast<std::intptr_t>(wParam)));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(w, &ps);
      PaintBar(w, dc, Percent(w, Get(w, kMeterPos)));
      EndPaint(w, &ps);
      return 0;
    }
    case kMeterSetRange:
      // Setting the same range again keeps the position. A new range resets position and colour,
      // so a custom colour has to be sent after it.
      if (static_cast<LONG>(lParam) != Get(w, kMeterRange)) {
        Put(w, kMeterRange, static_cast<LONG>(lParam));
        Put(w, kMeterPos, 0);
        Put(w, kMeterColor, static_cast<LONG>(kBarColour));
        // A meter whose sub-range starts above 0 keeps its present picture until the next paint.
        if (Get(w, kMeterSubStart) == 0) {
          InvalidateRect(w, nullptr, TRUE);
          UpdateWindow(w);
        }
      }
      return 0;
    case kMeterSetPos:
      if (Get(w, kMeterRange)) MoveTo(w, static_cast<LONG>(lParam));
      return 0;
    case kMeterSubRange:
      // A wParam of 0 restores 0 to 100. Otherwise the low word is the start and the high word the
      // end, and a pair such as 60 and 20, not in rising order, is ignored.
      if (wParam == 0) {
        Put(w, kMeterSubStart, 0);
        Put(w, kMeterSubEnd, 100);
      } else if (LOWORD(static_cast<std::uintptr_t>(lParam)) <
                 HIWORD(static_cast<std::uintptr_t>(lParam))) {
        Put(w, kMeterSubStart, LOWORD(static_cast<std::uintptr_t>(lParam)));
        Put(w, kMeterSubEnd, HIWORD(static_cast<std::uintptr_t>(lParam)));
      }
      return 0;
    case kMeterStep:
      if (Get(w, kMeterRange)) MoveTo(w, Get(w, kMeterPos) + 1);
      return 0;
    case kMeterSetFlags:
      // Flags and colour are only stored; they show at the next paint.
      Put(w, kMeterFlags, static_cast<LONG>(wParam));
      return 0;
    case kMeterSetColor:
      Put(w, kMeterColor, static_cast<LONG>(wParam));
      return 0;
    default:
      break;
  }
  return DefWindowProc(w, msg, wParam, lParam);
}

}  // namespace

bool RegisterMeterClass() {
  static bool registered = false;
  // A failed registration leaves the flag false, so the next call tries again.
  if (registered) return true;
  WNDCLASS wc{};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = MeterProc;
  // Room for eight 4-byte LONG values per window; the offsets used with Get and Put must stay
  // within it.
  wc.cbWndExtra = 32;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A system colour used as a class background is given as its index plus one, so that no colour
  // is mistaken for a null brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
  wc.lpszClassName = kMeterClass;
  registered = RegisterClass(&wc) != 0;
  return registered;
}
