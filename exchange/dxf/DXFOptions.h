// The "DXF Options" dialog (dialog 525, template DXFOPTIONS) of the DXF
// export: the header, the polyline mode (1052 lines only: 2, 1053 lines
// and arcs: 1, 1054 exploded: 0), the arc resolution in degrees (enabled
// in mode 2 only), the units (232 inches, 233 millimetres) and the clean-up
// of the vectors. OK stores the five settings; Cancel stores nothing.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

constexpr int kDXFIncludeHeader = 1050;
constexpr int kDXFCleanup = 1051;
constexpr int kDXFLinesOnly = 1052;
constexpr int kDXFLinesAndArcs = 1053;
constexpr int kDXFExploded = 1054;
constexpr int kDXFArcResolution = 1001;
constexpr int kDXFArcResolutionLabel = 1429;
constexpr int kDXFArcResolutionUnit = 1430;
constexpr int kDXFInches = 232;
constexpr int kDXFMillimetres = 233;
constexpr int kDXFHelp = 600;

class CDXFOptions {
 public:
  // IDOK or IDCANCEL.
  INT_PTR DoModal(HWND owner);

  // The mode shown: 0, 1 or 2.
  int Mode() const { return mode_; }

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  // Checks the mode's radio button and enables the resolution in mode 2.
  void UpdateDXFExportOptions(HWND dialog) const;
  void OnOK(HWND dialog) const;

  int mode_ = 1;
};
