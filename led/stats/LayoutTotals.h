// The figures of a whole layout that the variable-text update reports: its
// LED letters' modules, watts, part numbers, area, perimeter and luminance,
// its power supplies, and the statistics store's texts. One provider
// computes them for an editor: unless another is installed (tests install
// fixed figures), the LED statistics of the layout (LEDLayoutTotals.h).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class CEditorLink;

// The letters of one part number.
struct LayoutPartNumberTotal {
  std::string partNumber;
  int letters = 0;
  int modules = 0;
  // The sum over the letters of their run module's watts.
  double moduleWatts = 0;
  // The sum of the letters' modules per foot; unknown once a letter has
  // no link between modules.
  double modulesPerFootSum = 0;
  bool modulesPerFootUnknown = false;
};

struct LayoutTotals {
  int totalModules = 0;
  double totalWatts = 0;
  // Summed module counts per module name, in ascending name order.
  std::map<std::string, int> moduleNameCounts;
  // In ascending byte order; an empty part number is an entry of its own.
  std::vector<LayoutPartNumberTotal> partNumbers;
  // Power-supply graphics per record name, the names of the distinct
  // records in ascending instance order, and their number.
  std::map<std::string, int> powerSupplyNameCounts;
  std::vector<std::string> powerSupplyNames;
  int powerSupplyCount = 0;
  double areaSquareInches = 0;
  double perimeterInches = 0;
  // The layout luminance estimate in cd/m² (0 when none can be made).
  double layoutLuminance = 0;
  // The statistics store's texts.
  std::string moduleCounts;       // "$MODULE_COUNT_AND_PART_NUMBERS"
  std::string powerSupplyCounts;  // "$PS_COUNT_AND_PART_NUMBERS"
  std::string faceMaterial;
  std::string canDepth;
  std::string layoutCdm2;
};

using LayoutTotalsProvider = std::function<LayoutTotals(CEditorLink&)>;

// Installs the provider; an empty one restores the LED statistics.
// Only the tests call it; defined in tests/support/probes.
void SetLayoutTotalsProvider(LayoutTotalsProvider provider);
// The figures of the editor's layout from the installed provider.
LayoutTotals ComputeLayoutTotals(CEditorLink& editor);
