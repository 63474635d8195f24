// The module combo box: the modules of one brand as owner-drawn entries of
// variable height, each with the module's drawing above its name and part
// number, the can-depth span the density guide covers for it and a mark
// for deprecated modules; it remembers the last module used per brand
// (setting "<brand>-LastUsed"). Entry i shows module i of its module list,
// copies of the database's modules of the brand in database order.
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "led/modules/LEDModule.h"
#include "platform/framework/ComboBox.h"

class CPropBar;

// Visible child drop-down list with vertical scroll bar and tab stop,
// owner-drawn with variable heights, holding strings, no integral height.
constexpr DWORD kLEDModuleComboStyle = 0x50210623;

class CLEDModuleOnlyCombobox : public CComboBox {
 public:
  // The entry text of a module: its name, then " - " and the part number
  // unless the part number is "-" or empty.
  static std::string EntryText(const CLEDModule& module);
  // The drawn text: name, " - ", part number, the density guide's can-depth
  // span and " (** DEPRECATED **)" for codes holding "DEP;".
  std::string DrawnText(const CLEDModule& module) const;

  // Stores the brand, sets the dropped width (600 for "Voltarc", else 400)
  // and fills the modules.
  void SetBrand(const std::string& brand);
  const std::string& GetBrand() const { return brand_; }
  // Renews the module list; the entries change only when their texts do.
  // Then selects the brand's last used entry.
  void FillModules();
  // Selects entry i (entry 0 for a negative i unless no selection is to be
  // kept) and saves the selected entry as the database's last used module.
  void SelectIndex(int i);
  // The database index of the selected module (entry 0 when none), stored
  // as the brand's last used entry.
  int GetSelectedDBIndex();
  // Selects the entry of the same module; SelectIndex (-1) when there is
  // none.
  void SelectModule(const CLEDModule& module);
  // SetBrand, FillModules, then the brand's last used entry.
  void SelectLastUsed(const std::string& brand);
  // The brand's last used entry (setting "<brand>-LastUsed", default 0).
  int LoadLastUsed() const;
  void SaveLastUsed(int index) const;

  const std::vector<CLEDModule>& GetModules() const { return modules_; }
  void SetKeepNoSelection(bool on) { keepNoSelection_ = on ? 1 : 0; }
  void SetOwnerPropBar(CPropBar* bar) { ownerBar_ = bar; }
  CPropBar* GetOwnerPropBar() const { return ownerBar_; }

  void MeasureItem(MEASUREITEMSTRUCT* item) override;
  void DrawItem(DRAWITEMSTRUCT* item) override;

 protected:
  DWORD PreCreateStyle(DWORD style) const override;
  // The dropped width 500 and a selection field of 80 pixels.
  void OnCreated() override;

 private:
  float Scale() const;

  std::vector<CLEDModule> modules_;
  std::string brand_;
  unsigned char keepNoSelection_ = 0;
  float drawingScale_ = 40.0f;
  CPropBar* ownerBar_ = nullptr;
};
