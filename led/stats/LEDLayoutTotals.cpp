#include "led/stats/LEDLayoutTotals.h"

#include <algorithm>
#include <set>

#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterParams.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/stats/LEDStatsQuery.h"

namespace {

double g_layoutLuminance = 0;

// A value common to all letters: 0 is unset (a letter's 0 leaves it so);
// a set value that a letter differs from becomes -1, mixed, for good.
void Common(float& common, float value) {
  if (common == -1) return;
  if (common == 0)
    common = value;
  else if (common != value)
    common = -1;
}

}  // namespace

LayoutTotals ComputeLEDLayoutTotals(CEditorLink& editor) {
  CGraphics graphics;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) graphics.Add(g);
  return ComputeLEDLayoutTotals(graphics);
}

LayoutTotals ComputeLEDLayoutTotals(const CGraphics& list) {
  LayoutTotals t;
  const std::vector<CGraphic*> graphics = GraphicsOf(list);

  // Power supplies, each record once by its instance number.
  std::map<long, std::string> records;
  for (CGraphic* g : graphics) {
    if (!IsPowerSupplyObject(g)) continue;
    const CLEDPowerSupply& supply = g->LEDParams.PowerSupply;
    ++t.powerSupplyNameCounts[supply.NameText()];
    records.emplace(supply.PlacementIndex, supply.NameText());
    ++t.powerSupplyCount;
  }
  for (const auto& [instance, name] : records) t.powerSupplyNames.push_back(name);

  // Letters, and the graphics whose modules follow a centre line. The
  // outline of a graphic with a source path is the path its modules follow,
  // not a face: only the letters add area and perimeter.
  std::map<std::string, LayoutPartNumberTotal> parts;
  float lumens = 0, depth = 0, transmission = 0;
  for (CGraphic* g : KeepLEDStatsObjects(graphics)) {
    const bool letter = HasEmptyLEDRuns(g);
    const CLEDData& led = g->LEDParams;
    CLEDModule runModule;
    if (const CLEDModule* first = LEDParams::GetFirstPlacedModule(led)) runModule.Assign(*first);
    const std::string partNumber = runModule.Part_Number;
    const int modules = led.Runs ? led.Runs->GetModuleCount() : 0;
    LayoutPartNumberTotal& part = parts[partNumber];
    part.partNumber = partNumber;
    ++part.letters;
    part.modules += modules;
    part.moduleWatts += runModule.Watts;
    if (const auto perFoot = LEDParams::GetModulesPerFoot(led, 12, false))
      part.modulesPerFootSum += *perFoot;
    else
      part.modulesPerFootUnknown = true;
    t.moduleNameCounts[runModule.Module_Name] += modules;
    t.totalWatts += led.Runs ? led.Runs->GetTotalWatts() : 0;
    t.totalModules += modules;
    if (letter) {
      t.areaSquareInches += GetGraphicArea(*g);
      t.perimeterInches += GetGraphicPerimeter(*g);
    }
    Common(lumens, LEDParams::GetLumensPerModule(led));
    Common(depth, led.CanDepth);
    Common(transmission, LEDParams::GetTransmission(led));
  }
  for (auto& [number, part] : parts) t.partNumbers.push_back(part);

  const double squareMeters = t.areaSquareInches * 0.00064516;
  t.layoutLuminance = 0;
  if (depth > 0 && t.partNumbers.size() == 1 && lumens != -1 && transmission != -1)
    t.layoutLuminance = CalcLayoutCDM2(depth, squareMeters, t.totalModules, lumens, transmission);
  g_layoutLuminance = t.layoutLuminance;

  CLEDStatsQuery store;
  store.Open(true);
  store.AddObjects(list);
  t.moduleCounts = store.FormatModuleCounts();
  t.powerSupplyCounts = store.FormatPowerSupplyCounts();
  t.layoutCdm2 = store.FormatLuminance();
  t.faceMaterial = store.FormatFaceMaterials();
  t.canDepth = store.FormatCanDepths();
  return t;
}

double GetLayoutLuminance() { return g_layoutLuminance; }
