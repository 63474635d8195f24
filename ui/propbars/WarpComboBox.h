// CWarpComboBox: the warp bar's drop-down list of presets, each entry
// named "Warp %d" by its index in the preset list and drawn as a small
// filled picture of its shape. User-interface thread only.
#pragma once

#include <vector>

#include "effects/kinds/WarpEffect.h"
#include "platform/framework/ComboBox.h"

class CWarpComboBox : public CComboBox {
 public:
  // Entries are drawn by DrawItem at this height.
  static constexpr int kItemHeight = 60;
  static constexpr int kSelectionHeight = 40;

  // The shapes drawn as filled previews.
  void DrawItem(DRAWITEMSTRUCT* item) override;
};

// Empties the list and adds "Warp i" for every preset, in list order, with
// the preset's index as its item data.
void FillWarpCombo(CWarpComboBox& combo, const std::vector<WARPSHAPE>& presets);
