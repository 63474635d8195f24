/*
 * Makes a standard list box, subclasses it, and turns each method into an LB_ message, so the
 * control itself holds the entries, selection and scroll position. Drawing and measuring requests
 * come back through OnChildNotify to the virtual methods of a derived list.
 */
#include "platform/framework/ListBox.h"

#include <vector>

#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"

bool CListBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  if (m_hWnd) return false;
  HWND hwnd =
      CreateControlWindow(kListBoxClass, "", style, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, parent, static_cast<int>(id));
  if (!hwnd) return false;
  // Without the subclassing the object would not be tied to the window, so the window is destroyed
  // rather than left behind in the parent.
  if (!SubclassWindow(hwnd)) {
    ::DestroyWindow(hwnd);
    return false;
  }
  return true;
}

int CListBox::AddString(const char* text) const {
  // A null text is added as an empty line.
  return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}
void CListBox::ResetContent() const { SendMessage(LB_RESETCONTENT); }
int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int index) const {
  return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
}

std::string CListBox::GetText(int index) const {
  LRESULT n = SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index));
  // LB_ERR is negative and marks an index out of range. Otherwise the buffer needs one more byte
  // for the ending zero: "Red" has length 3 and takes 4.
  if (n < 0) return std::string();
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1, 0);
  SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  return std::string(buffer.data());
}

void CListBox::SetItemHeight(int height) const {
  SendMessage(LB_SETITEMHEIGHT, 0, static_cast<LPARAM>(height));
}

void CListBox::SetItemData(int index, LONG_PTR data) const {
  SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
}
LONG_PTR CListBox::GetItemData(int index) const {
  const LRESULT data = SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index));
  return data == LB_ERR ? 0 : static_cast<LONG_PTR>(data);
}
void CListBox::DeleteString(int index) const {
  SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index));
}
int CListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
void CListBox::SetTopIndex(int index) const {
  SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index));
}
int CListBox::GetCaretIndex() const {
  const LRESULT index = SendMessage(LB_GETCARETINDEX);
  return index == LB_ERR ? -1 : static_cast<int>(index);
}
void CListBox::SetSel(int index, bool select) const {
  // Unlike the other messages here, LB_SETSEL takes the flag in wParam and the row in lParam.
  SendMessage(LB_SETSEL, select ? TRUE : FALSE, static_cast<LPARAM>(index));
}

// True with the result set to TRUE marks the request as handled by the list; false leaves every
// other message to the usual handling.
bool CListBox::OnChildNotify(UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
  switch (msg) {
    case WM_DRAWITEM:
      DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      *result = TRUE;
      return true;
    case WM_MEASUREITEM:
      MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      *result = TRUE;
      return true;
    default:
      return false;
  }
}
