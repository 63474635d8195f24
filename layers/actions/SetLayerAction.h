// The undo step of a graphic put on another layer, made before the change:
// it keeps the identifiers of the layer the graphic was on and of the one
// it goes to.
#pragma once

#include "core/undo/Action.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CLayer;

class CSetLayerAction : public CAction {
 public:
  CSetLayerAction(CGraphic* graphic, const CLayer* layer);
  ~CSetLayerAction() override;
  void Commit() override;
  int Undo() override;
  int Redo() override;
  CBaseGraphic* GetGraphic() override;

  LONG GetOldLayerId() const { return oldId_; }
  LONG GetNewLayerId() const { return newId_; }

 private:
  void Apply(LONG id);

  CGraphic* graphic_;
  LONG oldId_;
  LONG newId_;
};
