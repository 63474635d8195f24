/*
 * Hosts a read-only edit control and registers it as the process's log tab, so that log text
 * arrives through the callbacks given to RegisterLogTab. Those callbacks capture this object, so
 * the registration has to end before the object does; WM_DESTROY and the destructor both see to
 * it. Text queued for the tab is written when the flush message reaches the window procedure.
 */
#include "ui/LogTabDlg.h"

#include <algorithm>

#include "core/logs/LogTab.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

namespace {
constexpr int kMargin = 4;
}

CLogTabDlg::CLogTabDlg(HWND sideBar) {
  RECT r{0, 0, 200, 200};
  if (sideBar) ::GetClientRect(sideBar, &r);
  if (!CreateEx(0, nullptr, "Log", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, r, sideBar, 0)) return;
  const int width = std::max(0, static_cast<int>(r.right - r.left) - 2 * kMargin);
  const int height = std::max(0, static_cast<int>(r.bottom - r.top) - 2 * kMargin);
  edit_ = CreateControlWindow(kEditClass, "",
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                              kMargin, kMargin, width, height, m_hWnd, kLogTabEditId);
  // Kept apart from m_hWnd as the key for unregistering; it stays null when creation failed, and
  // the destructor then skips the call.
  window_ = m_hWnd;
  RegisterLogTab([this](const std::string& text) { LogTabAppend(text); }, [this] { Clear(); },
                 m_hWnd);
}

CLogTabDlg::~CLogTabDlg() {
  if (window_) UnregisterLogTab(window_);
}

void CLogTabDlg::LogTabAppend(const std::string& text) {
  if (!edit_ || !IsWindow(edit_)) return;
  // The limit is set only when it differs, so later appends merely query it.
  if (::SendMessage(edit_, EM_GETLIMITTEXT, 0, 0) != kLogTabTextCapacity)
    ::SendMessage(edit_, EM_LIMITTEXT, kLogTabTextCapacity, 0);
  // At exactly 30000 characters the text is still appended; at 30001 it replaces the contents.
  // Selecting from capacity to capacity puts the insertion point at the end.
  if (::SendMessage(edit_, WM_GETTEXTLENGTH, 0, 0) <= kLogTabRestartLength) {
    ::SendMessage(edit_, EM_SETSEL, kLogTabTextCapacity, kLogTabTextCapacity);
    ::SendMessage(edit_, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.c_str()));
  } else {
    ::SetWindowText(edit_, text.c_str());
  }
  // Paints without waiting for the message loop, so lines show up even during a long operation.
  UpdateWindow(edit_);
}

void CLogTabDlg::Clear() {
  if (edit_ && IsWindow(edit_)) ::SetWindowText(edit_, "");
}

void CLogTabDlg::LayoutEdit() {
  if (!edit_ || !IsWindow(edit_)) return;
  RECT tab{};
  RECT edit{};
  GetWindowRect(m_hWnd, &tab);
  GetWindowRect(edit_, &edit);
  // A margin of 4 in a 200 x 200 tab gives a text area of 192 x 192.
  const int margin = static_cast<int>(edit.left - tab.left);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  ::MoveWindow(edit_, margin, margin, std::max(0, static_cast<int>(client.right) - 2 * margin),
               std::max(0, static_cast<int>(client.bottom) - 2 * margin), TRUE);
}

LRESULT CLogTabDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      LayoutEdit();
      break;
    case kLogTabFlushMessage:
      FlushLogTabQueue();
      return 0;
    case WM_DESTROY:
      UnregisterLogTab(window_);
      // From here on appending, clearing and sizing do nothing.
      edit_ = nullptr;
      break;
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}
