/*
 * Draws numbers at layout points and keeps the union of the rectangles they covered, which each
 * Draw empties first. Every accepted label gets a size in layout units, turned into a device font,
 * and is measured before it is placed. Run numbers and tube numbers live in two separate static
 * lists that all callers share.
 */
#include "editor/drawing/NumberLabelList.h"

#include <cstdio>
#include <cstring>

#include "geometry/device/RealWnd.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/RectOps.h"
#include "render/OutputRendering.h"
#include "services/settings/GlobalSettings.h"

CNumberLabelList::CNumberLabelList() {
  std::memset(&font_, 0, sizeof font_);
  font_.lfWeight = 400;
  // The memset left the last byte zero and the copy stops short of it, so the name stays
  // terminated.
  std::strncpy(font_.lfFaceName, "Arial", sizeof font_.lfFaceName - 1);
}

int CNumberLabelList::Draw(HDC dc, const CRealWnd& window, int outputKind, float scale,
                           const std::function<bool(const CBaseGraphic*)>& filter,
                           const POINT* offset) {
  drawn_ = RECT{0, 0, 0, 0};
  if (!dc) return 0;
  const COLORREF oldBk = SetBkColor(dc, 0x00FFFFFF);
  const COLORREF oldText = SetTextColor(dc, 0x00000000);
  int count = 0;
  for (const NUMBERLABEL& label : labels_) {
    if (filter && !filter(label.graphic)) continue;
    float size;
    // Point sizes are divided by 72: 36 points give 0.5, which a plot at scale 2 doubles to 1.0. A
    // raster export with neither flag set takes the last branch, without the scale.
    if (outputKind == kExportRaster && (g_bPrinting || g_bRenderingForOutput))
      size = window.WindowToRealLength(static_cast<float>(Globals.RunNumSizeExportRaster));
    else if (outputKind == kPlot)
      size = Globals.TubeNumSizePrintPts / 72.0f * scale;
    else if (outputKind == kScreen)
      size = window.WindowToRealLength(static_cast<float>(Globals.TubeNumSizeScreen));
    else
      size = Globals.TubeNumSizePrintPts / 72.0f;
    LOGFONT font = font_;
    font.lfHeight = static_cast<LONG>(window.RealToWindowLength(size));
    font.lfWidth = 0;
    HFONT created = CreateFontIndirect(&font);
    HGDIOBJ oldFont = SelectObject(dc, created);
    // The number is centred on its point.
    FPOINT at(label.x, label.y + size / 2);
    // This y becomes the top edge of the text, hence the half height added before converting; x is
    // centred once the width is measured.
    POINT device = window.RealToWindow(at);
    if (offset) {
      device.x += offset->x;
      device.y += offset->y;
    }
    // The longest 32-bit number, -2147483648, needs 11 characters and a terminator, so it fits.
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d", label.number);
    SIZE extent{0, 0};
    GetTextExtentPoint32(dc, text, length, &extent);
    // The full width is added to the left edge, so odd widths lose nothing: 7 wide at x 100 spans
    // 97 to 104.
    RECT r{device.x - extent.cx / 2, device.y, device.x - extent.cx / 2 + extent.cx,
           device.y + extent.cy};
    TextOut(dc, r.left, r.top, text, length);
    if (count == 0 || IsRectEmpty(&drawn_))
      drawn_ = r;
    else
      UnionRect(&drawn_, &drawn_, &r);
    // The old font goes back first, because a font must not be deleted while selected into a
    // context.
    SelectObject(dc, oldFont);
    DeleteObject(created);
    ++count;
  }
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBk);
  return count;
}

CNumberLabelList& GetLEDRunNumberLabels() {
  static CNumberLabelList list;
  return list;
}

CNumberLabelList& GetNeonTubeNumberLabels() {
  static CNumberLabelList list;
  return list;
}
