/*
 * Runs the module price dialog and the price file import, with a few helpers working on any
 * dialog's controls. A brand choice fills modules_ and the list box in the same order, and from
 * then on a list index is also an index into modules_. Prices pass from the edit through
 * StorePrice into the shared price list and its file. selected_ remembers whose price the edit
 * holds, because by the time a selection change is reported the list box already points at the new
 * entry.
 */
#include "led/database/SetupLEDModulePricingDlg.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/StringHelpers.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/files/FileHelpers.h"
#include "core/help/ShowHelpTopic.h"
#include "core/logs/LogFile.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDModules.h"
#include "led/database/ModulePrices.h"
#include "led/moduleeditor/ModuleUpload.h"
#include "led/powersupplies/PowerSupplyPriceImport.h"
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

// Lines longer than this are read in pieces, as the file reader did.
constexpr std::size_t kMaxLine = 999;

// getline splits at "\n" only, so a line from a file with "\r\n" endings still carries the "\r".
std::string WithoutReturn(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

// Changes the shared list in memory only; the caller saves it. Prices stored before a refused line
// stay stored.
PriceImportResult ImportModulePrices(const std::string& text, char separator,
                                     const std::string& brand) {
  PriceImportResult result;
  CModulePrices& prices = GetModulePrices();
  prices.EnsureLoaded();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counts skipped and blank lines too, so the number reported for a refused price is the line's
    // place in the text.
    ++number;
    line = WithoutReturn(line);
    if (line.size() > kMaxLine) line.resize(kMaxLine);
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Cuts at each separator and always adds the piece after the last one, so an empty line gives
    // one empty field. With a comma, "P1,2.50" gives two fields and is used, while "P1,2,50" gives
    // three and is skipped.
    for (;;) {
      const std::size_t at = line.find(separator, start);
      fields.push_back(StrippedText(line.substr(start, at - start)));
      if (at == std::string::npos) break;
      start = at + 1;
    }
    if (fields.size() != 2) continue;
    CLEDModule* module = GetLEDModules().FindByBrandAndPartNumber(brand, fields[0]);
    if (!module) continue;
    float cost = 0;
    if (!ParsePriceText(fields[1], cost)) {
      result.refused.push_back(FormatTemp("line %d: %s", number, line.c_str()));
      continue;
    }
    // Matching by part number lets the price reach a record stored under another name; a record
    // added here carries the flag and so answers for that part whatever the name.
    prices.SetModulePrice(*module, cost, true, true);
    ++result.stored;
  }
  return result;
}

void InitPriceDialog(HWND dialog, int supplierCombo, int list, int currency) {
  HideHelpButton(dialog);
  CLEDModules& modules = GetLEDModules();
  if (modules.empty()) modules.Load();
  std::vector<std::string> brands;
  modules.GetModuleBrands(brands);
  HWND combo = GetDlgItem(dialog, supplierCombo);
  FillComboFromVector(combo, brands);
  // With several brands no entry is selected here, and the user picks one.
  if (brands.size() == 1) SendMessage(combo, CB_SETCURSEL, 0, 0);
  const int tabStop = 175;
  // The tab stop, in dialog units, lines up the prices that follow the tab in each entry.
  // SendMessage returns only after the list box has handled the message, so the address of a local
  // is enough.
  SendDlgItemMessage(dialog, list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
  SetDlgItemText(dialog, currency, GetCurrencySymbol().c_str());
}

void ReplacePriceEntry(HWND dialog, int list, int index, const std::string& text) {
  HWND box = GetDlgItem(dialog, list);
  // A list box has no message to change an entry's text, so the entry is deleted and inserted
  // again at the same index. That loses the selection, which is set anew; LB_SETCURSEL sends no
  // LBN_SELCHANGE, so the selection handler does not run again.
  SendMessage(box, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  SendMessage(box, LB_INSERTSTRING, static_cast<WPARAM>(index),
              reinterpret_cast<LPARAM>(text.c_str()));
  SendMessage(box, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void FocusPriceEdit(HWND dialog, int edit) {
  HWND box = GetDlgItem(dialog, edit);
  SetFocus(box);
  SendMessage(box, EM_SETSEL, 0, -1);
}

float ReadPriceEdit(HWND dialog, int edit) {
  // atof reads as far as the text is a number: "2.5x" gives 2.5, and an empty edit gives 0, which
  // is then stored as the price. The import refuses such text instead.
  return static_cast<float>(std::atof(GetDlgItemString(dialog, edit).c_str()));
}

char ChoosePriceFile(HWND owner, std::string& path) {
  FileDialogRequest request;
  request.owner = owner;
  request.title = TranslateText("Choose TSV file");
  request.typeList = "Tab separated values (*.tsv)|*.tsv||";
  if (RunFileDialog(request) != IDOK) return 0;
  path = request.path;
  const char separator = PriceFileSeparator(path);
  if (!separator)
    AppMessageBox(TranslateText("Unknown format."), nullptr, MB_OK | MB_ICONWARNING);
  return separator;
}

INT_PTR CSetupLEDModulePricingDlg::DoModal() {
  // The object's address travels as the dialog parameter, and DialogProc picks it up in
  // WM_INITDIALOG.
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kModulePricingDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CSetupLEDModulePricingDlg::OnInitDialog() {
  // Comes first because FillModuleList reads the brand from the combo box filled here.
  InitPriceDialog(dialog_, kPricingBrandCombo, kPricingModuleList, kPricingCurrency);
  GetModulePrices().EnsureLoaded();
  FillModuleList();
}

void CSetupLEDModulePricingDlg::FillModuleList() {
  brand_ = GetComboSelectedText(GetDlgItem(dialog_, kPricingBrandCombo));
  GetLEDModules().GetModulesOfBrand(modules_, brand_);
  SendDlgItemMessage(dialog_, kPricingModuleList, LB_RESETCONTENT, 0, 0);
  for (const CLEDModule& module : modules_)
    SendDlgItemMessage(dialog_, kPricingModuleList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(EntryText(module).c_str()));
  // No entry owns the edit's number now, so the next pick must not store it; OnModuleSelected
  // skips the store for -1.
  selected_ = -1;
  ShowPrice(-1);
}

std::string CSetupLEDModulePricingDlg::EntryText(const CLEDModule& module) const {
  const float price = GetModulePrices().PriceOf(module);
  return FormatTemp("%s - %s\t%s", module.Module_Name, module.Part_Number,
                    FormatPrice(price, " ").c_str());
}

float CSetupLEDModulePricingDlg::ReadPrice() const {
  return ReadPriceEdit(dialog_, kPricingPriceEdit);
}

void CSetupLEDModulePricingDlg::ShowPrice(int index) {
  // An index outside modules_, such as the -1 after a refill, shows 0.00. Two decimals are shown,
  // so 1.256 appears as 1.26.
  const float price = index >= 0 && index < static_cast<int>(modules_.size())
                          ? GetLEDModules().GetModulePrice(modules_[static_cast<std::size_t>(index)])
                          : 0.0f;
  SetDlgItemText(dialog_, kPricingPriceEdit, FormatTemp("%.2f", static_cast<double>(price)));
}

void CSetupLEDModulePricingDlg::StorePrice(int index) {
  if (index < 0)
    index = static_cast<int>(SendDlgItemMessage(dialog_, kPricingModuleList, LB_GETCURSEL, 0, 0));
  // LB_GETCURSEL answers -1 when nothing is selected, so Save or Close without a selection ends
  // here and stores nothing.
  if (index < 0 || index >= static_cast<int>(modules_.size())) return;
  CModulePrices& prices = GetModulePrices();
  const CLEDModule& module = modules_[static_cast<std::size_t>(index)];
  // Not matched by part number, so two modules sharing a part number can have their own prices,
  // unless the record found has the flag set.
  prices.SetModulePrice(module, ReadPrice(), false, true);
  // The count is also 0 for an empty list that was written, hence the second test before a failure
  // is reported.
  if (prices.SavePrices() == 0 && !prices.Records.empty())
    AppMessageBox(TranslateText("The module prices could not be saved."), nullptr,
                  MB_OK | MB_ICONWARNING);
  ReplacePriceEntry(dialog_, kPricingModuleList, index, EntryText(module));
}

void CSetupLEDModulePricingDlg::OnModuleSelected() {
  const int previous = selected_;
  // Read before StorePrice, which moves the selection back to the entry it rewrites. Going from
  // entry 2 to 5, StorePrice(2) selects 2 again, and 5 has to be selected once more afterwards.
  selected_ = static_cast<int>(SendDlgItemMessage(dialog_, kPricingModuleList, LB_GETCURSEL, 0, 0));
  // The edit still holds the previous module's price.
  if (previous >= 0) {
    StorePrice(previous);
    SendDlgItemMessage(dialog_, kPricingModuleList, LB_SETCURSEL, static_cast<WPARAM>(selected_),
                       0);
  }
  ShowPrice(selected_);
}

void CSetupLEDModulePricingDlg::OnNext() {
  StorePrice(-1);
  // Without a selection row is -1, so Next goes to entry 0; with an empty list next stays -1.
  const int row =
      static_cast<int>(SendDlgItemMessage(dialog_, kPricingModuleList, LB_GETCURSEL, 0, 0));
  // Past the last entry nothing is selected.
  const int next = row + 1 < static_cast<int>(modules_.size()) ? row + 1 : -1;
  SendDlgItemMessage(dialog_, kPricingModuleList, LB_SETCURSEL, static_cast<WPARAM>(next), 0);
  selected_ = next;
  // Past the end the edit keeps the last price, but selected_ is -1, so the next pick does not
  // store it for another module.
  if (next >= 0) ShowPrice(next);
  FocusPriceEdit(dialog_, kPricingPriceEdit);
}

void CSetupLEDModulePricingDlg::OnImport() {
  std::string path;
  const char separator = ChoosePriceFile(dialog_, path);
  // Zero covers both a cancelled choice and an unknown ending, whose message has already been
  // shown.
  if (!separator) return;
  std::string text;
  if (!ReadFileIntoString(text, path.c_str())) return;
  const PriceImportResult result = ImportModulePrices(text, separator, brand_);
  GetModulePrices().SavePrices();
  // Rebuilds the entries with the imported prices and clears the selection.
  FillModuleList();
  if (!result.refused.empty()) {
    std::string lines;
    for (const std::string& refused : result.refused) lines += "\n" + refused;
    AppMessageBox(FormatTemp("%s%s", TranslateText("These prices are no numbers and were not stored:"),
                             lines.c_str()),
                  nullptr, MB_OK | MB_ICONWARNING);
  }
}

void CSetupLEDModulePricingDlg::OnUpload() {
  std::string user, password, brand;
  // The brand the service says the account manages.
  if (!ReadSavedLEDLogin(user, password) || !LoginToLEDService(user, password, &brand)) return;
  CModulePrices& prices = GetModulePrices();
  prices.SavePrices();
  // Goes by the account's brand, not the one picked in the combo box, and by the stored records: a
  // price still only in the edit is not sent.
  const std::string data = prices.FormatBrandPricesXml(brand);
  const std::string file = user + ".xml";
  AppendToLog(kModulePricingUploadLog,
              FormatTemp("Uploading module pricing: fn %s, data:\n%s", file.c_str(), data.c_str()),
              "at", false);
  const UploadOutcome outcome = UploadToService(user, password, "pricing/module",
                                                "upload_module_pricing_xml.php", {},
                                                {{file, data}}, nullptr);
  // Handled apart so that a refused login gets its own message rather than the general one with an
  // HTTP code.
  if (outcome.httpStatus == 401) {
    AppMessageBox(TranslateText("Could not upload - Bad username/password combo"), nullptr,
                  MB_OK | MB_ICONWARNING);
    return;
  }
  if (!outcome.connected || outcome.httpStatus != 200) {
    const std::string why =
        !outcome.connected ? std::string("Cannot connect to server")
                           : FormatTemp("Web server returned HTTP code %d", outcome.httpStatus);
    AppMessageBox(FormatTemp("%s\n\n%s", TranslateText("The module pricing upload failed."),
                             why.c_str()),
                  nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  AppMessageBox(FormatTemp(TranslateText("Upload of %s module pricing data completed successfully."),
                           brand.c_str()),
                nullptr, MB_OK | MB_ICONINFORMATION);
}

INT_PTR CSetupLEDModulePricingDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam,
                                              LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer. Messages can arrive before that, which is why
  // WM_COMMAND tests it.
  auto* self = reinterpret_cast<CSetupLEDModulePricingDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CSetupLEDModulePricingDlg*>(lParam);
      // The pointer and dialog_ are set before OnInitDialog, which reaches the controls through
      // dialog_ and may set off commands while filling them.
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->dialog_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const WORD code = HIWORD(wParam);
      switch (LOWORD(wParam)) {
        case kPricingBrandCombo:
          if (code == CBN_SELCHANGE) self->FillModuleList();
          return TRUE;
        case kPricingModuleList:
          if (code == LBN_SELCHANGE) self->OnModuleSelected();
          return TRUE;
        case kPricingSave:
          self->StorePrice(-1);
          return TRUE;
        case kPricingNext:
          self->OnNext();
          return TRUE;
        case kPricingImport:
          self->OnImport();
          return TRUE;
        case kPricingUpload:
          self->OnUpload();
          return TRUE;
        case kPricingHelp:
          ShowHelpTopic("ModulePricingSetup");
          return TRUE;
        case IDOK:
          // Closing stores the selected entry's price first, since no later pick would do it.
          self->StorePrice(-1);
          EndDialog(dialog, IDOK);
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
