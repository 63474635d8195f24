/*
 * Edits the template string of one graphic and refreshes the layout's variable texts afterwards.
 * The edit control is the working copy: ReadText brings it into text before InsertVariable or OnOK
 * uses it, so typing is not lost. The graphic is read once on opening and written only by OnOK.
 * DialogProc finds the object through DWLP_USER, set at WM_INITDIALOG.
 */
#include "ui/dialogs/EditTemplateTextDlg.h"

#include <vector>

#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/records/FixedText.h"
#include "led/stats/VariableText.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"

CEditTemplateTextDlg::CEditTemplateTextDlg(HWND parent, CGraphic* graphic)
    : parent_(parent), graphic_(graphic) {}

INT_PTR CEditTemplateTextDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kEditTemplateTextTemplateId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CEditTemplateTextDlg::OnInitDialog(HWND dialog) {
  CurrentDialogWindow = dialog;
  // Without a graphic, the text the caller put in the object is shown instead.
  if (graphic_) text = graphic_->TemplateText;
  SetDlgItemText(dialog, kTemplateTextEdit, text.c_str());
  if (HWND combo = GetDlgItem(dialog, kTemplateVariables)) variables_.Attach(combo);
}

void CEditTemplateTextDlg::ReadText(HWND dialog) {
  HWND edit = GetDlgItem(dialog, kTemplateTextEdit);
  const int length = edit ? GetWindowTextLength(edit) : 0;
  // Room for four bytes per unit of length and the terminator, so length 50 gives 201 bytes.
  std::vector<char> buffer(static_cast<std::size_t>(length) * 4 + 1, '\0');
  GetDlgItemText(dialog, kTemplateTextEdit, buffer.data(), static_cast<int>(buffer.size()));
  text = buffer.data();
}

void CEditTemplateTextDlg::InsertVariable(HWND dialog) {
  // The edit is read first because the whole text is written back below; an older copy would undo
  // what was typed.
  ReadText(dialog);
  const int chosen = variables_.GetSafeHwnd() ? variables_.GetCurSel() : -1;
  if (chosen < 0) return;
  // Appended at the end, wherever the caret is: "AB" and a variable "X" give "ABX ".
  text += variables_.GetLBText(chosen) + " ";
  SetDlgItemText(dialog, kTemplateTextEdit, text.c_str());
}

void CEditTemplateTextDlg::OnOK(HWND dialog) {
  ReadText(dialog);
  if (graphic_) CopyStr200(graphic_->TemplateText, text.c_str());
  // Runs after the copy, so the update can see the new template.
  if (g_LayoutEditor) UpdateVariableText(*g_LayoutEditor);
  EndDialog(dialog, IDOK);
}

INT_PTR CEditTemplateTextDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CEditTemplateTextDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CEditTemplateTextDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const WORD id = LOWORD(wParam);
      // Other notifications of the combo box, such as opening its list, insert nothing.
      if (id == kTemplateInsert || (id == kTemplateVariables && HIWORD(wParam) == CBN_SELCHANGE)) {
        self->InsertVariable(dialog);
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
    case WM_DESTROY:
      if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
