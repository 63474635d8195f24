// The undo step of a new layer, recorded after the layer was inserted:
// undo takes the layer out again (the action holds it), redo puts the very
// same layer back at its index and makes it current. A layer that a
// command adds beside its work (the LED layers) keeps the current layer
// as it is both ways.
#pragma once

#include "layers/actions/LayerAction.h"

class CAddLayerAction : public CLayerAction {
 public:
  // The layer and the index it was inserted at; with keepCurrent, undo and
  // redo leave the current layer alone (unless it is the layer taken out).
  CAddLayerAction(CLayer* layer, int index, bool keepCurrent = false);
  ~CAddLayerAction() override;
  void Commit() override;
  // The layer that now lies at the index becomes current.
  int Undo() override;
  int Redo() override;

 private:
  int index_;
  bool keepCurrent_;
};
