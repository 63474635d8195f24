/*
 * Runs the smoothing-tolerance slider and turns the chosen degrees into two radian settings. The
 * dialog procedure passes opening and scrolling to one shared slider object, whose value OK reads.
 * Since the procedure belongs to no dialog object, the result travels back to AskSmoothTolerance
 * through a static variable.
 */
#include "ui/dialogs/SmoothToleranceDialog.h"

#include <cmath>

#include "core/FormatText.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/logs/Trace.h"
#include "geometry/smooth/ForceTangency.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/TrackbarControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/SettingsStore2.h"

namespace {

// Filled by OK for the caller.
double& ChosenDegrees() {
  static double degrees = 0;
  return degrees;
}

}  // namespace

INT_PTR SmoothToleranceProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  CTangencySlider& slider = CTangencySlider::Get();
  switch (msg) {
    case WM_INITDIALOG:
      slider.Init(dialog);
      return TRUE;
    case WM_HSCROLL:
      return slider.OnHScroll();
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          // The slider works in degrees and the settings in radians: 3 degrees are stored as about
          // 0.0524, and the correction limit as about 0.314, which is 18 degrees.
          double allowed = slider.GetValue() / kRadToDeg;
          CurrentSettingsStore->SetFloat("nMaxTanAllowed", allowed);
          CurrentSettingsStore->SetFloat("nMaxTanToCorrect", 6 * allowed);
          ChosenDegrees() = allowed * kRadToDeg;
          // The end codes 1 and 2 are what AskSmoothTolerance tests and returns.
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, 2);
          return TRUE;
        case kSmoothHelpId:
          // The help viewer is not part of this build; the request is traced.
          TraceMsg("WinHelp(c/IDH_SMOOTHVECTORS, HELP_CONTEXT)");
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

CTangencySlider& CTangencySlider::Get() {
  static CTangencySlider slider;
  return slider;
}

void CTangencySlider::Init(HWND dialog) {
  dialog_ = dialog;
  trackbar_ = GetDlgItem(dialog, kSmoothSliderId);
  CenterWindowOnParent(dialog);
  CTangencyRun settings = LoadTangencySettings();
  auto degrees = static_cast<float>(settings.maxTanAllowed * kRadToDeg);
  // The range must be set before the value, because a trackbar holds its thumb within the range it
  // has at that moment. Both calls need trackbar_ and dialog_, assigned above.
  SetRange(1, 10);
  SetValue(degrees);
}

int CTangencySlider::OnHScroll() {
  // The trackbar's own position counts, not the one the message carries.
  auto position = static_cast<WORD>(SendMessage(trackbar_, TBM_GETPOS, 0, 0) & 0xFFFF);
  // From here on the value is a whole number. Opened at 2.4 the thumb stands at 2 while the value
  // stays 2.4; scrolling to 3 makes it exactly 3.
  value_ = FromPosition(position);
  ShowNumber(value_);
  return 1;
}

void CTangencySlider::SetValue(float degrees) {
  int position = ToPosition(degrees);
  value_ = degrees;
  // TBM_SETPOS sends no WM_HSCROLL back, so the unrounded value_ survives the move.
  SendMessage(trackbar_, TBM_SETPOS, TRUE, position);
  ShowNumber(degrees);
}

void CTangencySlider::SetRange(float low, float high) {
  // The message packs both ends into one parameter, the low end in its low word.
  SendMessage(trackbar_, TBM_SETRANGE, TRUE,
              MAKELPARAM(static_cast<WORD>(ToPosition(low)), static_cast<WORD>(ToPosition(high))));
}

int CTangencySlider::ToPosition(float degrees) { return static_cast<int>(std::lround(degrees)); }

void CTangencySlider::ShowNumber(float degrees) {
  SetDlgItemText(dialog_, kSmoothValueId, FormatTemp("%d", ToPosition(degrees)));
}

int AskSmoothTolerance(HWND owner, double& degrees) {
  int answer = DoDialog("SmoothVectors", owner, SmoothToleranceProc);
  // Cancel and a dialog that failed to open both end here, leaving the caller's degrees untouched.
  if (answer != 1) return 2;
  degrees = ChosenDegrees();
  return 1;
}
