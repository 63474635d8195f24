/*
 * Fills the combo from the shared list `PlexFaces` and translates between entries and records
 * purely by position, "Face" being entry 0. The entries are copies of the texts, so Fill must run
 * again whenever the list changes.
 */
#include "ui/propbars/FaceMaterialComboBox.h"

#include "led/faces/FaceMaterialList.h"

void CFaceMaterialComboBox::Fill() {
  ResetContent();
  AddString("Face");
  for (const FaceMaterial& face : PlexFaces) AddString(face.GetPlexText(false).c_str());
  SetCurSel(0);
}

const FaceMaterial* CFaceMaterialComboBox::GetSelectedMaterial(
    const CFaceMaterialComboBox* combo) const {
  const CFaceMaterialComboBox* box = combo ? combo : this;
  if (!box->GetSafeHwnd()) return nullptr;
  const int selected = box->GetCurSel();
  // With three faces, entries 1 to 3 give records 0 to 2.
  if (selected <= 0 || selected > static_cast<int>(PlexFaces.size())) return nullptr;
  // Points into PlexFaces itself.
  return &PlexFaces[static_cast<std::size_t>(selected - 1)];
}

int CFaceMaterialComboBox::SelectMaterial(const CFaceMaterialComboBox* combo,
                                          const FaceMaterial& face) const {
  const CFaceMaterialComboBox* box = combo ? combo : this;
  if (!box->GetSafeHwnd()) return -1;
  for (std::size_t i = 0; i < PlexFaces.size(); ++i)
    if (PlexFaces[i] == face) {
      box->SetCurSel(static_cast<int>(i) + 1);
      return static_cast<int>(i);
    }
  box->SetCurSel(0);
  return -1;
}
