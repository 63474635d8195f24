// The marker shown to the current tool after the Redo command made a whole
// step again: made on the stack, never recorded, undoes and redoes nothing.
#pragma once

#include "core/undo/Action.h"

class CRedoCompleteAction : public CAction {
 public:
  CRedoCompleteAction();
};
