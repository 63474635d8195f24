// The marker shown to the current tool after the Undo command took back a
// whole step: made on the stack, never recorded, undoes and redoes nothing.
#pragma once

#include "core/undo/Action.h"

class CUndoCompleteAction : public CAction {
 public:
  CUndoCompleteAction();
};
