// Undo of deleting one ring of a graphic's dynamic outline ("Delete Dynamic
// Outline"). Made from the ring before the delete command changes the
// source's outline settings; Commit records the settings after. Undo puts
// the settings back and the ring back into the layout, tied to its source
// again; redo puts the changed settings back (the delete command's own
// unlink action takes the ring out again).
#pragma once

#include "core/undo/Action.h"
#include "effects/DynEffectSettings.h"

class CGraphic;

class CDeleteDynOutlineAction : public CAction {
 public:
  explicit CDeleteDynOutlineAction(CGraphic* dependant);
  void Commit() override;
  CBaseGraphic* GetGraphic() override;
  int Undo() override;
  int Redo() override;

 private:
  void CopyInto(const DynEffectSettings (&rings)[3]);

  CGraphic* source_;
  DynEffectSettings before_[3];
  DynEffectSettings after_[3];
  CGraphic* dependant_;
};
