/*
 * Wraps a trackbar window: CreateEx makes and subclasses it, and the position and range calls then
 * send it messages, doing nothing or giving 0 while no window exists.
 */
#include "ui/controls/SliderControl.h"

#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/TrackbarControl.h"
#include "platform/windows/Window.h"
#include "ui/toolbars/ToolBar2.h"

bool CSliderControl::Create(DWORD style, const RECT& rect, CToolBar2* parentToolbar, UINT id) {
  return CreateEx(0, style, rect, parentToolbar, id);
}

bool CSliderControl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect,
                              CToolBar2* parentToolbar, UINT id) {
  ownerToolbar_ = parentToolbar;
  if (m_hWnd || !parentToolbar || !parentToolbar->GetSafeHwnd()) return false;
  HWND hwnd = CreateControlWindow(TRACKBAR_CLASS, "", style | WS_CHILD, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top,
                                  parentToolbar->GetSafeHwnd(), static_cast<int>(id));
  if (!hwnd) return false;
  // Replaces the whole extended style once the window exists; 0 leaves what creation gave.
  if (exStyle) SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG>(exStyle));
  // A window that cannot be subclassed is destroyed, so a failed call leaves no stray child on the
  // toolbar.
  if (!SubclassWindow(hwnd)) {
    ::DestroyWindow(hwnd);
    return false;
  }
  return true;
}

int CSliderControl::GetPos() const {
  return m_hWnd ? static_cast<int>(SendMessage(TBM_GETPOS, 0, 0)) : 0;
}

void CSliderControl::SetPos(int position) const {
  if (m_hWnd) SendMessage(TBM_SETPOS, TRUE, position);
}

void CSliderControl::SetRange(int minimum, int maximum) const {
  if (!m_hWnd) return;
  // Only the second message asks for a redraw, so the slider repaints once for both ends.
  SendMessage(TBM_SETRANGEMIN, FALSE, minimum);
  SendMessage(TBM_SETRANGEMAX, TRUE, maximum);
}
