// A marker step of the mapping commands, recorded before and after the
// mapping: undo and redo in either direction have the current tool make its
// picture of the layout again once the mapping is undone or redone.
#pragma once

#include "core/undo/Action.h"

class CSetupBackBufferAction : public CAction {
 public:
  // Records itself in the history at once.
  CSetupBackBufferAction();
  int Undo() override { return Apply(); }
  int Redo() override { return Apply(); }

 private:
  static int Apply();
};
