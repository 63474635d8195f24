// Undo of a change of a graphic's easy-bevel settings ("Easy Bevel"): made
// before the change, which it records as the settings before; Commit
// records the settings after and hands the action to the open step. Undo
// and redo put the settings back and rebuild the graphic's dynamic
// effects.
#pragma once

#include "core/undo/Action.h"
#include "effects/DynEffectSettings.h"

class CGraphic;

class CEasyBevelAction : public CAction {
 public:
  explicit CEasyBevelAction(CGraphic* graphic);
  void Commit() override;
  CBaseGraphic* GetGraphic() override;
  int Undo() override;
  int Redo() override;

 private:
  void Apply(const DynEffectSettings& settings);

  CGraphic* graphic_;
  DynEffectSettings before_;
  DynEffectSettings after_;
};
