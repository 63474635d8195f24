// Undo of a change of a graphic's dynamic outline settings (its three
// rings), under the name given: made before the change, committed after
// it. Undo and redo put the rings' settings back; an outline switched off
// loses its rings in the layout at once, one switched on has its rings
// rebuilt, and so has a contour that is on.
#pragma once

#include "core/undo/Action.h"
#include "effects/DynEffectSettings.h"

class CGraphic;

class CDynOutlineAction : public CAction {
 public:
  CDynOutlineAction(CGraphic* graphic, const char* name);
  void Commit() override;
  CBaseGraphic* GetGraphic() override;
  int Undo() override;
  int Redo() override;

  // The outline's rings of the graphic removed from the current part
  // editor, as the switch-off of the outline does.
  static void RemoveRings(CGraphic* graphic);

 private:
  void Apply(const DynEffectSettings (&rings)[3]);

  CGraphic* graphic_;
  DynEffectSettings before_[3];
  DynEffectSettings after_[3];
};
