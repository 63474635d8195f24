// CBorderCornerComboBox: the border bar's drop-down list of corner files,
// each entry drawn as its corner piece fitted into the 30 x 30 pixel item
// (less 5 pixels on each side, centred) inside a black frame. The item
// data is the entry's index in the bar's corner list.
#pragma once

#include "platform/framework/ComboBox.h"
#include "tools/border/BorderCorner.h"

class CBorderCornerComboBox : public CComboBox {
 public:
  static constexpr int kItemHeight = 30;

  // The list the entries are drawn from (the bar's; not owned).
  void SetCorners(const CBorderCornerList* corners) { corners_ = corners; }
  void DrawItem(DRAWITEMSTRUCT* item) override;

 private:
  const CBorderCornerList* corners_ = nullptr;
};
