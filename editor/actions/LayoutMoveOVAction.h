// The undo action of a move of a graphic in the editor's drawing order
// ("Move Up", "Move Down", "To Top", "To Bottom", "Change Z-Order"). It is
// made before the move, when it keeps the graphic's predecessor in the
// graphic list, and committed after it, when it keeps the new one. Undo
// and redo put the graphic right behind the predecessor of their side
// (at the front of the list when there was none), so the old place comes
// back exactly even when other graphics moved meanwhile.
#pragma once

#include "core/undo/Action.h"

class CBaseGraphic;
class CPartEditor;
class LIST;

class CLayoutMoveOVAction : public CAction {
 public:
  // The graphic's list is the current part editor's (else the layout
  // editor's) graphic list.
  CLayoutMoveOVAction(CBaseGraphic* graphic, const char* name, int line = 0,
                      const char* file = nullptr);

  // Takes the predecessor after the move and records the action.
  void Commit() override;
  CBaseGraphic* GetGraphic() override { return graphic_; }
  int Redo() override;
  int Undo() override;

  void* GetPredecessorBefore() const { return before_; }
  void* GetPredecessorAfter() const { return after_; }

 private:
  void* PredecessorOf() const;
  void PutAfter(void* predecessor);

  CBaseGraphic* graphic_;
  CPartEditor* editor_;
  LIST* list_;
  void* before_ = nullptr;
  void* after_ = nullptr;
};
