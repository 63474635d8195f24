#include "ui/dialogs/MoveToLayerDlg.h"

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"
#include "layers/actions/AddLayerAction.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr const char* kMoveToLayerGroup = "Move to Layer";
constexpr const char* kNameTaken = "This layer name is already being used. Please choose another.";

}  // namespace

INT_PTR CMoveToLayerDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kMoveToLayerTemplateId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

bool CMoveToLayerDlg::ApplyChoice(int index, const std::string& newName) {
  CLayoutEditor* editor = editor_ ? editor_ : g_LayoutEditor;
  CBaseGraphic* object = editor ? editor->GetCurrentObject() : nullptr;
  CLayerList* layers = editor ? editor->CPartEditor::GetLayerList() : nullptr;
  if (!layers) return false;
  if (!newName.empty() && layers->FindLayer(newName.c_str(), false)) {
    AppMessageBox(TranslateText(kNameTaken), nullptr, MB_OK | MB_ICONWARNING);
    return false;
  }
  CActionGroupScope scope(kMoveToLayerGroup, __LINE__, __FILE__);
  CLayer* layer = nullptr;
  if (!newName.empty()) {
    layer = new CLayer("Default", false);
    layer->SetName(newName.c_str());
    layers->Insert(0, layer);
    (new CAddLayerAction(layer, 0))->Commit();
  } else if (layers->IsValidIndex(index)) {
    layer = layers->GetAt(index);
  }
  if (layer && object) {
    layer->Open();
    object->SetLayer(layer, 1, 1);
  }
  scope.Stop(__LINE__, __FILE__);
  UpdateLayersPanel(true);
  return true;
}

void CMoveToLayerDlg::OnInitDialog(HWND dialog) {
  CurrentDialogWindow = dialog;
  HWND list = GetDlgItem(dialog, kMoveToLayerList);
  CLayoutEditor* editor = editor_ ? editor_ : g_LayoutEditor;
  CLayerList* layers = editor ? editor->CPartEditor::GetLayerList() : nullptr;
  CBaseGraphic* object = editor ? editor->GetCurrentObject() : nullptr;
  CLayer* current = object ? object->GetLayer() : nullptr;
  int selected = 0;
  for (int i = 0; layers && i < layers->GetCount(); ++i) {
    CLayer* layer = layers->GetAt(i);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(layer ? layer->GetName() : ""));
    if (layer && layer == current) selected = i;
  }
  SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

INT_PTR CMoveToLayerDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CMoveToLayerDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CMoveToLayerDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const WORD id = LOWORD(wParam);
      const bool doubleClick = id == kMoveToLayerList && HIWORD(wParam) == LBN_DBLCLK;
      if (id == IDOK || doubleClick) {
        self->chosen_ =
            static_cast<int>(SendMessage(GetDlgItem(dialog, kMoveToLayerList), LB_GETCURSEL, 0, 0));
        char typed[256] = {};
        GetDlgItemText(dialog, kMoveToLayerNewName, typed, sizeof typed);
        if (!self->ApplyChoice(self->chosen_, typed)) return TRUE;
        if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {
        if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}
