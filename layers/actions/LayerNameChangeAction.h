// The undo step of a renamed layer: made before the new name is set (the
// old name is taken), committed after (the new name is taken). Undo and
// redo swap the names and rebuild the layers pane.
#pragma once

#include "layers/Layer.h"
#include "layers/actions/LayerAction.h"

class CLayerNameChangeAction : public CLayerAction {
 public:
  explicit CLayerNameChangeAction(CLayer* layer);
  ~CLayerNameChangeAction() override;
  void Commit() override;
  int Undo() override;
  int Redo() override;

 private:
  void SetNameAndRebuild(const char* name);

  char oldName_[CLayer::kNameSize] = {};
  char newName_[CLayer::kNameSize] = {};
};
