/*
 * Offers the brands of the module database for choice and hands the chosen one to the linked
 * module and power-supply boxes. The list is rebuilt from the database at each fill, but the
 * entries are replaced only when they differ, so a selection survives. Both links may be null; the
 * power-supply box follows even an empty choice, the module box only a real one.
 */
#include "ui/controls/LEDModuleBrandCombobox.h"

#include <algorithm>
#include <vector>

#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "led/database/LEDModules.h"
#include "led/database/SupplierExclusions.h"
#include "ui/controls/LEDModuleOnlyCombobox.h"
#include "ui/controls/LEDPowerSupplyCombobox.h"

namespace {

constexpr const char* kSupplierLog = "supplier-combobox.log";

}  // namespace

std::string CLEDModuleBrandCombobox::FillSuppliers() {
  AppendToLog(kSupplierLog, "FillSuppliers", "wt", true);
  const int before = GetCount();
  CLEDModules& modules = GetLEDModules();
  if (modules.empty()) modules.Load();
  // The suppliers the user left out of the lists are not offered.
  LoadSupplierExclusions();
  std::vector<std::string> brands;
  for (const CLEDModule& module : modules) {
    const std::string brand = module.Brand;
    // Modules of one brand in a row stop here, before the slower checks; std::find below catches a
    // brand that returns later, as in A, B, A.
    if (!brands.empty() && brands.back() == brand) continue;
    if (!IsSupplierShown(brand)) continue;
    if (std::find(brands.begin(), brands.end(), brand) != brands.end()) continue;
    brands.push_back(brand);
    AppendToLog(kSupplierLog, FormatTemp("Available: %s", brand.c_str()), "at");
  }
  // An empty box never counts as unchanged, so a first fill goes through the refill.
  bool same = before > 0 && before == static_cast<int>(brands.size());
  for (int i = 0; same && i < before; ++i) same = GetLBText(i) == brands[static_cast<std::size_t>(i)];
  if (!same) {
    ResetContent();
    for (const std::string& brand : brands) AddString(brand.c_str());
  }
  if (GetCount() == 1) {
    SetCurSel(0);
    return GetLBText(0);
  }
  return std::string();
}

std::string CLEDModuleBrandCombobox::GetSelectedBrand() {
  const int selected = GetCurSel();
  std::string text;
  if (selected >= 0) {
    text = GetLBText(selected);
    GetLEDModules().LastUsedBrand = text;
    if (moduleCombo_) moduleCombo_->SetBrand(text);
  }
  if (powerSupplyCombo_) powerSupplyCombo_->SetBrand(text);
  return text;
}

bool CLEDModuleBrandCombobox::SelectBrand(const std::string& brand, bool refresh) {
  for (int i = 0; i < GetCount(); ++i) {
    if (GetLBText(i) != brand) continue;
    SetCurSel(i);
    if (refresh && powerSupplyCombo_) powerSupplyCombo_->SetBrand(brand);
    return true;
  }
  return false;
}
