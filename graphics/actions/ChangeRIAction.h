// Undo of a change of a graphic's rendering intent ("Change Rendering
// Intent"): the intent at construction and at commit; undo and redo set
// one of them again.
#pragma once

#include "core/undo/Action.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

class CChangeRIAction : public CAction {
 public:
  explicit CChangeRIAction(CGraphic* graphic);
  ~CChangeRIAction() override;
  std::size_t GetSize() const override { return sizeof(CChangeRIAction); }
  void Commit() override;
  CBaseGraphic* GetGraphic() override;
  int Redo() override;
  int Undo() override;

  LONG GetBefore() const { return before_; }
  LONG GetAfter() const { return after_; }

 private:
  int Restore(LONG intent);

  CGraphic* graphic_;
  LONG before_ = 0;
  LONG after_ = 0;
};
