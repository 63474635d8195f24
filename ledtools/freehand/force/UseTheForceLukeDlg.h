// The modeless diagnostic dialog of the force-directed placement ("Use the
// Force, Luke"): it edits the force settings and sends the freehand tool
// its force commands. One dialog for the program, made on first use;
// "Close" only hides it.
#pragma once

#include "platform/windows/WinTypes.h"

class CUseTheForceLukeDlg {
 public:
  static constexpr int kConstantK = 2109;
  static constexpr int kEdgeCharge = 1024;
  static constexpr int kModuleCharge = 1025;
  static constexpr int kEdgeStep = 1026;
  static constexpr int kIterations = 1027;
  static constexpr int kMoveIncrement = 1028;
  static constexpr int kUseAllModules = 2110;
  static constexpr int kTwoLights = 2111;
  static constexpr int kAutoAdd = 2112;
  static constexpr int kRespace = 2113;
  static constexpr int kModuleForce = 2114;
  static constexpr int kShowDirection = 2115;
  static constexpr int kScaledMagnitude = 2116;
  static constexpr int kShowNodes = 2117;
  static constexpr int kApply = 1016;
  static constexpr int kAllForces = 3;
  static constexpr int kSelectedForces = 4;

  // Makes the dialog on the first call, over the owner, and shows it.
  static void Show(HWND owner);
  // The dialog's window; null before the first Show.
  // Only the tests call it; defined in tests/support/probes.
  static HWND Window();
  // The controls read into the force settings; an edge step below 1 is 1.
  static void ReadControls(HWND dialog);
  static void FillControls(HWND dialog);

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
};
