// CStdHousingsComboBox: the drop-down list of the nine standard neon
// housings on the neon bars ("PK", "100", "200", "300", "G-Cup", "GG-Cup",
// "Quad", "Doubleback Boot", "Straight Boot"). Picking one gives that
// housing to the tube end picked in the neon vector edit tool (one undo
// step "Custom Housing"), or, with no tube end picked, to every tube end of
// the editor's current part. User-interface thread only.
#pragma once

#include "platform/framework/ComboBox.h"
#include "platform/windows/WinTypes.h"

class CStdHousingsComboBox : public CComboBox {
 public:
  static constexpr int kDropHeight = 200;
  static constexpr int kDroppedWidth = 130;
  static constexpr int kEntries = 9;

  // The housing flag of entry k (0 to 8); 0 outside.
  static WORD HousingOfEntry(int entry);
  // The selected housing applied as above; false when nothing was applied
  // (no selection, no current part).
  bool OnSelChange();

 protected:
  DWORD PreCreateStyle(DWORD style) const override;
  void OnCreated() override;
};
