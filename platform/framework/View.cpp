#include "platform/framework/View.h"

#include "platform/windows/WindowPosition.h"

bool CView::Create(HWND parent, int id) {
  RECT client{};
  if (parent) ::GetClientRect(parent, &client);
  return CreateEx(0, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                  client.right - client.left, client.bottom - client.top, parent, id);
}
