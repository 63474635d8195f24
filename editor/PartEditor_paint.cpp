// CPartEditor: the background of a paint, the page and the area around it.
#include "app/AppSwitches.h"
#include "app/GlobalSettings.h"
#include "bitmaps/Color6.h"
#include "editor/PartEditor.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiRegions.h"
#include "render/OutputRendering.h"

namespace {

// Saves the device context's state and clips it to the rectangle; the state
// comes back when the scope ends.
class ClippedDC {
 public:
  ClippedDC(HDC dc, const RECT& rect) : dc_(dc), saved_(dc ? SaveDC(dc) : 0) {
    if (dc_) IntersectClipRect(dc_, rect.left, rect.top, rect.right, rect.bottom);
  }
  ~ClippedDC() {
    if (dc_ && saved_) RestoreDC(dc_, saved_);
  }
  ClippedDC(const ClippedDC&) = delete;
  ClippedDC& operator=(const ClippedDC&) = delete;

 private:
  HDC dc_;
  int saved_;
};

void Fill(HDC dc, const RECT& r) {
  PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
}

}  // namespace

void CPartEditor::PaintBackground(const RECT& rect, bool useCurrentDC, const CColor6* background) {
  HDC dc = useCurrentDC ? GetDeviceContext() : nullptr;
  if (!dc) return;
  ClippedDC clip(dc, rect);

  HBRUSH created = nullptr;
  if ((GetViewFlags() & kViewShowColors) && background && background->IsSet())
    created = CreateSolidBrush(background->ToCOLORREF() & 0x00FFFFFF);
  HGDIOBJ brush = created ? created : GetStockObject(WHITE_BRUSH);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Fill(dc, rect);
  SelectObject(dc, oldBrush);
  if (created) DeleteObject(created);

  const bool fixed = (GetLayoutFlags() & kLayoutFixedPageSize) != 0;
  const bool dotted = IsQDMode() || fixed;
  if (!fixed || IsRenderingForOutput()) return;

  // The page outline, then what lies outside the page in the default brush.
  HPEN pen = dotted ? CreatePen(PS_DOT, 1, RGB(0, 0, 0)) : nullptr;
  HGDIOBJ oldPen = SelectObject(dc, pen ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
  const FPOINT corners[5] = {FPOINT(0, 0), FPOINT(0, m_PageHeight),
                             FPOINT(m_PageWidth, m_PageHeight), FPOINT(m_PageWidth, 0),
                             FPOINT(0, 0)};
  POINT points[5];
  for (int i = 0; i < 5; ++i) points[i] = RealToWindow(corners[i]);
  Polyline(dc, points, 5);
  SelectObject(dc, oldPen);
  if (pen) DeleteObject(pen);

  FRECT page;
  page.InitLBRT(0, 0, m_PageWidth, m_PageHeight);
  RECT inside = RealToWindowRect(page);
  if (dotted) {
    ++inside.right;
    ++inside.bottom;
  }
  HRGN hole = CreateRectRgn(inside.left, inside.top, inside.right, inside.bottom);
  ExtSelectClipRgn(dc, hole, RGN_DIFF);
  DeleteObject(hole);
  oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Fill(dc, rect);
  SelectObject(dc, oldBrush);
}
