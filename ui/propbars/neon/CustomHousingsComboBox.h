// CCustomHousingsComboBox: the drop-down list of the housing library's
// housings (neon/Housings.h) on the "Neon Tools" bar, one line per housing
// in library order, each carrying the housing's id. Picking one gives the
// housing to the tube end picked in the neon vector edit tool, or, with no
// tube end picked, to every tube end of the editor's current part; each is
// one undo step. User-interface thread only.
#pragma once

#include "platform/framework/ComboBox.h"

class CCustomHousingsComboBox : public CComboBox {
 public:
  static constexpr int kDropHeight = 200;
  static constexpr int kDroppedWidth = 130;

  // Reads the housing library again and lists it, nothing selected; the
  // number of housings.
  int Fill();
  // The selected housing applied as above; false when nothing was applied
  // (no selection, no current part).
  bool OnSelChange();

 protected:
  DWORD PreCreateStyle(DWORD style) const override;
  void OnCreated() override;
};
