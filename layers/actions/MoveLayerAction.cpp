#include "layers/actions/MoveLayerAction.h"

#include "core/undo/ActionRecorder.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"

CMoveLayerAction::CMoveLayerAction(CLayer* layer, int from, int to)
    : CLayerAction("Move Layer", layer, __LINE__, __FILE__), from_(from), to_(to) {}

CMoveLayerAction::~CMoveLayerAction() = default;

void CMoveLayerAction::Commit() { CActionRecorder::Global().Add(this); }

int CMoveLayerAction::Undo() {
  CLayerList& list = *GetGlobalLayerList(false);
  const int now = LayerAlive() ? list.IndexOf(GetLayer()) : -1;
  // Back to exactly the index it had: Move inserts one place higher when
  // the layer lies above its target, so the target is one further then.
  if (now >= 0) list.MoveToPosition(GetLayer(), now < from_ ? from_ + 1 : from_);
  RefreshAfterLayerChange();
  return ACTION_DONE;
}

int CMoveLayerAction::Redo() {
  CLayerList& list = *GetGlobalLayerList(false);
  // An index past the last layer stands for the bottom of the list.
  if (LayerAlive()) {
    if (to_ >= list.GetCount())
      list.MoveToPosition(GetLayer(), list.GetCount());
    else
      list.MoveToIndex(GetLayer(), to_);
  }
  RefreshAfterLayerChange();
  return ACTION_DONE;
}
