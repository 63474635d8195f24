// The undo step "Refresh Power Supply List": undo and redo both refill the
// power-supply pane's list from the current layout's placed supplies. The
// LED commands that change supplies add one at the start and one at the
// end of their group, so the list is right whichever way the history
// moves. Added to the history when constructed.
#pragma once

#include "core/undo/Action.h"

class CRefreshPSList : public CAction {
 public:
  CRefreshPSList();
  int Undo() override;
  int Redo() override;

  // Refills the pane's list (nothing without a pane or a current layout).
  static void Refill();
};
