// The undo step of a graphic's clipping path switched on or off, made with
// the state the change sets. Undo sets the opposite state, redo the state
// again; each updates the graphic's top group.
#pragma once

#include "core/undo/Action.h"

class CBaseGraphic;

class CSetClipPathAction : public CAction {
 public:
  CSetClipPathAction(CBaseGraphic* graphic, bool on);
  ~CSetClipPathAction() override;
  void Commit() override;
  int Undo() override;
  int Redo() override;
  CBaseGraphic* GetGraphic() override { return graphic_; }

 private:
  void Apply(bool on);

  CBaseGraphic* graphic_;
  bool on_;
};
