// CSortPowerSuppliesDlg (template 30781): the power supplies of one brand,
// moved up and down or ordered by their Sort texts or by voltage; OK
// numbers the Sort texts in the new order, writes the brand's file and
// reads the brand folder again; Cancel changes nothing. User-interface
// thread only.
#pragma once

#include <string>

#include "led/powersupplies/LEDPowerSupplyBrand.h"
#include "platform/windows/WinTypes.h"

constexpr unsigned kSortPowerSuppliesDialogId = 30781;
constexpr int kSortPSList = 1000;
constexpr int kSortPSUp = 1001;
constexpr int kSortPSDown = 1002;
constexpr int kSortPSBySort = 1003;
constexpr int kSortPSByVoltage = 1004;

class CSortPowerSuppliesDlg {
 public:
  CSortPowerSuppliesDlg(HWND parent, std::string brand)
      : parent_(parent), brand_(std::move(brand)) {}
  INT_PTR DoModal();
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

  // The brand's supplies as the dialog orders them.
  CLEDPowerSupplyBrand list;

  void Fill(int select);
  void MoveSelection(bool up);
  // False when the brand's file cannot be written.
  bool Apply();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND parent_;
  HWND dialog_ = nullptr;
  std::string brand_;
};
