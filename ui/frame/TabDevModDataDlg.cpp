/*
 * Shows the runs dump in a dialog page that registers itself as the dump's target. Text arrives
 * through ShowRunsText, which passes it to the page held in g_tab; the constructor sets both links
 * only after the dialog exists and is subclassed, and the destructor takes them down.
 */
#include "ui/frame/TabDevModDataDlg.h"

#include "core/dialogs/DialogHelpers.h"
#include "led/runs/RunsDump.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

namespace {

constexpr int kTextLimit = 300000;

CTabDevModDataDlg* g_tab = nullptr;

void ShowRunsText(const std::string& text) {
  if (g_tab) g_tab->SetText(text);
}

}  // namespace

CTabDevModDataDlg::CTabDevModDataDlg(HWND parent) {
  HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(kTabDevModDataDialogId), parent,
                                  &DialogProc, reinterpret_cast<LPARAM>(this));
  if (!dialog) return;
  if (!SubclassWindow(dialog)) {
    ::DestroyWindow(dialog);
    return;
  }
  g_tab = this;
  SetRunsDumpTarget(&ShowRunsText);
}

CTabDevModDataDlg::~CTabDevModDataDlg() {
  // A page that never registered, or that a later one has replaced, must leave the present links
  // alone.
  if (g_tab != this) return;
  g_tab = nullptr;
  SetRunsDumpTarget(nullptr);
}

CTabDevModDataDlg* CTabDevModDataDlg::Get() { return g_tab; }

void CTabDevModDataDlg::SetText(const std::string& text) {
  if (!m_hWnd) return;
  ::SetDlgItemText(m_hWnd, kTabDevModDataText, text.c_str());
  // Paints the new text at once instead of waiting for the next WM_PAINT.
  if (HWND edit = ::GetDlgItem(m_hWnd, kTabDevModDataText)) ::UpdateWindow(edit);
}

INT_PTR CTabDevModDataDlg::DialogProc(HWND, UINT msg, WPARAM, LPARAM) {
  return msg == WM_COMMAND ? TRUE : FALSE;
}

LRESULT CTabDevModDataDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SIZE) {
    if (HWND edit = ::GetDlgItem(m_hWnd, kTabDevModDataText)) {
      RECT r{};
      ::GetWindowRect(edit, &r);
      POINT origin{r.left, r.top};
      ::ScreenToClient(m_hWnd, &origin);
      // The left edge's margin on every side.
      const int margin = origin.x;
      // The edit is placed at the margin just read, so the next size change finds the same value.
      // With margin 7, a client area of 300 x 200 gives an edit of 286 x 186.
      const int width = static_cast<short>(LOWORD(lParam)) - 2 * margin;
      const int height = static_cast<short>(HIWORD(lParam)) - 2 * margin;
      // A page too small for both margins leaves the edit where it was.
      if (width > 0 && height > 0) ::MoveWindow(edit, margin, margin, width, height, TRUE);
    }
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}
