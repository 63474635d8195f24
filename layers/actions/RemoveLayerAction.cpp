/*
 * Restores or removes a layer that the caller first took out itself, which is why Commit has to
 * settle who owns it.
 */
#include "layers/actions/RemoveLayerAction.h"

#include "core/undo/ActionRecorder.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"

namespace {
constexpr unsigned kRemoveLayerName = 50107;
}  // namespace

CRemoveLayerAction::CRemoveLayerAction(CLayer* layer, int index)
    : CLayerAction(kRemoveLayerName, layer, __LINE__, __FILE__), index_(index) {}

CRemoveLayerAction::~CRemoveLayerAction() = default;

void CRemoveLayerAction::Commit() {
  // The removal did not go through TakeOut, so ownership is worked out from the list here. Without
  // it, PutBack would refuse the layer on undo.
  TakeOverIfOut(*GetGlobalLayerList(false));
  CActionRecorder::Global().Add(this);
}

int CRemoveLayerAction::Undo() {
  CLayerList& list = *GetGlobalLayerList(false);
  if (PutBack(list, index_)) list.SetActiveLayer(GetLayer());
  RefreshAfterLayerChange();
  return ACTION_DONE;
}

int CRemoveLayerAction::Redo() {
  CLayerList& list = *GetGlobalLayerList(false);
  if (TakeOut(list)) list.SetActiveLayer(list.GetAt(index_ - 1 < 0 ? 0 : index_ - 1));
  RefreshAfterLayerChange();
  return ACTION_DONE;
}
