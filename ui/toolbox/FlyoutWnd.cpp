#include "ui/toolbox/FlyoutWnd.h"

#include <algorithm>
#include <cstdlib>

#include "app/GlobalSettings.h"
#include "core/logs/Trace.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiText.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/ScreenMetrics.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "ui/toolbox/MainToolboxWnd.h"

namespace {

POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

void FillColour(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

}  // namespace

CFlyoutWnd::~CFlyoutWnd() {
  if (GetSafeHwnd()) {
    if (GetCapture() == GetSafeHwnd()) ReleaseCapture();
    DestroyWindow();
  }
}

bool CFlyoutWnd::Create(CMainToolboxWnd* owner, const std::vector<Item>& items, HBITMAP strip,
                        int x, int y, DWORD style, const char* title) {
  GetCursorPos(&pressPoint_);
  items_ = items;
  strip_ = strip;
  vertical_ = Globals.VerticalFlyouts != 0;
  // The labels' widths in the bar font.
  int widest = 0;
  HDC screen = GetDC(nullptr);
  HGDIOBJ oldFont = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
  for (const Item& item : items_) {
    SIZE size{};
    GetTextExtentPoint32(screen, item.label.c_str(), static_cast<int>(item.label.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx) + 8);
    TraceMsg("[@Flyout] %s, width %d", item.label.c_str(), static_cast<int>(size.cx) + 8);
  }
  SelectObject(screen, oldFont);
  ReleaseDC(nullptr, screen);
  iconColumn_ = kImageWidth + 10;
  rowWidth_ = iconColumn_ + widest + 8;
  const int n = static_cast<int>(items_.size());
  RECT r = vertical_ ? RECT{x, y, x + rowWidth_, y + n * (kImageHeight + 4) + 6}
                     : RECT{x, y, x + n * (kImageHeight + 4) + 6, y + kImageHeight + 10};
  const RECT work = GetPrimaryScreenRect();
  if (r.bottom > work.bottom) {
    const LONG up = r.bottom - work.bottom + 2;
    r.top -= up;
    r.bottom -= up;
  }
  if (!CreateEx(0, nullptr, title ? title : "", style | WS_POPUP | WS_BORDER, r,
                owner ? owner->GetSafeHwnd() : nullptr, 0))
    return false;
  owner_ = owner;
  lastActivity_ = GetTickCount();
  SetTimer(GetSafeHwnd(), kTimerId, 100, nullptr);
  SetCapture(GetSafeHwnd());
  return true;
}

RECT CFlyoutWnd::GetItemRect(int index) const {
  if (vertical_) {
    const int top = 4 + index * (kImageHeight + 3);
    return RECT{1, top, std::max(rowWidth_ - 3, 4 + kImageWidth), top + kImageHeight};
  }
  const int left = 4 + index * (kImageWidth + 3);
  return RECT{left, 4, left + kImageWidth, 4 + kImageHeight};
}

int CFlyoutWnd::GetItemAt(int x, int y) const {
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const RECT r = GetItemRect(i);
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom + 3) return i;
  }
  return -1;
}

void CFlyoutWnd::Close() { Report(-1, false, -1); }

void CFlyoutWnd::Report(int tool, bool execute, int origin) {
  if (owner_) owner_->HandleButtonClick(tool, execute, origin);
}

void CFlyoutWnd::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(GetSafeHwnd(), &ps);
  const RECT client = GetClientRect();
  FillColour(dc, client, GetSysColor(COLOR_BTNFACE));
  FillColour(dc, RECT{client.left, client.top, client.right, client.top + 1},
             GetSysColor(COLOR_BTNHIGHLIGHT));
  FillColour(dc, RECT{client.left, client.top, client.left + 1, client.bottom},
             GetSysColor(COLOR_BTNHIGHLIGHT));
  FillColour(dc, RECT{client.left, client.bottom - 1, client.right, client.bottom},
             GetSysColor(COLOR_BTNSHADOW));
  FillColour(dc, RECT{client.right - 1, client.top, client.right, client.bottom},
             GetSysColor(COLOR_BTNSHADOW));
  HDC images = strip_ ? CreateCompatibleDC(dc) : nullptr;
  HGDIOBJ oldImage = images ? SelectObject(images, strip_) : nullptr;
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const Item& item = items_[static_cast<std::size_t>(i)];
    RECT cell = GetItemRect(i);
    if (vertical_) {
      cell.right = client.right - 2;
      if (i == selected_) FillColour(dc, cell, RGB(255, 255, 255));
    }
    if (images)
      BitBlt(dc, 4, cell.top, kImageWidth, kImageHeight - 1, images, item.image * kImageWidth, 0,
             SRCCOPY);
    if (vertical_) {
      SetTextColor(dc, GetSysColor(item.disabled ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
      RECT text{iconColumn_ + 2, cell.top, cell.right, cell.bottom};
      DrawText(dc, item.label.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    } else if (i == selected_) {
      FillColour(dc, RECT{cell.left, cell.bottom, cell.right, cell.bottom + 1},
                 GetSysColor(COLOR_BTNSHADOW));
    }
  }
  SelectObject(dc, oldFont);
  if (images) {
    SelectObject(images, oldImage);
    DeleteDC(images);
  }
  EndPaint(GetSafeHwnd(), &ps);
}

LRESULT CFlyoutWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_TIMER:
      if (wParam == kTimerId && GetTickCount() - lastActivity_ > kIdleTimeout) {
        lastActivity_ = GetTickCount();
        // The pointer left without a choice.
        Report(-1, false, ownerButton_);
      }
      return 0;
    case WM_MOUSEMOVE: {
      lastActivity_ = GetTickCount();
      if (GetCapture() != GetSafeHwnd()) SetCapture(GetSafeHwnd());
      if (wParam & MK_RBUTTON) return 0;
      const POINT p = PointOf(lParam);
      const int item = GetItemAt(p.x, p.y);
      if (item != selected_) {
        selected_ = item;
        InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
        if (item >= 0) TraceMsg("[@Flyout] Selected: %d", item);
      }
      return 0;
    }
    case WM_LBUTTONDOWN: {
      if (wParam & MK_SHIFT) {
        ReleaseCapture();
        return 0;
      }
      const POINT p = PointOf(lParam);
      const int item = GetItemAt(p.x, p.y);
      if (item < 0) {
        ReleaseCapture();
        Report(selected_, false, -1);
        return 0;
      }
      selected_ = item;
      InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
      Report(item, true, -1);
      return 0;
    }
    case WM_LBUTTONUP: {
      const POINT p = PointOf(lParam);
      POINT screen = p;
      ClientToScreen(GetSafeHwnd(), &screen);
      if (selected_ < 0) {
        // The release of the click that opened the fly-out keeps it open.
        if (std::abs(screen.x - pressPoint_.x) <= 2 && std::abs(screen.y - pressPoint_.y) < 3)
          return 0;
        ReleaseCapture();
        Report(-1, false, -1);
        return 0;
      }
      const int item = GetItemAt(p.x, p.y);
      ReleaseCapture();
      TraceMsg("Subtool selected: %d", items_[static_cast<std::size_t>(selected_)].command);
      if (item >= 0) Report(item, true, -1);
      return 0;
    }
    case WM_RBUTTONDBLCLK:
      return 0;
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
