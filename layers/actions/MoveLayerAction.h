// The undo step of a layer moved in the list, made before the move with
// the layer's index (from) and the index of the layer it was dropped on
// (to). Redo moves it above the layer now at to, as the move did; undo
// puts it back at from.
#pragma once

#include "layers/actions/LayerAction.h"

class CMoveLayerAction : public CLayerAction {
 public:
  CMoveLayerAction(CLayer* layer, int from, int to);
  ~CMoveLayerAction() override;
  void Commit() override;
  int Undo() override;
  int Redo() override;

 private:
  int from_;
  int to_;
};
