/*
 * Paints the button-face colour under a standard check box when its background is erased, and
 * leaves all else to the base class.
 */
#include "ui/controls/CheckBox.h"

#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"

LRESULT CCheckBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ERASEBKGND && wParam) {
    // The bar's face behind the box, then the standard drawing.
    const RECT client = GetClientRect();
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    // For WM_ERASEBKGND wParam is the device context to draw in.
    FillRect(reinterpret_cast<HDC>(wParam), &client, face);
    DeleteObject(face);
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}
