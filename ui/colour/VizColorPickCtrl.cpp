/*
 * Shows a strip of distinct solid colours side by side in a child window. AddColor and RemoveAll
 * change the list and ask for a repaint, and Paint lays the swatches out anew from the count, so
 * they get narrower as colours are added.
 */
#include "ui/colour/VizColorPickCtrl.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "render/TempGdiObjects.h"

// The caller owns the brush and has to delete it, as Paint does.
HBRUSH CreateButtonFaceBrush() { return CreateSolidBrush(GetSysColor(COLOR_BTNFACE)); }

bool CVizColorPickCtrl::CreateStrip(const RECT& rect, HWND parent, UINT id, const char* text) {
  return CreateEx(0, nullptr, text ? text : "", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

// Stored colours have a clear top byte, so a value with bits set there finds no match.
bool CVizColorPickCtrl::HasColor(COLORREF color) const {
  for (int i = 0; i < count_; ++i)
    if (colors_[i] == color) return true;
  return false;
}

void CVizColorPickCtrl::RemoveAll() {
  // The old entries stay in the array; the count alone decides which are valid.
  count_ = 0;
  if (m_hWnd) Invalidate(true);
}

bool CVizColorPickCtrl::AddColor(COLORREF color, bool beep) {
  // Masked before the duplicate test, so values that differ only in the top byte count as one
  // colour.
  color &= 0xFFFFFF;
  // A full strip refuses without a sound, even when beep is set.
  if (count_ >= kMaxColors) return false;
  if (HasColor(color)) {
    if (beep) MessageBeep(MB_OK);
    return false;
  }
  colors_[count_++] = color;
  if (m_hWnd) Invalidate(true);
  return true;
}

RECT CVizColorPickCtrl::SwatchRect(int i, int width, int height) const {
  if (count_ <= 0 || i < 0 || i >= count_) return RECT{0, 0, 0, 0};
  const int step = width / count_;
  // Width 100 with 3 colours gives a step of 33 and swatches at 0 to 31, 33 to 64 and 66 to 104.
  // The last runs past the client edge and is clipped there.
  const int wide = i == count_ - 1 ? step + 5 : step - 2;
  return RECT{i * step, 0, i * step + wide, height};
}

void CVizColorPickCtrl::Paint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc) {
    const RECT client = GetClientRect();
    HBRUSH face = CreateButtonFaceBrush();
    FillRect(dc, &client, face);
    DeleteObject(face);
    for (int i = 0; i < count_; ++i) {
      const RECT swatch = SwatchRect(i, client.right, client.bottom);
      HBRUSH brush = CreateSolidBrush(colors_[i]);
      FillRect(dc, &swatch, brush);
      DeleteObject(brush);
    }
  }
  EndPaint(m_hWnd, &ps);
}

LRESULT CVizColorPickCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
