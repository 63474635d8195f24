// The figures of a whole layout that the variable-text update reports: its
// modules, watts, power supplies, area and perimeter and the statistics
// store's texts. One provider computes them for an editor; the LED
// statistics install theirs, tests install fixed figures.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CPartEditor;

struct LayoutModuleTotal {
  std::string name;
  std::string partNumber;
  int count = 0;
  std::optional<double> modulesPerFoot;  // unknown when empty
  std::optional<double> wattsPerModule;
};

struct LayoutPowerSupplyTotal {
  std::string name;
  std::string partNumber;
  int count = 0;
};

struct LayoutTotals {
  int totalModules = 0;
  double totalWatts = 0;
  std::vector<LayoutModuleTotal> modules;  // one entry per module, in layout order
  std::vector<LayoutPowerSupplyTotal> powerSupplies;
  double areaSquareInches = 0;
  double perimeterInches = 0;
  std::string faceMaterial;
  std::string canDepth;
  std::string layoutCdm2;  // luminance in cd/m²
};

using LayoutTotalsProvider = std::function<LayoutTotals(CPartEditor&)>;

// Installs the provider (an empty one gives zero figures for every layout).
void SetLayoutTotalsProvider(LayoutTotalsProvider provider);
// The figures of the editor's layout from the installed provider.
LayoutTotals ComputeLayoutTotals(CPartEditor& editor);
