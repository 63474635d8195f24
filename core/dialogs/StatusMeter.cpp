#include "core/dialogs/StatusMeter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/startup/LibInit.h"
#include "core/startup/LibWindowClasses.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WindowDC.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

namespace {

LONG Get(HWND hwnd, int offset) { return GetWindowLong(hwnd, offset); }
void Set(HWND hwnd, int offset, LONG value) { SetWindowLong(hwnd, offset, value); }

int Percent(LONG position, LONG range) {
  return range ? static_cast<int>(static_cast<long long>(position) * 100 / range) : 0;
}

// Bar widths are kept in 16 bits, as the meter always did; a position past
// the range gives a bar wider than the window, which the window clips.
int BarWidth(HWND hwnd, int percent) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return static_cast<std::int16_t>(client.right * percent / 100);
}

void Draw(HWND hwnd, HDC hdc, int percent) {
  RECT client{};
  GetClientRect(hwnd, &client);
  int width = std::clamp(BarWidth(hwnd, percent), 0, static_cast<int>(client.right));
  LONG flags = Get(hwnd, kMeterFlagsOffset);
  RECT bar{0, 0, width, client.bottom};
  HBRUSH barBrush = CreateSolidBrush(static_cast<COLORREF>(Get(hwnd, kMeterColorOffset)));
  FillRect(hdc, &bar, barBrush);
  DeleteObject(barBrush);
  if (!(flags & kMeterNoRemainder)) {
    RECT rest{width, 0, client.right, client.bottom};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(hdc, &rest, white);
    DeleteObject(white);
  }
  if (!(flags & kMeterNoText)) {
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", percent);
    HGDIOBJ oldFont = nullptr;
    if (HFONT font = reinterpret_cast<HFONT>(GetWindowLongPtr(hwnd, kMeterFontOffset)))
      oldFont = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    DrawText(hdc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (oldFont) SelectObject(hdc, oldFont);
  }
}

// Moves to the position, painting only when both the percentage and the
// bar's width change.
void PaintTo(HWND hwnd, LONG position) {
  LONG range = Get(hwnd, kMeterRangeOffset);
  int oldPercent = Percent(Get(hwnd, kMeterPosOffset), range);
  int newPercent = Percent(position, range);
  if (oldPercent != newPercent && BarWidth(hwnd, oldPercent) != BarWidth(hwnd, newPercent)) {
    HDC hdc = GetDC(hwnd);
    Draw(hwnd, hdc, newPercent);
    ReleaseDC(hwnd, hdc);
  }
  Set(hwnd, kMeterPosOffset, position);
}

}  // namespace

LRESULT StatusMeterProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      Set(hwnd, kMeterRangeOffset, 0);
      Set(hwnd, kMeterPosOffset, 0);
      Set(hwnd, kMeterSubStartOffset, 0);
      Set(hwnd, kMeterSubEndOffset, 100);
      return 0;
    case WM_ERASEBKGND:
      if (Get(hwnd, kMeterFlagsOffset) & kMeterNoRemainder) return 1;
      break;
    case WM_SETFONT:
      SetWindowLongPtr(hwnd, kMeterFontOffset, static_cast<LONG_PTR>(wParam));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC hdc = BeginPaint(hwnd, &ps);
      if (hdc)
        Draw(hwnd, hdc, Percent(Get(hwnd, kMeterPosOffset), Get(hwnd, kMeterRangeOffset)));
      EndPaint(hwnd, &ps);
      return 0;
    }
    case kMeterSetRange:
      if (static_cast<LONG>(lParam) != Get(hwnd, kMeterRangeOffset)) {
        Set(hwnd, kMeterRangeOffset, static_cast<LONG>(lParam));
        Set(hwnd, kMeterPosOffset, 0);
        Set(hwnd, kMeterColorOffset, static_cast<LONG>(RGB(10, 200, 10)));
        if (Get(hwnd, kMeterSubStartOffset) == 0) {
          InvalidateRect(hwnd, nullptr, TRUE);
          UpdateWindow(hwnd);
        }
      }
      return 0;
    case kMeterSetPos:
      if (Get(hwnd, kMeterRangeOffset)) PaintTo(hwnd, static_cast<LONG>(lParam));
      return 0;
    case kMeterSubRange:
      if (wParam == 0) {
        Set(hwnd, kMeterSubStartOffset, 0);
        Set(hwnd, kMeterSubEndOffset, 100);
      } else if (LOWORD(lParam) < HIWORD(lParam)) {
        Set(hwnd, kMeterSubStartOffset, LOWORD(lParam));
        Set(hwnd, kMeterSubEndOffset, HIWORD(lParam));
      }
      return 0;
    case kMeterStep:
      if (Get(hwnd, kMeterRangeOffset)) PaintTo(hwnd, Get(hwnd, kMeterPosOffset) + 1);
      return 0;
    case kMeterSetFlags:
      Set(hwnd, kMeterFlagsOffset, static_cast<LONG>(wParam));
      return 0;
    case kMeterSetColor:
      Set(hwnd, kMeterColorOffset, static_cast<LONG>(wParam));
      return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void InstallStatusMeterClass() {
  SetLibWindowClass(kStatusMeterClass, StatusMeterProc, kStatusMeterExtraBytes);
}

bool EnsureStatusMeterClass() {
  if (!GetLibWindowClassAtom(kStatusMeterClass)) InstallStatusMeterClass();
  if (!GetLibWindowClassAtom(kStatusMeterClass))
    RegisterLibWindowClasses(GetLibInstance(), kLibClassesFirst);
  return GetLibWindowClassAtom(kStatusMeterClass) != 0;
}
