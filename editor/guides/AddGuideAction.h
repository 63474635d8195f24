// The undo action of adding a guide: undo marks the guide's item absent in
// the editor's guide list, redo makes the same item present again, so that
// the guide object that comes back is the one that was added.
#pragma once

#include "core/undo/Action.h"
#include "editor/guides/Guideline.h"

class CPartEditor;

class CAddGuideAction : public CAction {
 public:
  // Named "Add Guideline"; item is the guide's item in the editor's list.
  CAddGuideAction(CPartEditor* editor, void* item);
  ~CAddGuideAction() override;
  int Undo() override;
  int Redo() override;

  void* GetItem() const { return item_; }
  const Guideline& GetGuide() const { return guide_; }

 private:
  CPartEditor* editor_;
  void* item_;
  Guideline guide_;
};
