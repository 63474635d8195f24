// The undo step of a removed layer, made before the layer is taken out and
// committed after: the action holds the layer while it is out. Undo puts
// the very same layer back at its index and makes it current, so that the
// graphics that carry its identifier find it again; redo takes it out
// again and makes the layer above current.
#pragma once

#include "layers/actions/LayerAction.h"

class CRemoveLayerAction : public CLayerAction {
 public:
  // The layer and its index before the removal.
  CRemoveLayerAction(CLayer* layer, int index);
  ~CRemoveLayerAction() override;
  // Holds the layer when it is out of the list by now.
  void Commit() override;
  int Undo() override;
  int Redo() override;

 private:
  int index_;
};
