#include "led/live/UpdateLiveLED.h"

#include <algorithm>
#include <vector>

#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/live/LEDLight.h"
#include "led/live/LightCache.h"
#include "led/live/LiveLEDGraphic.h"
#include "led/live/LiveLEDSettings.h"
#include "services/settings/GlobalSettings.h"

namespace {

// "update-live-led.log", opened with its start banner for one update: one
// time-stamp line per step (CLogFile::TimeStamp).
class UpdateStamps {
 public:
  UpdateStamps() : log_("update-live-led.log", "at", true, false) {}
  void Stamp(const char* text) { log_.TimeStamp(text); }

 private:
  CLogFile log_;
};

}  // namespace

void UpdateLiveLED(CGraphic* face, CGraphic* modulesGraphic, const CLEDModule* colour, bool force,
                   LiveLEDUpdateCounts* out) {
  LiveLEDUpdateCounts counts;
  if (out) *out = counts;
  if (!face) return;
  UpdateStamps stamps;
  LiveLEDSettings& settings = GetLiveLEDSettings();
  settings.Load();
  CGraphic& g = *face;
  CGraphic& m = modulesGraphic ? *modulesGraphic : g;
  stamps.Stamp("LoadSettings");

  g.RecalcBoundsDefault();
  const FRECT bounds = g.GetRotatedBounds();
  float cellSize = (bounds.top - bounds.bottom) * settings.LEDCellSize;
  LEDCellArray* grid = g.LEDParams.LiveCells;
  if (!grid || force || grid->cellSize != cellSize) {
    LEDCellArray built;
    built.CreateCells(g, bounds.left, bounds.top, bounds.right, bounds.bottom, cellSize,
                      settings.LEDCanDepth, Globals.ParallelLiveLEDSetup != 0);
    SetGraphicCells(g.LEDParams, built);
    grid = g.LEDParams.LiveCells;
    counts.rebuiltGrid = true;
    stamps.Stamp(FormatTemp("CreateCells (%d)", grid->GetCount()));
  } else {
    cellSize = grid->cellSize;
  }
  counts.cells = grid->GetCount();
  if (grid->IsEmpty()) {
    // No grid point inside the outline: nothing to light or colour.
    TraceMsg("UpdateLiveLED: '%s' has no cell inside its outline; no preview", g.Name);
    stamps.Stamp("No cells: no preview");
    stamps.Stamp("UpdateLiveLED(): END\n");
    if (out) *out = counts;
    return;
  }

  const CLEDModule* current = m.LEDParams.Module;
  settings.LEDSourceLumens =
      current && current->Output_Lumens != 0 ? current->Output_Lumens : 20.0f;
  settings.LEDSourceWatts = current ? current->Watts : 0.0f;

  std::vector<CLEDModule*> modules;
  m.LEDParams.CollectModulesWithOwner(modules);
  counts.modules = static_cast<int>(modules.size());
  stamps.Stamp(
      FormatTemp("About to Create LEDLights: LightCache size = %d", LightCache::GetCount()));

  std::vector<LEDLight*> toLight;
  for (CLEDModule* module : modules) {
    FPOINT p(module->x, module->y);
    m.MapLocalToLayout(p);
    LEDLight* light = LightCache::FindOfModule(*module);
    if (light && light->owner != &g) light = nullptr;  // another letter's light
    if (force && light) {
      LightCache::RemoveLight(light);
      light = nullptr;
    }
    if (light) {
      const bool moved = light->x != p.x || light->y != p.y;
      // A light made on a grid of another size adds nothing: it takes the
      // new grid and is lit again.
      const bool stale = light->ledCells[0].GetCount() != grid->GetCount() || counts.rebuiltGrid;
      if (stale) light->Attach(*grid, &g);
      if (moved) light->MoveTo(p.x, p.y);
      if (moved || stale) {
        toLight.push_back(light);
        ++counts.relit;
      } else {
        ++counts.skipped;
      }
      continue;
    }
    light = LightCache::CreateLight(p.x, p.y, cellSize, module, &g, grid);
    module->LiveLight = light->GetId();
    toLight.push_back(light);
    ++counts.created;
  }
  // The new and moved lights lit side by side: each writes only its own
  // cells, so the result is the one of lighting them in turn.
  LEDLight::LightUpAll(toLight, g, settings);
  stamps.Stamp(FormatTemp("Create LEDLights (%d)", counts.created));
  stamps.Stamp(
      FormatTemp("LightUp(%d of %d), %d skipped", counts.created, counts.modules, counts.skipped));

  LightCache::Purge(modules);

  grid->ResetIntensity(settings.LEDAmbientLumens, settings.LEDWhitePoint);
  grid->SetDepth(settings.LEDCanDepth);
  stamps.Stamp("About to apply photons");
  float brightest = 0;
  for (LEDLight* light : LightCache::Lights()) {
    if (light->owner != &g) continue;
    for (int i = 0; i < light->GetLEDCount(); ++i)
      brightest = std::max(brightest, grid->ApplyPhotonsMT(light->ledCells[i], settings));
    ++counts.applied;
  }
  counts.brightest = brightest;
  stamps.Stamp(FormatTemp("ApplyPhotonsMT(%d)", counts.applied));

  // A white point of 0 would make every cell black: the automatic white
  // point is taken only from a lit grid.
  if (settings.LEDAutoWhitePoint && brightest > 0) settings.LEDWhitePoint = brightest;
  grid->SetColors(0xFFFFFF, colour ? colour->Color : 0xFFFFFF, settings.LEDWhitePoint, settings);
  stamps.Stamp("UpdateLiveLED(): END\n");
  if (out) *out = counts;
}
