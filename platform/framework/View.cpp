#include "platform/framework/View.h"

#include "platform/framework/Document.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

bool CView::Create(HWND parent, int id) {
  RECT client{};
  if (parent) ::GetClientRect(parent, &client);
  return CreateEx(0, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                  client.right - client.left, client.bottom - client.top, parent, id);
}

bool CView::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  if (commandMap_.Dispatch(id, code, extra)) return true;
  return document_ && document_->OnCmdMsg(id, code, extra, handlerInfo);
}

LRESULT CView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_MOUSEACTIVATE) return CWnd::WindowProc(msg, wParam, lParam);
  const LRESULT answer = CWnd::WindowProc(msg, wParam, lParam);
  if (answer == MA_NOACTIVATE || answer == MA_NOACTIVATEANDEAT) return answer;
  HWND focus = ::GetFocus();
  if (m_hWnd && focus != m_hWnd && !(focus && ::IsChild(m_hWnd, focus))) ::SetFocus(m_hWnd);
  return answer;
}
