#include "ui/dialogs/GlobalSwitchesDlg.h"

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "editor/BasePartEditor.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/GlobalSettings.h"
#include "ui/dialogs/GlobalSwitchTable.h"

CGlobalSwitchesDlg::CGlobalSwitchesDlg(HWND parent) : parent_(parent) {
  CGlobalSwitchTable::Get().Build();
}

INT_PTR CGlobalSwitchesDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(kSwitchesTemplateId), parent_, &DialogProc,
                         reinterpret_cast<LPARAM>(this));
}

void CGlobalSwitchesDlg::FillList(HWND dialog) {
  CGlobalSwitchTable& table = CGlobalSwitchTable::Get();
  if (!list_.GetSafeHwnd() && !list_.SubclassDlgItem(kSwitchesList, dialog)) return;
  list_.ResetContent();
  table.Filter(filter_);
  for (const GlobalSwitchEntry& entry : table.Shown()) {
    const int row = list_.AddString(entry.label);
    if (row >= 0) list_.SetCheck(row, *entry.value != 0 ? 1 : 0);
  }
}

void CGlobalSwitchesDlg::StoreShown(HWND dialog) {
  (void)dialog;
  if (!list_.GetSafeHwnd()) return;
  CGlobalSwitchTable& table = CGlobalSwitchTable::Get();
  for (std::size_t row = 0; row < table.Shown().size(); ++row) {
    const int state = list_.GetCheck(static_cast<int>(row));
    if (state < 0) continue;
    table.Store(row, state == 1);
  }
}

void CGlobalSwitchesDlg::OnOK(HWND dialog) {
  const std::int32_t releaseMenu = Globals.ReleaseMenu;
  StoreShown(dialog);
  if (Globals.ReleaseMenu != releaseMenu)
    AppMessageBox(TranslateText("Restart the program to use the new menu."), nullptr,
                  MB_ICONINFORMATION);
  SaveSettings();
  // The switches change how graphics are made and drawn: the layout is
  // drawn again with them.
  if (CGraphicsEditor* editor = CGraphicsEditor::GetCurrentEditor())
    editor->DBUpdate(kRedrawAll, nullptr);
  EndDialog(dialog, IDOK);
}

INT_PTR CGlobalSwitchesDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CGlobalSwitchesDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CGlobalSwitchesDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      CurrentDialogWindow = dialog;
      SetDlgItemText(dialog, kSwitchesFilterEdit, self->filter_.c_str());
      self->FillList(dialog);
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const int id = LOWORD(wParam);
      const WORD code = HIWORD(wParam);
      if (id == kSwitchesFilterEdit && code == EN_CHANGE) {
        self->StoreShown(dialog);
        char text[256];
        GetDlgItemText(dialog, kSwitchesFilterEdit, text, sizeof text);
        self->filter_ = text;
        self->FillList(dialog);
        return TRUE;
      }
      if (id == kSwitchesList && code == CLBN_CHKCHANGE) {
        // A box the user turned is stored at once.
        self->StoreShown(dialog);
        return TRUE;
      }
      if (id == IDOK) {
        self->OnOK(dialog);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}
