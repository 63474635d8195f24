/*
 * Paints a single colour record in a child window. SetColor only stores the record and
 * invalidates; the drawing happens in Paint, which WindowProc calls for WM_PAINT and which picks
 * the framed or the crossed picture by whether the record is set.
 */
#include "ui/colour/ColorSwatch.h"

#include "bitmaps/colormanagement/ColorManagement.h"
#include "core/logs/Trace.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "render/TempGdiObjects.h"

bool CColorSwatch::CreateSwatch(const RECT& rect, HWND parent, UINT id) {
  return CreateEx(0, nullptr, "Swatch", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CColorSwatch::SetColor(const CColor6& color) {
  color_ = color;
  // The colour may be set before the window exists; the first paint then picks it up.
  if (m_hWnd) Invalidate(false);
}

void CColorSwatch::Paint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc) {
    const RECT client = GetClientRect();
    // Leaves a one-pixel border for the frame. A client area of 40 by 20 gives (1, 1) to (39, 19),
    // right and bottom exclusive as FillRect takes them.
    const RECT inner{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    if (color_.IsSet()) {
      // The screen colour through colour management (the workspace's
      // intent), in a sunken frame.
      HBRUSH fill = CreateSolidBrush(TranslateColorRecord(color_, 0) & 0xFFFFFF);
      FillRect(dc, &inner, fill);
      DeleteObject(fill);
      // LineTo leaves out its end point, so each edge starts on the corner pixel that the edge
      // before it left undrawn.
      auto line = [dc](int x0, int y0, int x1, int y1, COLORREF colour) {
        CTempPen pen(dc, colour, PS_SOLID, 1);
        MoveToEx(dc, x0, y0, nullptr);
        LineTo(dc, x1, y1);
      };
      const int r = client.right - 1, b = client.bottom - 1;
      line(client.left, b, client.left, client.top, GetSysColor(COLOR_BTNSHADOW));
      line(client.left, client.top, r, client.top, GetSysColor(COLOR_BTNSHADOW));
      line(r, client.top, r, b, GetSysColor(COLOR_BTNHIGHLIGHT));
      // Ending at left - 1 makes this edge cover the bottom left corner pixel, which the first
      // line drew in the shadow colour.
      line(r, b, client.left - 1, b, GetSysColor(COLOR_BTNHIGHLIGHT));
    } else {
      TraceMsg("Swatch WHITE");
      HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
      FillRect(dc, &inner, white);
      DeleteObject(white);
      CTempPen pen(dc, RGB(0, 0, 0), PS_SOLID, 1);
      MoveToEx(dc, inner.left, inner.top, nullptr);
      LineTo(dc, inner.right, inner.bottom);
      MoveToEx(dc, inner.right - 1, inner.top, nullptr);
      LineTo(dc, inner.left - 1, inner.bottom);
    }
  }
  EndPaint(m_hWnd, &ps);
}

LRESULT CColorSwatch::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // A nonzero answer tells Windows that the background needs no more erasing.
      return 1;
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
