/*
 * Keeps a single modeless dialog in g_dialog: Show creates it when the handle is null and
 * otherwise only makes it visible, and the dialog procedure passes its fields to the current tool
 * on Apply.
 */
#include "ledtools/freehand/nextgen/NewGPCalcTweakDlg.h"

#include "core/dialogs/DialogValues.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/WindowPosition.h"

namespace {

HWND g_dialog = nullptr;

}  // namespace

HWND CNewGPCalcTweakDlg::Window() { return g_dialog; }

void CNewGPCalcTweakDlg::Show(HWND owner, double inchesPerRow, double rowCountJump) {
  if (!g_dialog) {
    g_dialog = CreateDialogParam(nullptr, "NEWGPCALCTWEAK", owner, &DialogProc, 0);
    if (!g_dialog) return;
    // The fields are filled only at creation, so a later Show ignores its two values and keeps
    // what was last typed.
    SetDlgItemFloat(g_dialog, kInchesPerRow, inchesPerRow, 3);
    SetDlgItemFloat(g_dialog, kRowCountJump, rowCountJump, 3);
  }
  ShowWindow(g_dialog, SW_SHOW);
}

INT_PTR CNewGPCalcTweakDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == kApply) {
        if (CRudevUvedTool* tool = GetCurrentFreehandTool()) {
          const double inches = GetDlgItemNumber(dialog, kInchesPerRow);
          const double jump = GetDlgItemNumber(dialog, kRowCountJump);
          // Values of no size would give no rows: they are not handed on.
          if (inches > 0) tool->SetNamedValue("InchesPerRow", inches);
          if (jump > 0) tool->SetNamedValue("RowCountJumpPct", jump);
          if (IsDlgButtonChecked(dialog, kConvertToVectors))
            tool->OnNamedQuery("NewGPConvertToVectors");
        }
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        // Hiding instead of destroying keeps the handle and the typed values for the next Show.
        ShowWindow(dialog, SW_HIDE);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      // A destroyed window's handle must not stay here, or Show would skip creating a new one.
      if (g_dialog == dialog) g_dialog = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
