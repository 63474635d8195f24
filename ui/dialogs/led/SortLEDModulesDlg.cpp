/*
 * Lets the user reorder one brand's modules by editing the global module database directly, not a
 * copy. Opening takes a snapshot of the whole database, each move goes to the database and the
 * list is read back from it, and closing either writes the result or puts the snapshot back. The
 * message handler reaches the object through DWLP_USER, so WM_INITDIALOG has to run before any
 * command is acted on.
 */
#include "ui/dialogs/led/SortLEDModulesDlg.h"

#include "led/database/LEDModules.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"

INT_PTR CSortLEDModulesDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kSortLEDModulesDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CSortLEDModulesDlg::Fill(int select) {
  texts.clear();
  indexes.clear();
  GetLEDModules().FillList(texts, &brand_, &indexes, false);
  SendDlgItemMessage(dialog_, kSortList, LB_RESETCONTENT, 0, 0);
  for (const std::string& text : texts)
    SendDlgItemMessage(dialog_, kSortList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SendDlgItemMessage(dialog_, kSortList, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
}

void CSortLEDModulesDlg::MoveSelection(bool up) {
  const int row = static_cast<int>(SendDlgItemMessage(dialog_, kSortList, LB_GETCURSEL, 0, 0));
  // LB_GETCURSEL gives -1 when nothing is selected, so an empty list also ends here.
  if (row < 0 || row >= static_cast<int>(indexes.size())) return;
  if (up && row == 0) return;
  if (!up && row + 1 >= static_cast<int>(indexes.size())) return;
  CLEDModules& modules = GetLEDModules();
  if (up)
    modules.MoveModuleUp(indexes[static_cast<std::size_t>(row)]);
  else
    modules.MoveModuleDown(indexes[static_cast<std::size_t>(row)]);
  // The move makes the old indexes stale, so both vectors are read again. The highlight follows
  // the module: row 2 moved up is selected again as row 1.
  Fill(up ? row - 1 : row + 1);
}

void CSortLEDModulesDlg::Apply() {
  CLEDModules& modules = GetLEDModules();
  std::vector<std::string> renumbered;
  // The texts are not used afterwards; the call is made for its last argument, which is false in
  // Fill, and has to precede the writing.
  modules.FillList(renumbered, &brand_, nullptr, true);
  const std::string code = BrandKeyFromName(brand_);
  if (!code.empty())
    WriteSupplierModulesToXML_Names(code, "");
  else
    modules.SaveCustomModules();
}

void CSortLEDModulesDlg::Restore() {
  CLEDModules& modules = GetLEDModules();
  // The whole database is replaced, not just this brand's rows.
  modules.clear();
  for (const CLEDModule& m : before_) modules.push_back(m);
}

INT_PTR CSortLEDModulesDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CSortLEDModulesDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      self = reinterpret_cast<CSortLEDModulesDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->dialog_ = dialog;
      const CLEDModules& modules = GetLEDModules();
      // Without this a second DoModal on the same object would add to the old snapshot and Restore
      // would duplicate modules.
      self->before_.clear();
      for (const CLEDModule& m : modules) self->before_.push_back(m);
      self->Fill(0);
      return TRUE;
    }
    case WM_COMMAND:
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case kSortUp:
          self->MoveSelection(true);
          return TRUE;
        case kSortDown:
          self->MoveSelection(false);
          return TRUE;
        case IDOK:
          self->Apply();
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          self->Restore();
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
