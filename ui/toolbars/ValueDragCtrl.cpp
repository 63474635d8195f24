/*
 * Changes a value by mouse: holding the upper or lower half steps it repeatedly, and dragging up
 * or down changes it by the distance moved. OnLButtonDown captures the mouse and starts a timer,
 * OnMouseMove and OnTimer produce the steps, and OnLButtonUp ends the gesture. Steps go to the
 * attached edit box while it is live, otherwise as signed amounts in messages to the owner. A
 * press also changes program-wide drawing and refresh settings, so each press has to be followed
 * by the release that puts them back.
 */
#include "ui/toolbars/ValueDragCtrl.h"

#include <cstdlib>

#include "core/logs/Trace.h"
#include "effects/ForceNoWeldOutline.h"
#include "layers/LayerListRefresh.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WindowPaint.h"
#include "raster/renderers/NonZeroFillMode.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/ValueDragCtrlInternals.h"

namespace value_drag_internals {

// True from press to release, and shared by all controls of this class.
bool g_dragInProgress = false;

}  // namespace value_drag_internals

using value_drag_internals::g_dragInProgress;

namespace {

// Coverage of the narrow glyph (8 x 13), row 0 at the top.
constexpr unsigned char kNarrowGlyph[13][8] = {{0, 0, 0, 150, 150, 0, 0, 0},
                                               {0, 0, 75, 150, 150, 75, 0, 0},
                                               {0, 0, 150, 150, 150, 150, 0, 0},
                                               {0, 75, 150, 150, 150, 150, 75, 0},
                                               {0, 150, 150, 150, 150, 150, 150, 0},
                                               {0, 0, 0, 0, 0, 0, 0, 0},
                                               {255, 255, 255, 255, 255, 255, 255, 255},
                                               {0, 0, 0, 0, 0, 0, 0, 0},
                                               {0, 150, 150, 150, 150, 150, 150, 0},
                                               {0, 75, 150, 150, 150, 150, 75, 0},
                                               {0, 0, 150, 150, 150, 150, 0, 0},
                                               {0, 0, 75, 150, 150, 75, 0, 0},
                                               {0, 0, 0, 150, 150, 0, 0, 0}};

// Coverage of the wide glyph (12 x 13) at a column of a row.
int WideCoverage(int row, int column) {
  if (row == 6) return 255;
  if (row == 5 || row == 7) return 0;
  int arm = row < 5 ? row : 12 - row;  // 0 at the tips, 4 next to the bar
  // The arrow widens by one column on each side per row: row 0 covers columns 5 to 6, row 2 covers
  // 3 to 8 and row 4 covers 1 to 10. The lower half mirrors it.
  int first = 5 - arm;
  int last = 6 + arm;
  return column >= first && column <= last ? 150 : 0;
}

// A captured mouse can be above or left of the window. Without the signed cast a y of -5 would
// read as 65531.
short LowSigned(LPARAM l) { return static_cast<short>(LOWORD(l)); }
short HighSigned(LPARAM l) { return static_cast<short>(HIWORD(l)); }

}  // namespace

// One value for all controls, set again at each press from the Ctrl key.
float CValueDragCtrl::repeatFactor_ = 1.5f;

CValueDragCtrl::CValueDragCtrl() {
  GetChangeMessage();
  GetUpdatedMessage();
}

UINT CValueDragCtrl::GetChangeMessage() {
  // Windows gives the same number for the same string throughout a session, so it is asked for
  // once and kept.
  static const UINT message = RegisterWindowMessage("WM_VALUEDRAG_CHANGE");
  return message;
}

UINT CValueDragCtrl::GetUpdatedMessage() {
  static const UINT message = RegisterWindowMessage("WM_VALUEDRAG_UPDATED");
  return message;
}

bool CValueDragCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  return CWnd::Create(nullptr, "ValueDrag", style, rect, parent, id);
}

void CValueDragCtrl::SendToOwner(UINT msg, WPARAM wParam, LPARAM lParam) const {
  if (owner_) owner_->SendMessage(msg, wParam, lParam);
}

void CValueDragCtrl::OnLButtonDown(WPARAM flags, int x, int y) {
  SetCapture(m_hWnd);
  // Both points start equal, so OnTimer treats the mouse as still until it moves.
  press_ = last_ = POINT{x, y};
  repeatCount_ = 0;
  // With a centre of 10, a press at y = 8 counts as up and one at y = 9 as down.
  upPressed_ = y < centre_ - 1;
  EnableLayerListRefreshPosting(false);
  g_dragInProgress = true;
  // Read before the mode is forced on, so that OnLButtonUp can restore it.
  savedFillMode_ = IsNonZeroFillMode();
  SetNonZeroFillMode(true);
  // The timer id also holds the direction, 1 for up and 2 for down; 0 means no press is active.
  timerId_ = upPressed_ ? 1 : 2;
  TraceMsg("Button pressed: %s (RepeatUpArrow %d)", upPressed_ ? "Up" : "Down", upPressed_ ? 1 : 0);
  repeatFactor_ = (flags & MK_CONTROL) ? 3.0f : 1.5f;
  SetTimer(m_hWnd, static_cast<UINT_PTR>(timerId_), kRepeatMs, nullptr);
  if (owner_) {
    SetCursor(LoadCursor(nullptr, IDC_SIZENS));
    SendToOwner(GetChangeMessage(), 0, kValueDragPressed);
  }
}

void CValueDragCtrl::SetEditBox(CEditBox* box) {
  editBox_ = box;
  // The window handle is kept beside the pointer so GetEditBox can check that the box still exists
  // before it is used.
  editBoxWindow_ = box ? box->m_hWnd : nullptr;
}

CEditBox* CValueDragCtrl::GetEditBox() const {
  return CWnd::IsLive(editBox_, editBoxWindow_) ? editBox_ : nullptr;
}

void CValueDragCtrl::OnMouseMove(WPARAM flags, int x, int y) {
  if (!(flags & MK_LBUTTON)) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return;
  }
  // Measured from the previous move and not from the press, so each message carries its own share
  // of the drag.
  const int dy = y - last_.y;
  const int k = (flags & MK_CONTROL) ? 2 : 1;
  if (CEditBox* box = GetEditBox()) {
    // Window y grows downwards, so the sign is turned to make an upward drag increase the value.
    // Four pixels up with Ctrl and a scale of 1 give 8.
    const float increment = static_cast<float>(-dy) * dragScale_ * static_cast<float>(k);
    TraceMsg("y_delta %d  Increment(%f)", dy, static_cast<double>(increment));
    const float saved = box->GetStepSize();
    // The drag uses a step size of its own; the box's size is put back after the spin.
    box->SetStep(0.03f);
    box->Spin(static_cast<int>(increment));
    // Spinning may run code that destroys the box, so it is checked again before the step is
    // restored.
    if (CWnd::IsLive(box, editBoxWindow_)) box->SetStep(saved);
    SetCursor(LoadCursor(nullptr, IDC_SIZENS));
    SendToOwner(GetUpdatedMessage(), 0, kValueDragMoved);
  } else if (owner_) {
    SetCursor(LoadCursor(nullptr, IDC_SIZENS));
    // Going through LONG_PTR keeps the sign: three pixels down arrive as -3 once the receiver
    // casts back to a signed type.
    SendToOwner(GetChangeMessage(), static_cast<WPARAM>(static_cast<LONG_PTR>(-dy * k)),
                kValueDragMoved);
  }
  last_ = POINT{x, y};
}

void CValueDragCtrl::OnTimer(UINT_PTR id) {
  // A WM_TIMER already in the queue can arrive after KillTimer; with timerId_ at 0 it is ignored.
  if (timerId_ == 0 || id != static_cast<UINT_PTR>(timerId_)) return;
  // Repeating needs the mouse within one pixel of the press on both axes. Further away the drag
  // sets the value, and repeats resume if the mouse comes back.
  if (std::abs(last_.x - press_.x) <= 1 && std::abs(last_.y - press_.y) <= 1) {
    ++repeatCount_;
    TraceMsg("TIMER move (total_move %d %d)", last_.x - press_.x, last_.y - press_.y);
    // The cast cuts the fraction: a factor of 1.5 steps by 1 and 3.0 by 3, negated for the lower
    // half.
    int d = static_cast<int>(repeatFactor_);
    if (timerId_ == 2) d = -d;
    if (CEditBox* box = GetEditBox()) {
      TraceMsg("total_move %d %d", last_.x - press_.x, last_.y - press_.y);
      box->Spin(d);
      SendToOwner(GetUpdatedMessage(), 0, kValueDragRepeat);
    } else {
      SendToOwner(GetChangeMessage(), static_cast<WPARAM>(static_cast<LONG_PTR>(d)),
                  kValueDragRepeat);
    }
  }
  // The calls above can end the press or destroy the window, so both are tested before the timer
  // is set again.
  if (m_hWnd && timerId_) SetTimer(m_hWnd, static_cast<UINT_PTR>(timerId_), kRepeatMs, nullptr);
}

void CValueDragCtrl::OnLButtonUp() {
  ReleaseCapture();
  TraceMsg("OnLButtonUp");
  EnableLayerListRefreshPosting(true);
  SetForceNoWeldOutline(false);
  g_dragInProgress = false;
  SetNonZeroFillMode(savedFillMode_);
  if (CEditBox* box = GetEditBox()) box->Spin(0);
  if (timerId_) KillTimer(m_hWnd, static_cast<UINT_PTR>(timerId_));
  timerId_ = 0;
  if (!owner_) {
    if (HWND parent = GetParent()) {
      ::SendMessage(parent, GetChangeMessage(), 0, kValueDragReleased);
    }
  } else if (repeatCount_ > 0) {
    SendToOwner(GetChangeMessage(), 0, kValueDragReleased);
  } else {
    SendToOwner(GetChangeMessage(), static_cast<WPARAM>(static_cast<LONG_PTR>(upPressed_ ? 1 : -1)),
                kValueDragReleased);
  }
}

void CValueDragCtrl::MakeGlyph() {
  const int width = onToolbar_ ? 8 : 12;
  const int height = 13;
  if (!glyph_.Create(width, height)) return;
  const double factor = IsWindowEnabled() ? 1.0 : 0.5;
  std::uint32_t* pixels = glyph_.GetPixels();
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      int coverage = onToolbar_ ? kNarrowGlyph[row][column] : WideCoverage(row, column);
      // A disabled control gets half the coverage, 150 becoming 75 and 255 becoming 127, so the
      // glyph looks faded.
      auto a = static_cast<std::uint32_t>(coverage * factor);
      // Black stays zero at any alpha, so the pixel is already premultiplied for blending.
      pixels[row * width + column] = a << 24;  // black
    }
  }
}

void CValueDragCtrl::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (!glyph_.IsCreated()) MakeGlyph();
  RECT client = GetClientRect();
  // Kept for OnLButtonDown, which divides up from down here. A client height of 21 gives a centre
  // of 10 and puts the 13-row glyph at 4.
  centre_ = (client.top + client.bottom) / 2;
  glyphTop_ = centre_ - glyph_.GetHeight() / 2;
  glyph_.DrawBlended(dc, 0, glyphTop_);
  EndPaint(m_hWnd, &ps);
}

LRESULT CValueDragCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN:
      // The centre is known from the first paint; a press before it uses
      // the client rectangle.
      if (centre_ == 0) {
        RECT client = GetClientRect();
        centre_ = (client.top + client.bottom) / 2;
      }
      OnLButtonDown(wParam, LowSigned(lParam), HighSigned(lParam));
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(wParam, LowSigned(lParam), HighSigned(lParam));
      return 0;
    case WM_TIMER:
      OnTimer(static_cast<UINT_PTR>(wParam));
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp();
      return 0;
    case WM_ERASEBKGND:
      // Tells Windows the background is dealt with, so it is not erased before each paint.
      return TRUE;
    case WM_PAINT:
      OnPaint();
      return 0;
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
