/*
 * Turns method calls into CB_ messages to the combo window, and the owner-draw notifications that
 * come back into virtual calls. The entries live in the window alone, so each getter asks it
 * afresh. Create attaches the window to this object and sets the field height before OnCreated, so
 * an override can already fill the list.
 */
#include "platform/framework/ComboBox.h"

#include <algorithm>
#include <vector>

#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

namespace {
// The selection field of a combo box made taller than this.
constexpr int kDefaultFieldHeight = 22;
}  // namespace

bool CComboBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  // One object wraps one window; a second Create fails and leaves the first untouched.
  if (m_hWnd) return false;
  style = PreCreateStyle(style);
  HWND hwnd =
      CreateControlWindow(kComboBoxClass, "", style, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, parent, static_cast<int>(id));
  if (!hwnd) return false;
  // A window that cannot be attached is destroyed, so that none stays behind without an owner.
  if (!SubclassWindow(hwnd)) {
    ::DestroyWindow(hwnd);
    return false;
  }
  // The window is the selection field; the list drops below it on its own.
  SetItemHeight(-1, std::min(static_cast<int>(rect.bottom - rect.top), kDefaultFieldHeight));
  OnCreated();
  return true;
}

int CComboBox::AddString(const char* text) const {
  return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}
void CComboBox::ResetContent() const { SendMessage(CB_RESETCONTENT); }
int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
int CComboBox::SetCurSel(int index) const {
  return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}

std::string CComboBox::GetLBText(int index) const {
  LRESULT n = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
  if (n < 0) return std::string();
  // The extra byte holds the terminator: a text of 3 characters needs a buffer of 4.
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1, 0);
  SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  return std::string(buffer.data());
}

void CComboBox::SetItemHeight(int index, int height) const {
  SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), static_cast<LPARAM>(height));
  // Only the selection field resizes the window, which keeps its place and width: a Create
  // rectangle 200 high gives a field of 22 and a window of 24. MoveWindow takes parent coordinates
  // for a child, hence GetRectInParent.
  if (index == -1 && height > 0 && m_hWnd) {
    RECT r = GetRectInParent();
    ::MoveWindow(m_hWnd, r.left, r.top, r.right - r.left, height + 2, TRUE);
  }
}

LONG_PTR CComboBox::GetItemData(int index) const {
  const LRESULT data = SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index));
  // CB_ERR is -1, which an entry may also hold as its data, so the index decides. With 3 entries,
  // a stored -1 at index 0 comes back as -1, while index 3 gives 0.
  return data == CB_ERR && (index < 0 || index >= GetCount()) ? 0 : static_cast<LONG_PTR>(data);
}

void CComboBox::SetItemData(int index, LONG_PTR data) const {
  SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
}

bool CComboBox::SetEditSel(int first, int end) const {
  // Both ends are packed into 16 bits each, so -1 travels as 0xFFFF.
  return SendMessage(CB_SETEDITSEL, 0,
                     MAKELPARAM(static_cast<WORD>(first), static_cast<WORD>(end))) != CB_ERR;
}

bool CComboBox::OnChildNotify(UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
  switch (msg) {
    case WM_DRAWITEM:
      DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      *result = TRUE;
      return true;
    case WM_MEASUREITEM:
      // The override writes its height into the sender's structure through this pointer, so it
      // must not keep a copy instead.
      MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      *result = TRUE;
      return true;
    case WM_DELETEITEM:
      DeleteItem(reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
      *result = TRUE;
      return true;
    default:
      return false;
  }
}
