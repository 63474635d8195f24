#include "ui/dialogs/led/LEDPowerSupplySetupDlg.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/help/ShowHelpTopic.h"
#include "led/database/LEDModules.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "led/powersupplies/PowerSupplyLabels.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr unsigned kTextNeedsName = 16027;
constexpr unsigned kTextNeedsWatts = 16028;
constexpr unsigned kTextNeedsLong = 16029;
constexpr unsigned kTextNeedsShort = 16030;

void Warn(unsigned id) {
  AppMessageBox(TranslateText(GetResString(id)), nullptr, MB_OK | MB_ICONWARNING);
}

}  // namespace

INT_PTR RunLEDPowerSupplySetupDlg(HWND owner) { return CLEDPowerSupplySetupDlg(owner).DoModal(); }

INT_PTR CLEDPowerSupplySetupDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kPowerSupplySetupDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CLEDPowerSupplySetupDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kPowerSupplySetupDialogId)),
                             parent_, &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CLEDPowerSupplySetupDlg::OnInitDialog() {
  HideHelpButton(dialog_);
  std::string saved =
      CurrentSettingsStore ? CurrentSettingsStore->GetString(kPSSelectedSupplierSetting, "\"\"")
                           : std::string();
  // The default is an empty text in quotes: no supplier chosen yet.
  if (saved == "\"\"") saved.clear();
  CLEDModules& modules = GetLEDModules();
  if (modules.empty()) modules.Load();
  std::vector<std::string> suppliers;
  modules.GetModuleBrands(suppliers);
  HWND list = GetDlgItem(dialog_, kPSSetupSupplierList);
  FillListBoxFromVector(list, suppliers);
  const auto found = std::find(suppliers.begin(), suppliers.end(), saved);
  if (found != suppliers.end())
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(found - suppliers.begin()), 0);
  if (!saved.empty()) ChooseSupplier(saved);
}

void CLEDPowerSupplySetupDlg::ChooseSupplier(const std::string& supplier) {
  supplier_ = supplier;
  list_ = CLEDPowerSupplyBrand(supplier);
  Refresh();
}

void CLEDPowerSupplySetupDlg::Refresh() {
  if (!supplier_.empty()) {
    list_.LoadXMLFile(CLEDPowerSupplyBrand::BrandFilePath(supplier_), true);
    list_.LoadPricingFile(CLEDPowerSupplyBrand::PricingFilePath(supplier_));
  }
  std::vector<std::string> labels;
  GetPowerSupplyLabels(list_, labels);
  FillListBoxFromVector(GetDlgItem(dialog_, kPSSetupSupplyList), labels);
  if (CLEDPSList* pane = GetLEDPSList()) pane->InitAvailablePowerSupplies();
}

void CLEDPowerSupplySetupDlg::OnSupplierSelected() {
  const int row =
      static_cast<int>(SendDlgItemMessage(dialog_, kPSSetupSupplierList, LB_GETCURSEL, 0, 0));
  if (row < 0) return;
  char text[256] = {};
  SendDlgItemMessage(dialog_, kPSSetupSupplierList, LB_GETTEXT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(text));
  if (!text[0]) return;
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(kPSSelectedSupplierSetting, text);
  ChooseSupplier(text);
}

void CLEDPowerSupplySetupDlg::OnSupplySelected() {
  const int row =
      static_cast<int>(SendDlgItemMessage(dialog_, kPSSetupSupplyList, LB_GETCURSEL, 0, 0));
  if (row < 0 || row >= static_cast<int>(list_.size())) return;
  const CLEDPowerSupply& supply = list_[static_cast<std::size_t>(row)];
  SetDlgItemText(dialog_, kPSSetupName, supply.NameText().c_str());
  SetNumber(kPSSetupWatts, supply.Watts);
  SetNumber(kPSSetupMargin, supply.Margin);
  SetNumber(kPSSetupLong, supply.Long_Dimension);
  SetNumber(kPSSetupShort, supply.Short_Dimension);
  SetNumber(kPSSetupHeight, supply.Height);
}

float CLEDPowerSupplySetupDlg::Number(int id) const {
  return static_cast<float>(std::atof(GetDlgItemString(dialog_, id).c_str()));
}

void CLEDPowerSupplySetupDlg::SetNumber(int id, float value) {
  SetDlgItemText(dialog_, id, FormatTemp("%g", static_cast<double>(value)));
}

void CLEDPowerSupplySetupDlg::OnAddUpdate() {
  if (supplier_.empty()) {
    AppMessageBox(TranslateText("Please choose a supplier first."), nullptr,
                  MB_OK | MB_ICONWARNING);
    return;
  }
  std::string name = GetDlgItemString(dialog_, kPSSetupName);
  const float watts = Number(kPSSetupWatts);
  const float longSide = Number(kPSSetupLong);
  const float shortSide = Number(kPSSetupShort);
  if (name.empty()) return Warn(kTextNeedsName);
  if (watts == 0) return Warn(kTextNeedsWatts);
  if (longSide == 0) return Warn(kTextNeedsLong);
  if (shortSide == 0) return Warn(kTextNeedsShort);
  // "|" separates the fields of the placed supplies' texts.
  std::replace(name.begin(), name.end(), '|', '_');
  CLEDPowerSupply record;
  record.SetName(name);
  // The supplier's name as Brand lets the prices and the placed supplies'
  // labels find the record's brand list.
  record.SetBrand(supplier_);
  record.Watts = watts;
  record.Margin = Number(kPSSetupMargin);
  record.Long_Dimension = longSide;
  record.Short_Dimension = shortSide;
  record.Height = Number(kPSSetupHeight);
  list_.AddOrUpdate(record);
  list_.SaveXML();
  GetLEDPowerSupplyDB().ReloadFromFolder();
  Refresh();
}

void CLEDPowerSupplySetupDlg::OnNew() {
  SetDlgItemText(dialog_, kPSSetupName, "");
  for (int id : {kPSSetupWatts, kPSSetupMargin, kPSSetupShort, kPSSetupLong, kPSSetupHeight})
    SetNumber(id, 0);
}

void CLEDPowerSupplySetupDlg::OnLoadOnline() {
  if (supplier_.empty()) return;
  if (list_.LoadFromWeb(true, supplier_, "", "") <= 0) {
    AppMessageBox(FormatTemp(TranslateText("No power supplies of %s could be downloaded."),
                             supplier_.c_str()),
                  nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  list_.SaveXML();
  GetLEDPowerSupplyDB().ReloadFromFolder();
  Refresh();
}

INT_PTR CLEDPowerSupplySetupDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CLEDPowerSupplySetupDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CLEDPowerSupplySetupDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->dialog_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const WORD code = HIWORD(wParam);
      switch (LOWORD(wParam)) {
        case kPSSetupSupplierList:
          if (code == LBN_SELCHANGE) self->OnSupplierSelected();
          return TRUE;
        case kPSSetupSupplyList:
          if (code == LBN_SELCHANGE) self->OnSupplySelected();
          return TRUE;
        case kPSSetupAddUpdate:
          self->OnAddUpdate();
          return TRUE;
        case kPSSetupNew:
          self->OnNew();
          return TRUE;
        case kPSSetupLoadOnline:
          self->OnLoadOnline();
          return TRUE;
        case kPSSetupHelp:
          ShowHelpTopic("PowerSupplySupport");
          return TRUE;
        case IDOK:
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}
