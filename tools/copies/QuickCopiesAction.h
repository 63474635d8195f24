// CQuickCopiesAction, the undo step "Quick Copies": the quick-copies record
// of one graphic before the change (taken when the action is made) and
// after it (taken by Commit).
#pragma once

#include "core/undo/Action.h"
#include "graphics/records/QuickCopies.h"

class CGraphic;

class CQuickCopiesAction : public CAction {
 public:
  explicit CQuickCopiesAction(CGraphic* graphic);
  ~CQuickCopiesAction() override;

  // Takes the record after the change, saves the graphic's state for crash
  // safety and hands the step to the history.
  void Commit() override;
  int Undo() override;
  int Redo() override;
  CBaseGraphic* GetGraphic() override;

 private:
  int Put(const QUICKCOPIES& record);

  CGraphic* graphic_;
  QUICKCOPIES before_;
  QUICKCOPIES after_;
};
