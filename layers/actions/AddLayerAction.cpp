/*
 * Takes a newly inserted layer out of the list and puts it back, with ownership passing between
 * action and list through the base class's TakeOut and PutBack.
 */
#include "layers/actions/AddLayerAction.h"

#include "core/undo/ActionRecorder.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"

CAddLayerAction::CAddLayerAction(CLayer* layer, int index, bool keepCurrent)
    : CLayerAction("Add Layer", layer, __LINE__, __FILE__), index_(index), keepCurrent_(keepCurrent) {}

CAddLayerAction::~CAddLayerAction() = default;

void CAddLayerAction::Commit() { CActionRecorder::Global().Add(this); }

int CAddLayerAction::Undo() {
  CLayerList& list = *GetGlobalLayerList(false);
  // The layer at index_ is read after the removal: undoing B at 1 in A, B, C leaves C there, which
  // becomes current. A negative index reads as 0.
  if (TakeOut(list) && !keepCurrent_) list.SetActiveLayer(list.GetAt(index_ < 0 ? 0 : index_));
  RefreshAfterLayerChange();
  return ACTION_DONE;
}

int CAddLayerAction::Redo() {
  CLayerList& list = *GetGlobalLayerList(false);
  if (PutBack(list, index_) && !keepCurrent_) list.SetActiveLayer(GetLayer());
  RefreshAfterLayerChange();
  return ACTION_DONE;
}
