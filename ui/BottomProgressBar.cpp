/*
 * Shows a progress strip over the client area of a parent window, with a caption, one or two
 * progress controls and an optional Cancel button. The parent has to be set before Open; without
 * it no window is made and the progress calls do nothing visible. Parent, window class, brush and
 * active bar live in one shared StripState, and the window procedure finds its bar through that
 * active pointer, not through the window. Painting also positions the controls, because Layout
 * depends on the text area that Paint records.
 */
#include "ui/BottomProgressBar.h"

#include <cstdio>
#include <utility>

#include "services/resources/ResourceStrings.h"
#include "core/AppMessageBox.h"
#include "platform/windows/Cursors.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/system/LastError.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/BusyInputScope.h"
#include "platform/windows/MessageQueue.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "ui/BottomProgressBarInternals.h"

using bottom_progress_internals::StripState;
using bottom_progress_internals::Strip;

namespace {

constexpr const char* kClassName = "KV_BottomProgressBar";
constexpr unsigned kDefaultCaptionId = 6504;
constexpr int kControlId = 7;
constexpr int kControl2Id = 8;
constexpr int kControlHeight = 14;
constexpr int kCancelWidth = 70;
constexpr int kCancelHeight = 20;
// The button face the strip is painted with.
constexpr COLORREF kFace = RGB(240, 240, 240);


}  // namespace

namespace bottom_progress_internals {

// A function-local static, so the state exists from the first call on, whichever function makes
// it.
StripState& Strip() {
  static StripState state;
  return state;
}

}  // namespace bottom_progress_internals

namespace {

HWND MakeControl(HWND parent, int id, int x, int y, int width, int range) {
  HWND control =
      CreateWindowEx(0, PROGRESS_CLASS, "", WS_CHILD | WS_VISIBLE, x, y, width, kControlHeight,
                     parent, reinterpret_cast<HMENU>(id), nullptr, nullptr);
  if (!control) return nullptr;
  SendMessage(control, PBM_SETSTEP, 1, 0);
  // PBM_SETRANGE packs the minimum into the low word and the maximum into the high word: 100
  // becomes 0x00640000, a range of 0 to 100. The maximum has to fit in 16 bits.
  SendMessage(control, PBM_SETRANGE, 0, static_cast<LPARAM>((range & 0xFFFF) << 16));
  SendMessage(control, PBM_SETPOS, 0, 0);
  ShowWindow(control, SW_SHOW);
  UpdateWindow(control);
  return control;
}

}  // namespace

void SetBottomProgressBarRect(int left, int top, int right, int bottom) {
  Strip().rect = RECT{left, top, right, bottom};
}

void SetBottomProgressBarParent(HWND window) { Strip().parent = window; }


CBottomProgressBar::CBottomProgressBar(const char* caption, int range, bool twoBars)
    : caption_(caption ? caption : GetResString(kDefaultCaptionId)),
      range_(range),
      twoBars_(twoBars) {
  // The bar constructed last is the one the window procedure paints and notifies.
  Strip().active = this;
  ++Strip().live;
}

CBottomProgressBar::~CBottomProgressBar() {
  // The window goes first, while the active pointer is still set, so messages sent during its
  // destruction still find this object alive.
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
  Strip().active = nullptr;
  --Strip().live;
}

bool CBottomProgressBar::Open() {
  StripState& s = Strip();
  // The class and its brush are made once and kept for later bars. A failed registration is the
  // only case in which Open returns false.
  if (!s.registered) {
    if (!s.face) s.face = CreateSolidBrush(kFace);
    WNDCLASS wc{};
    wc.lpfnWndProc = &CBottomProgressBar::WindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = s.face;
    wc.lpszClassName = kClassName;
    if (!RegisterClass(&wc)) {
      ShowSystemError(nullptr, GetLastError(), MB_ICONINFORMATION);
      return false;
    }
    s.registered = true;
  }
  // A missing parent isn't an error: the operation runs on without a visible strip, and the other
  // methods check their window handles before using them.
  if (!s.parent || !IsWindow(s.parent)) return true;
  RECT client{};
  GetClientRect(s.parent, &client);
  // The strip fills the parent's client area, which replaces a rectangle set earlier.
  s.rect = RECT{0, 0, client.right - client.left, client.bottom - client.top};
  window_ = CreateWindowEx(0, kClassName, "KVProgressBar", WS_CHILD | WS_VISIBLE, 0, 0,
                           s.rect.right, s.rect.bottom, s.parent, nullptr, nullptr, nullptr);
  if (!window_) return true;
  const int w = s.rect.right;
  const int h = s.rect.bottom;
  const int quarter = w / 4;
  // Centres the 14-pixel control: a height of 30 gives 30 - 15 - 7 = 8, leaving 8 pixels above and
  // below.
  const int top = h - h / 2 - 7;
  // At a width of 800 the first control starts at 590 and ends at the right edge. The second
  // starts at 800, out of view, until Layout moves it in.
  control_ = MakeControl(window_, kControlId, w - quarter - 10, top, quarter + 10, range_);
  if (twoBars_) control2_ = MakeControl(window_, kControl2Id, w, top, quarter, 100);
  return true;
}

void CBottomProgressBar::SetRange(int max) {
  // Stored even without a control, so a range set before Open is used when the control is made.
  range_ = max;
  if (control_ && IsWindow(control_))
    SendMessage(control_, PBM_SETRANGE, 0, static_cast<LPARAM>((max & 0xFFFF) << 16));
}

void CBottomProgressBar::SetPos(int pos) {
  if (!control_ || !IsWindow(control_)) return;
  SendMessage(control_, PBM_SETPOS, static_cast<WPARAM>(pos), 0);
  // Paints at once, so the bar advances even while a long operation isn't handling messages.
  UpdateWindow(control_);
}

void CBottomProgressBar::SetRange2(int max) {
  if (control2_ && IsWindow(control2_))
    SendMessage(control2_, PBM_SETRANGE, 0, static_cast<LPARAM>((max & 0xFFFF) << 16));
}

void CBottomProgressBar::SetPos2(int pos) {
  if (control2_ && IsWindow(control2_))
    SendMessage(control2_, PBM_SETPOS, static_cast<WPARAM>(pos), 0);
}

void CBottomProgressBar::Advance(int delta) {
  if (!control_ || !IsWindow(control_)) return;
  SendMessage(control_, PBM_DELTAPOS, static_cast<WPARAM>(delta), 0);
  UpdateWindow(control_);
}

void CBottomProgressBar::SetText(const char* text) {
  // Null clears the caption here, whereas in the constructor it selects the default text.
  caption_ = text ? text : "";
  if (window_ && IsWindow(window_)) {
    // The background must be erased because Paint draws the text transparently; the old caption
    // would show through otherwise.
    InvalidateRect(window_, nullptr, TRUE);
    UpdateWindow(window_);
  }
}

void CBottomProgressBar::ShowCancel(std::function<void()> onCancel) {
  // Stored before the checks, so calling again with the button present only replaces the callback.
  // Called before Open, it makes no button, and Open doesn't add one later.
  onCancel_ = std::move(onCancel);
  if (!window_ || !IsWindow(window_) || cancel_) return;
  RECT client{};
  GetClientRect(window_, &client);
  const int h = client.bottom - client.top;
  // In a strip lower than 20 pixels the button shrinks to fit: a height of 16 gives a 16-pixel
  // button at y 0, a height of 30 a 20-pixel one at y 5.
  const int buttonHeight = h < kCancelHeight ? h : kCancelHeight;
  cancel_ = CreateControlWindow(kButtonClass, "Cancel", WS_CHILD | WS_VISIBLE,
                                client.right - kCancelWidth - 4, (h - buttonHeight) / 2,
                                kCancelWidth, buttonHeight, window_, IDCANCEL);
  if (cancel_) CBusyInputScope::AllowWindow(cancel_);
}

// Needs textRect_ from Paint. With a right edge of 200 and a strip 800 wide, the first control
// spans 205 to 405 and the second starts at 415.
void CBottomProgressBar::Layout() {
  if (!window_ || !IsWindow(window_)) return;
  RECT client{};
  GetClientRect(window_, &client);
  const int w = client.right - client.left;
  const int h = client.bottom - client.top;
  const int quarter = w / 4;
  const int top = h - h / 2 - 7;
  if (control_ && IsWindow(control_))
    MoveWindow(control_, textRect_.right + 5, top, quarter, kControlHeight, TRUE);
  if (control2_ && IsWindow(control2_))
    MoveWindow(control2_, 200 + quarter + 15, top, quarter, kControlHeight, TRUE);
  if (Strip().parent) UpdateWindow(Strip().parent);
}

void CBottomProgressBar::Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  CBottomProgressBar* active = Strip().active;
  if (active) {
    char text[600];
    // snprintf cuts a caption too long for the buffer and still terminates it.
    std::snprintf(text, sizeof text, "   %s: ", active->caption_.c_str());
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    RECT area = ps.rcPaint;
    DrawText(dc, text, -1, &area, DT_SINGLELINE | DT_VCENTER);
    TEXTMETRIC tm{};
    // Measured before the old font is put back, so the height is that of the GUI font.
    GetTextMetrics(dc, &tm);
    SelectObject(dc, oldFont);
    active->textRect_ = RECT{0, 0, 200, tm.tmHeight};
    active->Layout();
  } else {
    FillRect(dc, &ps.rcPaint, Strip().face);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CBottomProgressBar::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    CBottomProgressBar* active = Strip().active;
    if (active) {
      active->Paint(hwnd);
    } else {
      // BeginPaint and EndPaint are needed even with no bar active: they validate the window, and
      // without them WM_PAINT would keep coming.
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      FillRect(dc, &ps.rcPaint, Strip().face);
      EndPaint(hwnd, &ps);
    }
    return 0;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    CBottomProgressBar* active = Strip().active;
    if (active && active->window_ == hwnd && active->onCancel_) {
      // The strip's own Cancel button: the operation decides.
      const std::function<void()> call = active->onCancel_;
      call();
    } else {
      // Without a callback, Cancel only removes the strip. The IsWindow checks in the other
      // methods turn later progress calls into no-ops.
      DestroyWindow(hwnd);
    }
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}
