#include "ui/dialogs/led/MaterialsEditorDlg.h"

#include <cstdio>
#include <string>

#include "core/FormatText.h"
#include "core/Units.h"
#include "led/faces/FaceMaterialList.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"
#include "ui/propbars/FreehandLEDPropBar.h"

namespace {

std::string ItemText(HWND dialog, int id) {
  char buffer[256] = {};
  GetDlgItemText(dialog, id, buffer, sizeof buffer);
  return buffer;
}

}  // namespace

INT_PTR CMaterialsEditorDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kMaterialsEditorDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

int CMaterialsEditorDlg::Selection() const {
  return static_cast<int>(SendDlgItemMessage(dialog_, kMatCombo, CB_GETCURSEL, 0, 0));
}

void CMaterialsEditorDlg::FillCombo() {
  const int selected = Selection();
  SendDlgItemMessage(dialog_, kMatCombo, CB_RESETCONTENT, 0, 0);
  for (const FaceMaterial& face : PlexFaces) {
    const std::string text = face.GetPlexText(false);
    SendDlgItemMessage(dialog_, kMatCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendDlgItemMessage(dialog_, kMatCombo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  if (Selection() < 0) {
    MaterialToControls(FaceMaterial());
    loadedIndex = -1;
  }
}

void CMaterialsEditorDlg::MaterialToControls(const FaceMaterial& m) {
  SetDlgItemText(dialog_, kMatMake, m.make);
  SetDlgItemText(dialog_, kMatName, m.name);
  SetDlgItemText(dialog_, kMatColor, m.color);
  SetDlgItemText(dialog_, kMatThickness, FormatLengthWithUnit(m.thickness, -1, true));
  SetDlgItemText(dialog_, kMatTransmissivity, FormatTemp("%g", m.trans * 100.0));
}

FaceMaterial CMaterialsEditorDlg::ControlsToMaterial() const {
  FaceMaterial m;
  double percent = ParseNumberText(ItemText(dialog_, kMatTransmissivity).c_str());
  percent = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
  m.SetPlex(
      ItemText(dialog_, kMatMake).c_str(), ItemText(dialog_, kMatName).c_str(),
      ItemText(dialog_, kMatColor).c_str(),
      static_cast<float>(ParseLength(ItemText(dialog_, kMatThickness).c_str(), nullptr, true)),
      static_cast<float>(percent / 100.0));
  return m;
}

void CMaterialsEditorDlg::WriteList() {
  PlexFaces.SavePlexFaces();
  if (CFreehandLEDPropBar* bar = GetFreehandLEDPropBar()) bar->FaceCombo().Fill();
}

void CMaterialsEditorDlg::SaveEntry(int index) {
  const FaceMaterial material = ControlsToMaterial();
  if (material.name[0]) {
    if (index < 0 || index >= static_cast<int>(PlexFaces.size()))
      PlexFaces.push_back(material);
    else
      PlexFaces[static_cast<std::size_t>(index)] = material;
  }
  WriteList();
  FillCombo();
}

void CMaterialsEditorDlg::OnSelectionChanged() {
  if (loadedIndex >= 0) {
    // The combo already shows the new choice: the edit goes to the entry
    // the fields were loaded from.
    const int chosen = Selection();
    SaveEntry(loadedIndex);
    SendDlgItemMessage(dialog_, kMatCombo, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
  }
  const int chosen = Selection();
  if (chosen >= 0 && chosen < static_cast<int>(PlexFaces.size())) {
    MaterialToControls(PlexFaces[static_cast<std::size_t>(chosen)]);
    loadedIndex = chosen;
  } else {
    MaterialToControls(FaceMaterial());
    loadedIndex = -1;
  }
}

void CMaterialsEditorDlg::OnNew() {
  FaceMaterial blank;
  blank.SetPlex("", "[New Material]", "", 0, 0);
  MaterialToControls(blank);
  SendDlgItemMessage(dialog_, kMatCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  loadedIndex = -1;
}

void CMaterialsEditorDlg::OnDelete() {
  const int chosen = Selection();
  if (chosen < 0 || chosen >= static_cast<int>(PlexFaces.size())) return;
  PlexFaces.erase(PlexFaces.begin() + chosen);
  loadedIndex = -1;
  WriteList();
  FillCombo();
  OnSelectionChanged();
}

INT_PTR CMaterialsEditorDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CMaterialsEditorDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CMaterialsEditorDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->dialog_ = dialog;
      self->FillCombo();
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case kMatCombo:
          if (HIWORD(wParam) == CBN_SELCHANGE) self->OnSelectionChanged();
          return TRUE;
        case kMatNew:
          self->OnNew();
          return TRUE;
        case kMatSave:
          self->SaveEntry(self->Selection());
          return TRUE;
        case kMatDelete:
          self->OnDelete();
          return TRUE;
        case IDOK:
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

INT_PTR RunMaterialsEditorDlg(HWND owner) {
  CMaterialsEditorDlg dialog(owner);
  return dialog.DoModal();
}
