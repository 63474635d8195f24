// CLEDPowerSupplyPricingSetupDlg: "Setup LED Power Supply Pricing"
// (template 30769), the price of every power supply of one supplier in the
// power-supply database. "System:" (1963) picks the supplier, "Power
// Supplies:" (1969) lists its supplies as "brand - name - part\tprice",
// "Price:" (1776) edits the selected one's price; a typed price is stored
// (and the supplier's pricing file written) when another supply is picked,
// on Next, Save and Close. Import reads "part,price" (".csv") or
// "part<tab>price" (".tsv") lines. Upload logs in to the LED database
// service with the module editor's saved account and posts the account's
// pricing file over TLS; the password is never shown or logged. Close
// refreshes the placed supplies' labels. User-interface thread only.
#pragma once

#include <string>

#include "led/powersupplies/LEDPowerSupplyBrand.h"
#include "platform/windows/WinTypes.h"

constexpr unsigned kPowerSupplyPricingDialogId = 30769;
constexpr int kPSPricingSupplierCombo = 1963;
constexpr int kPSPricingList = 1969;
constexpr int kPSPricingPrice = 1776;
constexpr int kPSPricingCurrency = 2086;
constexpr int kPSPricingNext = 1012;
constexpr int kPSPricingSave = 1318;
constexpr int kPSPricingImport = 1319;
constexpr int kPSPricingUpload = 1320;
constexpr int kPSPricingHelp = 600;

constexpr const char* kPowerSupplyPricingUploadLog = "power-supply-pricing-upload.log";

class CLEDPowerSupplyPricingSetupDlg {
 public:
  explicit CLEDPowerSupplyPricingSetupDlg(HWND parent) : parent_(parent) {}

  INT_PTR DoModal();
  // The dialog made modeless (tests); Close ends it as in DoModal.
  HWND Create();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void OnSupplierChanged();
  std::string EntryText(const CLEDPowerSupply& record) const;
  void ShowPrice(int index);
  // The price edit's value stored for entry index (-1: the selected one).
  void Commit(int index);
  void OnEntryChanged();
  void OnNext();
  void OnClose();
  void OnImport();
  void OnUpload();
  int Selected() const;

  HWND parent_;
  HWND dialog_ = nullptr;
  std::string supplier_;
  CLEDPowerSupplyBrand records_;
  int selected_ = -1;
};

// The dialog run modally (the LED command's entry).
INT_PTR RunLEDPowerSupplyPricingSetupDlg(HWND owner);
