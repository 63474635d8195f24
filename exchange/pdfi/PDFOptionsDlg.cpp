/*
 * Shows the export settings in a modal dialog and writes them back on OK. Proc finds its object
 * through the pointer stored in the dialog at WM_INITDIALOG. The encoding and the text choice are
 * tracked in members as their buttons are clicked, while OnOK reads the numbers and the
 * height-limit box straight from the controls.
 */
#include "exchange/pdfi/PDFOptionsDlg.h"

#include <algorithm>

#include "core/logs/Trace.h"
#include "exchange/pdf/PDFImageObject.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "platform/windows/WinStyles.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/GlobalSettings.h"

int CPDFOptionsDlg::ClampQuality(int quality) { return std::clamp(quality, 1, 100); }

INT_PTR CPDFOptionsDlg::DoModal() {
  // Any answer but IDOK, a failure code included, becomes IDCANCEL, so callers have two cases to
  // handle.
  return DoDialogParam("PDFOPTIONS", parent_, &CPDFOptionsDlg::Proc,
                       reinterpret_cast<LPARAM>(this)) == IDOK
             ? IDOK
             : IDCANCEL;
}

void CPDFOptionsDlg::OnInit(HWND dialog) {
  encoding_ = Globals.PDFEncoding;
  textAsText_ = Globals.PDF_ExportTextAsText != 0;
  // Values other than 0, 1 and 2 show as JPEG, for which Proc stores 4.
  const int radio = encoding_ == 0   ? kPDFOptHex
                    : encoding_ == 1 ? kPDFOptASCII85
                    : encoding_ == 2 ? kPDFOptFlate
                                     : kPDFOptJPEG;
  CheckDlgButton(dialog, radio, BST_CHECKED);
  SetDlgItemInt(dialog, kPDFOptQuality, Globals.PDF_JPEGComp100, TRUE);
  SetDlgItemInt(dialog, kPDFOptMaxHeight, Globals.PDFMaxImageHeight, TRUE);
  SetDlgItemInt(dialog, kPDFOptRasterDPI, Globals.PDFRasterizedDPI, TRUE);
  CheckDlgButton(dialog, kPDFOptMaxHeightOn,
                 CPDFImageObject::IsMaxImageHeightLimitOn() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kPDFOptTextAsText, textAsText_ ? BST_CHECKED : BST_UNCHECKED);
  // The help viewer is not part of this build.
  ShowWindow(GetDlgItem(dialog, kPDFOptHelp), SW_HIDE);
}

void CPDFOptionsDlg::OnOK(HWND dialog) {
  Globals.PDFEncoding = encoding_;
  Globals.PDF_ExportTextAsText = textAsText_ ? 1 : 0;
  // A field that holds no number clears ok and leaves its setting as it was. A height or
  // resolution of zero or less is refused, while the quality is pulled into range.
  BOOL ok = FALSE;
  const int quality = static_cast<int>(GetDlgItemInt(dialog, kPDFOptQuality, &ok, TRUE));
  if (ok) Globals.PDF_JPEGComp100 = ClampQuality(quality);
  const int height = static_cast<int>(GetDlgItemInt(dialog, kPDFOptMaxHeight, &ok, TRUE));
  if (ok && height > 0) Globals.PDFMaxImageHeight = height;
  const int dpi = static_cast<int>(GetDlgItemInt(dialog, kPDFOptRasterDPI, &ok, TRUE));
  if (ok && dpi > 0) Globals.PDFRasterizedDPI = dpi;
  CPDFImageObject::SetMaxImageHeightLimit(IsDlgButtonChecked(dialog, kPDFOptMaxHeightOn) ==
                                          BST_CHECKED);
  SaveGlobals();
}

INT_PTR CPDFOptionsDlg::Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    // The pointer is stored before OnInit, because filling the controls can send WM_COMMAND back
    // here. Messages that arrive before it is stored find null and are left to the default
    // handling.
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    reinterpret_cast<CPDFOptionsDlg*>(lParam)->OnInit(dialog);
    return TRUE;
  }
  auto* self = reinterpret_cast<CPDFOptionsDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  if (!self || msg != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case kPDFOptHex: self->encoding_ = 0; return TRUE;
    case kPDFOptASCII85: self->encoding_ = 1; return TRUE;
    case kPDFOptFlate: self->encoding_ = 2; return TRUE;
    case kPDFOptJPEG: self->encoding_ = 4; return TRUE;
    case kPDFOptTextAsText:
      // Kept until OK: Cancel leaves the setting as it was.
      self->textAsText_ = IsDlgButtonChecked(dialog, kPDFOptTextAsText) == BST_CHECKED;
      return TRUE;
    case kPDFOptQuality: {
      if (code != EN_CHANGE || self->clamping_) return TRUE;
      BOOL ok = FALSE;
      const int quality = static_cast<int>(GetDlgItemInt(dialog, kPDFOptQuality, &ok, TRUE));
      if (ok && quality != ClampQuality(quality)) {
        // Setting the field raises EN_CHANGE again, and the flag makes that nested call return at
        // once. Typing 250 thus turns into 100, while an emptied field is left alone so that a new
        // number can be typed.
        self->clamping_ = true;
        SetDlgItemInt(dialog, kPDFOptQuality, ClampQuality(quality), TRUE);
        self->clamping_ = false;
      }
      return TRUE;
    }
    case kPDFOptHelp: TraceMsg("WinHelp(c/IDH_PDFOPTIONS, HELP_CONTEXT)"); return TRUE;
    case IDOK:
      self->OnOK(dialog);
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
  }
}
