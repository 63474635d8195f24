// Undo of a change of the current object: undo selects the object selected
// before, redo the one selected by the change (either may be nothing).
#pragma once

#include "core/undo/Action.h"

class CEditorLink;

class CSelectAction : public CAction {
 public:
  // Named "Select Group '<name>'", "Select Graphic '<name>'" or
  // "Deselect" after the new selection. Acts on the current editor.
  CSelectAction(CBaseGraphic* selected, CBaseGraphic* previous);
  CBaseGraphic* GetGraphic() override { return selected_; }
  // Both answer ACTION_CONTINUE: a selection change is part of the step
  // around it.
  int Redo() override;
  int Undo() override;
  // What is selected is not saved.
  bool ChangesLayout() const override { return false; }

 private:
  CEditorLink* editor_;
  CBaseGraphic* selected_;
  CBaseGraphic* previous_;
};
