// The undo step of showing a hidden (extracted) letter of a paragraph
// again: the same record as hiding it, under its own name.
#pragma once

#include "text/paragraph/PersHideAction.h"

class CUnPersHideAction : public CPersHideAction {
 public:
  CUnPersHideAction(CGraphic* graphic, int letter)
      : CPersHideAction(graphic, letter, "Reverse Persistent Hide") {}
};
