#include "core/dialogs/DialogHelpers.h"

#include <algorithm>
#include <vector>

#include "services/resources/LanguageResources.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/ScreenMetrics.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

namespace {

constexpr int kHelpButton = 600;

RECT ScreenRect() { return GetPrimaryScreenRect(); }

// Moves a window to a screen position; a child window's position is in its
// parent's client coordinates.
void MoveToScreen(HWND window, POINT topLeft, int width, int height, bool sized, bool repaint) {
  if (GetWindowLong(window, GWL_STYLE) & static_cast<LONG>(WS_CHILD)) {
    ScreenToClient(GetParent(window), &topLeft);
  }
  UINT flags =
      SWP_NOZORDER | SWP_NOACTIVATE | (sized ? 0u : SWP_NOSIZE) | (repaint ? 0u : SWP_NOREDRAW);
  SetWindowPos(window, nullptr, topLeft.x, topLeft.y, width, height, flags);
}

void AddAll(HWND control, UINT add, const std::vector<std::string>& strings) {
  for (const std::string& s : strings) {
    SendMessage(control, add, 0, reinterpret_cast<LPARAM>(s.c_str()));
  }
}

}  // namespace

void CenterWindowOnParent(HWND window, HWND reference) {
  if (!IsWindow(window)) return;
  if (!reference) reference = GetParent(window);
  RECT area;
  if (!reference || !GetWindowRect(reference, &area)) area = ScreenRect();
  RECT r;
  GetWindowRect(window, &r);
  int width = r.right - r.left;
  int height = r.bottom - r.top;
  int x = area.left + (area.right - area.left - width) / 2;
  int y = area.top + (area.bottom - area.top - height) / 2;
  if (x + width > area.right) x = area.right - width;
  if (y + height > area.bottom) y = area.bottom - height;
  x = std::max<int>(x, area.left);
  y = std::max<int>(y, area.top);
  MoveToScreen(window, POINT{x, y}, 0, 0, false, false);
}

void ShrinkWindowToItem(HWND window, int controlId, bool repaint) {
  HWND control = GetDlgItem(window, controlId);
  RECT r, item;
  if (!control || !GetWindowRect(window, &r) || !GetWindowRect(control, &item)) return;
  int width = r.right - r.left;
  int height = std::max<int>(item.top - r.top, 0);
  RECT screen = ScreenRect();
  int x = std::max<int>(std::min<int>(r.left, screen.right - 20 - width), screen.left);
  int y = std::max<int>(std::min<int>(r.top, screen.bottom - 20 - height), screen.top);
  MoveToScreen(window, POINT{x, y}, width, height, true, repaint);
}

RECT GetDlgItemClientRect(HWND dialog, int controlId) {
  RECT r{0, 0, 0, 0};
  HWND control = GetDlgItem(dialog, controlId);
  if (!control || !GetWindowRect(control, &r)) return RECT{0, 0, 0, 0};
  POINT topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
  ScreenToClient(dialog, &topLeft);
  ScreenToClient(dialog, &bottomRight);
  return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void HideDlgItem(HWND dialog, int controlId) {
  if (!IsWindow(dialog)) return;
  if (HWND control = GetDlgItem(dialog, controlId)) ShowWindow(control, SW_HIDE);
}

void HideHelpButton(HWND dialog) {
  if (!TheLanguageResources().IsHelpAvailable()) HideDlgItem(dialog, kHelpButton);
}

void EnableDlgItems(HWND dialog, const int* ids, bool enable) {
  for (; ids && *ids; ++ids) {
    if (HWND control = GetDlgItem(dialog, *ids)) EnableWindow(control, enable ? TRUE : FALSE);
  }
}

void ShowDlgItems(HWND dialog, const int* ids, bool show) {
  for (; ids && *ids; ++ids) {
    if (HWND control = GetDlgItem(dialog, *ids)) ShowWindow(control, show ? SW_SHOW : SW_HIDE);
  }
}

INT_PTR DispatchDlgMessage(const DLGMSGROW* table, HWND window, UINT message, WPARAM wParam,
                           LPARAM lParam, void* context) {
  for (const DLGMSGROW* row = table; row && row->message; ++row) {
    if (row->message != message) continue;
    if (message != WM_COMMAND) return row->handler(window, message, wParam, lParam);
    int command = LOWORD(wParam);
    for (; row->message == WM_COMMAND; ++row) {
      if (row->commandId == command) return row->handler(window, message, wParam, lParam);
    }
    break;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    EndDialog(window, IDCANCEL);
    return 1;
  }
  return 0;
}

INT_PTR DefaultDlgProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

void FillComboFromList(HWND dialog, int controlId, const char* const* texts) {
  for (; texts && *texts; ++texts) {
    SendDlgItemMessage(dialog, controlId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(*texts));
  }
}

void FillComboWithSelection(HWND dialog, int controlId, const char* const* texts, int index) {
  SendDlgItemMessage(dialog, controlId, CB_RESETCONTENT, 0, 0);
  FillComboFromList(dialog, controlId, texts);
  SendDlgItemMessage(dialog, controlId, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void FillComboFromArray(HWND combo, const std::vector<std::string>& strings) {
  FillComboFromVector(combo, strings);
}

void FillListBoxFromArray(HWND listBox, const std::vector<std::string>& strings) {
  FillListBoxFromVector(listBox, strings);
}

int FillComboFromVector(HWND combo, const std::vector<std::string>& strings) {
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  AddAll(combo, CB_ADDSTRING, strings);
  return static_cast<int>(strings.size());
}

int FillListBoxFromVector(HWND listBox, const std::vector<std::string>& strings) {
  SendMessage(listBox, LB_RESETCONTENT, 0, 0);
  AddAll(listBox, LB_ADDSTRING, strings);
  return static_cast<int>(strings.size());
}

std::string GetComboSelectedText(HWND combo) {
  LRESULT index = SendMessage(combo, CB_GETCURSEL, 0, 0);
  if (index < 0) return std::string();
  LRESULT length = SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return std::string();
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
              reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::string GetDlgItemString(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  const int length = control ? GetWindowTextLength(control) : 0;
  // Lengths count characters; a character takes at most four bytes.
  std::vector<char> text(static_cast<std::size_t>(length) * 4 + 2, '\0');
  GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()));
  return text.data();
}
