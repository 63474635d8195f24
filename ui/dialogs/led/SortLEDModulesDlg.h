// CSortLEDModulesDlg (template 581): the modules of one brand in database
// order, moved up and down; OK numbers their Sort texts "001", "002" ... in
// the new order and writes the brand's file (the supplier file of a brand
// of the brand table, else the custom module files); Cancel puts the
// database back as it was. User-interface thread only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "led/modules/LEDModule.h"
#include "platform/windows/WinTypes.h"

constexpr unsigned kSortLEDModulesDialogId = 581;
constexpr int kSortList = 1000;
constexpr int kSortUp = 1001;
constexpr int kSortDown = 1002;

class CSortLEDModulesDlg {
 public:
  CSortLEDModulesDlg(HWND parent, std::string brand) : parent_(parent), brand_(std::move(brand)) {}
  INT_PTR DoModal();
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

  // The rows shown, and the database rows they are.
  std::vector<std::string> texts;
  std::vector<std::size_t> indexes;

  void Fill(int select);
  void MoveSelection(bool up);
  void Apply();
  void Restore();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND parent_;
  HWND dialog_ = nullptr;
  std::string brand_;
  std::vector<CLEDModule> before_;
};
