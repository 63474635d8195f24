#include "ui/dialogs/led/LEDPowerSupplyPricingSetupDlg.h"

#include <cstdlib>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/StringHelpers.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/files/FileHelpers.h"
#include "core/help/ShowHelpTopic.h"
#include "graphics/host/EditorLink.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDModules.h"
#include "led/database/SetupLEDModulePricingDlg.h"
#include "led/moduleeditor/ModuleUpload.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "led/powersupplies/PowerSupplyPriceImport.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/stats/LEDSummaryFormat.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"

namespace {

void Warn(const char* text) { AppMessageBox(TranslateText(text), nullptr, MB_OK | MB_ICONWARNING); }

}  // namespace

INT_PTR RunLEDPowerSupplyPricingSetupDlg(HWND owner) { return CLEDPowerSupplyPricingSetupDlg(owner).DoModal(); }

INT_PTR CLEDPowerSupplyPricingSetupDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kPowerSupplyPricingDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CLEDPowerSupplyPricingSetupDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kPowerSupplyPricingDialogId)),
                             parent_, &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CLEDPowerSupplyPricingSetupDlg::OnInitDialog() {
  InitPriceDialog(dialog_, kPSPricingSupplierCombo, kPSPricingList, kPSPricingCurrency);
  GetLEDPowerSupplyDB().ReloadFromFolder();
  OnSupplierChanged();
}

void CLEDPowerSupplyPricingSetupDlg::OnSupplierChanged() {
  supplier_ = GetComboSelectedText(GetDlgItem(dialog_, kPSPricingSupplierCombo));
  records_.clear();
  if (!supplier_.empty()) GetLEDPowerSupplyDB().CopyBrand(supplier_, records_);
  // A record written without its brand is priced in the list it came from.
  for (CLEDPowerSupply& record : records_)
    if (!record.Brand[0]) record.SetBrand(supplier_);
  SendDlgItemMessage(dialog_, kPSPricingList, LB_RESETCONTENT, 0, 0);
  for (const CLEDPowerSupply& record : records_)
    SendDlgItemMessage(dialog_, kPSPricingList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(EntryText(record).c_str()));
  selected_ = -1;
  ShowPrice(-1);
}

std::string CLEDPowerSupplyPricingSetupDlg::EntryText(const CLEDPowerSupply& record) const {
  const float price = GetLEDPowerSupplyDB().GetPrice(record);
  return FormatTemp("%s - %s - %s\t%s", record.BrandText().c_str(), record.NameText().c_str(),
                    record.PartNumberText().c_str(), FormatPrice(price, " ").c_str());
}

int CLEDPowerSupplyPricingSetupDlg::Selected() const {
  return static_cast<int>(SendDlgItemMessage(dialog_, kPSPricingList, LB_GETCURSEL, 0, 0));
}

void CLEDPowerSupplyPricingSetupDlg::ShowPrice(int index) {
  const float price = index >= 0 && index < static_cast<int>(records_.size())
                          ? GetLEDPowerSupplyDB().GetPrice(records_[static_cast<std::size_t>(index)])
                          : 0.0f;
  SetDlgItemText(dialog_, kPSPricingPrice, FormatTemp("%.2f", static_cast<double>(price)));
}

void CLEDPowerSupplyPricingSetupDlg::Commit(int index) {
  if (index < 0) index = Selected();
  if (index < 0 || index >= static_cast<int>(records_.size())) return;
  const CLEDPowerSupply& record = records_[static_cast<std::size_t>(index)];
  CLEDPowerSupplyDB& db = GetLEDPowerSupplyDB();
  CLEDPowerSupplyBrand* brand = db.FindBrand(record.BrandText());
  if (!brand) return;
  brand->SetPrice(record.NameText(), ReadPriceEdit(dialog_, kPSPricingPrice));
  brand->SavePricingXML();
  ReplacePriceEntry(dialog_, kPSPricingList, index, EntryText(record));
}

void CLEDPowerSupplyPricingSetupDlg::OnEntryChanged() {
  const int previous = selected_;
  selected_ = Selected();
  // The edit still holds the previous entry's price.
  if (previous >= 0) {
    Commit(previous);
    SendDlgItemMessage(dialog_, kPSPricingList, LB_SETCURSEL, static_cast<WPARAM>(selected_), 0);
  }
  ShowPrice(selected_);
}

void CLEDPowerSupplyPricingSetupDlg::OnNext() {
  Commit(-1);
  const int row = Selected();
  // On the last entry the selection and the price edit stay as they are.
  if (row + 1 < static_cast<int>(records_.size())) {
    SendDlgItemMessage(dialog_, kPSPricingList, LB_SETCURSEL, static_cast<WPARAM>(row + 1), 0);
    selected_ = row + 1;
    ShowPrice(selected_);
  }
  FocusPriceEdit(dialog_, kPSPricingPrice);
}

void CLEDPowerSupplyPricingSetupDlg::OnClose() {
  Commit(-1);
  if (const CEditorLink* editor = CEditorLink::GetCurrent()) UpdateAllPowerSupplies(*editor, false);
  EndDialog(dialog_, IDOK);
}

void CLEDPowerSupplyPricingSetupDlg::OnImport() {
  std::string path;
  const char separator = ChoosePriceFile(dialog_, path);
  if (!separator) return;
  std::string text;
  if (!ReadFileIntoString(text, path.c_str())) return;
  const PowerSupplyPriceImport import = ImportPowerSupplyPrices(text, separator, supplier_);
  // The list's texts and the edit show the prices read.
  const int row = Selected();
  OnSupplierChanged();
  if (row >= 0 && row < static_cast<int>(records_.size())) {
    SendDlgItemMessage(dialog_, kPSPricingList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    selected_ = row;
    ShowPrice(row);
  }
  const bool clean = import.unknown == 0 && import.file.ignored == 0 && import.file.unreadable == 0;
  AppMessageBox(PowerSupplyPriceImportSummary(import).c_str(), nullptr,
                MB_OK | (clean ? MB_ICONINFORMATION : MB_ICONWARNING));
}

void CLEDPowerSupplyPricingSetupDlg::OnUpload() {
  // The service's address is always its "https://" one: the account
  // travels only over TLS.
  std::string user, password;
  if (!ReadSavedLEDLogin(user, password) || !LoginToLEDService(user, password)) return;
  CLEDPowerSupplyDB& db = GetLEDPowerSupplyDB();
  db.SaveAllPricing();
  UploadFilesRequest request;
  request.user = user;
  request.password = password;
  request.area = "pricing/ps";
  request.page = "upload_ps_pricing_xml.php";
  request.namedContents = {{user + ".xml", db.ReadPricingText(user)}};
  request.doneMessage =
      FormatTemp(TranslateText("Upload of %s power supply pricing data completed successfully."),
                 PowerSupplyBrandName(user).c_str());
  request.log = {kPowerSupplyPricingUploadLog, "wt"};
  const UploadOutcome outcome = UploadFiles(request, nullptr);
  if (outcome.connected && outcome.httpStatus == 401)
    Warn("Could not upload - Bad username/password combo");
}

INT_PTR CLEDPowerSupplyPricingSetupDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam,
                                                   LPARAM lParam) {
  auto* self =
      reinterpret_cast<CLEDPowerSupplyPricingSetupDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CLEDPowerSupplyPricingSetupDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->dialog_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const WORD code = HIWORD(wParam);
      switch (LOWORD(wParam)) {
        case kPSPricingSupplierCombo:
          if (code == CBN_SELCHANGE) self->OnSupplierChanged();
          return TRUE;
        case kPSPricingList:
          if (code == LBN_SELCHANGE) self->OnEntryChanged();
          return TRUE;
        case kPSPricingNext:
          self->OnNext();
          return TRUE;
        case kPSPricingSave:
          self->Commit(-1);
          return TRUE;
        case kPSPricingImport:
          self->OnImport();
          return TRUE;
        case kPSPricingUpload:
          self->OnUpload();
          return TRUE;
        case kPSPricingHelp:
          ShowHelpTopic("PowerSupplyPricingSetup");
          return TRUE;
        case IDOK:
          self->OnClose();
          return TRUE;
        case IDCANCEL:
          // Escape: a price typed but not yet stored is dropped.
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
