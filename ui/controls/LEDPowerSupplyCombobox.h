// The power-supply combo box: the power supplies of one brand (from the
// power-supply database), their list texts as entries, the one of the
// largest Watts selected. User-interface thread only.
#pragma once

#include <string>

#include "led/powersupplies/LEDPowerSupplyBrand.h"
#include "platform/framework/ComboBox.h"

class CLEDPowerSupplyCombobox : public CComboBox {
 public:
  // Stores the brand and refills the box from its power supplies; the
  // entry of the largest Watts (the first of equals) is selected.
  void SetBrand(const std::string& brand);
  const std::string& GetBrand() const { return brand_; }

 private:
  std::string brand_;
  CLEDPowerSupplyBrand list_;
};
