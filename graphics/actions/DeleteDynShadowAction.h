// Undo of deleting a graphic's dynamic shadow ("Delete Dynamic Shadow"),
// made and undone as CDeleteDynOutlineAction is, on the source's dynamic
// shadow settings and the shadow's link to its source.
#pragma once

#include "core/undo/Action.h"
#include "effects/DynEffectSettings.h"

class CGraphic;

class CDeleteDynShadowAction : public CAction {
 public:
  explicit CDeleteDynShadowAction(CGraphic* dependant);
  void Commit() override;
  CBaseGraphic* GetGraphic() override;
  int Undo() override;
  int Redo() override;

 private:
  CGraphic* source_;
  DynEffectSettings before_;
  DynEffectSettings after_;
  CGraphic* dependant_;
};
