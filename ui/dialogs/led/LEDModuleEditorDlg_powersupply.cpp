// The power-supply section of the module editor: the power supplies of the
// edited module's brand (else of the logged-in supplier's), changed in the
// program's power-supply database and written to the brand's file at once.
#include <algorithm>
#include <cstring>

#include "core/FormatText.h"
#include "core/Units.h"
#include "led/moduleeditor/ModuleEditorLink.h"
#include "led/powersupplies/LEDPowerSupplyBrand.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "ui/dialogs/led/LEDModuleEditorDlg.h"

namespace {

// The records keep text in fixed-size arrays, and a text that fills its array has no ending zero;
// strnlen stops at the array's size.
std::string Field(const char* text, std::size_t size) {
  return std::string(text, strnlen(text, size));
}

std::string NumberText(float value) { return FormatUnitsRing(value, true); }

std::string DimensionText(float inches) { return FormatLengthWithUnitType(inches, -1, 0); }

}  // namespace

// Searches by shownPowerSupplyBrand, which FillPowerSupplyList sets, so the list must have been
// filled first. An unknown brand is added, because the handlers below use the result without a
// null test.
CLEDPowerSupplyBrand* CLEDModuleEditorDlg::PowerSupplyBrandInUse() {
  CLEDPowerSupplyDB& db = GetLEDPowerSupplyDB();
  db.EnsureLoaded();
  if (CLEDPowerSupplyBrand* brand = db.FindBrand(shownPowerSupplyBrand)) return brand;
  return db.AddBrand(shownPowerSupplyBrand);
}

// Works out the brand anew on each call, so a changed editedModule.Brand takes effect at the next
// fill. powerSupplyRows gains one entry per line added, and OnPowerSupplySelected uses it to get
// from a line to the index in the brand.
void CLEDModuleEditorDlg::FillPowerSupplyList() {
  HWND dialog = GetSafeHwnd();
  SendDlgItemMessage(dialog, kMEPSList, LB_RESETCONTENT, 0, 0);
  powerSupplyRows.clear();
  const std::string brand = Field(editedModule.Brand, sizeof editedModule.Brand);
  shownPowerSupplyBrand = brand.empty() ? LoggedInSupplierBrand() : brand;
  CLEDPowerSupplyDB& db = GetLEDPowerSupplyDB();
  db.EnsureLoaded();
  CLEDPowerSupplyBrand* list = db.FindBrand(shownPowerSupplyBrand);
  if (!list) {
    db.AddBrand(shownPowerSupplyBrand);
  } else {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const CLEDPowerSupply& ps = (*list)[i];
      const std::string row = ps.NameText() + "\t" + Field(ps.Part_Number, sizeof ps.Part_Number) +
                              "\t" + FormatTemp("%.0f", ps.Watts) + "\t" +
                              FormatTemp("%.0f", ps.Margin) + "\t" +
                              DimensionText(ps.Short_Dimension) + "\t" +
                              DimensionText(ps.Long_Dimension) + "\t" + DimensionText(ps.Height);
      SendDlgItemMessage(dialog, kMEPSList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
      powerSupplyRows.push_back(static_cast<int>(i));
    }
  }
  // LB_SETCURSEL sends no LBN_SELCHANGE, so the edit fields keep their contents here; -1 clears
  // the selection.
  SendDlgItemMessage(dialog, kMEPSList, LB_SETCURSEL, static_cast<WPARAM>(selectedPowerSupplyIndex),
                     0);
  UpdateControlStates();
}

void CLEDModuleEditorDlg::PowerSupplyToControls() {
  const CLEDPowerSupply& ps = editedPowerSupply;
  // Counts up while code, not the user, sets the texts; a counter lets one fill nest inside
  // another.
  ++filling_;
  SetText(kMEPSName, ps.NameText());
  SetText(kMEPSPartNumber, Field(ps.Part_Number, sizeof ps.Part_Number));
  SetText(kMEPSWatts, NumberText(ps.Watts));
  SetText(kMEPSMargin, NumberText(ps.Margin));
  SetText(kMEPSWidth, DimensionText(ps.Short_Dimension));
  SetText(kMEPSLength, DimensionText(ps.Long_Dimension));
  SetText(kMEPSHeight, DimensionText(ps.Height));
  SetText(kMEPSVoltage, NumberText(ps.Voltage));
  SetText(kMEPSSort, Field(ps.Sort, sizeof ps.Sort));
  --filling_;
}

// A custom module's supply goes under "Generic", another under the logged-in supplier; with nobody
// logged in the record keeps the brand it has.
void CLEDModuleEditorDlg::ControlsToPowerSupply() {
  CLEDPowerSupply& ps = editedPowerSupply;
  if (editedModule.HasFlags(LED_MOD_CUSTOM))
    ps.SetBrand("Generic");
  else if (!LoggedInSupplierBrand().empty())
    ps.SetBrand(LoggedInSupplierBrand());
  ps.SetName(Text(kMEPSName));
  ps.SetPartNumber(Text(kMEPSPartNumber));
  ps.Watts = static_cast<float>(ParseNumberText(Text(kMEPSWatts).c_str()));
  const std::string margin = Text(kMEPSMargin);
  ps.Margin = static_cast<float>(ParseNumberText(margin.c_str()));
  // A margin typed as a percentage is stored as a share of the watts, so Watts must be read before
  // it: "20%" with 60 watts gives 20 / 100 * 60 = 12.
  if (margin.find('%') != std::string::npos) ps.Margin = ps.Margin / 100.0f * ps.Watts;
  ps.Short_Dimension = static_cast<float>(ParseLength(Text(kMEPSWidth).c_str(), nullptr, true));
  ps.Long_Dimension = static_cast<float>(ParseLength(Text(kMEPSLength).c_str(), nullptr, true));
  ps.Height = static_cast<float>(ParseLength(Text(kMEPSHeight).c_str(), nullptr, true));
  ps.SetSort(Text(kMEPSSort));
  ps.Voltage = static_cast<float>(ParseNumberText(Text(kMEPSVoltage).c_str()));
}

// Stops at the first empty field in table order, so the user sees one warning at a time. Only
// emptiness is tested: a height of "0" passes.
bool CLEDModuleEditorDlg::ValidatePowerSupply() {
  static const struct {
    int id;
    const char* message;
  } kRequired[] = {
      {kMEPSName, "\"Name\" cannot be empty"},
      {kMEPSPartNumber, "\"Part Number\" cannot be empty"},
      {kMEPSHeight, "\"Height\" cannot be empty"},
      {kMEPSWidth, "\"Short Dimension (Width)\" cannot be empty"},
      {kMEPSLength, "\"Long Dimension (Length)\" cannot be empty"},
  };
  for (const auto& row : kRequired) {
    if (Text(row.id).empty()) {
      Warn(row.message);
      return false;
    }
  }
  return true;
}

// Keeps two copies of the chosen supply: selectedPowerSupply as it was stored, and
// editedPowerSupply, which takes the edits. The index set here is also the one OnRemovePowerSupply
// deletes.
void CLEDModuleEditorDlg::OnPowerSupplySelected() {
  const int row =
      static_cast<int>(SendDlgItemMessage(GetSafeHwnd(), kMEPSList, LB_GETCURSEL, 0, 0));
  if (row < 0 || row >= static_cast<int>(powerSupplyRows.size())) return;
  selectedPowerSupplyIndex = powerSupplyRows[static_cast<std::size_t>(row)];
  CLEDPowerSupplyBrand* list = PowerSupplyBrandInUse();
  if (selectedPowerSupplyIndex >= static_cast<int>(list->size())) return;
  selectedPowerSupply = (*list)[static_cast<std::size_t>(selectedPowerSupplyIndex)];
  editedPowerSupply = selectedPowerSupply;
  PowerSupplyToControls();
  UpdateControlStates();
}

void CLEDModuleEditorDlg::OnNewPowerSupply() {
  ++filling_;
  for (int id : {kMEPSName, kMEPSPartNumber, kMEPSWidth, kMEPSLength, kMEPSHeight, kMEPSSort})
    SetText(id, std::string());
  SetText(kMEPSVoltage, "12");
  --filling_;
  // A fresh record keeps values without a field of their own from passing from the last supply to
  // the new one.
  editedPowerSupply = CLEDPowerSupply();
}

// Name and part number together are the key. Saving with both unchanged overwrites the stored
// supply; changing part "A1" to "A2" adds a second one and leaves the first.
void CLEDModuleEditorDlg::OnSavePowerSupply() {
  if (!ValidatePowerSupply()) return;
  ControlsToPowerSupply();
  CLEDPowerSupplyBrand* list = PowerSupplyBrandInUse();
  if (CLEDPowerSupply* found = list->FindByNameAndPartNumber(
          editedPowerSupply.NameText(),
          Field(editedPowerSupply.Part_Number, sizeof editedPowerSupply.Part_Number)))
    found->CopyPowerSupplyRecord(editedPowerSupply);
  else
    list->Add(editedPowerSupply);
  // A failed write returns before the reload, which would read the folder without this change.
  if (!list->SaveXML()) return;
  GetLEDPowerSupplyDB().ReloadFromFolder();
  selectedPowerSupply = editedPowerSupply;
  FillPowerSupplyList();
}

// Deletes by the remembered index, which then stands for the supply that followed: with index 2
// removed, the former index 3 is selected next. After the last one goes, the range test stops a
// further removal.
void CLEDModuleEditorDlg::OnRemovePowerSupply() {
  CLEDPowerSupplyBrand* list = PowerSupplyBrandInUse();
  if (selectedPowerSupplyIndex < 0 || selectedPowerSupplyIndex >= static_cast<int>(list->size()))
    return;
  list->RemoveAt(static_cast<std::size_t>(selectedPowerSupplyIndex));
  list->SaveXML();
  FillPowerSupplyList();
  UpdateControlStates();
  SendDlgItemMessage(GetSafeHwnd(), kMEPSList, LB_SETCURSEL,
                     static_cast<WPARAM>(selectedPowerSupplyIndex), 0);
}

// Exchanges the field texts and saves at once. The first ControlsToPowerSupply updates
// editedPowerSupply even when validation then refuses the save.
void CLEDModuleEditorDlg::OnSwapPowerSupplySides() {
  const std::string width = Text(kMEPSWidth);
  ++filling_;
  SetText(kMEPSWidth, Text(kMEPSLength));
  SetText(kMEPSLength, width);
  --filling_;
  ControlsToPowerSupply();
  OnSavePowerSupply();
}

// Reorders the brand's own records, not just the lines shown, so the new order goes into the file.
// The comparison is by character code, which puts "Zeta" before "alpha".
void CLEDModuleEditorDlg::OnSortPowerSuppliesByName() {
  CLEDPowerSupplyBrand* list = PowerSupplyBrandInUse();
  std::sort(list->begin(), list->end(), [](const CLEDPowerSupply& a, const CLEDPowerSupply& b) {
    return a.NameText() < b.NameText();
  });
  list->SaveXML();
  FillPowerSupplyList();
}
