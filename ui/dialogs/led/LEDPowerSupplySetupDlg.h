// CLEDPowerSupplySetupDlg: "Setup LED Power Supplies" (template 514), the
// power supplies of one supplier kept by hand or replaced by the supplier's
// production list from the LED database web service. The supplier list
// (1957) holds the module database's suppliers; the chosen one is kept in
// "PSSelectedSupplier". "Add / Update" checks the name, watts and both
// dimensions, stores the supply (a supply of the same name is replaced in
// place) and writes the supplier's brand file at once. User-interface
// thread only.
#pragma once

#include <string>

#include "led/powersupplies/LEDPowerSupplyBrand.h"
#include "platform/windows/WinTypes.h"

constexpr unsigned kPowerSupplySetupDialogId = 514;
constexpr int kPSSetupSupplierList = 1957;
constexpr int kPSSetupSupplyList = 1958;
constexpr int kPSSetupName = 1959;
constexpr int kPSSetupWatts = 1960;
constexpr int kPSSetupMargin = 1961;
constexpr int kPSSetupShort = 1962;
constexpr int kPSSetupLong = 1963;
constexpr int kPSSetupHeight = 1964;
constexpr int kPSSetupAddUpdate = 1011;
constexpr int kPSSetupNew = 4;
constexpr int kPSSetupLoadOnline = 1012;
constexpr int kPSSetupHelp = 600;

constexpr const char* kPSSelectedSupplierSetting = "PSSelectedSupplier";

class CLEDPowerSupplySetupDlg {
 public:
  explicit CLEDPowerSupplySetupDlg(HWND parent) : parent_(parent) {}

  INT_PTR DoModal();
  // The dialog made modeless (tests); Close ends it as in DoModal.
  HWND Create();

  // The chosen supplier's supplies as the dialog shows them.
  const CLEDPowerSupplyBrand& Supplies() const { return list_; }

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  // Makes the supplier's brand list the dialog's and refreshes.
  void ChooseSupplier(const std::string& supplier);
  // The list read again from its files, the entries rebuilt and the
  // available-supply pane refilled.
  void Refresh();
  void OnSupplierSelected();
  void OnSupplySelected();
  void OnAddUpdate();
  void OnNew();
  void OnLoadOnline();
  float Number(int id) const;
  void SetNumber(int id, float value);

  HWND parent_;
  HWND dialog_ = nullptr;
  std::string supplier_;
  CLEDPowerSupplyBrand list_;
};

// The dialog run modally (the LED command's entry).
INT_PTR RunLEDPowerSupplySetupDlg(HWND owner);
