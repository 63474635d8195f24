// The "Smooth Vectors" dialog: a slider from 1 to 10 degrees chooses the
// smoothing tolerance; OK stores it as "nMaxTanAllowed" and six times it as
// "nMaxTanToCorrect" (both radians). User-interface thread only.
#pragma once

#include "core/GeomConstants.h"
#include "platform/windows/WinTypes.h"

constexpr int kSmoothDialogId = 532;
constexpr int kSmoothSliderId = 1219;
constexpr int kSmoothValueId = 1002;
constexpr int kSmoothHelpId = 600;


// The dialog's slider: on opening it reloads the tangency settings, takes
// the range 1..10 and the position of "nMaxTanAllowed" in degrees, and shows
// the position in the value text; each move shows it again. One object is
// shared by every opening of the dialog.
class CTangencySlider {
 public:
  static CTangencySlider& Get();
  void OnInitDialog(HWND dialog);
  void OnScroll(HWND dialog);
  // The last position, degrees.
  int GetValue() const { return value_; }

 private:
  void Show(HWND dialog);
  int value_ = 0;
};

// Shows the dialog over the owner. OK stores the two settings and answers 1
// with degrees set to the chosen tolerance; Cancel answers 2 and changes
// nothing.
int AskSmoothTolerance(HWND owner, double& degrees);
