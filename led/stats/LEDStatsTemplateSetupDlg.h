// CLEDStatsTemplateSetupDlg: "LED Statistics Template Setup" (template
// 553), the editor of the letter and totals statistics templates of the
// current language and unit system: letter template 2015, totals template
// 2016, font combo 1737 ("Globals.LEDStatsFont"), "List module name" 2083
// and "List part number" 2084, Reset 601 (the metric defaults), Help 600.
// OK stores the two checks, asks "Are you sure you don't want module names
// or part numbers listed?" when both are off (No stays in the dialog), then
// stores the texts in the working settings and under the per-language keys
// (layers/StatsTemplates.h) and the font, and saves the settings. Cancel
// changes nothing. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

constexpr unsigned kStatsTemplateDialogId = 553;
constexpr int kStatsLetterTemplateEdit = 2015;
constexpr int kStatsTotalsTemplateEdit = 2016;
constexpr int kStatsFontCombo = 1737;
constexpr int kStatsListModuleName = 2083;
constexpr int kStatsListPartNumber = 2084;
constexpr int kStatsHelpButton = 600;
constexpr int kStatsResetButton = 601;

// The installed TrueType faces the statistics font may be, sorted, with
// "Arial" among them.
std::vector<std::string> ListStatsFontFaces();

class CLEDStatsTemplateSetupDlg {
 public:
  explicit CLEDStatsTemplateSetupDlg(HWND parent) : parent_(parent) {}

  // Runs the dialog; IDOK or IDCANCEL.
  INT_PTR DoModal();
  // The dialog made modeless (tests); OK and Cancel end it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  // False when the user chose to stay in the dialog.
  bool OnOK(HWND dialog);
  void OnReset(HWND dialog);

  HWND parent_;
};
