// The texts of the LED information labels: a letter's label and the
// layout's totals label, filled from the statistics templates
// ("Globals.LetterStatsTemplate", "Globals.TotalsStatsTemplate") or, when a
// template is empty, from a fixed fallback. Figures are in inches and square
// inches; the templates' "$" placeholders are replaced in a fixed order.
// Nothing here makes or moves graphics (ledtools/commands/LEDInfoTexts.h does).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "led/stats/VariableText.h"

class CGraphic;
class CLEDModule;
struct CLEDPowerSupply;

// The text the totals group one module type under: the brand, then " - "
// and the module name with "Globals.StatsTotalsListModuleName", then " - "
// and the part number with "Globals.StatsTotalsListPartNumber".
std::string GetStatsModuleKey(const CLEDModule& module);

// The label text of one LED letter (its name only with showLetterName, its
// watts only with showWatts). A quotient whose divisor is 0 (no area, no
// watts, no modules per foot) shows as 0.
std::string BuildLetterStatsText(const CGraphic& letter, bool showLetterName, bool showWatts);

// What the totals text is made of: per module key (ascending byte order)
// the module count, footage and module cost; the totals; the power-supply
// records of the layout in editor order (a record without a price gets its
// price from the power-supply price list, stored in the record).
struct LEDTotalsFigures {
  std::map<std::string, int> counts;
  std::map<std::string, float> footage;
  std::map<std::string, float> cost;
  int modules = 0;
  float watts = 0;
  double area = 0;       // square inches
  double perimeter = 0;  // inches
  std::vector<CLEDPowerSupply*> powerSupplies;
};
std::string BuildTotalsStatsText(LEDTotalsFigures& figures);

// The template with its placeholders replaced and empty lines closed up
// (SubstituteVariables).
inline std::string SubstituteStatsTemplate(const std::string& text, const VariableList& pairs,
                                           const std::string& fallback, bool stripLineBreaks) {
  return SubstituteVariables(text, pairs, fallback, stripLineBreaks);
}
