/*
 * Squeezes a palette into a column of solid pixel rows and tells whether the cursor lies over a
 * window. WM_SIZE creates the off-screen surface, and WM_PAINT fills it from the palette and
 * copies it to the window, so a usable size has to arrive before there are pixels to write.
 */
#include "ui/colour/ColorPaletteNavWnd.h"

#include "bitmaps/palettes/ColorPalette.h"
#include "platform/framework/ListBox.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

CColorPaletteNavWnd::~CColorPaletteNavWnd() = default;

void CColorPaletteNavWnd::PaintRows() {
  if (!palette_) return;
  const int width = surface_.GetWidth();
  const int height = surface_.GetHeight();
  const int count = palette_->GetCount();
  scale_ = height > 0 ? static_cast<float>(count) / static_cast<float>(height) : 0.0f;
  DWORD* bits = surface_.GetBitsInt();
  if (!bits) return;
  auto fillRow = [&](int row, DWORD value) {
    if (row < 0 || row >= height) return;
    DWORD* p = bits + static_cast<std::ptrdiff_t>(row) * width;
    for (int x = 0; x < width; ++x) p[x] = value;
  };
  for (int row = 0; row < height; ++row) {
    int entry = static_cast<int>(static_cast<float>(row) * scale_);
    // With 10 entries and 200 rows the scale is 0.05, so row 199 gives 9.95 and takes entry 9. The
    // check catches a product that float rounding lifts to count. An empty palette ends at entry
    // -1, which the lookup answers with black.
    if (entry >= count) entry = count - 1;
    fillRow(row, palette_->GetColor(entry).ToRGBValue());
  }
  // These rows overwrite palette rows, so they come after the loop. With marker_ at 0, fillRow
  // drops row -1 and only row 1 turns black.
  fillRow(marker_ - 1, 0);
  fillRow(marker_ + 1, 0);
}

void CColorPaletteNavWnd::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  // BeginPaint and EndPaint run even without a palette: they validate the update region, and
  // without them WM_PAINT would keep coming back.
  if (palette_) {
    surface_.BeginDraw(dc, false);
    PaintRows();
    surface_.EndDrawAndBlit();
  }
  EndPaint(m_hWnd, &ps);
}

LRESULT CColorPaletteNavWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SIZE: {
      const int w = LOWORD(lParam), h = HIWORD(lParam);
      if (w > 0 && h > 0 && (w != surface_.GetWidth() || h != surface_.GetHeight()))
        surface_.Create(w, h, RS_TOPDOWN, "PaletteNav");
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
      return 0;
    case WM_LBUTTONUP:
      ::ReleaseCapture();
      return 0;
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}

bool IsCursorOverWindow(const CWnd* window) {
  if (!window || !window->GetSafeHwnd() || !::IsWindowVisible(window->GetSafeHwnd())) return false;
  POINT at{};
  if (!::GetCursorPos(&at)) return false;
  ::ScreenToClient(window->GetSafeHwnd(), &at);
  RECT client{};
  ::GetClientRect(window->GetSafeHwnd(), &client);
  return at.x >= client.left && at.x < client.right && at.y >= client.top && at.y < client.bottom;
}
