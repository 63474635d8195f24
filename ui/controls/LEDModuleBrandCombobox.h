// The supplier combo box: the brands of the installed LED modules, each
// once, in the order of its first module in the database, but those the
// supplier list leaves out ("exclsup.dat"). Usually linked to
// a module combo box (choosing a brand refills it) and to a power-supply
// combo box (it shows that brand's power supplies). User-interface thread
// only.
#pragma once

#include <string>

#include "platform/framework/ComboBox.h"

class CLEDModuleOnlyCombobox;
class CLEDPowerSupplyCombobox;

class CLEDModuleBrandCombobox : public CComboBox {
 public:
  // Refills the box when the brand list changed (an unchanged box keeps
  // its selection); loads the database when it holds no module. Logs the
  // brands to "supplier-combobox.log". Answers the single entry when the
  // box holds exactly one (then selected), else "".
  std::string FillSuppliers();
  // The selected entry's text ("" for none): a selection becomes the
  // database's last used brand and goes to the linked module box; the text
  // goes to the linked power-supply box either way.
  std::string GetSelectedBrand();
  // Selects the entry with the text; with refresh the linked power-supply
  // box takes the brand. False when there is no such entry.
  bool SelectBrand(const std::string& brand, bool refresh);

  void SetLinkedModuleCombo(CLEDModuleOnlyCombobox* combo) { moduleCombo_ = combo; }
  void SetLinkedPowerSupplyCombo(CLEDPowerSupplyCombobox* combo) { powerSupplyCombo_ = combo; }

 private:
  CLEDModuleOnlyCombobox* moduleCombo_ = nullptr;
  CLEDPowerSupplyCombobox* powerSupplyCombo_ = nullptr;
};
