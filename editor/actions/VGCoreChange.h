// The undo action of a change of a graphic's core: name, placement, type
// words, owner links, identity and design style (the CBaseGraphic fields).
// It is made before the change, which it copies as the state before, and
// committed after it, when it copies the state after. Undo and redo put the
// copy back, have the graphic regenerate and bring its effects up to date.
#pragma once

#include "core/undo/Action.h"
#include "graphics/base/BaseGraphic.h"

class CVGCoreChange : public CAction {
 public:
  // With resetTool the running edit tool ends before each undo and redo.
  CVGCoreChange(const char* name, CBaseGraphic* graphic, bool resetTool, int line = 0,
                const char* file = nullptr);

  // Takes the after copy and records the action.
  void Commit() override;
  CBaseGraphic* GetGraphic() override { return graphic_; }
  int Redo() override;
  int Undo() override;

  const CBaseGraphic& GetBefore() const { return before_; }
  const CBaseGraphic& GetAfter() const { return after_; }

 private:
  void Restore(const CBaseGraphic& state);

  CBaseGraphic* graphic_;
  CBaseGraphic before_;
  // An empty core until Commit.
  CBaseGraphic after_;
};
