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

// The dialog's slider: on opening it centres the dialog on its parent,
// reloads the tangency settings and takes "nMaxTanAllowed" in degrees as its
// value, unrounded, so that OK without a scroll stores the angle it was
// opened with; the thumb and the value text show the nearest whole degree
// of the range 1..10. A scroll makes the value the thumb's whole number. One
// object is shared by every opening of the dialog.
class CTangencySlider {
 public:
  static CTangencySlider& Get();
  void Init(HWND dialog);
  // A horizontal scroll message of the dialog: the value follows the thumb.
  // Answers 1 (handled).
  int OnHScroll();
  // Degrees; a whole number only after a scroll.
  float GetValue() const { return value_; }
  // Moves the thumb to the angle's nearest whole degree and shows it; the
  // value keeps the angle as given.
  void SetValue(float degrees);
  void SetRange(float low, float high);
  // The nearest whole number, halves away from zero.
  static int ToPosition(float degrees);
  static float FromPosition(int position) { return static_cast<float>(position); }

 private:
  void ShowNumber(float degrees);
  HWND dialog_ = nullptr;
  HWND trackbar_ = nullptr;
  float value_ = 0;
};

// The dialog procedure of the "Smooth Vectors" template: the slider's
// messages, OK storing the chosen tolerance, Cancel, Help.
INT_PTR SmoothToleranceProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Shows the dialog over the owner. OK stores the two settings and answers 1
// with degrees set to the chosen tolerance; Cancel answers 2 and changes
// nothing.
int AskSmoothTolerance(HWND owner, double& degrees);
