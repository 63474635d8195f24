#include "led/live/LiveLEDGraphic.h"

#include <algorithm>

#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "led/LEDData.h"
#include "led/live/LEDCellArray.h"
#include "led/live/LEDLight.h"
#include "led/live/LightCache.h"
#include "led/live/LiveLEDPainter.h"
#include "led/live/UpdateLiveLED.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiTypes.h"
#include "render/DrawingEngineSelection.h"

void SetGraphicCells(CLEDData& data, const LEDCellArray& cells) {
  if (!data.LiveCells) data.LiveCells = new LEDCellArray();
  LEDCellArray& own = *data.LiveCells;
  own.cellSize = cells.cellSize;
  own.depth = cells.depth;
  own.cells.clear();
  own.cells.reserve(cells.cells.size());
  own.cells.insert(own.cells.end(), cells.cells.begin(), cells.cells.end());
}

void AttachGraphicLights(CLEDData& data, const std::vector<LEDLight*>& lights,
                         const LEDCellArray& cells, CGraphic* graphic) {
  for (LEDLight* light : lights) {
    if (!light) continue;
    light->Attach(cells, graphic);
    if (!data.Module && light->dbModule) data.AssignModule(light->dbModule);
  }
}

void DrawGraphicLights(CGraphic& graphic, HDC dc, const CRealWnd& window) {
  std::vector<LiveDot> dots;
  for (LEDLight* light : LightCache::Lights()) {
    if (light->owner != &graphic) continue;
    // The marker: a square of the marker size, at least 6 pixels.
    const FPOINT c = window.RealToWindowF(FPOINT(light->x, light->y));
    const float half = std::max(
        3.0f, window.RealToWindowF(FPOINT(light->x + light->markerSize, light->y)).x - c.x);
    RECT marker{static_cast<LONG>(c.x - half), static_cast<LONG>(c.y - half),
                static_cast<LONG>(c.x + half), static_cast<LONG>(c.y + half)};
    InvertRect(dc, &marker);
    if (light->module.Outline.GetCount() > 0)
      light->module.DrawOutline(const_cast<CRealWnd*>(&window), RGB(0, 0, 0), PS_SOLID);
    if (!IsAGG2DrawingEngine()) continue;
    light->SetLEDOffsets();
    for (int i = 0; i < light->GetLEDCount(); ++i)
      dots.push_back(LiveDot{light->GetLEDPosition(i), light->dotSize, light->module.Color});
  }
  DrawDotsOnDC(dc, window, dots);
}

void DrawLiveLEDPreview(CGraphic& graphic, HDC dc, bool withLights) {
  if (!(graphic.Flags5 & PF5_LIVE_LED_PREVIEW) || !dc) return;
  CGraphicHost* host = CGraphicHost::GetCurrent();
  const CRealWnd* window = host ? host->GetMappingWindow() : nullptr;
  if (!window) return;
  if (!graphic.LEDParams.LiveCells)
    UpdateLiveLED(&graphic, nullptr, graphic.LEDParams.Module, false);
  const LEDCellArray* cells = graphic.LEDParams.LiveCells;
  if (!cells || cells->IsEmpty()) return;
  DrawCellsOnDC(dc, *window, cells->cells);
  if (withLights) DrawGraphicLights(graphic, dc, *window);
}
