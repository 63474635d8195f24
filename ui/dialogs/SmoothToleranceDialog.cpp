#include "ui/dialogs/SmoothToleranceDialog.h"

#include <cmath>
#include <cstdio>

#include "services/resources/ResourceDialogs.h"
#include "services/settings/SettingsStore2.h"
#include "core/logs/Trace.h"
#include "geometry/smooth/ForceTangency.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/TrackbarControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"

namespace {

// Filled by OK for the caller.
double& ChosenDegrees() {
  static double degrees = 0;
  return degrees;
}

// Radians with seven decimals: the store's own float form keeps too few for
// the small tolerances.
void StoreAngle(const char* key, double radians) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7f", radians);
  CurrentSettingsStore->SetString(key, text);
}

INT_PTR SmoothToleranceProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  CTangencySlider& slider = CTangencySlider::Get();
  switch (msg) {
    case WM_INITDIALOG:
      slider.OnInitDialog(dialog);
      return TRUE;
    case WM_HSCROLL:
      slider.OnScroll(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          double allowed = slider.GetValue() / kRadToDeg;
          StoreAngle("nMaxTanAllowed", allowed);
          StoreAngle("nMaxTanToCorrect", 6 * allowed);
          ChosenDegrees() = allowed * kRadToDeg;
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

}  // namespace

CTangencySlider& CTangencySlider::Get() {
  static CTangencySlider slider;
  return slider;
}

void CTangencySlider::OnInitDialog(HWND dialog) {
  CTangencyRun settings = LoadTangencySettings();
  HWND control = GetDlgItem(dialog, kSmoothSliderId);
  value_ = static_cast<int>(std::lround(settings.maxTanAllowed * kRadToDeg));
  SendMessage(control, TBM_SETRANGE, TRUE, MAKELPARAM(1, 10));
  SendMessage(control, TBM_SETPOS, TRUE, value_);
  Show(dialog);
}

void CTangencySlider::OnScroll(HWND dialog) {
  value_ = static_cast<int>(SendMessage(GetDlgItem(dialog, kSmoothSliderId), TBM_GETPOS, 0, 0));
  Show(dialog);
}

void CTangencySlider::Show(HWND dialog) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value_);
  SetDlgItemText(dialog, kSmoothValueId, text);
}

int AskSmoothTolerance(HWND owner, double& degrees) {
  int answer = DoDialog("SmoothVectors", owner, SmoothToleranceProc);
  if (answer != 1) return 2;
  degrees = ChosenDegrees();
  return 1;
}
