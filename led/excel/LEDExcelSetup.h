// CLEDExcelSetup: "LED Excel Link Setup" (template 30744), the editor of the
// LED report workbook's configuration (CLEDExcelLink::Config) and of the
// switch "Globals.LEDExcelEnabled". It opens on a fresh LoadConfig, with
// the report template in place of a workbook that is not set or no longer
// exists; OK stores every field (texts cut to their field sizes) and writes
// both configuration files. "Enabled" switches the link at once and
// "Browse..." puts the chosen workbook into the configuration in memory at
// once; Cancel keeps those two and changes nothing else, writing no file.
// The columns without a control (total wattage, cd/m2), the cursor
// override, the units and the precision are carried through as they are.
// User-interface thread only.
#pragma once

#include "led/excel/LEDExcelConfig.h"
#include "platform/windows/WinTypes.h"

constexpr unsigned kLEDExcelSetupDialogId = 30744;
constexpr int kXLWorkbook = 1637;
constexpr int kXLBrowse = 1653;
constexpr int kXLSheet = 1635;
constexpr int kXLSelectedOnly = 1618;
constexpr int kXLAutoUpdate = 1197;
constexpr int kXLEnabled = 1199;
constexpr int kXLStartRow = 1641;
constexpr int kXLTotalRows = 1644;
constexpr int kXLTotalsRow = 1198;
constexpr int kXLIncludeBitmap = 1619;
constexpr int kXLBitmapCol = 1642;
constexpr int kXLBitmapRow = 1643;
constexpr int kXLBitmapHeight = 1645;
constexpr int kXLBitmapSheet = 1646;
constexpr int kXLCDM2 = 1725;
constexpr int kXLCDM2Label = 2150;
constexpr int kXLHelp = 600;

class CLEDExcelSetup {
 public:
  explicit CLEDExcelSetup(HWND parent) : parent_(parent) {}

  // IDOK when the configuration was stored.
  INT_PTR DoModal();
  // The dialog made modeless (tests); OK and Cancel end it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

  // The values shown, filled from the configuration at opening.
  CLEDExcelConfig values;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void ValuesToControls();
  // False (the focus in the field) when an integer field holds no integer.
  bool ControlsToValues();
  void OnBrowse();
  void OnOK();

  HWND parent_;
  HWND dialog_ = nullptr;
};
