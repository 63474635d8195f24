/*
 * Edits two settings of a spacing generator, its slice count and its mode, without running the
 * generator itself. DoModal passes the object to DialogProc, which keeps it in DWLP_USER. A mode
 * click goes into generator_ at once and ShowMode redraws the buttons from it, while the slice
 * count is checked and stored only on OK.
 */
#include "ui/dialogs/GenSpacingTableDlg.h"

#include "core/logs/Trace.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "text/fonts/SpacingTableGenerator.h"
#include "ui/dialogs/GenSpacingTableDlgInternals.h"

using gen_spacing_table_internals::kTemplate;

namespace {

constexpr const char* kHelpTopic = "c/IDH_GENSPACINGTABLE";

}  // namespace

// Results other than IDOK, including a failure to open, come back as IDCANCEL.
INT_PTR CGenSpacingTableDlg::DoModal() {
  return DoDialogParam(kTemplate, parent_, &DialogProc, reinterpret_cast<LPARAM>(this)) == IDOK
             ? IDOK
             : IDCANCEL;
}

void CGenSpacingTableDlg::ShowMode(HWND dialog) const {
  // The mode is stored as the control id of its button, so the loop compares ids directly and
  // checks at most one button.
  for (int id = kSpacingModeSkipLowerCase; id <= kSpacingModeAll; ++id)
    CheckDlgButton(dialog, id, id == generator_.mode ? BST_CHECKED : BST_UNCHECKED);
}

INT_PTR CGenSpacingTableDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CGenSpacingTableDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CGenSpacingTableDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      CurrentDialogWindow = dialog;
      SetDlgItemInt(dialog, kGenSpacingSlices, static_cast<UINT>(self->generator_.sliceCount),
                    FALSE);
      self->ShowMode(dialog);
      return TRUE;
    case WM_COMMAND: {
      // Commands sent before WM_INITDIALOG has stored the pointer are left unhandled.
      if (!self) return FALSE;
      const int id = LOWORD(wParam);
      if (id >= kSpacingModeSkipLowerCase && id <= kSpacingModeAll) {
        self->generator_.mode = id;
        self->ShowMode(dialog);
        return TRUE;
      }
      if (id == IDOK) {
        BOOL ok = FALSE;
        const UINT slices = GetDlgItemInt(dialog, kGenSpacingSlices, &ok, FALSE);
        // ok is FALSE for an empty field or one that is not a number. The limit itself is
        // accepted; one more beeps and leaves the dialog open with sliceCount unchanged.
        if (!ok || slices > static_cast<UINT>(kMaxSpacingSlices)) {
          MessageBeep(MB_OK);
          return TRUE;
        }
        self->generator_.sliceCount = static_cast<int>(slices);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      if (id == kGenSpacingHelp) {
        TraceMsg("Help: %s", kHelpTopic);
        return TRUE;
      }
      return FALSE;
    }
    case WM_DESTROY:
      // Another dialog may have registered itself meanwhile; its entry must survive.
      if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
