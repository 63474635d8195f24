/*
 * Makes a standard edit control, routes its messages through the CWnd object by subclassing it,
 * and sets or reads the selection with EM_ messages.
 */
#include "platform/framework/Edit.h"

#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"

bool CEdit::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  if (m_hWnd) return false;
  DWORD exStyle = 0;
  PreCreate(style, exStyle);
  HWND hwnd =
      CreateControlWindow(kEditClass, "", style, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, parent, static_cast<int>(id));
  if (!hwnd) return false;
  if (exStyle) SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG>(exStyle));
  if (!SubclassWindow(hwnd)) {
    ::DestroyWindow(hwnd);
    return false;
  }
  return true;
}

void CEdit::SetSel(int first, int end) const {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(first), static_cast<LPARAM>(end));
}

void CEdit::GetSel(int& first, int& end) const {
  // EM_GETSEL writes both ends through these pointers as full 32-bit values; its return value has
  // only 16 bits for each, so it is not used.
  DWORD a = 0;
  DWORD b = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  first = static_cast<int>(a);
  end = static_cast<int>(b);
}

