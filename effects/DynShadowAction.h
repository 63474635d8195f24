// Undo of a change of a graphic's dynamic shadow settings, under the name
// given: made before the change, committed after it. Undo and redo put the
// record back; a shadow switched off loses its shadow graphic at once, and
// the graphic's effects are brought up to date.
#pragma once

#include "core/undo/Action.h"
#include "effects/DynEffectSettings.h"

class CGraphic;

class CDynShadowAction : public CAction {
 public:
  CDynShadowAction(CGraphic* graphic, const char* name);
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
