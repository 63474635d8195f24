#include "ui/layers/LayersView.h"

#include <algorithm>

#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

CLayersView::CLayersView(HWND parent) {
  RECT r{0, 0, 172, 338};
  if (parent) ::GetClientRect(parent, &r);
  if (!CreateEx(0, nullptr, "Layers", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, r, parent, 0))
    return;
  const RECT list{0, 0, std::max<LONG>(1, r.right - r.left), std::max<LONG>(1, r.bottom - r.top)};
  if (!list_.Create(list, m_hWnd, kLayerListBoxId)) return;
  if (HFONT font = reinterpret_cast<HFONT>(::SendMessage(parent, WM_GETFONT, 0, 0)))
    list_.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  LayoutList();
}

void CLayersView::LayoutList() {
  HWND list = list_.GetSafeHwnd();
  if (!list || !IsWindow(list)) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  ::MoveWindow(list, 0, 0, std::max(1, static_cast<int>(client.right)),
               std::max(1, static_cast<int>(client.bottom)), TRUE);
}

BOOL CLayersView::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD id = LOWORD(wParam);
  if (id == IDOK || id == IDCANCEL) return TRUE;
  if (id == kLayerListBoxId && HIWORD(wParam) == LBN_SELCHANGE) return TRUE;
  return CWnd::OnCommand(wParam, lParam);
}

LRESULT CLayersView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SIZE) LayoutList();
  return CWnd::WindowProc(msg, wParam, lParam);
}
