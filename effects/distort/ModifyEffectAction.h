// CModifyEffectAction: the undo step of a change of one effect of a
// graphic's list ("Modify <name> Effect"). It keeps a clone of the
// graphic's effect of the type before the change and, after SetAfter, a
// clone of the changed one; undo and redo copy them back into whatever
// effect of that type the graphic has then. A graphic without an effect of
// the type keeps its list as it is. The deep copy recorded beside it
// restores the vectors.
#pragma once

#include <memory>

#include "core/undo/Action.h"
#include "effects/Effect.h"

class CGraphic;

class CModifyEffectAction : public CAction {
 public:
  CModifyEffectAction(CGraphic* graphic, SHORT type);
  ~CModifyEffectAction() override;

  // Takes a clone of the changed effect (its name names the step) and
  // records the action.
  void SetAfter(const CEffect& effect);
  CBaseGraphic* GetGraphic() override;
  int Undo() override;
  int Redo() override;

  const CEffect* GetBefore() const { return before_.get(); }
  const CEffect* GetAfter() const { return after_.get(); }

 private:
  int Restore(const CEffect* state);

  SHORT type_;
  std::unique_ptr<CEffect> before_;
  std::unique_ptr<CEffect> after_;
  CGraphic* graphic_;
};
