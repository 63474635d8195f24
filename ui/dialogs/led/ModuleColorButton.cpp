#include "ui/dialogs/led/ModuleColorButton.h"

#include "platform/dialogs/ColorDialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

void CModuleColorButton::SetColor(COLORREF color) {
  color_ = color & 0xFFFFFF;
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CModuleColorButton::ChooseNewColor() {
  // The palette "Colors": three light greys, kept between openings.
  static COLORREF custom[16] = {RGB(250, 250, 250), RGB(220, 220, 220), RGB(200, 200, 200)};
  CHOOSECOLOR request;
  request.hwndOwner = GetParent();
  request.rgbResult = color_;
  request.lpCustColors = custom;
  request.Flags = CC_RGBINIT | CC_ANYCOLOR | CC_FULLOPEN;
  if (!ChooseColor(&request)) return false;
  SetColor(request.rgbResult);
  return true;
}

LRESULT CModuleColorButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(m_hWnd, &ps);
      RECT client{};
      ::GetClientRect(m_hWnd, &client);
      HBRUSH fill = CreateSolidBrush(color_);
      FillRect(dc, &client, fill);
      DeleteObject(fill);
      HBRUSH frame = CreateSolidBrush(0x000000);
      FrameRect(dc, &client, frame);
      DeleteObject(frame);
      EndPaint(m_hWnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONUP:
      if (ChooseNewColor())
        ::SendMessage(GetParent(), WM_COMMAND,
                      MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), BN_CLICKED),
                      reinterpret_cast<LPARAM>(m_hWnd));
      return 0;
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}
