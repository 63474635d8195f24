/*
 * Turns areas, prices and supply names into display text according to the global unit settings and
 * the locale, and gives a letter's lumens and module cost.
 */
#include "led/stats/LEDSummaryFormat.h"

#include <cstdio>
#include <cstring>

#include "services/settings/GlobalSettings.h"
#include "services/settings/LocaleHelpers.h"
#include "core/FormatText.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/database/ModulePrices.h"
#include "led/powersupplies/LEDPowerSupply.h"

// In metric units 100 square inches give about 645.16 square centimetres or 0.0645 square metres.
float ConvertSummaryArea(float squareInches, float factor) {
  if (Globals.Metric == 0) return squareInches * factor;
  if (Globals.ExcelLEDAreaUnitsCM != 0) return squareInches * 2.54f * 2.54f;
  return squareInches * 0.0254f * 0.0254f;
}

std::string FormatSummaryArea(float squareInches, float factor) {
  const float area = ConvertSummaryArea(squareInches, factor);
  // The limit is tested on the converted value before rounding: 64.516 becomes "64.52" and 129.032
  // becomes "129.0".
  if (Globals.Metric != 0 && area >= 100) return FormatTemp("%.1f", area);
  return FormatTemp("%.2f", area);
}

std::string GetCurrencySymbol() {
  std::string symbol = GetLocaleText(LOCALE_SCURRENCY);
  if (symbol.size() > 127) symbol.resize(127);
  return symbol.empty() ? "$" : symbol;
}

std::string FormatPrice(float value, const char* text) {
  // A null text adds nothing; with "$" as the symbol, a text of one space and 12.5 give "$ 12.50".
  return GetCurrencySymbol() + (text ? text : "") + FormatTemp("%.2f", value);
}

std::string FormatPowerSupplyInstance(const CLEDPowerSupply& supply) {
  const std::string name = supply.NameText();
  if (supply.PlacementIndex > 0) return name + FormatTemp(" (%d)", static_cast<int>(supply.PlacementIndex));
  return name;
}

double GetLetterLumens(const CLEDData& led) {
  double lumens = 0;
  // A letter without runs counts as zero lumens.
  if (!led.Runs) return lumens;
  for (CLEDModule* module : led.Runs->GetModuleList()) lumens += module->Output_Lumens;
  return lumens;
}

double GetLetterModuleCost(const CLEDData& led) { return led.GetModulesCost(); }
