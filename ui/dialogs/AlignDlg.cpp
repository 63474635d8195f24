/*
 * Collects alignment choices and turns them into requests to the layout editor. The radio choices
 * are kept in horz_ and vert_ as the user clicks, with the buttons redrawn to match, while the
 * check boxes are read when Apply runs. Apply serves both the Apply button and OK. The controls
 * can be reached only while window_ is set, which lasts from OnInitDialog until OK or Cancel.
 */
#include "ui/dialogs/AlignDlg.h"

#include "core/dialogs/DialogHelpers.h"
#include "editor/LayoutEditor.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"

namespace {

constexpr int kAlignLeft = 231;
constexpr int kAlignCenter = 232;
constexpr int kAlignRight = 233;
constexpr int kAlignTop = 23251;
constexpr int kAlignVertCenter = 23349;
constexpr int kAlignBottom = 23252;

bool Checked(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return control && SendMessage(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetChecked(HWND dialog, int id, bool on) {
  if (HWND control = GetDlgItem(dialog, id))
    SendMessage(control, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace

void CAlignDlg::CheckOneOfThree(int first, int second, int third, int value) {
  if (!window_) return;
  // The other two buttons are cleared explicitly, and a value of 0 matches no id, so it leaves all
  // three unchecked.
  for (int id : {first, second, third}) SetChecked(window_, id, id == value);
}

void CAlignDlg::SetHorzChoice(int id) {
  horz_ = id;
  CheckOneOfThree(kAlignLeft, kAlignCenter, kAlignRight, id);
}

void CAlignDlg::SetVertChoice(int id) {
  vert_ = id;
  CheckOneOfThree(kAlignTop, kAlignVertCenter, kAlignBottom, id);
}

void CAlignDlg::ReadControls() {
  // Without a window the fields keep the values last read or set.
  if (!window_) return;
  centerHorz_ = Checked(window_, kAlignDlgCenterHorz) ? 1 : 0;
  centerVert_ = Checked(window_, kAlignDlgCenterVert) ? 1 : 0;
  pageOption_ = Checked(window_, kAlignDlgPageOption) ? 1 : 0;
}

void CAlignDlg::Apply() {
  // The editor given at construction comes first; the global one is the fallback.
  CLayoutEditor* editor = editor_ ? editor_ : g_LayoutEditor;
  if (!editor) return;
  CBaseGraphic* selection = editor->GetCurrentObject();
  // The reference is the selection as it stands before anything moves.
  const FRECT reference = selection ? selection->GetRotatedBounds() : FRECT();
  // Read even when nothing is selected, so the fields still follow the check boxes.
  ReadControls();
  if (!selection) return;
  // The button id doubles as the operation code, and 0 means no choice. With left, top and centre
  // horizontally set, the calls are 231 and 23251 against the selection's bounds, then 240 against
  // the page.
  if (horz_) editor->AlignSelection(horz_, reference);
  if (vert_) editor->AlignSelection(vert_, reference);
  const FRECT page = editor->GetPageRect();
  // Page requests come after the two above and so start from the positions those left behind.
  if (centerHorz_) editor->AlignSelection(kAlignDlgCenterHorz, page);
  if (centerVert_) editor->AlignSelection(kAlignDlgCenterVert, page);
  if (pageOption_) editor->AlignSelection(kAlignDlgPageOption, page);
  // One redraw for all the requests together.
  editor->DBUpdate(kRedrawAll, nullptr);
}

INT_PTR CAlignDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kAlignDlgTemplateId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CAlignDlg::OnInitDialog(HWND dialog) {
  // Must be set before the choices below, because CheckOneOfThree does nothing without a window.
  // The fields are then shown as they stand, including choices made before the dialog opened.
  window_ = dialog;
  CurrentDialogWindow = dialog;
  HideHelpButton(dialog);
  SetHorzChoice(horz_);
  SetVertChoice(vert_);
  SetChecked(dialog, kAlignDlgCenterHorz, centerHorz_ != 0);
  SetChecked(dialog, kAlignDlgCenterVert, centerVert_ != 0);
  SetChecked(dialog, kAlignDlgPageOption, pageOption_ != 0);
}

INT_PTR CAlignDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CAlignDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CAlignDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const int id = LOWORD(wParam);
      switch (id) {
        case kAlignLeft:
        case kAlignCenter:
        case kAlignRight:
          self->SetHorzChoice(id);
          return TRUE;
        case kAlignTop:
        case kAlignVertCenter:
        case kAlignBottom:
          self->SetVertChoice(id);
          return TRUE;
        case kAlignDlgApply:
          self->Apply();
          return TRUE;
        case IDOK:
          // Apply has to run before window_ is cleared, since ReadControls would otherwise skip
          // the check boxes.
          self->Apply();
          self->window_ = nullptr;
          if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          // Cancel just closes the dialog; alignments already made with the Apply button stay.
          self->window_ = nullptr;
          if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}
