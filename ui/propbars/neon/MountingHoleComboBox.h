// CMountingHoleComboBox: the mounting-hole presets' drop-down list of the
// Neon Tools bar. Unlike CMountingHoleComboBox2, whose bar reads its
// selection, it reacts to its own selection change: while its placement
// flag is set (from construction on) the preset picked starts placing
// holes of that size on the current part editor. User-interface thread
// only.
#pragma once

#include "ui/propbars/neon/MountingHoleComboBox2.h"

class CMountingHoleComboBox : public CMountingHoleComboBox2 {
 public:
  // The selection changed (CBN_SELCHANGE reaching the box's bar): with the
  // flag set, the selected preset's placement starts; answers whether it
  // did.
  bool OnSelChange();

  bool startsPlacement = true;
};
