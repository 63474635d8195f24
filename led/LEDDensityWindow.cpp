/*
 * Turns an LED letter's module count and channel area into a density text and writes it to one
 * shared window, which keeps its earlier text whenever the new one is empty.
 */
#include "led/LEDDensityWindow.h"

#include <cstdio>

#include "graphics/Graphic.h"
#include "led/database/LEDModules.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "platform/windows/Window.h"
#include "led/LEDDensityWindowInternals.h"

namespace led_density_window_internals {

HWND g_densityWindow = nullptr;

}  // namespace led_density_window_internals

using led_density_window_internals::g_densityWindow;

namespace {


constexpr double kSquareInchesPerSquareFoot = 144.0;
constexpr double kSquareMetresPerSquareFoot = 0.092903;

}  // namespace

std::string LEDModuleDensityText(CGraphic* letter, bool metric) {
  if (!letter || !letter->IsLED() || GetLEDModules().empty() || !HasEmptyLEDRuns(letter)) return {};
  // ChannelArea is divided as square inches: 288 gives 2.0 sqft, and 10 modules then read 5.0
  // mod/sqft. The metric form scales the area, not the density, so the same letter reads 0.2 sqm
  // and 53.8 mod/sqm.
  double area = letter->LEDParams.ChannelArea / kSquareInchesPerSquareFoot;
  if (metric) area *= kSquareMetresPerSquareFoot;
  const int modules = GetLEDRuns(letter).GetModuleCount();
  // The test avoids dividing by a zero area; that case and a letter with no modules both end in
  // the empty text below.
  const double density = area != 0 ? modules / area : 0;
  if (density == 0) return {};
  char text[160];
  std::snprintf(
      text, sizeof text,
      metric ? "%.1f mod/sqm, %.1f sqm\n%d modules" : "%.1f mod/sqft, %.1f sqft\n%d modules",
      density, area, modules);
  return text;
}

bool ShowLEDModuleDensity(CGraphic* letter, bool metric) {
  if (!g_densityWindow) return false;
  const std::string text = LEDModuleDensityText(letter, metric);
  if (text.empty()) return false;
  return SetWindowText(g_densityWindow, text.c_str()) != FALSE;
}
