// The face-material combo box of the freehand LED bar: "Face" (no face
// chosen) followed by the plexiglass faces of `PlexFaces` in list order,
// each shown with FaceMaterial::GetPlexText. Entry i + 1 stands for list
// record i. User-interface thread only.
#pragma once

#include "led/FaceMaterial.h"
#include "platform/framework/ComboBox.h"

class CFaceMaterialComboBox : public CComboBox {
 public:
  // Removes every entry, adds "Face" and every plexiglass face, and
  // selects "Face".
  void Fill();
  // The chosen face of the combo (this one when null); null for a null
  // combo, no selection, "Face" or an entry beyond the list.
  const FaceMaterial* GetSelectedMaterial(const CFaceMaterialComboBox* combo = nullptr) const;
  // Selects the first list record equal to the face (FaceMaterial::
  // operator==) and answers its list index; without a match "Face" is
  // selected and -1 answered.
  int SelectMaterial(const CFaceMaterialComboBox* combo, const FaceMaterial& face) const;
};
