#include "platform/framework/View.h"

#include "platform/framework/Document.h"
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
