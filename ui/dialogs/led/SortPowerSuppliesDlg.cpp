/*
 * Reorders one brand's power supplies in a private copy that is filled from the database when the
 * dialog opens. The buttons change only that copy and redraw the list box from it, so cancelling
 * needs no undo. OK saves the copy to file and then has the database load itself again, which is
 * how the new order reaches the rest of the program.
 */
#include "ui/dialogs/led/SortPowerSuppliesDlg.h"

#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"

INT_PTR CSortPowerSuppliesDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kSortPowerSuppliesDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CSortPowerSuppliesDlg::Fill(int select) {
  SendDlgItemMessage(dialog_, kSortPSList, LB_RESETCONTENT, 0, 0);
  for (const CLEDPowerSupply& ps : list) {
    const std::string text = ps.ListText();
    SendDlgItemMessage(dialog_, kSortPSList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(text.c_str()));
  }
  // On an empty list selecting row 0 fails and nothing is selected, which MoveSelection then sees
  // as -1.
  SendDlgItemMessage(dialog_, kSortPSList, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
}

void CSortPowerSuppliesDlg::MoveSelection(bool up) {
  const int row = static_cast<int>(SendDlgItemMessage(dialog_, kSortPSList, LB_GETCURSEL, 0, 0));
  if (row < 0 || row >= static_cast<int>(list.size())) return;
  if (up && row == 0) return;
  if (!up && row + 1 >= static_cast<int>(list.size())) return;
  if (up)
    list.MoveUp(static_cast<std::size_t>(row));
  else
    list.MoveDown(static_cast<std::size_t>(row));
  // Selects the moved supply at its new row, so pressing the button again carries the same one
  // further.
  Fill(up ? row - 1 : row + 1);
}

bool CSortPowerSuppliesDlg::Apply() {
  list.RenumberSortKeys();
  // The reload reads from disk, so it has to follow a successful write; after a failed one the
  // database keeps what it had.
  if (!list.SaveXML()) return false;
  GetLEDPowerSupplyDB().ReloadFromFolder();
  return true;
}

INT_PTR CSortPowerSuppliesDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CSortPowerSuppliesDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      self = reinterpret_cast<CSortPowerSuppliesDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->dialog_ = dialog;
      CLEDPowerSupplyDB& db = GetLEDPowerSupplyDB();
      // The copy below is taken from the database, so that has to be loaded first.
      db.EnsureLoaded();
      self->list.SetName(self->brand_);
      db.CopyBrand(self->brand_, self->list);
      self->Fill(0);
      return TRUE;
    }
    case WM_COMMAND:
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case kSortPSUp:
          self->MoveSelection(true);
          return TRUE;
        case kSortPSDown:
          self->MoveSelection(false);
          return TRUE;
        case kSortPSBySort:
          self->list.SortBySortKey();
          self->Fill(0);
          return TRUE;
        case kSortPSByVoltage:
          self->list.SortByVoltage();
          self->Fill(0);
          return TRUE;
        case IDOK:
          // When saving fails the dialog stays open with the order still in list, and the user can
          // try again or cancel.
          if (self->Apply()) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
