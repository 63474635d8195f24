/*
 * Paints the surface on WM_PAINT; BeginPaint and EndPaint run even without one, since otherwise
 * Windows would keep sending the message.
 */
#include "ui/dialogs/helpers/DIBBitmapWnd.h"

#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPaint.h"
#include "render/RenderSurface.h"

LRESULT CDIBBitmapWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return CWnd::WindowProc(msg, wParam, lParam);
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc && surface_ && surface_->IsAllocated()) surface_->BlitTo(dc);
  EndPaint(m_hWnd, &ps);
  return 0;
}
