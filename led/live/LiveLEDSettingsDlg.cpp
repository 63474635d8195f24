/*
 * Runs the settings dialog directly on the shared record, without a working copy. One Exchange
 * serves both directions: the CDataExchange flag is false when the fields are filled at opening
 * and true when OK reads them back.
 */
#include "led/live/LiveLEDSettingsDlg.h"

#include "led/live/LiveLEDSettings.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"

INT_PTR CLiveLEDSettingsDlg::DoModal() {
  // Any result other than IDOK is reported as IDCANCEL, so callers have two cases to handle.
  return DoDialogParam("LIVELEDSETTINGS", parent_, &DialogProc, reinterpret_cast<LPARAM>(this)) ==
                 IDOK
             ? IDOK
             : IDCANCEL;
}

void CLiveLEDSettingsDlg::Exchange(CDataExchange& dx) {
  LiveLEDSettings& s = GetLiveLEDSettings();
  DDX_Text(&dx, kLiveAmbientLumens, s.LEDAmbientLumens);
  DDX_Percent(&dx, kLiveFaceTransmittance, s.LEDFaceTransmittance);
  DDX_Text(&dx, kLiveWhitePoint, s.LEDWhitePoint);
  DDX_Check(&dx, kLiveAutoWhitePoint, s.LEDAutoWhitePoint);
  DDX_Percent2(&dx, kLiveCellSize, s.LEDCellSize);
  DDX_Text(&dx, kLiveFallOff, s.LEDFallOff);
  DDX_Check(&dx, kLiveSideReflections, s.LEDSideReflections);
}

INT_PTR CLiveLEDSettingsDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      CurrentDialogWindow = dialog;
      // Loading comes before the exchange, so the fields show the stored values; unsaved changes
      // to stored settings in memory are replaced.
      GetLiveLEDSettings().Load();
      CDataExchange dx(dialog, false);
      Exchange(dx);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        CDataExchange dx(dialog, true);
        Exchange(dx);
        GetLiveLEDSettings().Save();
        // Cleared only while it still names this dialog, so that another window registered since
        // is left alone.
        if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
