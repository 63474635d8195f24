/*
 * Refills the box with one brand's power supplies and selects the one with the largest Watts.
 */
#include "ui/controls/LEDPowerSupplyCombobox.h"

#include "led/powersupplies/LEDPowerSupplyDB.h"

void CLEDPowerSupplyCombobox::SetBrand(const std::string& brand) {
  brand_ = brand;
  list_.clear();
  GetLEDPowerSupplyDB().CopyBrand(brand, list_);
  ResetContent();
  int largest = -1;
  for (std::size_t i = 0; i < list_.size(); ++i) {
    AddString(list_[i].ListText().c_str());
    // Strictly greater keeps the first of equals: 60, 100, 100 selects entry 1.
    if (largest < 0 || list_[i].Watts > list_[static_cast<std::size_t>(largest)].Watts)
      largest = static_cast<int>(i);
  }
  if (largest >= 0) SetCurSel(largest);
}
