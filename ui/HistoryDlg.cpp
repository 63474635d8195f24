/*
 * Builds a child pane and a list inside it, then refits the list on every WM_SIZE. The constructor
 * creates the pane before the list, since the list needs the pane as its parent, and fills the
 * list last. Later sizing takes its margin from where the list stands, so the first placement sets
 * it.
 */
#include "ui/HistoryDlg.h"

#include <algorithm>

#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

namespace {
// The list's place in the pane: 4 x 3 dialog units in, about 6 pixels.
constexpr int kListLeft = 6;
constexpr int kListTop = 5;
}  // namespace

CHistoryDlg::CHistoryDlg(HWND parent) {
  RECT r{0, 0, 172, 338};
  if (parent) ::GetClientRect(parent, &r);
  if (!CreateEx(0, nullptr, "History", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, r, parent, 0))
    return;
  // With a client area of 172 x 338 the list is created at (6, 5) to (166, 332); LayoutList then
  // moves it to (6, 6) and sizes it to 160 x 326.
  const RECT list{kListLeft, kListTop,
                  std::max<LONG>(kListLeft, r.right - r.left - kListLeft),
                  std::max<LONG>(kListTop, r.bottom - r.top - kListLeft)};
  if (!list_.Create(list, m_hWnd, kHistoryListId)) return;
  if (HFONT font = reinterpret_cast<HFONT>(::SendMessage(parent, WM_GETFONT, 0, 0)))
    list_.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  LayoutList();
  list_.Refresh();
}

void CHistoryDlg::LayoutList() {
  HWND list = list_.GetSafeHwnd();
  // WM_SIZE can arrive while CreateEx is still running, before the list has a window.
  if (!list || !IsWindow(list)) return;
  RECT pane{};
  RECT own{};
  GetWindowRect(m_hWnd, &pane);
  GetWindowRect(list, &own);
  // Both rectangles are in screen coordinates, so their difference is the margin wherever the pane
  // stands.
  const int margin = static_cast<int>(own.left - pane.left);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  ::MoveWindow(list, margin, margin, std::max(0, static_cast<int>(client.right) - 2 * margin),
               std::max(0, static_cast<int>(client.bottom) - 2 * margin), TRUE);
}

BOOL CHistoryDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Enter and Escape, and the list's notifications: nothing.
  const WORD id = LOWORD(wParam);
  if (id == IDOK || id == IDCANCEL || id == kHistoryListId) return TRUE;
  return CWnd::OnCommand(wParam, lParam);
}

LRESULT CHistoryDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SIZE) LayoutList();
  return CWnd::WindowProc(msg, wParam, lParam);
}
