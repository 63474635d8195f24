// CPinDockBar: the sizing docking bar that a pin button can send into the
// frame's auto-hide bar of its side and bring back. The side bar derives
// from it. The pin button and the auto-hide bars themselves come with the
// auto-hide bars; a bar that does not take part overrides the two
// operations with nothing. User-interface thread only.
#pragma once

#include "platform/framework/SizingControlBar.h"

class CPinDockBar : public CSizingControlBar {
 public:
  // The bar goes into its side's auto-hide bar / comes back from it.
  virtual void OnPinnedToAutoHide() {}
  virtual void OnBackFromAutoHide() {}
};
