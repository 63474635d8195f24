/*
 * Moves the EPS preview settings between Globals and a modal dialog. DoModal hands its own object
 * to Proc through the dialog parameter, and Proc keeps it in the dialog's user data to route later
 * messages to it. OnInit fills the controls from Globals, and OnOK writes them back and saves.
 * Between the two, include_ mirrors the check box and decides what UpdateControls enables.
 */
#include "exchange/EPSOptionsDlg.h"

#include "core/dialogs/DialogHelpers.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/GlobalSettings.h"

INT_PTR CEPSOptionsDlg::DoModal() {
  // A result other than IDOK, such as that of a dialog that could not be created, becomes
  // IDCANCEL.
  return DoDialogParam("EPSOPTIONS", parent_, &CEPSOptionsDlg::Proc,
                       reinterpret_cast<LPARAM>(this)) == IDOK
             ? IDOK
             : IDCANCEL;
}

void CEPSOptionsDlg::OnInit(HWND dialog) {
  CenterWindowOnParent(dialog);
  include_ = Globals.EPSIncludeHeader != 0;
  CheckDlgButton(dialog, kEPSOptInclude, include_ ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, Globals.EPSColorThumbnail ? kEPSOptColor : kEPSOptBlackWhite,
                 BST_CHECKED);
  SetDlgItemInt(dialog, kEPSOptWidth, static_cast<UINT>(Globals.ThumbnailWidth), FALSE);
  UpdateControls(dialog);
}

void CEPSOptionsDlg::UpdateControls(HWND dialog) {
  for (int id : {kEPSOptBlackWhite, kEPSOptColor, kEPSOptWidth, kEPSOptSizeLabel,
                 kEPSOptPixelsLabel})
    EnableWindow(GetDlgItem(dialog, id), include_ ? TRUE : FALSE);
}

void CEPSOptionsDlg::OnOK(HWND dialog) {
  include_ = IsDlgButtonChecked(dialog, kEPSOptInclude) == BST_CHECKED;
  Globals.EPSIncludeHeader = include_ ? 1 : 0;
  Globals.EPSColorThumbnail = IsDlgButtonChecked(dialog, kEPSOptColor) == BST_CHECKED ? 1 : 0;
  BOOL ok = FALSE;
  const UINT width = GetDlgItemInt(dialog, kEPSOptWidth, &ok, FALSE);
  // An empty, non-numeric or too large entry leaves ok false and is stored as 100; 250 stays 250.
  Globals.ThumbnailWidth = StoredWidth(ok ? width : 0);
  SaveGlobals();
}

INT_PTR CEPSOptionsDlg::Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    reinterpret_cast<CEPSOptionsDlg*>(lParam)->OnInit(dialog);
    return TRUE;
  }
  auto* self = reinterpret_cast<CEPSOptionsDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  // Messages sent before WM_INITDIALOG find no object stored yet and go to the default handling.
  if (!self || msg != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      self->OnOK(dialog);
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case kEPSOptHelp: TraceMsg("WinHelp(c/IDH_EPSEXPORTOPTIONS, HELP_CONTEXT)"); return TRUE;
    case kEPSOptInclude:
      // include_ must be refreshed before UpdateControls, which reads it and not the check box.
      self->include_ = IsDlgButtonChecked(dialog, kEPSOptInclude) == BST_CHECKED;
      self->UpdateControls(dialog);
      return TRUE;
    default:
      self->UpdateControls(dialog);
      return FALSE;
  }
}
