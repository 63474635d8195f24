// CSetupLEDModulePricingDlg: "Setup LED Module Pricing" (template 516), the
// price of every module of one brand in the program's price list
// ("LED\Prices.xml", ModulePrices.h). "System:" (1963) picks the brand,
// "Modules:" (1820) lists its modules as "name - part\tprice", "Price:"
// (1776) edits the selected one's price; a typed price is stored (and the
// file written) when another module is picked, on Save, Next and Close.
// Import reads "part,cost" (".csv") or "part<tab>cost" (".tsv") lines for
// the brand's modules; a cost that is no number is refused with its line
// named. Upload logs in to the LED database service with the module
// editor's saved account ("ModuleEditorUsername", "ModuleEditorPassword"
// in its protected form) and posts the prices of the account's brand over
// TLS; the password is never shown or logged. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "led/modules/LEDModule.h"
#include "platform/windows/WinTypes.h"

constexpr unsigned kModulePricingDialogId = 516;
constexpr int kPricingBrandCombo = 1963;
constexpr int kPricingModuleList = 1820;
constexpr int kPricingPriceEdit = 1776;
constexpr int kPricingCurrency = 2086;
constexpr int kPricingNext = 1012;
constexpr int kPricingSave = 1318;
constexpr int kPricingImport = 2085;
constexpr int kPricingUpload = 2087;
constexpr int kPricingHelp = 600;

constexpr const char* kModulePricingUploadLog = "module-pricing-upload.log";

// The result of reading a price file: the prices stored and the lines
// refused because their cost is no number ("line n: text").
struct PriceImportResult {
  int stored = 0;
  std::vector<std::string> refused;
};

// Reads the price lines of the text (split at the separator) into the
// program's price list for the modules of the brand: a line of exactly two
// trimmed fields whose first is a part number of the brand sets that
// module's price (matched by part number, added when missing). Other lines
// are skipped.
PriceImportResult ImportModulePrices(const std::string& text, char separator,
                                     const std::string& brand);

// The parts the price dialogs of modules and of power supplies share. The
// top of a price dialog as it opens: the Help button hidden when there is
// no help, the module database loaded, the supplier combo box filled with
// its brands (the only one selected), the list's tab stop and the
// currency symbol.
void InitPriceDialog(HWND dialog, int supplierCombo, int list, int currency);
// The list's entry replaced by the text, and selected.
void ReplacePriceEntry(HWND dialog, int list, int index, const std::string& text);
// The price edit focused with its whole text selected.
void FocusPriceEdit(HWND dialog, int edit);
// The price edit's number (atof of its text).
float ReadPriceEdit(HWND dialog, int edit);
// The price file chosen in "Choose TSV file"; its separator (',' for
// ".csv", '\t' for ".tsv"), or 0 with "Unknown format." shown for another
// ending or when nothing was chosen (no message then).
char ChoosePriceFile(HWND owner, std::string& path);

class CSetupLEDModulePricingDlg {
 public:
  explicit CSetupLEDModulePricingDlg(HWND parent) : parent_(parent) {}

  INT_PTR DoModal();
  // The dialog made modeless (tests); Close ends it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void FillModuleList();
  std::string EntryText(const CLEDModule& module) const;
  float ReadPrice() const;
  void ShowPrice(int index);
  // The price edit's value for entry index (-1: the selected one).
  void StorePrice(int index);
  void OnModuleSelected();
  void OnNext();
  void OnImport();
  void OnUpload();

  HWND parent_;
  HWND dialog_ = nullptr;
  std::string brand_;
  std::vector<CLEDModule> modules_;
  int selected_ = -1;
};
