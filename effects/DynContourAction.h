// Undo of a change of a graphic's dynamic contour settings, under the name
// given: made before the change, committed after it, holding the contour
// record, the second and PF5 flag words and the name. Undo and redo put
// them back and rebuild the contour, or delete it when it is off.
#pragma once

#include <string>

#include "core/undo/Action.h"
#include "effects/DynEffectSettings.h"

class CGraphic;

class CDynContourAction : public CAction {
 public:
  CDynContourAction(CGraphic* graphic, const char* name);
  void Commit() override;
  CBaseGraphic* GetGraphic() override;
  int Undo() override;
  int Redo() override;

 private:
  struct State {
    DynEffectSettings contour;
    DWORD flags2 = 0;
    DWORD flags5 = 0;
    std::string name;
  };
  State Take() const;
  void Apply(const State& state);

  CGraphic* graphic_;
  State before_;
  State after_;
};
