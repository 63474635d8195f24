// CMaterialsEditorDlg: "Face Materials" (template 590), the editor of the
// program's plexiglass face list ("LED\PlexFaces.xml"). Choosing another
// entry first stores the fields into the entry shown; "New" shows an empty
// material named "[New Material]" that "Save" appends; "Delete" removes the
// chosen entry; each change writes the list and refills the face combo box
// of the freehand LED bar. "Close" ends without storing the fields.
// User-interface thread only.
#pragma once

#include "led/FaceMaterial.h"
#include "platform/windows/WinTypes.h"

constexpr unsigned kMaterialsEditorDialogId = 590;
constexpr int kMatCombo = 2155;
constexpr int kMatMake = 2156;
constexpr int kMatName = 1172;
constexpr int kMatColor = 1736;
constexpr int kMatThickness = 1101;
constexpr int kMatTransmissivity = 1001;
constexpr int kMatNew = 4;
constexpr int kMatSave = 1318;
constexpr int kMatDelete = 3;

class CMaterialsEditorDlg {
 public:
  explicit CMaterialsEditorDlg(HWND parent) : parent_(parent) {}
  INT_PTR DoModal();
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

  void FillCombo();
  void MaterialToControls(const FaceMaterial& material);
  FaceMaterial ControlsToMaterial() const;
  // Stores the fields as entry i (appended for i < 0; an empty Name stores
  // nothing), writes the list and refills the combo boxes.
  void SaveEntry(int index);
  void OnSelectionChanged();
  void OnNew();
  void OnDelete();

  // The entry whose values the fields show; -1 for none.
  int loadedIndex = -1;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void WriteList();
  int Selection() const;

  HWND parent_;
  HWND dialog_ = nullptr;
};

INT_PTR RunMaterialsEditorDlg(HWND owner);
