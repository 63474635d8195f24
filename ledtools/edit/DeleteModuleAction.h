// CDeleteModuleAction: the undo step "Delete LED Module" of the module edit
// tool, a deep copy of the letter taken before one placed module is
// removed. Its traces give the module counts before and after, so that a
// log shows what an undo restored.
#pragma once

#include "graphics/actions/OVDeepAction.h"

class CGraphic;

class CDeleteModuleAction : public COVDeepAction {
 public:
  explicit CDeleteModuleAction(CGraphic* letter);
  ~CDeleteModuleAction() override = default;

  int Redo() override { return COVDeepAction::Redo(); }
  int Undo() override;

 private:
  CGraphic* letter_;
};
