/*
 * Copies preview cells into a graphic's LED data, ties lights to the graphic and paints both.
 * Drawing runs through DrawLiveLEDPreview, which has UpdateLiveLED make the grid when there is
 * none, then draws the cells and, if asked, the lights on top. Lights are found by comparing owner
 * pointers across the whole LightCache, so cache order is drawing order.
 */
#include "led/live/LiveLEDGraphic.h"

#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "led/LEDData.h"
#include "led/live/LEDCellArray.h"
#include "led/live/LEDLight.h"
#include "led/live/LightCache.h"
#include "led/live/UpdateLiveLED.h"
#include "led/runs/LEDRuns.h"

void SetGraphicCells(CLEDData& data, const LEDCellArray& cells) {
  if (!data.LiveCells) data.LiveCells = new LEDCellArray();
  LEDCellArray& own = *data.LiveCells;
  own.cellSize = cells.cellSize;
  own.depth = cells.depth;
  // The cells passed in must not be the graphic's own copy, since clearing would empty the source
  // before it is read.
  own.cells.clear();
  own.cells.reserve(cells.cells.size());
  own.cells.insert(own.cells.end(), cells.cells.begin(), cells.cells.end());
}

void AttachGraphicLights(CLEDData& data, const std::vector<LEDLight*>& lights,
                         const LEDCellArray& cells, CGraphic* graphic) {
  for (LEDLight* light : lights) {
    if (!light) continue;
    light->Attach(cells, graphic);
    // A light without a database module is passed over, so a later one can still supply the
    // record.
    if (!data.Module && light->dbModule) data.AssignModule(light->dbModule);
  }
}

void DrawGraphicLights(CGraphic& graphic, HDC dc, const CRealWnd& window) {
  for (LEDLight* light : LightCache::Lights())
    if (light->owner == &graphic) light->DrawOnDC(dc, window, false);
}

namespace {
bool g_liveLightsShown = false;
}  // namespace

void SetLiveLightsShown(bool on) { g_liveLightsShown = on; }
bool AreLiveLightsShown() { return g_liveLightsShown; }

CGraphic* LiveLEDPreviewModules(CGraphic& graphic) {
  if (graphic.LEDParams.Runs && graphic.LEDParams.Runs->GetModuleCount() > 0) return nullptr;
  if (!graphic.SourceID.IsSet()) return nullptr;
  CEditorLink* editor = CEditorLink::GetCurrent();
  return editor ? editor->FindByLinkId(graphic.SourceID, &graphic) : nullptr;
}

void DrawLiveLEDPreview(CGraphic& graphic, HDC dc, bool withLights) {
  if (!(graphic.Flags5 & PF5_LIVE_LED_PREVIEW) || !dc) return;
  CGraphicHost* host = CGraphicHost::GetCurrent();
  const CRealWnd* window = host ? host->GetMappingWindow() : nullptr;
  if (!window) return;
  // Only a missing grid is made here; one that exists but is empty is not retried at every
  // repaint.
  if (!graphic.LEDParams.LiveCells) {
    CGraphic* modules = LiveLEDPreviewModules(graphic);
    const CLEDModule* colour =
        modules && modules->LEDParams.Module ? modules->LEDParams.Module : graphic.LEDParams.Module;
    UpdateLiveLED(&graphic, modules, colour, false);
  }
  // Read after the update, so that a grid just made is seen.
  const LEDCellArray* cells = graphic.LEDParams.LiveCells;
  if (!cells || cells->IsEmpty()) return;
  cells->DrawCells(dc, *window);
  if (withLights) DrawGraphicLights(graphic, dc, *window);
}
