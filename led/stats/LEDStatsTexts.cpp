/*
 * Turns measured figures of one letter, or of a whole layout, into label text. Both builders first
 * compute their numbers in inches and square inches, then format each one as a string, and finally
 * either pair the strings with placeholders for the template or, when the template is empty, join
 * them in a fixed order. The totals builder takes module counts and watts as its caller summed
 * them, but works out the power-supply cost and grouping itself.
 */
#include "led/stats/LEDStatsTexts.h"

#include "services/settings/GlobalSettings.h"
#include "core/FormatText.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterParams.h"
#include "led/stats/LEDSummaryFormat.h"

namespace {

constexpr double kSquareFeetPerSquareInch = 0.00694444444;
constexpr double kSquareMetersPerSquareInch = 0.00064516;
constexpr float kFeetPerInch = 0.0833333f;
constexpr double kMetersPerInch = 0.0254;

// a / b, or 0 when b is 0: a letter of no area or no watts shows 0, not
// "inf" or "nan".
double Quotient(double a, double b) { return b != 0 ? a / b : 0; }

std::string Money(double amount) { return GetCurrencySymbol() + FormatTemp("%.2f", amount); }

// Puts line breaks between the lines only, with none after the last, so an empty list gives an
// empty string.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += "\r\n";
    out += lines[i];
  }
  return out;
}

}  // namespace

// Modules with equal keys are meant to share one totals line: with both settings off, the key is
// the brand alone and the types of a brand can no longer be told apart.
std::string GetStatsModuleKey(const CLEDModule& module) {
  std::string key = module.Brand;
  if (Globals.StatsTotalsListModuleName) key += std::string(" - ") + module.Module_Name;
  if (Globals.StatsTotalsListPartNumber) key += std::string(" - ") + module.Part_Number;
  return key;
}

std::string BuildLetterStatsText(const CGraphic& letter, bool showLetterName, bool showWatts) {
  const CLEDData& led = letter.LEDParams;
  const double area = GetGraphicArea(letter);
  const double perimeter = GetGraphicPerimeter(letter);
  // A letter without runs counts as 0 modules and 0 watts, and the text is still built.
  const int n = led.Runs ? led.Runs->GetModuleCount() : 0;
  const double w = led.Runs ? led.Runs->GetTotalWatts() : 0;
  const double lumens = 0.3 * GetLetterLumens(led);
  const double cost = GetLetterModuleCost(led);
  // One lead module type supplies the modules per foot for the whole letter, even when its runs
  // mix types: 12 modules at 4 per foot give a footage of 3.0.
  CLEDModule lead;
  if (led.Runs) led.Runs->GetLeadModuleType(lead);
  const double squareFeet = area * kSquareFeetPerSquareInch;
  const double squareMeters = area * kSquareMetersPerSquareInch;

  const std::string name = showLetterName ? std::string(letter.Name) : std::string();
  const std::string& templateText = Globals.LetterStatsTemplate;
  // The fallback ends each line with a break, and leaves out the name and watts lines when they
  // are switched off; the template path instead replaces their placeholders with nothing.
  if (templateText.empty()) {
    std::string out;
    if (showLetterName) out += name + "\r\n";
    out += FormatTemp("%d\r\n", n);
    if (showWatts) out += FormatTemp("%.1f w\r\n", w);
    return out;
  }
  // For example, 12 modules on 288 square inches are 12 on about 2 square feet, shown as 6.0.
  const std::string perSquareFoot = FormatTemp("%.1f", Quotient(n, squareFeet));
  const std::string areaFeet = FormatTemp("%.3f", squareFeet);
  // "$LUMENS_PER_WATT" stands before "$LUMENS" because the shorter name is the start of the longer
  // one; replaced first, it would leave "_PER_WATT" behind in the text.
  const VariableList pairs = {
      {"$LETTER", name},
      {"$MOD_COUNT", FormatTemp("%d", n)},
      {"$MODS_SQ_FT", perSquareFoot},
      {"$MODS_SQ_FEET", perSquareFoot},
      {"$MODS_SQ_METER", FormatTemp("%.1f", Quotient(n, squareMeters))},
      {"$WATTS", showWatts ? FormatTemp("%.1f", w) : ""},
      {"$FOOTAGE", FormatTemp("%.1f", Quotient(n, lead.Modules_Per_Foot))},
      {"$LUMENS_PER_WATT", FormatTemp("%.2f", Quotient(lumens, w))},
      {"$LUMENS", FormatTemp("%.1f", lumens)},
      {"$AREA_SQ_FT", areaFeet},
      {"$AREA_SQ_FEET", areaFeet},
      {"$AREA_SQ_METER", FormatTemp("%.3f", squareMeters)},
      {"$PERIMETER_FEET", FormatTemp("%.3f", perimeter * kFeetPerInch)},
      {"$PERIMETER_METERS", FormatTemp("%.3f", perimeter * kMetersPerInch)},
      {"$MOD_COST", Money(cost)},
  };
  return SubstituteStatsTemplate(templateText, pairs, "", false);
}

// The supply pointers must not be null, since each is dereferenced, and their records may be
// changed here.
std::string BuildTotalsStatsText(LEDTotalsFigures& f) {
  double moduleCost = 0, footage = 0;
  for (const auto& [key, value] : f.cost) moduleCost += value;
  for (const auto& [key, value] : f.footage) footage += value;
  double supplyCost = 0;
  std::map<std::string, int> supplyCounts;
  for (CLEDPowerSupply* supply : f.powerSupplies) {
    // A price of 0 means none is known yet; it has to be filled in before the sum below reads it.
    if (supply->Price == 0) GetLEDPowerSupplyDB().FillMissingPrice(*supply);
    supplyCost += supply->Price;
    std::string key = std::string(supply->Brand) + " - ";
    // A supply without a name gets "brand - part number" rather than two separators in a row.
    if (supply->Name[0]) key += std::string(supply->Name) + " - ";
    key += supply->Part_Number;
    // Cost is added per record while lines are made per key, so two records of one product cost
    // twice but show as a single line with count 2.
    ++supplyCounts[key];
  }
  const double totalCost = moduleCost + supplyCost;

  std::vector<std::string> moduleLines;
  for (const auto& [key, count] : f.counts)
    moduleLines.push_back(FormatTemp("%d %s: %s", count, TranslateText("Modules"), key.c_str()));
  std::vector<std::string> supplyLines;
  for (const auto& [key, count] : supplyCounts)
    supplyLines.push_back(FormatTemp("%d %s: %s", count,
                                     TranslateText(count == 1 ? "Power Supply" : "Power Supplies"),
                                     key.c_str()));
  const std::string moduleText = Join(moduleLines);
  const std::string supplyText = Join(supplyLines);
  const std::string totalModules = FormatTemp("%d %s", f.modules, TranslateText("Total Modules"));
  // With supplies listed this text already ends in a line break, without them it does not; the
  // fallback below evens that out.
  const std::string totalWatts =
      supplyLines.empty()
          ? FormatTemp("%.1f %s", f.watts, TranslateText("Watts"))
          : FormatTemp("%.1f %s\r\n%s\r\n", f.watts, TranslateText("Watts"), supplyText.c_str());
  // Amounts of 0 become empty strings, so the fallback skips their lines and the template shows no
  // zero price.
  const std::string totalCostText = totalCost > 0 ? Money(totalCost) : "";
  const std::string moduleCostText = moduleCost > 0 ? Money(moduleCost) : "";
  const std::string supplyCostText = supplyCost > 0 ? Money(supplyCost) : "";
  const std::string footageText = footage > 0 ? FormatTemp(TranslateText("%.2f"), footage) : "";

  const std::string& templateText = Globals.TotalsStatsTemplate;
  if (templateText.empty()) {
    std::string out;
    for (const std::string& line : moduleLines) out += line + "\r\n";
    // The watts follow on their own line, so the total line carries only
    // the count.
    out += totalModules + "\r\n";
    out += totalWatts;
    // Adds the break that the watts text lacks when no supplies follow it, so the costs start on a
    // new line either way.
    if (supplyLines.empty()) out += "\r\n";
    for (const std::string* text : {&totalCostText, &moduleCostText, &supplyCostText, &footageText})
      if (!text->empty()) out += *text + "\r\n";
    return out;
  }
  // "$TOTAL_MODULES_NAME" must precede "$TOTAL_MODULES", which is its beginning, for the same
  // reason as in the letter list.
  const VariableList pairs = {
      {"$TOTAL_MODULES_NAME", moduleText},
      {"$TOTAL_MODULES", totalModules},
      {"$TOTAL_WATTS", totalWatts},
      {"$TOTAL_COST", totalCostText},
      {"$TOTAL_LUMENS", ""},
      {"$TOTAL_FOOTAGE", footageText},
      {"$TOTAL_AREA_SQ_FEET", FormatTemp("%.3f", f.area * kSquareFeetPerSquareInch)},
      {"$TOTAL_AREA_SQ_METERS", FormatTemp("%.3f", f.area * kSquareMetersPerSquareInch)},
      {"$TOTAL_PERIMETER_FEET", FormatTemp("%.3f", f.perimeter * kFeetPerInch)},
      {"$TOTAL_PERIMETER_METERS", FormatTemp("%.3f", f.perimeter * kMetersPerInch)},
      {"$LUMENS_PER_WATT_TOTAL", ""},
      {"$TOTAL_MODULE_COST", moduleCostText},
      {"$TOTAL_PS_COST", supplyCostText},
  };
  return SubstituteStatsTemplate(templateText, pairs, "", false);
}
