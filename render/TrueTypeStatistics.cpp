/*
 * Draws a graphic's template-text object through a window mapping aimed at the given device
 * context, when the statistics mode is on.
 */
#include "render/TrueTypeStatistics.h"

#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/records/TTDrawObj.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/stats/TrueTypeStatsMode.h"
#include "render/partdraw.h"

bool DrawTrueTypeStatistics(CGraphic& graphic, HDC dc) {
  if (!graphic.TTDrawObj || !IsTrueTypeStatsMode()) return false;
  const CRealWnd* window = GetDrawingWindow(graphic);
  if (!window) return true;
  // The window's mapping on the device context being drawn on.
  CRealWnd mapping = *window;
  // Only the local copy gets the other DC; the graphic's drawing window keeps its own.
  if (dc) mapping.m_hDC = dc;
  return DrawPowerSupplyGraphic(graphic, mapping);
}
