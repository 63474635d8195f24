// The modeless diagnostic panel of the single-line population ("Single
// Run Pop"): the target modules per foot and the radar length limit, with
// buttons that send the freehand tool its population and poly-radar
// commands. One panel for the program, made on first use.
#pragma once

#include "platform/windows/WinTypes.h"

class CSingleRunPopDlg {
 public:
  static constexpr int kModulesPerFoot = 2065;
  static constexpr int kRadarLengthLimit = 2066;
  static constexpr int kPop = 2119;
  static constexpr int kPolyRadar = 2120;
  static constexpr int kOptimize = 2121;
  static constexpr int kOptimizeAll = 2122;

  // Makes the panel (modules per foot 2.5) on the first call and shows it.
  static void Show(HWND owner);
  // Only the tests call it; defined in tests/support/probes.
  static HWND Window();
  static bool IsShown();
  // The panel's modules per foot; 0 without a panel.
  static float ModulesPerFoot();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
};
