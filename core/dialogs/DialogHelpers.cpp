/*
 * Places dialogs and moves text between controls and strings through window messages. Positions
 * are worked out in screen coordinates and converted only at the final move, where a child window
 * needs its parent's coordinates. The list fillers empty the control before adding, so calling
 * them again replaces the entries instead of appending. The readers return an empty string where a
 * control or selection is missing.
 */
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

// The caller passes the add message because combo boxes and list boxes use different ones for the
// same operation.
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
  // Centring, then the right and bottom limits, then the left and top limits; the last step wins.
  // A window 400 wide over a reference from 100 to 300 gets x = 0, then -100 from the right limit,
  // and finally 100, so its left edge stays aligned with the reference.
  int x = area.left + (area.right - area.left - width) / 2;
  int y = area.top + (area.bottom - area.top - height) / 2;
  if (x + width > area.right) x = area.right - width;
  if (y + height > area.bottom) y = area.bottom - height;
  x = std::max<int>(x, area.left);
  y = std::max<int>(y, area.top);
  MoveToScreen(window, POINT{x, y}, 0, 0, false, false);
}

void HideDlgItem(HWND dialog, int controlId) {
  if (!IsWindow(dialog)) return;
  if (HWND control = GetDlgItem(dialog, controlId)) ShowWindow(control, SW_HIDE);
}

void HideHelpButton(HWND dialog) {
  if (!TheLanguageResources().IsHelpAvailable()) HideDlgItem(dialog, kHelpButton);
}

void FillComboFromArray(HWND combo, const std::vector<std::string>& strings) {
  FillComboFromVector(combo, strings);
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
  // CB_GETCURSEL answers a negative value when nothing is selected; the length query below reports
  // failure in the same way.
  if (index < 0) return std::string();
  LRESULT length = SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return std::string();
  // The reported length leaves out the terminator that CB_GETLBTEXT writes, so the buffer holds
  // one character more and is cut back afterwards.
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
  // Building the string from the pointer stops at the first terminator, which drops the unused
  // rest of the oversized buffer.
  return text.data();
}
