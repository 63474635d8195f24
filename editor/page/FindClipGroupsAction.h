// A marker in the undo history: undoing or redoing past it recomputes which
// groups clip (a combination records one before and one after its change).
#pragma once

#include "core/undo/Action.h"

class CPartEditor;

class CFindClipGroupsAction : public CAction {
 public:
  // Named "Find Clip Paths"; adds itself to the open step of the history.
  // Acts on the layout editor (the current part editor while there is
  // none) unless an editor is given.
  explicit CFindClipGroupsAction(CPartEditor* editor = nullptr);
  int Redo() override;
  int Undo() override;

 private:
  int Recompute();

  CPartEditor* editor_;
};
